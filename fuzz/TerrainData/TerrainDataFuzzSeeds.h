// The built-in seeds of the terrain data fuzz target: stored terrain data written by the engine's
// own writer, with heightmaps made by its own operations (as the data builder makes them).
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeTerrainDataSeeds();
// Registers the classes a stored terrain data and its collider need (once).
void PrepareTerrainDataClasses();
