// The player's scripting steps.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ScriptingPlayerSteps.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoRuntime.h"

namespace
{
bool InitializeRuntimeWithInternalCalls(const std::vector<std::string>& searchPaths, const std::string& configFolder)
{
    // Every group joins the host's list before the root domain registers it.
    RegisterAllInternalCallGroups();
    return InitializeMonoRuntime(searchPaths, configFolder);
}

void ReleaseQueuedHandles()
{
    Coroutine::ReleaseQueuedFromManaged();
    ReleaseQueuedScriptHandles();
}
} // namespace

void RegisterScriptingPlayerSteps()
{
    PlayerScriptingSteps& s = GetPlayerServices().scripting;
    s.initializeRuntime = &InitializeRuntimeWithInternalCalls;
    s.cleanupRuntime = &CleanupMonoRuntime;
    s.releaseQueuedHandles = &ReleaseQueuedHandles;
}
