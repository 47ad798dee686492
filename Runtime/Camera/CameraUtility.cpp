// Camera utilities.
#include "Runtime/Camera/CameraUtility.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/GameCode/Behaviour.h"

// Tests the camera component of each tagged object, passes over objects whose component is absent
// or disabled, and stops at the first match, so list order decides between several cameras.
Behaviour* FindMainCamera()
{
    for (auto& node : GetTaggedActiveGameObjectsOf(kMainCameraTag))
    {
        Talmar::GameObject& go = *node.GetData();
        Behaviour* camera = dynamic_pptr_cast<Behaviour>(go.QueryComponentOfClass(CLASS_Camera));
        if (camera != nullptr && camera->GetEnabled())
            return camera;
    }
    return nullptr;
}
