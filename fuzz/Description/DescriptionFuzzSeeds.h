// Seed descriptions for the description fuzz entry: small valid descriptions and hostile forms.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeDescriptionSeeds();
