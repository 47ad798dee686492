// The built-in seeds of the stand-in files fuzz target: a selector byte (0: a PNG head, 1: a zip
// archive), then the file's bytes.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeStandInFilesSeeds();
