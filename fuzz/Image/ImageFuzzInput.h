// The layout of an image fuzz input: an operation byte, its parameters, then the pixel bytes
// (repeated as needed to fill every source buffer). Shared by the fuzz entry and the seeds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

enum ImageFuzzOperation
{
    kImageFuzzDecode = 0,        // DecompressTextureFormat and its magenta fallback
    kImageFuzzBlit = 1,          // ImageReference::BlitImage between two formats, sizes and pitches
    kImageFuzzPixels = 2,        // single, rectangle and bilinear reads and writes of raw data
    kImageFuzzBlocks = 3,        // CopyCompressedImageBlocks and ConvertDXT1ToDXT5Blocks
    kImageFuzzWholeImage = 4,    // CreateMipMap, ClipImage, FlipImageY, PadImageBorder, ClearImage, ReformatImage
    kImageFuzzOperationCount = 5,
};

// Reads the parameters; bytes past the end of the input read as 0.
class ImageFuzzInput
{
public:
    ImageFuzzInput(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    uint8_t Byte() { return m_Position < m_Size ? m_Data[m_Position++] : 0; }
    // A texture format value 0..40 (valid and invalid ones).
    int Format() { return Byte() % 41; }
    // A side of 0..71, or -1..-6 for the bytes 250..255.
    int Side()
    {
        const uint8_t b = Byte();
        return b >= 250 ? -(int)(b - 249) : b % 72;
    }
    // A coordinate of -80..80.
    int Coordinate() { return (int)(Byte() % 161) - 80; }

    // Fills a buffer of exactly size bytes from the rest of the input.
    std::vector<uint8_t> Pixels(size_t size) const
    {
        std::vector<uint8_t> bytes(size);
        const size_t rest = m_Size > m_Position ? m_Size - m_Position : 0;
        for (size_t i = 0; i < size && rest > 0; ++i)
            bytes[i] = m_Data[m_Position + i % rest];
        return bytes;
    }

private:
    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Position = 0;
};
