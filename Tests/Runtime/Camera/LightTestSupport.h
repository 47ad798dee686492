// Shared set-up of the light, light-selection and render-settings tests: a recording device that
// keeps the fixed-function lights it was given, the built-in textures, a fresh render settings in the
// level slot, and lights and lit objects placed in the scene.
#pragma once

#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/SceneNode.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"

#include <map>
#include <string>

class RenderSettings;

// Records every call and keeps the last record handed to each fixed-function light.
class LightTestDevice : public GfxDeviceRecording
{
public:
    void SetLight(int light, const VertexLightData& data) override
    {
        GfxDeviceRecording::SetLight(light, data);
        lights[light] = data;
    }
    void DisableLights(int firstLight) override
    {
        GfxDeviceRecording::DisableLights(firstLight);
        disabledFrom = firstLight;
    }
    std::map<int, VertexLightData> lights;
    int disabledFrom = -1;
};

// The engine, the recording device (installed unless the global device is one already) and the
// built-in textures.
LightTestDevice& EnsureLightTestDevice();
// A fresh render settings in the level slot (the old one destroyed).
RenderSettings& ResetTestRenderSettings();
// Destroys every game object and the render settings.
void DestroyLightTestObjects();

// An active game object at the position, rotated by the Euler angles (degrees), with an enabled light.
Light& MakeLight(const std::string& name, int type, const Vector3f& position,
                 const Vector3f& eulerDegrees = Vector3f::zero);

// An object the selection is asked about: a unit box (half extents 0.5) at the position, in layer 0.
struct LitObject
{
    explicit LitObject(const Vector3f& position, float halfExtent = 0.5F);
    LitObject(const LitObject&) = delete;
    LitObject& operator=(const LitObject&) = delete;
    SceneNode node;
    TransformInfo info;
    std::uint32_t layerMask = 1;
};

// The device's current value of a built-in vector, by name.
Vector4f BuiltinVector(const char* name);

// The value the forward base pass's spherical harmonics give for a unit normal (red channel), read
// back from the constants the set-up wrote.
float EvaluateSHRed(const Vector3f& normal);
