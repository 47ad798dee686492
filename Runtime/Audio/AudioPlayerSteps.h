// The player's audio steps: the audio manager's per-frame update, its fixed-step update and the
// player's pause.
#pragma once

// Fills the player's audio steps; the application shell calls it once.
void RegisterAudioPlayerSteps();
