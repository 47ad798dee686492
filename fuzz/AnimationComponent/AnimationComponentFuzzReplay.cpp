// Runs the animation component fuzz entry over the built-in seeds, damaged copies of them and the
// files named on the command line, for builds without libFuzzer.
#include "fuzz/AnimationComponent/AnimationComponentFuzzSeeds.h"
#include "fuzz/FuzzReplay.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeAnimationComponentSeeds()}, argc, argv);
}
