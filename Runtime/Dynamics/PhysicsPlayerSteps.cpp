// The player's physics steps.
#include "Runtime/Dynamics/PhysicsPlayerSteps.h"

#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"

void RegisterPhysicsPlayerSteps()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // After the managers and the scene are destroyed: the kit materials, scenes and SDK go.
    AddCleanupEngineCallback(&CleanupPhysics);
}
