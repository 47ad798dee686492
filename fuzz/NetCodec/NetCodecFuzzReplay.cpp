// Runs the network codec fuzz entry, for builds without libFuzzer, over the built-in seeds, damaged
// copies of each seed (cut short, bytes changed, counts and lengths raised; the same in every run),
// inputs of random bytes for every target, and every file of the folders given on the command line.
#include "fuzz/FuzzSeedFiles.h"
#include "fuzz/NetCodec/NetCodecFuzzInput.h"
#include "fuzz/NetCodec/NetCodecFuzzSeeds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    int mutations = 0, randomInputs = 0;
    size_t count = 0;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc)
            mutations = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--random") == 0 && i + 1 < argc)
            randomInputs = std::atoi(argv[++i]);
        else
            count += ReplayFuzzFolder(argv[i], LLVMFuzzerTestOneInput);
    }
    std::uint32_t state = 0x9E3779B9u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const FuzzSeeds seeds = MakeNetCodecSeeds();
    for (const auto& seed : seeds)
    {
        LLVMFuzzerTestOneInput(seed.second.data(), seed.second.size());
        ++count;
        // Every cut of the seed.
        for (size_t cut = 2; cut < seed.second.size(); ++cut)
        {
            LLVMFuzzerTestOneInput(seed.second.data(), cut);
            ++count;
        }
        for (int m = 0; m < mutations; ++m)
        {
            std::vector<std::uint8_t> bytes = seed.second;
            const int changes = 1 + (int)(next() % 4);
            for (int c = 0; c < changes && bytes.size() > 2; ++c)
            {
                const size_t at = 2 + next() % (bytes.size() - 2);
                // Mostly single bits; sometimes a byte set to a large count's leading byte.
                bytes[at] = (next() & 3) ? (std::uint8_t)(bytes[at] ^ (1u << (next() % 8))) : (std::uint8_t)0xFF;
            }
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    for (int i = 0; i < randomInputs; ++i)
    {
        std::vector<std::uint8_t> bytes(2 + next() % 96);
        for (std::uint8_t& b : bytes)
            b = (std::uint8_t)next();
        bytes[0] = (std::uint8_t)(i % kNetFuzzTargetCount);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++count;
    }
    std::printf("%zu inputs ran without a fault\n", count);
    return 0;
}
