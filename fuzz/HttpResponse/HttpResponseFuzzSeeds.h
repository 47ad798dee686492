// Seed responses of the HTTP response fuzzer (each with its selector byte), and random responses
// built from the parts a server sends, of every size from nothing to beyond the header bound.
#pragma once

#include "fuzz/FuzzReplay.h"

#include <cstdint>
#include <vector>

FuzzSeeds MakeHttpResponseSeeds();
std::vector<std::uint8_t> RandomHttpResponseInput(int index, FuzzRandom& random);
