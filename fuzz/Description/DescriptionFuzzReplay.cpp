// Runs the description fuzz entry over the built-in seeds and over every file of the folders given
// on the command line (a corpus, the sample's descriptions), for compilers without libFuzzer.
#include "fuzz/Description/DescriptionFuzzSeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    return ReplayFuzzSeedsAndFolders(MakeDescriptionSeeds(), argc, argv, LLVMFuzzerTestOneInput);
}
