// The material fuzz target's engine set-up.
#include "fuzz/Material/MaterialFuzzEngine.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Shader.h"

#include <memory>

namespace
{
// Not owned here: SetGfxDevice takes the device over, and this pointer only lets the log be
// cleared later. It is null until PrepareMaterialFuzzEngine has run.
GfxDeviceRecording* gDevice = nullptr;
}

void PrepareMaterialFuzzEngine()
{
    // The static's initializer runs on the first call alone, so seed maker and fuzz entry may both
    // call this.
    static bool prepared = [] {
        InitializeEngineNoGraphics();
        auto device = std::make_unique<GfxDeviceRecording>();
        // Taken before the move below, which leaves the unique_ptr empty.
        gDevice = device.get();
        SetGfxDevice(std::move(device));
        InitializeShaders();
        SetManagerInContext(ManagerContext::kScriptMapper, NewObject<ScriptMapper>());
        return true;
    }();
    (void)prepared;
}

void ForgetMaterialFuzzDeviceCalls()
{
    if (gDevice != nullptr)
        gDevice->ClearCalls();
}

std::vector<std::uint8_t> WrittenStoredForm(Object& object)
{
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    // Flushed before the vector it fills is returned.
    writer.Flush();
    return bytes;
}
