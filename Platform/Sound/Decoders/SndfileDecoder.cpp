// The libsndfile codec: WAV, AIFF and raw PCM, read through libsndfile's virtual I/O from the
// sound's byte source.
#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"

#include <sndfile.h>

#include <cstring>

#include <climits>

namespace
{
// Opens WAV, AIFF and raw PCM bytes with libsndfile and hands them out as float frames. The open
// function checks the signature or fills in the raw layout; libsndfile then pulls its bytes
// through the Virtual callbacks, whose user pointer is the byte source. The decoder owns the
// SNDFILE but not the source, so the source must outlive it. A source of unknown (negative) size
// reports INT_MAX as its length.
sf_count_t VirtualLength(void* user)
{
    const int64_t size = static_cast<SoundByteSource*>(user)->Size();
    return size >= 0 ? size : INT_MAX;
}

// Answers the new position, or -1 when the source refuses it. SEEK_SET needs no branch because
// target starts out as the offset; with SEEK_CUR at position 100, an offset of -20 gives 80.
sf_count_t VirtualSeek(sf_count_t offset, int whence, void* user)
{
    SoundByteSource* source = static_cast<SoundByteSource*>(user);
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target = source->Tell() + offset;
    else if (whence == SEEK_END)
        target = VirtualLength(user) + offset;
    if (!source->Seek(target))
        return -1;
    return source->Tell();
}

sf_count_t VirtualRead(void* buffer, sf_count_t count, void* user)
{
    return static_cast<SoundByteSource*>(user)->Read(buffer, count);
}

// Fills the write slot of the I/O table; the file is opened with SFM_READ, so it accepts no bytes.
sf_count_t VirtualWrite(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t VirtualTell(void* user)
{
    return static_cast<SoundByteSource*>(user)->Tell();
}

// 0 marks a format without a raw counterpart, which the open function turns into a refusal.
int RawSubformat(FMOD_SOUND_FORMAT format)
{
    switch (format)
    {
    case FMOD_SOUND_FORMAT_PCM8: return SF_FORMAT_PCM_S8;
    case FMOD_SOUND_FORMAT_PCM16: return SF_FORMAT_PCM_16;
    case FMOD_SOUND_FORMAT_PCM24: return SF_FORMAT_PCM_24;
    case FMOD_SOUND_FORMAT_PCM32: return SF_FORMAT_PCM_32;
    case FMOD_SOUND_FORMAT_PCMFLOAT: return SF_FORMAT_FLOAT;
    default: return 0;
    }
}

void FormatFromSubformat(int subformat, FMOD_SOUND_FORMAT& format, int& bits)
{
    switch (subformat)
    {
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_U8: format = FMOD_SOUND_FORMAT_PCM8; bits = 8; break;
    case SF_FORMAT_PCM_24: format = FMOD_SOUND_FORMAT_PCM24; bits = 24; break;
    case SF_FORMAT_PCM_32: format = FMOD_SOUND_FORMAT_PCM32; bits = 32; break;
    case SF_FORMAT_FLOAT:
    // Doubles count as 32-bit floats, since Read hands them out through sf_readf_float.
    case SF_FORMAT_DOUBLE: format = FMOD_SOUND_FORMAT_PCMFLOAT; bits = 32; break;
    // Whatever is not listed, plain 16-bit PCM and compressed subformats alike, is reported as 16
    // bits.
    default: format = FMOD_SOUND_FORMAT_PCM16; bits = 16; break;
    }
}

// Whether the bytes at the source's position open as a RIFF WAVE or an IFF AIFF file; the source is
// put back where it was. libsndfile is only asked about these (and about raw data): it reads many
// more containers, and on damaged Ogg data its Vorbis path loses memory, while Ogg Vorbis has a codec
// of its own here.
bool CarriesWavOrAiffSignature(SoundByteSource& source)
{
    const int64_t start = source.Tell();
    uint8_t head[12] = {};
    const int64_t got = source.Read(head, sizeof(head));
    // Restored before the length check, so that a source with fewer than 12 bytes is put back too.
    source.Seek(start);
    if (got < static_cast<int64_t>(sizeof(head)))
        return false;
    auto is = [&](size_t at, const char* text) { return std::memcmp(head + at, text, 4) == 0; };
    // Bytes 4 to 7 hold the chunk size and are not compared; the form type at 8 tells a WAVE from
    // other RIFF files.
    if (is(0, "RIFF") || is(0, "RIFX") || is(0, "RF64"))
        return is(8, "WAVE");
    return is(0, "FORM") && (is(8, "AIFF") || is(8, "AIFC"));
}

class SndfileDecoder : public SoundDecoder
{
public:
    SndfileDecoder(SNDFILE* file, const SF_INFO& info, FMOD_SOUND_TYPE type) : m_File(file)
    {
        m_Channels = info.channels;
        m_Frequency = info.samplerate;
        m_Type = type;
        FormatFromSubformat(info.format & SF_FORMAT_SUBMASK, m_Format, m_Bits);
        // -1 stands for an unknown length.
        m_LengthFrames = info.frames >= 0 && info.frames < INT64_MAX ? info.frames : -1;
        // Integer samples come out scaled to -1 ... 1: a 16-bit 16384 reads as 0.5.
        sf_command(m_File, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
        sf_command(m_File, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    }
    ~SndfileDecoder() override { sf_close(m_File); }

    int Read(float* out, int frames) override
    {
        const sf_count_t got = sf_readf_float(m_File, out, frames);
        return got > 0 ? static_cast<int>(got) : 0;
    }
    // sf_seek answers the frame it reached or -1, so the comparison also catches a failure.
    bool Seek(int64_t frame) override { return sf_seek(m_File, frame, SEEK_SET) == frame; }

private:
    SNDFILE* m_File;
};
} // namespace

std::unique_ptr<SoundDecoder> OpenSndfileDecoder(SoundByteSource& source, const SoundDecoderRequest& request)
{
    SF_VIRTUAL_IO io = {&VirtualLength, &VirtualSeek, &VirtualRead, &VirtualWrite, &VirtualTell};
    SF_INFO info = {};
    const bool raw = (request.mode & FMOD_OPENRAW) != 0;
    if (raw)
    {
        const int subformat = RawSubformat(request.rawFormat);
        if (subformat == 0 || request.rawChannels < 1 || request.rawChannels > 16 || request.rawFrequency < 1)
            return nullptr;
        // Raw data has no header, so libsndfile must be told the layout beforehand; otherwise info
        // stays zeroed and the open fills it in.
        info.format = SF_FORMAT_RAW | subformat | SF_ENDIAN_LITTLE;
        info.channels = request.rawChannels;
        info.samplerate = request.rawFrequency;
    }
    else if (!CarriesWavOrAiffSignature(source))
        return nullptr;
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &source);
    if (!file)
        return nullptr;
    const int major = info.format & SF_FORMAT_TYPEMASK;
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_UNKNOWN;
    if (raw && major == SF_FORMAT_RAW)
        type = FMOD_SOUND_TYPE_RAW;
    else if (major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX)
        type = FMOD_SOUND_TYPE_WAV;
    else if (major == SF_FORMAT_AIFF)
        type = FMOD_SOUND_TYPE_AIFF;
    // libsndfile reads many more formats; this codec stands for the three above only.
    if (type == FMOD_SOUND_TYPE_UNKNOWN || info.channels < 1 || info.channels > 16 || info.samplerate < 1 ||
        info.samplerate > 768000)
    {
        // No decoder owns the file yet, so it is closed here.
        sf_close(file);
        return nullptr;
    }
    return std::make_unique<SndfileDecoder>(file, info, type);
}
