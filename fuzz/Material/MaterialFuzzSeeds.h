// The built-in seeds of the material fuzz target: files and objects written by the engine's writer.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeMaterialSeeds();
