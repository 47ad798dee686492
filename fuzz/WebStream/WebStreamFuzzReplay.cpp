// Runs the streamed-bundle fuzz entry over the built-in seeds and over every file of the folders
// given on the command line (a corpus or crash inputs), for compilers without libFuzzer.
#include "fuzz/WebStream/WebStreamFuzzSeeds.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

int main(int argc, char** argv)
{
    size_t count = 0;
    for (const auto& seed : MakeWebStreamSeeds())
    {
        LLVMFuzzerTestOneInput(seed.second.data(), seed.second.size());
        ++count;
    }
    for (int i = 1; i < argc; ++i)
    {
        std::error_code ec;
        for (std::filesystem::recursive_directory_iterator it(argv[i], ec), end; !ec && it != end; it.increment(ec))
        {
            if (!it->is_regular_file())
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++count;
        }
    }
    std::printf("%zu inputs ran without a fault\n", count);
    return 0;
}
