// Registration of the Object group's internal calls: identity, names, cloning, destruction, search.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// TalmarEngineObjectBindings.cpp registers them as well, before main.
void RegisterTalmarEngineObjectInternalCalls();
