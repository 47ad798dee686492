// Registration of the game-object group's internal calls: Component and GameObject.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterTalmarEngineGameObjectInternalCalls();
