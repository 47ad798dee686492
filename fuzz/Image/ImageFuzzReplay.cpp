// Runs the image fuzz entry over the built-in seeds, a fixed series of random inputs (the same in
// every run) and every file of the folders given on the command line, for builds without libFuzzer.
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/Image/ImageFuzzSeeds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    size_t count = 0;
    int randomInputs = 0;
    for (const auto& seed : MakeImageSeeds())
    {
        LLVMFuzzerTestOneInput(seed.second.data(), seed.second.size());
        ++count;
    }
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc)
        {
            randomInputs = std::atoi(argv[++i]);
            continue;
        }
        count += ReplayFuzzFolder(argv[i], LLVMFuzzerTestOneInput);
    }
    uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int i = 0; i < randomInputs; ++i)
    {
        std::vector<std::uint8_t> bytes(1 + next() % 160);
        for (std::uint8_t& b : bytes)
            b = (std::uint8_t)next();
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++count;
    }
    std::printf("%zu inputs ran without a fault\n", count);
    return 0;
}
