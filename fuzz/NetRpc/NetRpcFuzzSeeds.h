// The built-in seeds of the script RPC fuzz target, written with the engine's own coders.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeNetRpcSeeds();
