// Runs the description fuzz entry over the built-in seeds and over every file of the folders given
// on the command line (a corpus, the sample's descriptions), for compilers without libFuzzer.
#include "fuzz/Description/DescriptionFuzzSeeds.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    size_t count = 0;
    for (const auto& seed : MakeDescriptionSeeds())
    {
        LLVMFuzzerTestOneInput(seed.second.data(), seed.second.size());
        ++count;
    }
    for (int i = 1; i < argc; ++i)
        count += ReplayFuzzFolder(argv[i], LLVMFuzzerTestOneInput);
    std::printf("%zu inputs ran without a fault\n", count);
    return 0;
}
