// The libvorbisfile codec: Ogg Vorbis, read through vorbisfile's callbacks from the byte source.
#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>

namespace
{
// Lets libvorbisfile decode Ogg Vorbis out of a SoundByteSource. OpenVorbisDecoder passes the
// source to the library as the callbacks' user pointer, checks the stream that was opened and
// hands the library's state to a VorbisDecoder. From then on Read and Seek drive the library,
// which pulls bytes back through the callbacks, so decoding depends on the source's position
// staying where the library left it.
size_t CallbackRead(void* buffer, size_t size, size_t count, void* user)
{
    if (size == 0)
        return 0;
    const int64_t got = static_cast<SoundByteSource*>(user)->Read(buffer, static_cast<int64_t>(size * count));
    return static_cast<size_t>(got) / size;
}

int CallbackSeek(void* user, ogg_int64_t offset, int whence)
{
    SoundByteSource* source = static_cast<SoundByteSource*>(user);
    int64_t target = offset;
    if (whence == SEEK_CUR)
        target = source->Tell() + offset;
    else if (whence == SEEK_END)
    {
        // Without a known size there is no end to count from; -1 tells the library that the seek
        // failed.
        if (source->Size() < 0)
            return -1;
        target = source->Size() + offset;
    }
    return source->Seek(target) ? 0 : -1;
}

long CallbackTell(void* user)
{
    return static_cast<long>(static_cast<SoundByteSource*>(user)->Tell());
}

class VorbisDecoder : public SoundDecoder
{
public:
    // Expects an opened file for which ov_info answers non-null; OpenVorbisDecoder checks this
    // first.
    explicit VorbisDecoder(std::unique_ptr<OggVorbis_File> file) : m_Owned(std::move(file)), m_File(m_Owned.get())
    {
        const vorbis_info* info = ov_info(m_File, -1);
        m_Channels = info->channels;
        m_Frequency = static_cast<int>(info->rate);
        m_Type = FMOD_SOUND_TYPE_OGGVORBIS;
        m_Format = FMOD_SOUND_FORMAT_PCM16;
        m_Bits = 16;
        // A stream opened without a seek callback has no total: ov_pcm_total answers a negative
        // error, kept as -1.
        const ogg_int64_t total = ov_pcm_total(m_File, -1);
        m_LengthFrames = total >= 0 ? total : -1;
    }
    ~VorbisDecoder() override { ov_clear(m_File); }

    int Read(float* out, int frames) override
    {
        int done = 0;
        while (done < frames)
        {
            float** pcm = nullptr;
            int section = 0;
            // May give fewer frames than asked, hence the loop. pcm points into the library's own
            // buffers, so the samples are copied out before the next call.
            const long got = ov_read_float(m_File, &pcm, frames - done, &section);
            if (got == OV_HOLE)
                continue; // a gap in the data: decoding goes on after it
            if (got <= 0)
                break;
            // A chained stream may change its channel count: only the first layout is mixed.
            const vorbis_info* info = ov_info(m_File, section);
            // If the first section is stereo and a later one mono, channels is 1: the left output
            // gets the samples and the right gets silence.
            const int channels = info ? std::min(info->channels, m_Channels) : m_Channels;
            for (long f = 0; f < got; ++f)
                for (int c = 0; c < m_Channels; ++c)
                    out[(done + f) * m_Channels + c] = c < channels ? pcm[c][f] : 0.0F;
            done += static_cast<int>(got);
        }
        return done;
    }
    bool Seek(int64_t frame) override { return ov_pcm_seek(m_File, frame) == 0; }

private:
    // Must stay declared before m_File, which is initialized from it. The destructor's ov_clear
    // runs before this frees the struct.
    std::unique_ptr<OggVorbis_File> m_Owned;
    OggVorbis_File* m_File;
};
} // namespace

std::unique_ptr<SoundDecoder> OpenVorbisDecoder(SoundByteSource& source, const SoundDecoderRequest&)
{
    // The close callback is null because the source belongs to the caller; ov_clear must not close
    // it.
    ov_callbacks callbacks = {&CallbackRead, &CallbackSeek, nullptr, &CallbackTell};
    // Sources that do not hold every byte yet cannot be searched from the end.
    if (source.Size() < 0 || !source.IsFullyAvailable())
        callbacks.seek_func = nullptr;
    std::unique_ptr<OggVorbis_File> file = std::make_unique<OggVorbis_File>();
    if (ov_open_callbacks(&source, file.get(), nullptr, 0, callbacks) != 0)
        return nullptr; // ov_open_callbacks cleans up after itself on failure
    const vorbis_info* info = ov_info(file.get(), -1);
    if (!info || info->channels < 1 || info->channels > 16 || info->rate < 1 || info->rate > 768000)
    {
        // The open succeeded and no decoder owns the state yet, so it has to be cleared here.
        ov_clear(file.get());
        return nullptr;
    }
    return std::make_unique<VorbisDecoder>(std::move(file));
}
