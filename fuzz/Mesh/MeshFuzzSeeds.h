// The built-in seeds of the mesh fuzz target: meshes written by the engine's own writer.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeMeshSeeds();
