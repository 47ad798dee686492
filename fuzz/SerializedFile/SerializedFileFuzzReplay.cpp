// Runs the serialized-file fuzz entry over the files named on the command line (the seed corpus
// the engine's writer wrote), for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput}, argc, argv);
}
