// The built-in seeds of the network codec fuzz target, written by the codec's own writers.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeNetCodecSeeds();
