// Whether the game world runs (always true in the player once it started).
#pragma once

bool IsWorldPlaying();
void SetIsWorldPlaying(bool playing);
inline bool IsGameRunning() { return IsWorldPlaying(); }
