// Runs the grey-picture fuzz entry over the built-in seeds, damaged copies of them and the files
// named on the command line, for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/GreyPicture/GreyPictureFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeGreyPictureSeeds()}, argc, argv);
}
