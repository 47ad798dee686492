// Runs the GUI element fuzz entry over the built-in seeds, damaged copies of them and the files named
// on the command line, for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/GUIElement/GUIElementFuzzSeeds.h"

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput, .seeds = MakeGUIElementSeeds()}, argc, argv);
}
