// Runs the image fuzz entry over the built-in seeds, random inputs and the files named on the
// command line, for builds without libFuzzer.
#include "fuzz/FuzzReplay.h"
#include "fuzz/Image/ImageFuzzSeeds.h"

namespace
{
std::vector<std::uint8_t> RandomImageInput(int, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes(1 + random.Below(160));
    for (std::uint8_t& b : bytes)
        b = static_cast<std::uint8_t>(random.Next());
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay(
        {.entry = LLVMFuzzerTestOneInput, .seeds = MakeImageSeeds(), .randomInput = RandomImageInput}, argc, argv);
}
