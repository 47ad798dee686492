// WavWriter: writes 16-bit PCM WAV files from float frames, keeping the header's sizes right after
// every write so that a file cut short by a crash still reads.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class WavWriter
{
public:
    ~WavWriter();
    bool Open(const std::string& path, int sampleRate, int channels);
    // Interleaved frames, clipped to -1 ... 1.
    void Write(const float* frames, size_t count);
    void Close();
    bool IsOpen() const { return m_File != nullptr; }
    uint64_t GetFramesWritten() const { return m_Frames; }

private:
    void PatchSizes();

    FILE* m_File = nullptr;
    int m_Channels = 2;
    uint64_t m_Frames = 0;
};
