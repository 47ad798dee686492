// Runs the seal fuzz entry, for builds without libFuzzer, over the built-in seeds, every cut and
// damaged copies of each (selector and option kept), random inputs, and the files named.
#include "fuzz/FuzzReplay.h"
#include "fuzz/NetSeal/NetSealFuzzInput.h"
#include "fuzz/NetSeal/NetSealFuzzSeeds.h"

namespace
{
std::vector<std::uint8_t> RandomSealInput(int index, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes(2 + random.Below(120));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random.Next());
    bytes[0] = static_cast<std::uint8_t>(index % kFuzzSealSelectorCount);
    // Handshake inputs mostly start with the kind they stand in for.
    if (bytes.size() > 2 && bytes[0] != kFuzzSealedMessage && random.Below(4) != 0)
        bytes[2] = bytes[0];
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeNetSealSeeds(),
                          .selectorBytes = 2,
                          .everyCut = true,
                          .randomInput = RandomSealInput},
                         argc, argv);
}
