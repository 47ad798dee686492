// The player's scripting steps.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ScriptingPlayerSteps.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PingBindings.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoRuntime.h"

namespace
{
// Three separate queues are emptied in one step, each through its own module's release call; a new
// kind of queued handle needs its own call here.
void ReleaseQueuedHandles()
{
    Coroutine::ReleaseQueuedFromManaged();
    ReleaseQueuedScriptHandles();
    ReleaseQueuedPings();
}

void EnterRenderObjectList(ListNode<Behaviour>& node)
{
    // Without a render manager the node joins no list, so nothing calls the script.
    if (RenderManager* render = GetRenderManagerPtr())
        render->AddRenderObjectScript(node);
}
} // namespace

void RegisterScriptingPlayerSteps()
{
    // Held by reference, so the assignments below land in the shared services record and not in a
    // copy.
    PlayerScriptingSteps& s = GetPlayerServices().scripting;
    s.initializeRuntime = &InitializeMonoRuntime;
    s.cleanupRuntime = &CleanupMonoRuntime;
    s.releaseQueuedHandles = &ReleaseQueuedHandles;
    s.awakeLoadedBehaviours = &MonoBehaviour::AwakeLoadedBehaviours;
    // Scripts with "OnRenderObject" join the render manager's list and are called from it.
    SetRenderObjectListFunction(&EnterRenderObjectList);
    // The list function above enters scripts; this invoker is what the manager runs for them.
    RenderManager::SetRenderObjectInvoker(&InvokeRenderObjectScript);
}
