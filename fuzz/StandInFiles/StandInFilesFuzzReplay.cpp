// Runs the stand-in files fuzz entry over the built-in seeds, damaged copies of them and inputs
// beyond each limit, for builds without libFuzzer. The random inputs cycle through: PNG heads of a
// random declared size, cut at a random length; archives of a random number of small entries, up to
// past the entry limit; an entry of zeros that inflates past the extraction limit; an archive just
// over the size limit; random bytes after a zip signature.
#include "fuzz/FuzzReplay.h"
#include "fuzz/StandInFiles/StandInFilesFuzzArchives.h"
#include "fuzz/StandInFiles/StandInFilesFuzzSeeds.h"

#include "XCode/Classes/PluginStandIns/StandInFiles.h"

namespace
{
std::vector<std::uint8_t> RandomStandInInput(int index, FuzzRandom& random)
{
    std::vector<std::uint8_t> bytes;
    switch (index % 5)
    {
    case 0:
    {
        bytes = {0, 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<std::uint8_t>(random.Next()));
        bytes.resize(1 + random.Below(bytes.size()));
        break;
    }
    case 1:
    {
        std::vector<StandInFuzzEntry> entries;
        const size_t count = random.Below(kMaxStandInArchiveEntries + 200);
        for (size_t i = 0; i < count; ++i)
            entries.push_back({"e" + std::to_string(i), std::string(random.Below(4), 'e'), true});
        bytes = MakeStandInFuzzArchive(entries);
        bytes.insert(bytes.begin(), 1);
        break;
    }
    case 2:
    {
        // Zeros deflate about a thousandfold: the archive is small, its entry is not.
        const size_t size = kMaxStandInExtractedBytes + 1 + random.Below(1u << 20);
        bytes = MakeStandInFuzzArchive({{"zeros.bin", std::string(size, '\0')}});
        bytes.insert(bytes.begin(), 1);
        break;
    }
    case 3:
        bytes.assign(kMaxStandInArchiveBytes + 2 + random.Below(4096), 0);
        bytes[0] = 1;
        bytes[1] = 'P', bytes[2] = 'K', bytes[3] = 3, bytes[4] = 4;
        break;
    default:
        bytes = {1, 'P', 'K', 3, 4};
        for (size_t n = random.Below(2048); n > 0; --n)
            bytes.push_back(static_cast<std::uint8_t>(random.Next()));
        break;
    }
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    return RunFuzzReplay({.entry = LLVMFuzzerTestOneInput,
                          .seeds = MakeStandInFilesSeeds(),
                          .selectorBytes = 1,
                          .everyCut = true,
                          .randomInput = RandomStandInInput},
                         argc, argv);
}
