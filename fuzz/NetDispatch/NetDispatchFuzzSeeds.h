// The built-in seeds of the dispatch fuzz target, written by the codec's and the peer's own writers.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeNetDispatchSeeds();
