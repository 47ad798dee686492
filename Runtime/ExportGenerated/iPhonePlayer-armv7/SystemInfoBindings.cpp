// Internal calls of SystemInfo (device, processor and memory facts of the platform layer, graphics
// facts of the capability record), of Profiler, which this player does not have, and of the
// development-build-only reproduction screenshot.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/SystemInfoBindings.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// Passed to the log as the source file of both profiler errors, so those entries carry this path
// and not the path of the present file.
const char* const kBaseClassFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/BaseClass";

int SystemInfo_get_systemMemorySize() { return GetSystemMemorySize(); }
int SystemInfo_get_processorCount() { return GetProcessorCount(); }
// The string behind c_str() lives at least until the end of the full expression, so the pointer is
// still valid while NewManagedString reads it.
MonoString* SystemInfo_get_processorType() { return NewManagedString(GetProcessorType().c_str()); }
MonoString* SystemInfo_get_operatingSystem() { return NewManagedString(GetOperatingSystem().c_str()); }
MonoString* SystemInfo_get_deviceModel() { return NewManagedString(GetDeviceModel()); }
MonoString* SystemInfo_get_deviceName() { return NewManagedString(GetDeviceName()); }
MonoString* SystemInfo_get_deviceUniqueIdentifier() { return NewManagedString(GetDeviceUniqueIdentifier()); }
// A constant, whatever the device: no fill rate is measured or looked up, and scripts must be
// ready for a negative number.
int SystemInfo_get_graphicsPixelFillrate() { return -1; }

// Render textures exist when the device can render to textures and they are not switched off.
bool RenderTexturesAvailable() { return RenderTexture::IsEnabled(); }

MonoString* SystemInfo_get_graphicsDeviceName() { return NewManagedString(GetGraphicsCaps().rendererString.c_str()); }
MonoString* SystemInfo_get_graphicsDeviceVendor() { return NewManagedString(GetGraphicsCaps().vendorString.c_str()); }
MonoString* SystemInfo_get_graphicsDeviceVersion()
{
    // Scripts get the fixedVersionString field of the capability record, so a change to that
    // field's format shows up directly in what they parse.
    return NewManagedString(GetGraphicsCaps().fixedVersionString.c_str());
}
int SystemInfo_get_graphicsDeviceVendorID() { return GetGraphicsCaps().vendorID; }
int SystemInfo_get_graphicsDeviceID() { return GetGraphicsCaps().deviceID; }
int SystemInfo_get_graphicsShaderLevel() { return GetGraphicsCaps().shaderLevel; }
// The figure is handed on without scaling; only its type changes, to the int that the managed side
// receives.
int SystemInfo_get_graphicsMemorySize() { return static_cast<int>(GetGraphicsCaps().videoMemoryMB); }
ScriptBool SystemInfo_get_supportsVertexPrograms() { return GetGraphicsCaps().hasVertexPrograms; }
ScriptBool SystemInfo_get_supportsRenderTextures() { return RenderTexturesAvailable(); }
// Both conditions must hold: with npot at 0 the answer is 0 even on a device where render textures
// work.
ScriptBool SystemInfo_get_supportsImageEffects() { return RenderTexturesAvailable() && GetGraphicsCaps().npot > 0; }
ScriptBool SystemInfo_get_supportsShadows()
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // Tested from left to right, so format 1 is looked up only once render textures and fragment
    // programs are both known to be there.
    return RenderTexturesAvailable() && caps.hasFragmentPrograms && caps.SupportsRenderTextureFormat(1);
}
// A format outside the capability table is not supported (the table is never read out of range).
ScriptBool SystemInfo_SupportsRenderTextureFormat(int format)
{
    // While render textures are unavailable the answer is 0 for every format, and the capability
    // record is not asked at all.
    return RenderTexturesAvailable() && GetGraphicsCaps().SupportsRenderTextureFormat(format);
}

// The profiler's getters answer fixed values and log nothing, so a script can test get_supported
// without causing an error entry; only the two setters report one.
ScriptBool Profiler_get_supported() { return 0; }
ScriptBool Profiler_get_enabled() { return 0; }
// Scripts receive a null string here, not an empty one.
MonoString* Profiler_get_logFile() { return nullptr; }
unsigned Profiler_get_usedHeapSize() { return 0; }
// The sample pair does nothing but stays registered, so scripts that bracket their code with it
// still find both calls.
void Profiler_BeginSample(MonoString*) {}
void Profiler_EndSample() {}
// The argument is not read, so switching the profiler off logs the same error as switching it on,
// and get_enabled still answers 0 afterwards.
void Profiler_set_enabled(ScriptBool)
{
    ReportLogEntryString("Profiler is not supported in this build", 0, kBaseClassFile, 1459, kError);
}
void Profiler_set_logFile(MonoString*)
{
    // Same text as in set_enabled; only the line number passed along, 1438 against 1459, tells the
    // two log entries apart.
    ReportLogEntryString("Profiler is not supported in this build", 0, kBaseClassFile, 1438, kError);
}

void Reproduction_CaptureScreenshot()
{
    // Raised as an exception, where the profiler's setters only write to the log.
    RaiseTalmarExceptionFormat("This method only works with internal development builds.");
}

// Each entry pairs a managed name, written as namespace, class and method, with a function
// address. The cast to const void* hides the signature from the compiler, so a changed parameter
// or return type must be matched by hand in the managed declaration. The last entry sits in a
// different namespace, TalmarEngineInternal.
const InternalCallEntry kSystemInfoBindings[] = {
    {"TalmarEngine.SystemInfo::get_systemMemorySize", (const void*)&SystemInfo_get_systemMemorySize},
    {"TalmarEngine.SystemInfo::get_processorCount", (const void*)&SystemInfo_get_processorCount},
    {"TalmarEngine.SystemInfo::get_processorType", (const void*)&SystemInfo_get_processorType},
    {"TalmarEngine.SystemInfo::get_operatingSystem", (const void*)&SystemInfo_get_operatingSystem},
    {"TalmarEngine.SystemInfo::get_deviceModel", (const void*)&SystemInfo_get_deviceModel},
    {"TalmarEngine.SystemInfo::get_deviceName", (const void*)&SystemInfo_get_deviceName},
    {"TalmarEngine.SystemInfo::get_deviceUniqueIdentifier", (const void*)&SystemInfo_get_deviceUniqueIdentifier},
    {"TalmarEngine.SystemInfo::get_graphicsPixelFillrate", (const void*)&SystemInfo_get_graphicsPixelFillrate},
    {"TalmarEngine.SystemInfo::get_graphicsDeviceName", (const void*)&SystemInfo_get_graphicsDeviceName},
    {"TalmarEngine.SystemInfo::get_graphicsDeviceVendor", (const void*)&SystemInfo_get_graphicsDeviceVendor},
    {"TalmarEngine.SystemInfo::get_graphicsDeviceVersion", (const void*)&SystemInfo_get_graphicsDeviceVersion},
    {"TalmarEngine.SystemInfo::get_graphicsDeviceVendorID", (const void*)&SystemInfo_get_graphicsDeviceVendorID},
    {"TalmarEngine.SystemInfo::get_graphicsDeviceID", (const void*)&SystemInfo_get_graphicsDeviceID},
    {"TalmarEngine.SystemInfo::get_graphicsShaderLevel", (const void*)&SystemInfo_get_graphicsShaderLevel},
    {"TalmarEngine.SystemInfo::get_graphicsMemorySize", (const void*)&SystemInfo_get_graphicsMemorySize},
    {"TalmarEngine.SystemInfo::get_supportsVertexPrograms", (const void*)&SystemInfo_get_supportsVertexPrograms},
    {"TalmarEngine.SystemInfo::get_supportsRenderTextures", (const void*)&SystemInfo_get_supportsRenderTextures},
    {"TalmarEngine.SystemInfo::get_supportsImageEffects", (const void*)&SystemInfo_get_supportsImageEffects},
    {"TalmarEngine.SystemInfo::get_supportsShadows", (const void*)&SystemInfo_get_supportsShadows},
    {"TalmarEngine.SystemInfo::SupportsRenderTextureFormat", (const void*)&SystemInfo_SupportsRenderTextureFormat},
    {"TalmarEngine.Profiler::get_supported", (const void*)&Profiler_get_supported},
    {"TalmarEngine.Profiler::get_enabled", (const void*)&Profiler_get_enabled},
    {"TalmarEngine.Profiler::set_enabled", (const void*)&Profiler_set_enabled},
    {"TalmarEngine.Profiler::get_logFile", (const void*)&Profiler_get_logFile},
    {"TalmarEngine.Profiler::set_logFile", (const void*)&Profiler_set_logFile},
    {"TalmarEngine.Profiler::get_usedHeapSize", (const void*)&Profiler_get_usedHeapSize},
    {"TalmarEngine.Profiler::BeginSample", (const void*)&Profiler_BeginSample},
    {"TalmarEngine.Profiler::EndSample", (const void*)&Profiler_EndSample},
    {"TalmarEngineInternal.Reproduction::CaptureScreenshot", (const void*)&Reproduction_CaptureScreenshot},
};
} // namespace

void RegisterSystemInfoInternalCalls()
{
    // The table is passed without a count and has no end marker, so its length has to come from
    // the array type; a plain pointer would lose it.
    AddInternalCalls(kSystemInfoBindings);
}
