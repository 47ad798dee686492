// FlareLayer: joining and leaving the flare manager with the camera of its game object.
#include "Runtime/Camera/FlareLayer.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(FlareLayer)
IMPLEMENT_OBJECT_SERIALIZE(FlareLayer)

template <class TransferFunction> void FlareLayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void FlareLayer::AttachToManager()
{
    if (Camera* camera = QueryComponent<Camera>())
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::DetachFromManager()
{
    if (Camera* camera = QueryComponent<Camera>())
        GetFlareManager().RemoveCamera(*camera);
}
