// The built-in seeds of the preferences fuzz target: a selector byte (0: the text reader, 1: a file
// opened by the store), then a file's text.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

#include <string>

std::vector<std::uint8_t> PrefsFuzzInput(std::uint8_t selector, const std::string& text);
FuzzSeeds MakePrefsSeeds();
