// Internal calls of Debug: script messages become engine log entries that carry the context
// object's instance ID. Breaks and debug lines do nothing in the player.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/DebugBindings.h"

#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <string>

namespace
{
// The source file and line every script log entry names.
const char* const kDebugLogFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/TalmarEngineDebug";
const int kDebugLogLine = 34;

// Level 0 plain message, 1 warning, anything else error.
int DebugLogMode(int level)
{
    if (level == 0)
        return kScriptingLog | kMayIgnoreLineNumber;
    if (level == 1)
        return kScriptingWarning | kMayIgnoreLineNumber;
    return kScriptingError | kMayIgnoreLineNumber;
}

void Debug_Internal_Log(int level, MonoString* message, MonoObject* context)
{
    // The context is not resolved: a destroyed object still gives its instance ID.
    int instanceID = context != nullptr ? GetWrapperInstanceID(context) : 0;
    ReportLogEntryString(ManagedStringToStdString(message), 0, kDebugLogFile, kDebugLogLine, DebugLogMode(level),
                         instanceID);
}

unsigned char Debug_get_isDebugBuild()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings != nullptr && settings->isDebugBuild ? 1 : 0;
}

void Debug_Break() {}
void Debug_DebugBreak() {}
void Debug_INTERNAL_CALL_DrawLine(void*, void*, void*, float) {}

const InternalCallEntry kDebugBindings[] = {
    {"TalmarEngine.Debug::Internal_Log", (const void*)&Debug_Internal_Log},
    {"TalmarEngine.Debug::get_isDebugBuild", (const void*)&Debug_get_isDebugBuild},
    {"TalmarEngine.Debug::Break", (const void*)&Debug_Break},
    {"TalmarEngine.Debug::DebugBreak", (const void*)&Debug_DebugBreak},
    {"TalmarEngine.Debug::INTERNAL_CALL_DrawLine", (const void*)&Debug_INTERNAL_CALL_DrawLine},
};
} // namespace

void RegisterDebugInternalCalls()
{
    AddInternalCalls(kDebugBindings);
}
