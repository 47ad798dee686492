// Runs the material fuzz entry over the built-in seeds, damaged copies of them (the mode byte kept)
// and the files named on the command line, for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/Material/MaterialFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeMaterialSeeds(), .selectorBytes = 1}, argc,
                         argv);
}
