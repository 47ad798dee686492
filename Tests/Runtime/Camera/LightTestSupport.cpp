// Shared set-up of the light tests.
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

// Sets up and tears down the global state the light tests share: the recording device, the render
// settings, and the lights and objects of a scene. The device comes first, since the settings are
// reset on top of it and the constant readers ask it for values. Objects are destroyed before the
// settings.
LightTestDevice& EnsureLightTestDevice()
{
    EnsureCameraTestEngine();
    // Other cases of the program install (and destroy) devices of their own: a light test device
    // is made again whenever the global device is not one.
    if (auto* current = dynamic_cast<LightTestDevice*>(GetGfxDevicePtr()))
        return *current;
    auto owned = std::make_unique<LightTestDevice>();
    LightTestDevice* raw = owned.get();
    SetGfxDevice(std::move(owned));
    // Runs once the new device is installed, as the textures are created for the current one.
    InitializeBuiltinTextures();
    return *raw;
}

RenderSettings& ResetTestRenderSettings()
{
    EnsureLightTestDevice();
    if (GameManager* old = GetManagerPtrFromContext(ManagerContext::kRenderSettings))
    {
        // The slot is emptied before the destruction, so nobody can look up a dying manager.
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        DestroyObject(old);
    }
    RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
    SetManagerInContext(ManagerContext::kRenderSettings, settings);
    return *settings;
}

void DestroyLightTestObjects()
{
    DestroyCameraTestObjects();
    if (GameManager* settings = GetManagerPtrFromContext(ManagerContext::kRenderSettings))
    {
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        DestroyObject(settings);
    }
}

Light& MakeLight(const std::string& name, int type, const Vector3f& position, const Vector3f& eulerDegrees)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    Transform& transform = *go.QueryComponent<Transform>();
    transform.SetPosition(position);
    transform.SetLocalEulerAngles(eulerDegrees);
    Light* light = AddComponent<Light>(go);
    light->SetType(type);
    return *light;
}

LitObject::LitObject(const Vector3f& position, float halfExtent)
{
    const Vector3f extent(halfExtent, halfExtent, halfExtent);
    node.worldAABB = AABB(position, extent);
    info.worldMatrix.SetTranslate(position);
    info.invScale = 1.0F;
    info.localAABB = AABB(Vector3f::zero, extent);
    // Points into this same LitObject, so a copy would still refer to the original's node.
    info.node = &node;
}

Vector4f BuiltinVector(const char* name)
{
    int index = -1;
    GetBuiltinVectorParamIndex(name, &index);
    return GetGfxDevice().GetBuiltinParamValues().GetVectorParam(index);
}

// Rebuilds the red channel from the packed constants: linear and constant terms, four quadratic
// ones, then x² - y². The normal must have unit length.
float EvaluateSHRed(const Vector3f& n)
{
    const Vector4f a = BuiltinVector("talmar_SHAr"), b = BuiltinVector("talmar_SHBr"), c = BuiltinVector("talmar_SHC");
    const float linear = a.x * n.x + a.y * n.y + a.z * n.z + a.w;
    const float quadratic = b.x * n.x * n.y + b.y * n.y * n.z + b.z * n.z * n.z + b.w * n.z * n.x;
    return linear + quadratic + c.x * (n.x * n.x - n.y * n.y);
}
