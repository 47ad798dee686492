// Seeds held in code and inputs held in folders: writing seeds out as a libFuzzer corpus, and
// running a fuzz entry over every file below a folder (for the replay drivers).
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::string, std::vector<std::uint8_t>>> FuzzSeeds;

// Writes each seed as a file named after it; 0 on success, as a program's exit status.
inline int WriteFuzzSeeds(const std::filesystem::path& folder, const FuzzSeeds& seeds)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    for (const auto& seed : seeds)
    {
        std::ofstream out(folder / seed.first, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.second.data()), (std::streamsize)seed.second.size());
        if (!out)
            return 1;
    }
    return 0;
}

// Runs entry over every regular file below folder; returns how many ran.
inline size_t ReplayFuzzFolder(const std::filesystem::path& folder, int (*entry)(const std::uint8_t*, size_t))
{
    size_t count = 0;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        if (!it->is_regular_file())
            continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        entry(bytes.data(), bytes.size());
        ++count;
    }
    return count;
}

// A replay driver's whole run: entry over the seeds, then over every file below each folder named on
// the command line (a corpus or crash inputs); prints the count and answers the exit status.
inline int ReplayFuzzSeedsAndFolders(const FuzzSeeds& seeds, int argc, char** argv,
                                     int (*entry)(const std::uint8_t*, size_t))
{
    size_t count = 0;
    for (const auto& seed : seeds)
    {
        entry(seed.second.data(), seed.second.size());
        ++count;
    }
    for (int i = 1; i < argc; ++i)
        count += ReplayFuzzFolder(argv[i], entry);
    std::printf("%zu inputs ran without a fault\n", count);
    return 0;
}
