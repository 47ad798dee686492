// Runs the streamed-bundle fuzz entry over the built-in seeds and over every file of the folders
// given on the command line (a corpus or crash inputs), for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/WebStream/WebStreamFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeWebStreamSeeds()}, argc, argv);
}
