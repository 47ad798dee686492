// Runs the description fuzz entry over the built-in seeds and over every file of the folders given
// on the command line (a corpus, the sample's descriptions), for builds without libFuzzer.
#include "fuzz/Description/DescriptionFuzzSeeds.h"
#include "fuzz/FuzzReplay.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeDescriptionSeeds()}, argc, argv);
}
