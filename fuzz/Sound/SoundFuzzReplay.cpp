// Runs the sound fuzz entry over the built-in seeds, damaged copies of them (the first byte, how the
// sound is held and which codec is suggested, kept) and the files named on the command line, for
// builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/Sound/SoundFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeSoundSeeds(), .selectorBytes = 1}, argc, argv);
}
