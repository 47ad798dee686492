// Runs the services fuzz entry, for builds without libFuzzer, over the built-in seeds, every cut
// and damaged copies of each (the selector byte kept), random inputs, and the files named.
#include "fuzz/FuzzReplay.h"
#include "fuzz/NetServices/NetServicesFuzzSeeds.h"

namespace
{
std::vector<std::uint8_t> RandomServicesInput(int index, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes(2 + random.Below(96));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random.Next());
    bytes[0] = static_cast<std::uint8_t>(index % kFuzzSelectorCount);
    // Mostly the ids the readers take.
    static const std::uint8_t kIDs[] = {14, 15, 19, 20, 27, 60, 61, 62, 63, 64, 69, 71, 73, 74, 75, 76, 77, 78,
                                        108, 131, 132, 133, 134, 135, 136, 200, 201, 202, 253, 254};
    if (random.Below(4) != 0)
        bytes[1] = kIDs[random.Below(sizeof(kIDs))];
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeNetServicesSeeds(),
                          .selectorBytes = 1,
                          .everyCut = true,
                          .randomInput = RandomServicesInput},
                         argc, argv);
}
