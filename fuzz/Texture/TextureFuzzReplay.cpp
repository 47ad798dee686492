// Runs the texture fuzz entry over the built-in seeds, a fixed series of damaged copies of
// them (the same in every run: bytes changed, cut short, counts enlarged) and every file of the
// folders given on the command line, for builds without libFuzzer.
#include "fuzz/Texture/TextureFuzzSeeds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    size_t count = 0;
    int mutations = 0;
    const FuzzSeeds seeds = MakeTextureSeeds();
    for (const auto& seed : seeds)
    {
        LLVMFuzzerTestOneInput(seed.second.data(), seed.second.size());
        ++count;
    }
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--mutations") == 0 && i + 1 < argc)
        {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        count += ReplayFuzzFolder(argv[i], LLVMFuzzerTestOneInput);
    }
    uint32_t state = 0x2545F491u;
    auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int i = 0; i < mutations; ++i)
    {
        std::vector<std::uint8_t> bytes = seeds[next() % seeds.size()].second;
        switch (next() % 4)
        {
        case 0: // a few bytes changed
            for (int k = 1 + (int)(next() % 4); k > 0 && !bytes.empty(); --k)
                bytes[next() % bytes.size()] = (std::uint8_t)next();
            break;
        case 1: // cut short
            bytes.resize(bytes.empty() ? 0 : next() % bytes.size());
            break;
        case 2: // one aligned word (a count, a bit size, a length) set to a small or a huge value
            if (bytes.size() >= 4)
            {
                const size_t at = (next() % (bytes.size() / 4)) * 4;
                const std::uint32_t value = next() % 2 ? next() % 64 : next();
                std::memcpy(bytes.data() + at, &value, 4);
            }
            break;
        default: // one byte (a flag, a bit size) set to a boundary value
            if (!bytes.empty())
            {
                const std::uint8_t values[] = {0, 1, 31, 32, 33, 255};
                bytes[next() % bytes.size()] = values[next() % 6];
            }
            break;
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++count;
    }
    std::printf("%zu inputs ran without a fault\n", count);
    return 0;
}
