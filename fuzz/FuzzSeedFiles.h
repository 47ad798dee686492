// Seeds held in code, and writing them out as a libFuzzer corpus.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

typedef std::vector<std::pair<std::string, std::vector<std::uint8_t>>> FuzzSeeds;

// The part written times times in a row (the oversized forms of a seed).
inline std::string FuzzRepeated(const std::string& part, size_t times)
{
    std::string text;
    text.reserve(part.size() * times);
    for (size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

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
