// The built-in seeds of the font fuzz target: stored fonts written by the font's own writer.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeFontSeeds();
// Registers the classes a stored font and its use need (once).
void PrepareFontClasses();
