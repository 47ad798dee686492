// Registration of the LayerMask group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// LayerMaskBindings.cpp registers them as well, before main.
void RegisterLayerMaskInternalCalls();
