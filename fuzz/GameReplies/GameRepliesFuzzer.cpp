// Fuzz entry: one input is a selector byte and the payload of one of the game's readers
// (GameRepliesFuzzHost.h). The readers run in the scripting runtime and need the whole engine, so
// the target has no clang build: the replay runs its seeds, damaged copies and random inputs in
// every build.
#include "fuzz/GameReplies/GameRepliesFuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadGameRepliesInput(data, size);
    return 0;
}
