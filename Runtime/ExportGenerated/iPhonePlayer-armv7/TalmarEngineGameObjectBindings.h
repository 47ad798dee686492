// Registration of the game-object group's internal calls: Component and GameObject.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// TalmarEngineGameObjectBindings.cpp registers them as well, before main.
void RegisterTalmarEngineGameObjectInternalCalls();
