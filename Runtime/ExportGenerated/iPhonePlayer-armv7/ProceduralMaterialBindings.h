// Registration of the ProceduralMaterial group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// ProceduralMaterialBindings.cpp registers them as well, before main.
void RegisterProceduralMaterialInternalCalls();
