// The built-in seeds of the shader fuzz target: the error shader and texts that reach every part of
// the language (properties, categories, passes, programs, combiners, directives, comments).
#pragma once

#include "fuzz/FuzzSeedFiles.h"

FuzzSeeds MakeShaderSeeds();
