// MixerSound: the mixer's sound: PCM decoded at creation, encoded bytes kept for decoding while
// playing (a compressed sample), or a stream with its decoder and the ring it decodes into ahead of
// the mixer.
#pragma once

#include "Platform/Sound/Decoders/SoundDecoder.h"
#include "Platform/Sound/Mixer/PcmRing.h"
#include "Platform/Sound/Sound.h"

#include <memory>
#include <vector>

class MixerSystem;
class SoundByteSource;

class MixerSound : public FMOD::Sound
{
public:
    enum Kind
    {
        kSample,           // m_PCM holds every frame
        kCompressedSample, // m_Encoded is decoded by each playing channel
        kStream,           // m_Source and m_Decoder feed m_Ring; one channel at a time
    };

    MixerSound(MixerSystem& system, Kind kind, FMOD_MODE mode);
    ~MixerSound() override;

    FMOD_RESULT release() override;
    FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT unit) override;
    FMOD_RESULT getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits) override;
    FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority) override;
    FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority) override;
    FMOD_RESULT setMode(FMOD_MODE mode) override;
    FMOD_RESULT getMode(FMOD_MODE* mode) override;
    FMOD_RESULT getSystemObject(FMOD::System** system) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    // ---- The mixer's side (under the system's lock unless said otherwise). ----
    Kind GetKind() const { return m_Kind; }
    FMOD_MODE GetModeBits() const { return m_Mode; }
    int GetChannels() const { return m_Channels; }
    int GetFrequency() const { return m_Frequency; }
    // Frames in all, -1 when not known.
    int64_t GetLengthFrames() const { return m_LengthFrames; }
    const std::vector<float>& GetPCM() const { return m_PCM; }
    float GetDefaultFrequency() const { return m_DefaultFrequency; }
    float GetDefaultVolume() const { return m_DefaultVolume; }
    float GetDefaultPan() const { return m_DefaultPan; }
    int GetDefaultPriority() const { return m_DefaultPriority; }

    // Filled by the system while it makes the sound (before other threads can see it).
    void SetFormat(FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format, int channels, int bits, int frequency,
                   int64_t lengthFrames);
    void TakePCM(std::vector<float> pcm) { m_PCM = std::move(pcm); }
    void TakeEncoded(std::shared_ptr<const std::vector<uint8_t>> bytes, const SoundDecoderRequest& request)
    {
        m_Encoded = std::move(bytes);
        m_Request = request;
    }
    void TakeStream(std::unique_ptr<SoundByteSource> source, std::unique_ptr<SoundDecoder> decoder,
                    size_t ringFrames);

    // A compressed sample's decoder for one channel (its own view of the bytes).
    bool OpenChannelDecoder(std::unique_ptr<SoundByteSource>& source, std::unique_ptr<SoundDecoder>& decoder) const;

    // ---- Streams. ----
    PcmRing& GetRing() { return m_Ring; }
    bool IsStreamEnded() const { return m_StreamEnded; }
    // Frames the stream's channel has taken from the ring since the stream (re)started.
    int64_t& StreamFramesPlayed() { return m_StreamPlayed; }
    // The slot of the channel that plays the stream, -1 for none.
    int& StreamSlot() { return m_StreamSlot; }
    // Decodes ahead into the ring; loops at the end when loop is set. Runs on the thread that
    // updates the system, taking the lock only to move frames into the ring.
    void FillStream(bool loop);
    // Back to the start (a new channel plays the stream); false when the source cannot seek.
    bool RestartStream();
    // To a frame (setPosition); clears the ring.
    bool SeekStream(int64_t frame);

private:
    MixerSystem& m_System;
    Kind m_Kind;
    FMOD_MODE m_Mode;
    FMOD_SOUND_TYPE m_Type = FMOD_SOUND_TYPE_UNKNOWN;
    FMOD_SOUND_FORMAT m_Format = FMOD_SOUND_FORMAT_PCM16;
    int m_Channels = 1;
    int m_Bits = 16;
    int m_Frequency = 44100;
    int64_t m_LengthFrames = -1;
    float m_DefaultFrequency = 44100.0F;
    float m_DefaultVolume = 1.0F;
    float m_DefaultPan = 0.0F;
    int m_DefaultPriority = 128;
    void* m_UserData = nullptr;

    std::vector<float> m_PCM;
    std::shared_ptr<const std::vector<uint8_t>> m_Encoded;
    SoundDecoderRequest m_Request;

    std::unique_ptr<SoundByteSource> m_Source;
    std::unique_ptr<SoundDecoder> m_Decoder;
    PcmRing m_Ring;
    bool m_StreamEnded = false;
    bool m_Started = false;
    int64_t m_StreamPlayed = 0;
    int m_StreamSlot = -1;
    std::vector<float> m_Scratch;
};
