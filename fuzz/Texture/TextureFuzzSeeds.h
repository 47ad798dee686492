// The built-in seeds of the texture fuzz target: PNG and JPEG files of every kind the decoders
// handle (palette, grey with transparency, 16-bit, interlaced, gamma, colour, grey, truncated,
// CMYK), and flat, cube and volume textures, procedural textures, lightmap settings and a generator
// package written by the engine's own writer.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeTextureSeeds();
