// The player's scripting steps: starting and stopping the scripting runtime, releasing what managed
// finalizers left behind, and the scripts' "OnRenderObject" calls from the render manager.
#pragma once

// Fills the player's scripting steps: the runtime starts (with every internal-call group of the
// program) and stops at shutdown, and each frame releases the native records of managed handles
// whose finalizers ran; scripts with "OnRenderObject" join the render manager's list. The
// application shell calls it once.
void RegisterScriptingPlayerSteps();
