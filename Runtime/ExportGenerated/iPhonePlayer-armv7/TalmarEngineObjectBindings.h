// Registration of the Object group's internal calls: identity, names, cloning, destruction, search.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterTalmarEngineObjectInternalCalls();
