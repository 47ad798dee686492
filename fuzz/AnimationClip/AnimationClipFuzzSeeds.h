// The built-in seeds of the animation clip fuzz target: clips written by the engine's own writer,
// uncompressed and compressed, with every kind of curve and events.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeAnimationClipSeeds();
