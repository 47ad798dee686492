// Archives for the stand-in files fuzz target: an archive of (name, contents) entries made by
// minizip's writer (through a file in the scratch folder of fuzz/FuzzScratchFolder.h).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct StandInFuzzEntry
{
    std::string name;
    std::string contents;
    bool stored = false; // kept as it is, not deflated
};

// The bytes of a zip archive holding the entries.
std::vector<std::uint8_t> MakeStandInFuzzArchive(const std::vector<StandInFuzzEntry>& entries);
