// The player's physics steps. The player loop reaches physics through the physics manager's
// game-manager hooks (slot 10 of the manager context); what the shell registers here is the
// physics shutdown at the engine's clean-up.
#pragma once

// The application shell calls it once, in its order of subsystems.
void RegisterPhysicsPlayerSteps();
