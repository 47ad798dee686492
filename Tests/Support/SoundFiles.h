// Sound files for tests and fuzz seeds: signals, files encoded by libsndfile (WAV, AIFF, Ogg Vorbis,
// MP3) into memory, raw float data, and a small ProTracker module written by hand.
#pragma once

#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace SoundFiles
{
// A sine of frequency Hz, interleaved into channels (every channel the same).
inline std::vector<float> Sine(double frequency, int rate, double seconds, float amplitude = 0.5F, int channels = 1)
{
    const size_t frames = static_cast<size_t>(seconds * rate);
    std::vector<float> out(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out[i * channels + c] = amplitude * static_cast<float>(std::sin(2.0 * 3.14159265358979 * frequency * i / rate));
    return out;
}

inline std::vector<float> Constant(float value, size_t frames)
{
    return std::vector<float>(frames, value);
}

// Raw little-endian float bytes of the samples (for FMOD_OPENRAW with FMOD_SOUND_FORMAT_PCMFLOAT).
inline std::vector<uint8_t> RawFloatBytes(const std::vector<float>& samples)
{
    std::vector<uint8_t> bytes(samples.size() * 4);
    std::memcpy(bytes.data(), samples.data(), bytes.size());
    return bytes;
}

struct MemoryFile
{
    std::vector<uint8_t> bytes;
    sf_count_t position = 0;
};

inline sf_count_t MemLength(void* user)
{
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}
inline sf_count_t MemSeek(sf_count_t offset, int whence, void* user)
{
    MemoryFile* f = static_cast<MemoryFile*>(user);
    sf_count_t target = offset;
    if (whence == SEEK_CUR)
        target += f->position;
    else if (whence == SEEK_END)
        target += static_cast<sf_count_t>(f->bytes.size());
    if (target < 0)
        return -1;
    f->position = target;
    return target;
}
inline sf_count_t MemRead(void* buffer, sf_count_t count, void* user)
{
    MemoryFile* f = static_cast<MemoryFile*>(user);
    const sf_count_t available = static_cast<sf_count_t>(f->bytes.size()) - f->position;
    const sf_count_t n = count < available ? count : (available > 0 ? available : 0);
    std::memcpy(buffer, f->bytes.data() + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}
inline sf_count_t MemWrite(const void* buffer, sf_count_t count, void* user)
{
    MemoryFile* f = static_cast<MemoryFile*>(user);
    const size_t end = static_cast<size_t>(f->position + count);
    if (f->bytes.size() < end)
        f->bytes.resize(end);
    std::memcpy(f->bytes.data() + f->position, buffer, static_cast<size_t>(count));
    f->position += count;
    return count;
}
inline sf_count_t MemTell(void* user)
{
    return static_cast<MemoryFile*>(user)->position;
}

// The samples encoded by libsndfile in format (e.g. SF_FORMAT_WAV | SF_FORMAT_PCM_16); empty when
// libsndfile cannot write it.
inline std::vector<uint8_t> Encode(int format, const std::vector<float>& samples, int channels, int rate)
{
    SF_VIRTUAL_IO io = {&MemLength, &MemSeek, &MemRead, &MemWrite, &MemTell};
    MemoryFile file;
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf)
        return {};
    sf_writef_float(sf, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<size_t>(channels)));
    sf_close(sf);
    return file.bytes;
}

inline std::vector<uint8_t> Wav16(const std::vector<float>& samples, int channels = 1, int rate = 44100)
{
    return Encode(SF_FORMAT_WAV | SF_FORMAT_PCM_16, samples, channels, rate);
}

// A four-channel ProTracker module ("M.K."): one looping 64-byte sample, one pattern that plays it
// at C-2 on the first channel at speed 1 and breaks after 16 rows (about a third of a second).
inline std::vector<uint8_t> ProTrackerModule()
{
    std::vector<uint8_t> m(1084, 0);
    std::memcpy(m.data(), "talmar test", 11);
    uint8_t* sample = m.data() + 20;
    std::memcpy(sample, "square", 6);
    sample[22] = 0; // length in words, big-endian: 32 words
    sample[23] = 32;
    sample[24] = 0;  // finetune
    sample[25] = 64; // volume
    sample[26] = 0;  // loop start
    sample[27] = 0;
    sample[28] = 0; // loop length: 32 words
    sample[29] = 32;
    for (int i = 1; i < 31; ++i)
        m[20 + i * 30 + 29] = 1; // unused samples: loop length 1 word, as trackers write them
    m[950] = 1;   // song length
    m[951] = 127; // restart
    std::memcpy(m.data() + 1080, "M.K.", 4);
    std::vector<uint8_t> pattern(1024, 0);
    auto cell = [&](int row, int channel, int sampleNumber, int period, int effect, int parameter) {
        uint8_t* c = pattern.data() + (row * 4 + channel) * 4;
        c[0] = static_cast<uint8_t>((sampleNumber & 0xF0) | ((period >> 8) & 0x0F));
        c[1] = static_cast<uint8_t>(period & 0xFF);
        c[2] = static_cast<uint8_t>(((sampleNumber & 0x0F) << 4) | (effect & 0x0F));
        c[3] = static_cast<uint8_t>(parameter);
    };
    cell(0, 0, 1, 428, 0, 0);
    cell(0, 1, 0, 0, 0xF, 1);  // speed 1
    cell(15, 1, 0, 0, 0xD, 0); // pattern break: the song ends
    m.insert(m.end(), pattern.begin(), pattern.end());
    for (int i = 0; i < 64; ++i)
        m.push_back(static_cast<uint8_t>(i < 32 ? 100 : -100));
    return m;
}
} // namespace SoundFiles
