// The player's scripting steps.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ScriptingPlayerSteps.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoRuntime.h"

namespace
{
void ReleaseQueuedHandles()
{
    Coroutine::ReleaseQueuedFromManaged();
    ReleaseQueuedScriptHandles();
}
} // namespace

void RegisterScriptingPlayerSteps()
{
    PlayerScriptingSteps& s = GetPlayerServices().scripting;
    s.initializeRuntime = &InitializeMonoRuntime;
    s.cleanupRuntime = &CleanupMonoRuntime;
    s.releaseQueuedHandles = &ReleaseQueuedHandles;
}
