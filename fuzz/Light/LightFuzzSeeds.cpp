// The light fuzz seeds: a light of each type with its shadows and modes, render settings with and
// without fog, and an occlusion area that is only a view volume.
#include "fuzz/Light/LightFuzzSeeds.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Serialize/TransferFunctions.h"

namespace
{
template <class T> void Register()
{
    if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
        T::RegisterClass(); // and the classes below it
}

// Takes over the object: it is destroyed once its bytes are written, so callers must not use it
// afterwards.
std::vector<std::uint8_t> Stored(Object& object, std::uint8_t selector)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    writer.Flush();
    bytes.insert(bytes.begin(), selector);
    DestroyObject(&object);
    return bytes;
}

std::vector<std::uint8_t> StoredLight(int type, float range, float spotAngle, int mode, int shadows)
{
    Light* light = NewObject<Light>();
    // Comes before the setters, because a reset after them would discard the values.
    light->Reset();
    light->SetType(type);
    light->SetRange(range);
    light->SetSpotAngle(spotAngle);
    light->SetRenderMode(mode);
    light->SetShadows(shadows);
    light->SetColor(ColorRGBAf(1.0F, 0.8F, 0.6F, 1.0F));
    light->SetIntensity(1.5F);
    return Stored(*light, 0);
}

// Mode and density are set even when fog is off, so the plain seed stores them as well.
std::vector<std::uint8_t> StoredSettings(bool fog, int fogMode)
{
    RenderSettings* settings = NewObject<RenderSettings>();
    settings->Reset();
    settings->SetUseFog(fog);
    settings->SetFogMode(fogMode);
    settings->SetFogDensity(0.2F);
    return Stored(*settings, 1);
}
std::vector<std::uint8_t> StoredOcclusionArea()
{
    OcclusionArea* area = NewObject<OcclusionArea>();
    area->Reset();
    area->SetSize(Vector3f(8, 2, 8));
    area->SetCenter(Vector3f(0, 1, -3));
    std::vector<std::uint8_t> bytes = Stored(*area, 2);
    // Patches the stored form directly. The index counts from the end, so it holds only while
    // exactly six bytes follow the flag; a field added after it, or a change in its padding, moves
    // the target.
    bytes[bytes.size() - 7] = 0; // not a target volume
    return bytes;
}
} // namespace

// Needs no flag of its own: Register skips a class that is already known, so repeated calls change
// nothing.
void PrepareLightClasses()
{
    Register<GameObject>();
    Register<Transform>();
    Register<Texture2D>();
    Register<Cubemap>();
    Register<Light>();
    Register<RenderSettings>();
    Register<OcclusionArea>();
}

FuzzSeeds MakeLightSeeds()
{
    PrepareLightClasses();
    FuzzSeeds seeds;
    // The number that StoredLight, StoredSettings and StoredOcclusionArea pass to Stored (0, 1, 2)
    // must match the fuzzer's switch, or the bytes would be read as another class.
    seeds.push_back({"light-point", StoredLight(Light::kLightPoint, 10, 30, Light::kRenderAuto, 0)});
    seeds.push_back({"light-spot", StoredLight(Light::kLightSpot, 25, 60, Light::kRenderImportant, 1)});
    seeds.push_back({"light-directional", StoredLight(Light::kLightDirectional, 10, 30, Light::kRenderNotImportant, 2)});
    seeds.push_back({"settings-fog", StoredSettings(true, 1)});
    seeds.push_back({"settings-plain", StoredSettings(false, 3)});
    seeds.push_back({"occlusion-area", StoredOcclusionArea()});
    return seeds;
}
