// The player's GUI and text steps: the text-mesh cache's per-frame collection and its flush at
// level loads and shutdown.
#pragma once

// Fills the GUI table of the player's services and lets fonts flush the cache when their atlas is
// reset.
void RegisterGUIPlayerSteps();
