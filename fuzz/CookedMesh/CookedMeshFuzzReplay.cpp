// Runs the cooked-mesh fuzz entry over the built-in seeds, damaged copies of them and the files named
// on the command line, for builds without libFuzzer.
#include "fuzz/CookedMesh/CookedMeshFuzzSeeds.h"
#include "fuzz/FuzzReplay.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeCookedMeshSeeds(), .selectorBytes = 1}, argc, argv);
}
