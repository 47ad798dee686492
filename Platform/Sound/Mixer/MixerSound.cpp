// MixerSound: sound data, its format and defaults, and stream decoding ahead of the mixer.
#include "Platform/Sound/Mixer/MixerSound.h"

#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Mixer/MixerSystem.h"

#include <cmath>
#include <mutex>

// Holds a sound's data in one of three forms and answers queries about its length, format and
// defaults. The system sets the format first and then hands over the data, because the stream
// buffers are sized by the channel count. For a stream, FillStream decodes into a scratch buffer
// without the lock and takes it only to touch the ring or mark the end. RestartStream and
// SeekStream reposition the decoder and take no lock themselves, so the caller must hold it.
MixerSound::MixerSound(MixerSystem& system, Kind kind, FMOD_MODE mode) : m_System(system), m_Kind(kind), m_Mode(mode)
{
}

// Defaulted here because the header only forward-declares SoundByteSource, and unique_ptr needs
// the complete type to delete it. Members die in reverse order, so the decoder goes before the
// source it reads.
MixerSound::~MixerSound() = default;

FMOD_RESULT MixerSound::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_System.DestroySound(*this); // destroys this object
    return FMOD_OK;
}

void MixerSound::SetFormat(FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format, int channels, int bits, int frequency,
                           int64_t lengthFrames)
{
    m_Type = type;
    m_Format = format;
    m_Channels = channels;
    m_Bits = bits;
    m_Frequency = frequency;
    // This overwrites the default playback rate, so a rate given through setDefaults must come
    // after this call.
    m_DefaultFrequency = static_cast<float>(frequency);
    m_LengthFrames = lengthFrames;
}

void MixerSound::TakeStream(std::unique_ptr<SoundByteSource> source, std::unique_ptr<SoundDecoder> decoder,
                            size_t ringFrames)
{
    m_Source = std::move(source);
    m_Decoder = std::move(decoder);
    m_Ring.Reset(m_Channels, ringFrames);
    // Room for 4096 frames, the most FillStream asks of one Read; a stereo stream gets 8192
    // floats.
    m_Scratch.resize(4096 * static_cast<size_t>(m_Channels));
}

bool MixerSound::OpenChannelDecoder(std::unique_ptr<SoundByteSource>& source,
                                    std::unique_ptr<SoundDecoder>& decoder) const
{
    if (!m_Encoded)
        return false;
    // Each channel gets its own source over the shared bytes, so channels playing the same sample
    // keep separate read positions. The decoder reads through this source, so the caller must keep
    // it alive as long as the decoder.
    source = std::make_unique<MemoryByteSource>(m_Encoded);
    FMOD_RESULT result = FMOD_OK;
    decoder = OpenSoundDecoder(*source, m_Request, result);
    return decoder != nullptr;
}

FMOD_RESULT MixerSound::getLength(unsigned int* length, FMOD_TIMEUNIT unit)
{
    if (!length)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    int64_t frames = m_LengthFrames;
    if (m_Kind == kStream && m_StreamEnded && frames < 0)
        frames = -1;
    if (unit == FMOD_TIMEUNIT_RAWBYTES)
    {
        // Raw size is that of the encoded bytes or, failing that, of the stream's source. A sound
        // with neither reports 0xFFFFFFFF, as does a size that does not fit 32 bits.
        const int64_t size = m_Encoded ? static_cast<int64_t>(m_Encoded->size()) : (m_Source ? m_Source->Size() : -1);
        *length = size >= 0 && size <= 0xFFFFFFFFll ? static_cast<unsigned int>(size) : 0xFFFFFFFFu;
        return FMOD_OK;
    }
    if (frames < 0)
    {
        *length = 0xFFFFFFFFu;
        return FMOD_OK;
    }
    // Computed in 64 bits so that the products below do not wrap at 32 bits; a result too large
    // for the output is reported as 0xFFFFFFFF, the same value as an unknown length.
    int64_t value = 0;
    switch (unit)
    {
    // Rounds down to whole milliseconds: 66150 frames at 44100 Hz give 1500.
    case FMOD_TIMEUNIT_MS: value = m_Frequency > 0 ? frames * 1000 / m_Frequency : 0; break;
    case FMOD_TIMEUNIT_PCM: value = frames; break;
    // 1000 frames of 16-bit stereo give 1000 * 2 * 2 = 4000 bytes.
    case FMOD_TIMEUNIT_PCMBYTES: value = frames * m_Channels * (m_Bits / 8); break;
    default: return FMOD_ERR_INVALID_PARAM;
    }
    *length = value <= 0xFFFFFFFFll ? static_cast<unsigned int>(value) : 0xFFFFFFFFu;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits)
{
    if (type)
        *type = m_Type;
    if (format)
        *format = m_Format;
    if (channels)
        *channels = m_Channels;
    if (bits)
        *bits = m_Bits;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::setDefaults(float frequency, float volume, float pan, int priority)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Negative (for pan: below -1) values keep the current default.
    if (frequency > 0.0F && std::isfinite(frequency))
        m_DefaultFrequency = frequency;
    // Volume and priority above their limits are capped, while a pan outside -1 to 1 is ignored;
    // the call returns FMOD_OK in either case.
    if (volume >= 0.0F)
        m_DefaultVolume = volume > 1.0F ? 1.0F : volume;
    if (pan >= -1.0F && pan <= 1.0F)
        m_DefaultPan = pan;
    if (priority >= 0)
        m_DefaultPriority = priority > 256 ? 256 : priority;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::getDefaults(float* frequency, float* volume, float* pan, int* priority)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (frequency)
        *frequency = m_DefaultFrequency;
    if (volume)
        *volume = m_DefaultVolume;
    if (pan)
        *pan = m_DefaultPan;
    if (priority)
        *priority = m_DefaultPriority;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::setMode(FMOD_MODE mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Only the loop, 2D/3D and custom rolloff bits can change after creation; other bits in the
    // argument are dropped.
    const FMOD_MODE loop = mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI);
    if (loop)
        m_Mode = (m_Mode & ~(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)) | loop;
    // The equality tests accept exactly one of the two bits; with both or neither the current
    // setting stays.
    const FMOD_MODE space = mode & (FMOD_2D | FMOD_3D);
    if (space == FMOD_2D || space == FMOD_3D)
        m_Mode = (m_Mode & ~(FMOD_2D | FMOD_3D)) | space;
    // This bit can be added here but not taken away.
    if (mode & FMOD_3D_CUSTOMROLLOFF)
        m_Mode |= FMOD_3D_CUSTOMROLLOFF;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::getMode(FMOD_MODE* mode)
{
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *mode = m_Mode;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::getSystemObject(FMOD::System** system)
{
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    *system = &m_System;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT MixerSound::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

void MixerSound::FillStream(bool loop)
{
    if (!m_Decoder || m_StreamEnded)
        return;
    m_Source->Prefetch();
    // A user stream decodes only with enough bytes ahead that a frame is never cut by missing data.
    const int64_t needAhead = 32768;
    bool seekedWithoutData = false;
    for (;;)
    {
        size_t space = 0;
        {
            // The lock is released before decoding, so a slow Read does not hold up the mixer.
            // Frames the mixer takes meanwhile only add space, so the measured value still fits.
            std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
            space = m_Ring.Space();
        }
        // Leaves small gaps for a later call. With 10000 frames free and full reads, the passes
        // decode 4096, 4096 and 1808 frames, then stop here.
        if (space < 1024)
            return;
        // Near the end of the source fewer bytes than this can remain, so the test is dropped
        // there; otherwise the tail would never be decoded.
        if (!m_Source->AtSourceEnd() && m_Source->BufferedAhead() < needAhead)
            return;
        const int frames = static_cast<int>(std::min<size_t>(space, 4096));
        const int got = m_Decoder->Read(m_Scratch.data(), frames);
        if (got > 0)
        {
            seekedWithoutData = false;
            std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
            m_Ring.Push(m_Scratch.data(), static_cast<size_t>(got));
            continue;
        }
        // An empty read for lack of bytes is not the end of the sound; this must be checked before
        // looping or ending.
        if (m_Source->NotReady())
            return; // waits for bytes
        // The flag is cleared by any read that yields frames, so a sound may loop many times in
        // one call, but one that gives nothing after a rewind cannot spin here forever.
        if (loop && !seekedWithoutData && m_Decoder->Seek(0))
        {
            seekedWithoutData = true; // a second empty read right after the seek ends the stream
            m_Source->Prefetch();
            continue;
        }
        std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
        // Later calls return at once until SeekStream clears this flag.
        m_StreamEnded = true;
        return;
    }
}

bool MixerSound::RestartStream()
{
    if (!m_Decoder)
        return false;
    if (!m_Started)
    {
        // Frames already decoded into the ring are kept, and no seek is needed, so even a source
        // that cannot seek plays once.
        m_Started = true; // the first playback starts where creation left the stream
        return true;
    }
    return SeekStream(0);
}

bool MixerSound::SeekStream(int64_t frame)
{
    if (!m_Decoder)
        return false;
    // The ring is emptied and the counter moved before the seek is tried, so frames from the old
    // position are gone even when it fails.
    m_Ring.Clear();
    m_StreamPlayed = frame;
    m_StreamEnded = false;
    if (!m_Decoder->Seek(frame))
    {
        // A failed seek to a later frame ends the stream; a failed seek to 0 leaves it open, so
        // FillStream may go on reading from the decoder.
        m_StreamEnded = frame != 0;
        return false;
    }
    return true;
}
