// The built-in seeds of the image fuzz target: each operation over every format family, with
// sizes that work and sizes that must be refused.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeImageSeeds();
