// Runs the game-replies fuzz entry over the built-in seeds, damaged copies of each (the selector
// byte kept), random inputs and the files named on the command line. The runtime is started once
// for all of them.
#include "fuzz/FuzzReplay.h"
#include "fuzz/GameReplies/GameRepliesFuzzHost.h"
#include "fuzz/GameReplies/GameRepliesFuzzSeeds.h"

int main(int argc, char** argv)
{
    if (!StartGameRepliesFuzzHost())
        ExitGameRepliesFuzzHost(1);
    ExitGameRepliesFuzzHost(RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                                           .seeds = MakeGameRepliesSeeds(),
                                           .selectorBytes = 1,
                                           .randomInput = RandomGameRepliesInput},
                                          argc, argv));
}
