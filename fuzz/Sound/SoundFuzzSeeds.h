// The built-in seeds of the sound fuzz target: short sounds written by libsndfile's encoders (WAV,
// AIFF, Ogg Vorbis, MPEG layer III), a small ProTracker module and raw PCM, each held in every way.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeSoundSeeds();
