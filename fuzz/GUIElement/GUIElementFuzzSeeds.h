// The built-in seeds of the GUI element fuzz target: a class byte (0 text, 1 texture) followed by a
// stored element written by its own writer.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeGUIElementSeeds();
// Registers the classes a stored element and its drawing need (once).
void PrepareGUIElementClasses();
