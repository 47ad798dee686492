// The built-in seeds of the seal fuzz target (selector and option bytes, NetSealFuzzInput.h).
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeNetSealSeeds();
