// Runs the visibility stream fuzz entry over the built-in seeds and every file of the folders given
// on the command line, for builds without libFuzzer.
#include "fuzz/PVSData/PVSDataFuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv) { return ReplayFuzzSeedsAndFolders(MakePVSDataSeeds(), argc, argv, LLVMFuzzerTestOneInput); }
