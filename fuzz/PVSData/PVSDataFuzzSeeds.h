// The built-in seeds of the visibility stream fuzz target: streams written by the tests' encoder.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakePVSDataSeeds();
