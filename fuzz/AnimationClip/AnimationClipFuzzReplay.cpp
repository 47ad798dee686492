// Runs the animation clip fuzz entry over the built-in seeds, damaged copies of them and the files
// named on the command line, for builds without libFuzzer.
#include "fuzz/AnimationClip/AnimationClipFuzzSeeds.h"
#include "fuzz/FuzzReplay.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeAnimationClipSeeds()}, argc, argv);
}
