// SoundDecoder: turns a sound's encoded bytes into float PCM frames, through one of the Debian
// codecs (libsndfile for WAV, AIFF and raw PCM; libvorbisfile for Ogg Vorbis; libmpg123 for MPEG
// audio; libxmp for IT, XM, S3M and MOD modules). OpenSoundDecoder tries the suggested codec first,
// then the others.
#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <cstdint>
#include <memory>

class SoundByteSource;

// What a codec needs besides the bytes: the raw-data description and the mode bits.
struct SoundDecoderRequest
{
    FMOD_MODE mode = 0;
    FMOD_SOUND_TYPE suggestedType = FMOD_SOUND_TYPE_UNKNOWN;
    // Raw PCM (FMOD_OPENRAW): its format, channel count and rate.
    FMOD_SOUND_FORMAT rawFormat = FMOD_SOUND_FORMAT_PCM16;
    int rawChannels = 0;
    int rawFrequency = 0;
    // The rate modules are rendered at.
    int moduleRate = 44100;
};

class SoundDecoder
{
public:
    virtual ~SoundDecoder() = default;

    int GetChannels() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    FMOD_SOUND_TYPE GetType() const { return m_Type; }
    FMOD_SOUND_FORMAT GetFormat() const { return m_Format; }
    int GetBits() const { return m_Bits; }
    // Frames in all, -1 when not known.
    int64_t GetLengthFrames() const { return m_LengthFrames; }

    // Decodes up to frames interleaved frames; 0 at the end (or, for a waiting stream, for now: the
    // source's NotReady tells which).
    virtual int Read(float* out, int frames) = 0;
    // To a frame from the start; false when the source cannot seek there.
    virtual bool Seek(int64_t frame) = 0;

protected:
    int m_Channels = 0;
    int m_Frequency = 0;
    FMOD_SOUND_TYPE m_Type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT m_Format = FMOD_SOUND_FORMAT_PCM16;
    int m_Bits = 16;
    int64_t m_LengthFrames = -1;
};

// The codecs' makers; each answers null when the bytes are not its format (the source may be moved).
std::unique_ptr<SoundDecoder> OpenSndfileDecoder(SoundByteSource& source, const SoundDecoderRequest& request);
std::unique_ptr<SoundDecoder> OpenVorbisDecoder(SoundByteSource& source, const SoundDecoderRequest& request);
std::unique_ptr<SoundDecoder> OpenMpg123Decoder(SoundByteSource& source, const SoundDecoderRequest& request);
std::unique_ptr<SoundDecoder> OpenXmpDecoder(SoundByteSource& source, const SoundDecoderRequest& request);

// The first codec that reads the bytes, the suggested one first; null with FMOD_ERR_FORMAT (or
// FMOD_ERR_NOTREADY when a user stream has not brought enough bytes yet to tell) in result. The
// decoder reads through source, which must outlive it.
std::unique_ptr<SoundDecoder> OpenSoundDecoder(SoundByteSource& source, const SoundDecoderRequest& request,
                                               FMOD_RESULT& result);
