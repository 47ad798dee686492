// Fuzz entry of the grey-picture reader: the input is read as an 8-bit picture under the detail
// importer's size rule and as a 16-bit one under the heightmap's; a read that succeeds holds exactly
// width x height samples of a size the rule accepted, and a refused one says why. The input is
// copied into a string of exactly its size, so AddressSanitizer reports any read past it.
#include "Tools/DataBuilder/HeightmapImporter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    for (int depth : {8, 16})
    {
        // At most 256 x 256 pixels, so that no input asks for more memory than a fuzzer allows.
        int acceptedWidth = -1, acceptedHeight = -1;
        const DataBuilder::GreyPngSizeCheck check = [&](int w, int h, std::string& why) {
            if (w < 1 || h < 1 || w > 256 || h > 256 || (depth == 8 && w != h))
            {
                why = "refused";
                return false;
            }
            acceptedWidth = w;
            acceptedHeight = h;
            return true;
        };
        std::vector<std::uint16_t> samples;
        int width = 0, height = 0;
        std::string reason;
        if (DataBuilder::DecodeGreyPng(bytes, depth, check, samples, width, height, reason))
        {
            if (width != acceptedWidth || height != acceptedHeight || samples.size() != (size_t)width * height)
                std::abort();
            for (std::uint16_t s : samples)
                if (depth == 8 && s > 255)
                    std::abort();
        }
        else if (reason.empty())
            std::abort();
    }
    return 0;
}
