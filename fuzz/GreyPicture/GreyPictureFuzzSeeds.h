// Seed pictures for the grey-picture fuzz entry.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeGreyPictureSeeds();
