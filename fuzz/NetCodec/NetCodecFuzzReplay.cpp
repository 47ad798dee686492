// Runs the network codec fuzz entry, for builds without libFuzzer, over the built-in seeds, every
// cut and damaged copies of each (the target and option bytes kept), random inputs for every
// target, and the files named on the command line.
#include "fuzz/FuzzReplay.h"
#include "fuzz/NetCodec/NetCodecFuzzInput.h"
#include "fuzz/NetCodec/NetCodecFuzzSeeds.h"

namespace
{
std::vector<std::uint8_t> RandomNetCodecInput(int index, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes(2 + random.Below(96));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random.Next());
    bytes[0] = static_cast<std::uint8_t>(index % kNetFuzzTargetCount);
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeNetCodecSeeds(),
                          .selectorBytes = 2,
                          .everyCut = true,
                          .randomInput = RandomNetCodecInput},
                         argc, argv);
}
