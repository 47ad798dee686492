// Runs the script RPC fuzz entry, for builds without libFuzzer, over the built-in seeds, every cut
// and damaged copies of each (the kind and option bytes kept), random inputs, and the files named.
#include "fuzz/FuzzReplay.h"
#include "fuzz/NetRpc/NetRpcFuzzSeeds.h"

namespace
{
std::vector<std::uint8_t> RandomRpcInput(int index, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes(2 + random.Below(48));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random.Next());
    bytes[0] = static_cast<std::uint8_t>(index % 4);
    // Mostly a header the readers accept: view 1 (16 bits, short scene form) and a mode.
    if (bytes.size() > 4 && bytes[0] == 0 && random.Below(2) == 0)
    {
        bytes[2] = 0x40;
        bytes[3] = 0x01;
    }
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeNetRpcSeeds(),
                          .selectorBytes = 2,
                          .everyCut = true,
                          .randomInput = RandomRpcInput},
                         argc, argv);
}
