// Replays files or folders of script-field inputs through the fuzz entry (for builds without
// libFuzzer). The runtime is started once for all of them. "--mutations N" also reads N damaged
// copies of each input (bytes overwritten, cut short, runs repeated), drawn from a fixed seed so a
// failure replays the same way.
#include "ScriptFieldFuzzHost.h"

#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
struct Random
{
    uint32_t state = 0x9E3779B9u;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

// One damaged copy; the selector byte is kept so that every read form sees damage.
std::string Mutate(const std::string& input, Random& random)
{
    std::string bytes = input;
    if (bytes.size() < 2)
        return bytes;
    switch (random.Next() % 4)
    {
    case 0: // cut short
        bytes.resize(1 + random.Next() % (bytes.size() - 1));
        break;
    case 1: // a 32-bit word replaced by a large, negative or small count
    {
        static const uint32_t words[] = {0xFFFFFFFFu, 0x7FFFFFFFu, 0x80000000u, 0x10000000u, 1000, 3, 0};
        size_t at = 1 + random.Next() % (bytes.size() - 1);
        uint32_t word = words[random.Next() % (sizeof(words) / sizeof(words[0]))];
        std::memcpy(&bytes[at], &word, std::min<size_t>(4, bytes.size() - at));
        break;
    }
    case 2: // a run repeated in place
    {
        size_t at = 1 + random.Next() % (bytes.size() - 1);
        size_t length = 1 + random.Next() % std::min<size_t>(64, bytes.size() - at);
        bytes.insert(at, bytes.substr(at, length));
        break;
    }
    default: // a few bytes overwritten
        for (int i = 0, n = 1 + (int)(random.Next() % 8); i < n; i++)
            bytes[1 + random.Next() % (bytes.size() - 1)] = (char)random.Next();
        break;
    }
    return bytes;
}
} // namespace

int main(int argc, char** argv)
{
    if (!StartScriptFieldFuzzHost())
        ExitScriptFieldFuzzHost(1);
    std::vector<std::string> paths;
    int mutations = 0;
    for (int i = 1; i < argc; i++)
    {
        std::string arg = argv[i];
        if (arg == "--mutations" && i + 1 < argc)
        {
            mutations = std::atoi(argv[++i]);
            continue;
        }
        if (DIR* dir = opendir(arg.c_str()))
        {
            while (dirent* entry = readdir(dir))
            {
                std::string name = entry->d_name;
                if (name != "." && name != "..")
                    paths.push_back(arg + "/" + name);
            }
            closedir(dir);
        }
        else
            paths.push_back(arg);
    }
    std::sort(paths.begin(), paths.end());
    int failures = 0;
    for (const std::string& path : paths)
    {
        std::ifstream file(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if (!file.good() && !file.eof())
        {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            failures++;
            continue;
        }
        // A seed as the engine wrote it reads back to the same bytes.
        std::vector<uint8_t> rewritten;
        ReadScriptFieldInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &rewritten);
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (name.rfind("seed-", 0) == 0 && std::string(rewritten.begin(), rewritten.end()) != bytes)
        {
            std::fprintf(stderr, "%s does not read back to the bytes it was written as\n", path.c_str());
            failures++;
        }
        Random random;
        for (int m = 0; m < mutations; m++)
        {
            std::string damaged = Mutate(bytes, random);
            ReadScriptFieldInput(reinterpret_cast<const uint8_t*>(damaged.data()), damaged.size());
        }
    }
    std::printf("replayed %zu inputs with %d damaged copies each\n", paths.size(), mutations);
    ExitScriptFieldFuzzHost(failures == 0 && !paths.empty() ? 0 : 1);
}
