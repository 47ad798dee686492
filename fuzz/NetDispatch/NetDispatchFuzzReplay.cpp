// Runs the dispatch fuzz entry, for builds without libFuzzer, over the built-in seeds, every cut
// and damaged copies of each (the selector byte kept), random inputs, and the files named.
#include "fuzz/FuzzReplay.h"
#include "fuzz/NetDispatch/NetDispatchFuzzSeeds.h"

namespace
{
std::vector<std::uint8_t> RandomDispatchInput(int index, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes(2 + random.Below(64));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random.Next());
    bytes[0] = static_cast<std::uint8_t>(index % 4);
    // Mostly the engine's ids, the call and the time stamp, where the readers are.
    static const std::uint8_t kIDs[] = {11, 27, 127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 1, 2, 3, 4, 5};
    if (random.Below(4) != 0)
        bytes[1] = kIDs[random.Below(sizeof(kIDs))];
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeNetDispatchSeeds(),
                          .selectorBytes = 1,
                          .everyCut = true,
                          .randomInput = RandomDispatchInput},
                         argc, argv);
}
