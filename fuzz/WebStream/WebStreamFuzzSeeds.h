// Seed bundles for the streamed-bundle fuzz entry: small valid bundles and damaged forms of them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeWebStreamSeeds();
