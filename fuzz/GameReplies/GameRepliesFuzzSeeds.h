// Seeds of the game-replies fuzzer: for each reader, the replies its server or plug-in sends,
// cut, damaged and oversized forms of them, each with its selector byte; and random inputs of
// every size built from the readers' keys.
#pragma once

#include "fuzz/FuzzReplay.h"

#include <cstdint>
#include <vector>

FuzzSeeds MakeGameRepliesSeeds();
std::vector<std::uint8_t> RandomGameRepliesInput(int index, FuzzRandom& random);
