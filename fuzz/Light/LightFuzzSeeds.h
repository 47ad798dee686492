// The built-in seeds of the light fuzz target: stored lights, render settings and an occlusion area
// written by the engine's own writer, each behind a selector byte (0 a light, 1 render settings, 2 an
// occlusion area).
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeLightSeeds();
// Registers the classes the stored lights and settings and their use need (once).
void PrepareLightClasses();
