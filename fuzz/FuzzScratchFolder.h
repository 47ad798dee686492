// A scratch folder of the fuzz program's own for entries that read through files: in memory where
// the machine has a memory file system, made on first use and removed with what it holds at exit.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

inline const std::string& FuzzScratchFolder()
{
    // Never freed: the clean-up at exit still needs it.
    static const std::string* folder = [] {
        std::string pattern = (access("/dev/shm", W_OK) == 0 ? std::string("/dev/shm") : std::string("/tmp")) +
                              "/talmar-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(FuzzScratchFolder(), ignored);
        });
        return new std::string(pattern);
    }();
    return *folder;
}
