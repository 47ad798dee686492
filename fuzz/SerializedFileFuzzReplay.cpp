// Replays files or folders of inputs through the fuzz entry (for builds without libFuzzer).
#include "Runtime/Utilities/File.h"

#include <dirent.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Each command-line argument is tried as a folder first and, when it can't be opened as one, read
// as a single file. Either way the bytes reach the fuzz entry through ReplayFile, whose 0 or 1 is
// summed into the exit code.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

static int ReplayFile(const std::string& path)
{
    std::string bytes;
    if (!ReadStringFromFile(&bytes, path))
    {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The entry's own result is ignored: only an unreadable file counts as a failure here.
    return 0;
}

int main(int argc, char** argv)
{
    int failures = 0, count = 0;
    for (int i = 1; i < argc; i++)
    {
        std::string arg = argv[i];
        if (DIR* dir = opendir(arg.c_str()))
        {
            while (dirent* entry = readdir(dir))
            {
                std::string name = entry->d_name;
                if (name == "." || name == "..")
                    continue;
                failures += ReplayFile(arg + "/" + name);
                count++;
            }
            closedir(dir);
        }
        else
        {
            failures += ReplayFile(arg);
            count++;
        }
    }
    std::printf("replayed %d inputs\n", count);
    // With no arguments, or only empty folders, count stays 0 and the exit code is 1, so a run
    // that replayed nothing does not pass.
    return failures == 0 && count > 0 ? 0 : 1;
}
