// The player's scripting steps: starting and stopping the scripting runtime, and releasing what
// managed finalizers left behind.
#pragma once

// Fills the player's scripting steps: the runtime starts (with every internal-call group of the
// program) and stops at shutdown, and each frame releases the native records of managed handles
// whose finalizers ran. The application shell calls it once.
void RegisterScriptingPlayerSteps();
