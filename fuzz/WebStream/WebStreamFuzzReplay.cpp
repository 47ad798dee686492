// Runs the streamed-bundle fuzz entry over the built-in seeds and over every file of the folders
// given on the command line (a corpus or crash inputs), for compilers without libFuzzer.
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/WebStream/WebStreamFuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    return ReplayFuzzSeedsAndFolders(MakeWebStreamSeeds(), argc, argv, LLVMFuzzerTestOneInput);
}
