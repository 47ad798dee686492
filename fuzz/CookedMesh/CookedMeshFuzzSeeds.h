// The built-in seeds of the cooked-mesh fuzz target: meshes written by the layer's own cookers.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeCookedMeshSeeds();
