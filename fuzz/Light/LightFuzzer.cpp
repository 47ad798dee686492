// Fuzz entry of the stored lights, render settings and occlusion areas: the first byte chooses what
// the rest is (modulo 3: a light, render settings, an occlusion area). The object is read, checked and
// awakened as the loader does, then
// used as the render loops do: a light's fixed-function record, matrix, keyword and colour, its
// entry in the scene's light manager and the forward and vertex-lit selection of a few objects set up
// on a recording device; the settings' fog and spot cookie; an occlusion area written again and read
// back into another must write the same bytes. The input is copied into a block of
// exactly its size, so AddressSanitizer reports any read past it.
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/LightManager.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/Light/LightFuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
RenderSettings* gSettings = nullptr;
GfxDeviceRecording* gDevice = nullptr;

void Prepare()
{
    if (gSettings != nullptr)
        return;
    PrepareLightClasses();
    // The damaged-data messages are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
    auto device = std::make_unique<GfxDeviceRecording>();
    gDevice = device.get();
    SetGfxDevice(std::move(device));
    gSettings = NewObject<RenderSettings>();
    gSettings->Reset();
    SetManagerInContext(ManagerContext::kRenderSettings, gSettings);
}

// A block the selection wrote must stay inside what it may hold.
void Check(const ForwardLightData& data, int lights)
{
    if (data.additiveCount < 0 || data.vertexCount < 0 || data.vertexCount > kMaxForwardVertexLights ||
        data.additiveCount + data.vertexCount > lights + 1)
        std::abort();
    if (!(data.pixelFade >= 0.0F && data.pixelFade <= 1.0F) || !(data.vertexFade >= 0.0F && data.vertexFade <= 1.0F))
        std::abort();
}

void Use(Light& light)
{
    VertexLightData record;
    light.ComputeVertexLight(record);
    light.SetupVertexLight(0);
    light.SetupLightMatrix();
    light.SetLightKeyword();
    light.SetupPixelLightColor(0.5F);

    LightManager& manager = gSettings->GetLightManager();
    manager.AddLight(&light);
    LightBuffer first, second;
    const Vector3f places[] = {Vector3f(0, 0, 0), Vector3f(3, -1, 2), Vector3f(40, 0, 0)};
    for (const Vector3f& place : places)
    {
        SceneNode node;
        TransformInfo info;
        node.worldAABB = AABB(place, Vector3f(1, 1, 1));
        info.worldMatrix.SetTranslate(place);
        info.localAABB = AABB(Vector3f::zero, Vector3f(1, 1, 1));
        info.node = &node;
        for (int pixelLights = 0; pixelLights < 3; ++pixelLights)
        {
            const std::size_t offset = manager.FindForwardLights(node, info, 1, pixelLights == 1, false, pixelLights,
                                                                 pixelLights == 2, ColorRGBAf(0.2F, 0.2F, 0.2F, 1),
                                                                 first, second);
            const ForwardLightData& data = *reinterpret_cast<const ForwardLightData*>(first.data() + offset);
            Check(data, manager.GetLightCount());
            SetupForwardBaseLights(data);
            for (int i = 0; i < data.additiveCount; ++i)
                SetupForwardAddLight(data.GetLights()[i], i + 1 == data.additiveCount ? data.pixelFade : 1.0F);
        }
        const std::size_t offset = manager.FindVertexLights(node, info, 1, false, first, second);
        const VertexLightList& list = *reinterpret_cast<const VertexLightList*>(first.data() + offset);
        SetupVertexLights(list.count, list.GetLights());
        if (second.size() != 0)
            std::abort();
    }
    manager.RemoveLight(&light, light.GetLightManagerIndex());
    if (manager.GetMainLight() == &light || light.GetLightManager() != nullptr)
        std::abort();
}

void Use(RenderSettings& settings)
{
    settings.ApplyFog();
    volatile float sink = 0.0F;
    for (float distance : {0.0F, 1.0F, 250.0F})
        sink = sink + settings.CalcFogFactor(distance);
    sink = sink + (settings.GetSpotCookie() != nullptr ? 1.0F : 0.0F);
}

std::vector<uint8_t> Written(Object& object)
{
    std::vector<uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    writer.Flush();
    return bytes;
}

void Use(OcclusionArea& area)
{
    const std::vector<uint8_t> first = Written(area);
    OcclusionArea* again = NewObject<OcclusionArea>();
    BinaryReadTransfer reader(first.data(), first.data() + first.size());
    again->VirtualRedirectTransfer(reader);
    if (reader.HasError() || Written(*again) != first)
        std::abort();
    DestroyObject(again);
}

template <class T> void ReadAndUse(const uint8_t* bytes, size_t size)
{
    T* object = NewObject<T>();
    if (object == nullptr)
        std::abort();
    BinaryReadTransfer reader(bytes, bytes + size);
    object->VirtualRedirectTransfer(reader);
    if (!reader.HasError())
    {
        object->CheckConsistency();
        object->AwakeAfterLoad(kDidLoadFromDisk);
        Use(*object);
    }
    DestroyObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    if (size == 0)
        return 0;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size]);
    std::memcpy(copy.get(), data, size);
    switch (copy[0] % 3)
    {
    case 0:
        ReadAndUse<Light>(copy.get() + 1, size - 1);
        break;
    case 1:
        ReadAndUse<RenderSettings>(copy.get() + 1, size - 1);
        break;
    default:
        ReadAndUse<OcclusionArea>(copy.get() + 1, size - 1);
        break;
    }
    // The device's call log grows with every input otherwise, until the fuzzer runs out of memory.
    gDevice->ClearCalls();
    // Nothing of the object stays in the scene's manager.
    if (gSettings->GetLightManager().GetLightCount() != 0)
        std::abort();
    return 0;
}
