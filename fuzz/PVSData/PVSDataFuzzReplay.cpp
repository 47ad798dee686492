// Runs the visibility stream fuzz entry over the built-in seeds and the files named on the command
// line, for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/PVSData/PVSDataFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakePVSDataSeeds()}, argc, argv);
}
