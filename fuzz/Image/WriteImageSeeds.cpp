// Writes the image fuzz seeds into a folder (the libFuzzer corpus).
#include "fuzz/Image/ImageFuzzSeeds.h"

#include <filesystem>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    std::filesystem::create_directories(argv[1]);
    for (const auto& seed : MakeImageSeeds())
    {
        std::ofstream out(std::filesystem::path(argv[1]) / seed.first, std::ios::binary);
        out.write(reinterpret_cast<const char*>(seed.second.data()), (std::streamsize)seed.second.size());
    }
    return 0;
}
