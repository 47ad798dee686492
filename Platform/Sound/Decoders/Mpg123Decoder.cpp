// The libmpg123 codec: MPEG-1/2 audio layers I to III, read through mpg123's replaced reader from the
// byte source, decoded to float.
#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"

#include <mpg123.h>

#include <cstdio>
#include <vector>

namespace
{
// Frames the probe decodes before it believes the bytes are MPEG audio: junk rarely holds three
// valid frames in a row.
const int kProbeFrames = 3;

mpg123_ssize_t ReaderRead(void* user, void* buffer, size_t count)
{
    return static_cast<mpg123_ssize_t>(static_cast<SoundByteSource*>(user)->Read(buffer, static_cast<int64_t>(count)));
}

off_t ReaderSeek(void* user, off_t offset, int whence)
{
    SoundByteSource* source = static_cast<SoundByteSource*>(user);
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target = source->Tell() + offset;
    else if (whence == SEEK_END)
    {
        if (source->Size() < 0)
            return -1;
        target = source->Size() + offset;
    }
    return source->Seek(target) ? static_cast<off_t>(source->Tell()) : -1;
}

class Mpg123Decoder : public SoundDecoder
{
public:
    Mpg123Decoder(mpg123_handle* handle, long rate, int channels) : m_Handle(handle)
    {
        m_Channels = channels;
        m_Frequency = static_cast<int>(rate);
        m_Type = FMOD_SOUND_TYPE_MPEG;
        m_Format = FMOD_SOUND_FORMAT_PCM16;
        m_Bits = 16;
        const off_t length = mpg123_length(m_Handle);
        m_LengthFrames = length >= 0 ? length : -1;
    }
    ~Mpg123Decoder() override
    {
        mpg123_close(m_Handle);
        mpg123_delete(m_Handle);
    }

    // Keeps frames that the probe decoded, so that the first Read starts at the first frame.
    void Hold(std::vector<float> frames) { m_Held = std::move(frames); }

    int Read(float* out, int frames) override
    {
        int done = 0;
        while (done < frames && m_HeldPosition < m_Held.size())
        {
            for (int c = 0; c < m_Channels; ++c)
                out[done * m_Channels + c] = m_Held[m_HeldPosition++];
            ++done;
        }
        while (done < frames && !m_Ended)
        {
            size_t bytes = 0;
            const int r = mpg123_read(m_Handle, out + done * m_Channels,
                                      static_cast<size_t>(frames - done) * m_Channels * sizeof(float), &bytes);
            done += static_cast<int>(bytes / (sizeof(float) * m_Channels));
            if (r == MPG123_NEW_FORMAT)
            {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(m_Handle, &rate, &channels, &encoding);
                if (rate != m_Frequency || channels != m_Channels)
                    m_Ended = true; // a stream that changes its layout midway ends there
                continue;
            }
            if (r != MPG123_OK)
            {
                // MPG123_DONE at the end; MPG123_NEED_MORE / errors when a waiting stream ran dry.
                if (r == MPG123_DONE)
                    m_Ended = true;
                break;
            }
            if (bytes == 0)
                break;
        }
        return done;
    }

    bool Seek(int64_t frame) override
    {
        m_Held.clear();
        m_HeldPosition = 0;
        if (mpg123_seek(m_Handle, static_cast<off_t>(frame), SEEK_SET) < 0)
            return false;
        m_Ended = false;
        return true;
    }

private:
    mpg123_handle* m_Handle;
    std::vector<float> m_Held;
    size_t m_HeldPosition = 0;
    bool m_Ended = false;
};
} // namespace

std::unique_ptr<SoundDecoder> OpenMpg123Decoder(SoundByteSource& source, const SoundDecoderRequest& request)
{
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle)
        return nullptr;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_FORCE_FLOAT, 0.0);
    // Without the search bit the first frame must come at once (after any ID3 tag).
    mpg123_param(handle, MPG123_RESYNC_LIMIT, (request.mode & FMOD_MPEGSEARCH) ? 65536 : 0, 0.0);
    mpg123_format_none(handle);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(handle, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_replace_reader_handle(handle, &ReaderRead, &ReaderSeek, nullptr) != MPG123_OK ||
        mpg123_open_handle(handle, &source) != MPG123_OK)
    {
        mpg123_delete(handle);
        return nullptr;
    }
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || channels < 1 || channels > 2 ||
        rate < 1)
    {
        mpg123_close(handle);
        mpg123_delete(handle);
        return nullptr;
    }
    // Decode a few frames: they must follow one another (or end a short file) to count as MPEG.
    std::vector<float> held;
    int frames = 0;
    bool ended = false;
    while (frames < kProbeFrames)
    {
        unsigned char* audio = nullptr;
        size_t bytes = 0;
        off_t frameNumber = 0;
        const int r = mpg123_decode_frame(handle, &frameNumber, &audio, &bytes);
        if (r == MPG123_NEW_FORMAT)
            continue;
        if (r == MPG123_DONE)
        {
            ended = true;
            break;
        }
        if (r != MPG123_OK)
            break;
        const float* samples = reinterpret_cast<const float*>(audio);
        held.insert(held.end(), samples, samples + bytes / sizeof(float));
        ++frames;
    }
    if (frames < kProbeFrames && !(ended && frames > 0))
    {
        mpg123_close(handle);
        mpg123_delete(handle);
        return nullptr;
    }
    std::unique_ptr<Mpg123Decoder> decoder = std::make_unique<Mpg123Decoder>(handle, rate, channels);
    decoder->Hold(std::move(held));
    return decoder;
}
