// WavWriter: RIFF/WAVE with one fmt chunk (PCM, 16 bits) and one data chunk, little-endian.
#include "Platform/Sound/Outputs/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Writes a 44-byte header and then 16-bit samples, low byte first on any machine because these
// helpers split the values by shifting. Open puts down provisional sizes, Write appends converted
// samples, and PatchSizes rewrites the two size fields after each write and once more in Close.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Takes exactly four characters, the length of a RIFF tag.
void PutText(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + 4);
}
} // namespace

WavWriter::~WavWriter()
{
    Close();
}

bool WavWriter::Open(const std::string& path, int sampleRate, int channels)
{
    // Finishes a file still open, so one writer can be used again.
    Close();
    m_File = std::fopen(path.c_str(), "wb");
    if (!m_File)
        return false;
    m_Channels = channels;
    m_Frames = 0;
    std::vector<uint8_t> header;
    PutText(header, "RIFF");
    // 36 is the header without its first 8 bytes, hence the RIFF size with no data.
    Put32(header, 36);
    PutText(header, "WAVE");
    PutText(header, "fmt ");
    Put32(header, 16);
    Put16(header, 1); // PCM
    Put16(header, static_cast<uint32_t>(channels));
    Put32(header, static_cast<uint32_t>(sampleRate));
    Put32(header, static_cast<uint32_t>(sampleRate * channels * 2));
    Put16(header, static_cast<uint32_t>(channels * 2));
    Put16(header, 16);
    PutText(header, "data");
    Put32(header, 0);
    std::fwrite(header.data(), 1, header.size(), m_File);
    std::fflush(m_File);
    return true;
}

void WavWriter::Write(const float* frames, size_t count)
{
    if (!m_File || count == 0)
        return;
    std::vector<uint8_t> bytes;
    bytes.reserve(count * static_cast<size_t>(m_Channels) * 2);
    for (size_t i = 0; i < count * static_cast<size_t>(m_Channels); ++i)
    {
        // NaN and infinities become silence; full scale 1.0 becomes 32767 and -1.0 becomes -32767.
        const float s = std::isfinite(frames[i]) ? std::clamp(frames[i], -1.0F, 1.0F) : 0.0F;
        const int16_t v = static_cast<int16_t>(std::lround(s * 32767.0F));
        Put16(bytes, static_cast<uint16_t>(v));
    }
    std::fwrite(bytes.data(), 1, bytes.size(), m_File);
    m_Frames += count;
    PatchSizes();
}

void WavWriter::PatchSizes()
{
    // The data chunk may hold at most 4 GiB; a longer run keeps writing with the sizes at their limit.
    const uint64_t dataBytes = std::min<uint64_t>(m_Frames * static_cast<uint64_t>(m_Channels) * 2, 0xFFFFFFFFull - 36);
    // The end is remembered because the patches at offsets 4 and 40 move the file position, and
    // the next Write must append.
    const long end = std::ftell(m_File);
    std::vector<uint8_t> riff;
    Put32(riff, static_cast<uint32_t>(36 + dataBytes));
    std::vector<uint8_t> data;
    Put32(data, static_cast<uint32_t>(dataBytes));
    std::fseek(m_File, 4, SEEK_SET);
    std::fwrite(riff.data(), 1, 4, m_File);
    std::fseek(m_File, 40, SEEK_SET);
    std::fwrite(data.data(), 1, 4, m_File);
    std::fseek(m_File, end, SEEK_SET);
    std::fflush(m_File);
}

void WavWriter::Close()
{
    if (!m_File)
        return;
    PatchSizes();
    std::fclose(m_File);
    m_File = nullptr;
}
