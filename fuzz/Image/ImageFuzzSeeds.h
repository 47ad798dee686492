// The built-in seeds of the image fuzz target: each operation over every format family, with
// sizes that work and sizes that must be refused.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<uint8_t>>> MakeImageSeeds();
