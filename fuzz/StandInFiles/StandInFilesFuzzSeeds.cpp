// Seeds: PNG heads (a real one, the largest size, a zero size, another chunk first) and archives
// (nested folders, a stored entry, an empty one, entries that climb out or are absolute, a name
// longer than the reader's name field).
#include "fuzz/StandInFiles/StandInFilesFuzzSeeds.h"
#include "fuzz/StandInFiles/StandInFilesFuzzArchives.h"

namespace
{
std::vector<std::uint8_t> Selected(std::uint8_t selector, const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> out(1, selector);
    out.insert(out.end(), bytes.begin(), bytes.end());
    return out;
}

std::vector<std::uint8_t> PngHead(std::uint32_t width, std::uint32_t height, const char* chunk = "IHDR")
{
    std::vector<std::uint8_t> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13};
    head.insert(head.end(), chunk, chunk + 4);
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            head.push_back(static_cast<std::uint8_t>(v >> shift));
    head.insert(head.end(), {8, 6, 0, 0, 0, 0x12, 0x34, 0x56, 0x78});
    return head;
}
} // namespace

FuzzSeeds MakeStandInFilesSeeds()
{
    FuzzSeeds seeds;
    seeds.emplace_back("png-640x480", Selected(0, PngHead(640, 480)));
    seeds.emplace_back("png-largest", Selected(0, PngHead(0x7fffffff, 1)));
    seeds.emplace_back("png-zero-width", Selected(0, PngHead(0, 480)));
    seeds.emplace_back("png-other-chunk", Selected(0, PngHead(640, 480, "IDAT")));
    seeds.emplace_back("archive-nested",
                       Selected(1, MakeStandInFuzzArchive({{"level/", ""}, {"level/a.txt", "alpha"},
                                                           {"level/deeper/b.bin", std::string(300, 'b')}})));
    seeds.emplace_back("archive-stored", Selected(1, MakeStandInFuzzArchive({{"plain.txt", "kept as it is", true}})));
    seeds.emplace_back("archive-empty", Selected(1, MakeStandInFuzzArchive({})));
    seeds.emplace_back("archive-climbing", Selected(1, MakeStandInFuzzArchive({{"first.txt", "1"}, {"../x", "escaped"}})));
    seeds.emplace_back("archive-absolute", Selected(1, MakeStandInFuzzArchive({{"/tmp/talmar-absolute", "escaped"}})));
    seeds.emplace_back("archive-long-name", Selected(1, MakeStandInFuzzArchive({{std::string(5000, 'n'), "long"}})));
    return seeds;
}
