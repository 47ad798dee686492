// Archives and scratch folders for the stand-in files fuzz target: an archive of (name, contents)
// entries made by minizip's writer, and a folder of the process's own.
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

// A scratch folder of this process (in memory where the machine has a memory file system), removed
// at exit.
const std::string& StandInFuzzFolder();
