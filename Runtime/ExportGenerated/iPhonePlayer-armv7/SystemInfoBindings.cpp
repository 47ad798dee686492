// Internal calls of SystemInfo (device, processor and memory facts of the platform layer) and of
// Profiler, which this player does not have.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/SystemInfoBindings.h"

#include "Platform/Device/Settings/SystemInfo.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

const char* const kBaseClassFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/BaseClass";

int SystemInfo_get_systemMemorySize() { return GetSystemMemorySize(); }
int SystemInfo_get_processorCount() { return GetProcessorCount(); }
MonoString* SystemInfo_get_processorType() { return NewManagedString(GetProcessorType().c_str()); }
MonoString* SystemInfo_get_operatingSystem() { return NewManagedString(GetOperatingSystem().c_str()); }
MonoString* SystemInfo_get_deviceModel() { return NewManagedString(GetDeviceModel()); }
MonoString* SystemInfo_get_deviceName() { return NewManagedString(GetDeviceName()); }
MonoString* SystemInfo_get_deviceUniqueIdentifier() { return NewManagedString(GetDeviceUniqueIdentifier()); }
int SystemInfo_get_graphicsPixelFillrate() { return -1; }

ScriptBool Profiler_get_supported() { return 0; }
ScriptBool Profiler_get_enabled() { return 0; }
MonoString* Profiler_get_logFile() { return nullptr; }
unsigned Profiler_get_usedHeapSize() { return 0; }
void Profiler_BeginSample(MonoString*) {}
void Profiler_EndSample() {}
void Profiler_set_enabled(ScriptBool)
{
    ReportLogEntryString("Profiler is not supported in this build", 0, kBaseClassFile, 1459, kError);
}
void Profiler_set_logFile(MonoString*)
{
    ReportLogEntryString("Profiler is not supported in this build", 0, kBaseClassFile, 1438, kError);
}

struct Binding
{
    const char* name;
    const void* function;
};

const Binding kSystemInfoBindings[] = {
    {"TalmarEngine.SystemInfo::get_systemMemorySize", (const void*)&SystemInfo_get_systemMemorySize},
    {"TalmarEngine.SystemInfo::get_processorCount", (const void*)&SystemInfo_get_processorCount},
    {"TalmarEngine.SystemInfo::get_processorType", (const void*)&SystemInfo_get_processorType},
    {"TalmarEngine.SystemInfo::get_operatingSystem", (const void*)&SystemInfo_get_operatingSystem},
    {"TalmarEngine.SystemInfo::get_deviceModel", (const void*)&SystemInfo_get_deviceModel},
    {"TalmarEngine.SystemInfo::get_deviceName", (const void*)&SystemInfo_get_deviceName},
    {"TalmarEngine.SystemInfo::get_deviceUniqueIdentifier", (const void*)&SystemInfo_get_deviceUniqueIdentifier},
    {"TalmarEngine.SystemInfo::get_graphicsPixelFillrate", (const void*)&SystemInfo_get_graphicsPixelFillrate},
    {"TalmarEngine.Profiler::get_supported", (const void*)&Profiler_get_supported},
    {"TalmarEngine.Profiler::get_enabled", (const void*)&Profiler_get_enabled},
    {"TalmarEngine.Profiler::set_enabled", (const void*)&Profiler_set_enabled},
    {"TalmarEngine.Profiler::get_logFile", (const void*)&Profiler_get_logFile},
    {"TalmarEngine.Profiler::set_logFile", (const void*)&Profiler_set_logFile},
    {"TalmarEngine.Profiler::get_usedHeapSize", (const void*)&Profiler_get_usedHeapSize},
    {"TalmarEngine.Profiler::BeginSample", (const void*)&Profiler_BeginSample},
    {"TalmarEngine.Profiler::EndSample", (const void*)&Profiler_EndSample},
};

bool gSystemInfoRegistered = false;

[[maybe_unused]] const bool kSystemInfoSelfRegistered = (RegisterSystemInfoInternalCalls(), true);
} // namespace

void RegisterSystemInfoInternalCalls()
{
    if (gSystemInfoRegistered)
        return;
    gSystemInfoRegistered = true;
    for (const Binding& b : kSystemInfoBindings)
        AddInternalCall(b.name, b.function);
}
