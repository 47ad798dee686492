// Camera utilities.
#include "Runtime/Camera/CameraUtility.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/Behaviour.h"

Behaviour* FindMainCamera()
{
    for (auto& node : GetTaggedActiveGameObjects())
    {
        Talmar::GameObject& go = *node.GetData();
        if (go.GetTag() != kMainCameraTag)
            continue;
        Behaviour* camera = dynamic_pptr_cast<Behaviour>(go.QueryComponentOfClass(CLASS_Camera));
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}
