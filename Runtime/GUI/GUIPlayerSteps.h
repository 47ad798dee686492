// The player's GUI and text steps: the text-mesh cache's per-frame collection and its flush at
// level loads and shutdown; the immediate-mode GUI's dispatcher made at engine start, fed by the
// touch mouse emulation, draining its input before the behaviours' updates and repainting after
// the cameras.
#pragma once

// Fills the GUI table of the player's services and lets fonts flush the cache when their atlas is
// reset.
void RegisterGUIPlayerSteps();
