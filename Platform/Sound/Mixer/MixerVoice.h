// MixerVoice: one channel slot of the mixer: the sound it plays, where and how (volume, rate, pan,
// 3D attributes, delays), the terms the update computed from the listener, and for compressed
// samples its own decoder.
#pragma once

#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"
#include "Platform/Sound/Mixer/PcmRing.h"
#include "Platform/Sound/Mixer/WaveRing.h"
#include "Platform/Sound/SoundTypes.h"

#include <cstdint>
#include <memory>

class MixerChannel;
class MixerChannelGroup;
class MixerSound;

struct MixerVoice
{
    bool active = false;
    uint32_t generation = 1;   // bumped when the voice ends: older handles answer invalid
    uint64_t sequence = 0;     // start order, for stealing the oldest of equals
    MixerSound* sound = nullptr;
    MixerChannel* handle = nullptr; // the handle playSound gave out
    MixerChannelGroup* group = nullptr;
    void* userData = nullptr;

    bool paused = false;
    bool mute = false;
    float volume = 1.0F;
    float frequency = 44100.0F;
    float pan = 0.0F;
    int priority = 128;
    FMOD_MODE mode = FMOD_LOOP_OFF | FMOD_2D;

    // Position in source frames (samples), or the fraction between the ring's first two frames
    // (compressed samples and streams).
    double position = 0.0;
    int direction = 1; // bidirectional loops
    int64_t framesPlayed = 0; // compressed samples: frames taken from the decoder since the start

    bool hasStart = false;
    uint64_t startClock = 0;
    bool hasEnd = false;
    uint64_t endClock = 0;

    FMOD_VECTOR position3D = {0, 0, 0};
    FMOD_VECTOR velocity3D = {0, 0, 0};
    FMOD_VECTOR coneOrientation = {0, 0, 1};
    float minDistance = 1.0F;
    float maxDistance = 10000.0F;
    float coneInside = 360.0F;
    float coneOutside = 360.0F;
    float coneOutsideVolume = 1.0F;
    float dopplerLevel = 1.0F;
    float panLevel = 1.0F;
    float spread = 0.0F;

    // Computed on the updating thread from the listener (3D voices).
    bool termsReady = false;
    float distance = 0.0F;
    float gain3D = 1.0F;   // attenuation x cone
    float coneGain = 1.0F;
    float pan3D = 0.0F;
    float doppler = 1.0F;

    // Compressed samples: this voice's decoder and the frames it decoded ahead.
    std::unique_ptr<SoundByteSource> source;
    std::unique_ptr<SoundDecoder> decoder;
    PcmRing feed;
    bool feedEnded = false;

    std::unique_ptr<WaveRing> wave; // made on the first wave-data or spectrum request

    bool Is3D() const { return (mode & FMOD_3D) != 0; }
    FMOD_MODE LoopBits() const { return mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI); }
    bool Loops() const { return (mode & (FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)) != 0; }
};
