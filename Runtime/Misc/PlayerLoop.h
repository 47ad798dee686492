// PlayerLoop: one frame of the running game, and the shell's per-tick entry points around it.
#pragma once

// The shell's repaint: platform input, then one loop step.
void ProcessPlatformInput();
// Runs PlayerLoop while the player runs; after a frame in which a script asked to quit, shuts the
// player down and ends the process with status 0.
void PlayerLoopStep();
bool PlayerLoop();

int GetFrameRateLimit();
int GetTargetFrameRate();
void SetTargetFrameRate(int rate);
void UpdateCursorInsideWindow();
void PresentPreviousFrame();
void CallEndOfFrameDelayedCalls();

// Tests: the first-loop flag and the target frame rate back to their start values.
void ResetPlayerLoopForTests();
