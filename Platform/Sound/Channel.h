// FMOD::Channel: one playing instance of a sound. A handle stays valid while its sound plays; once
// the sound ended, was stopped or its channel was given to another sound, every call answers
// FMOD_ERR_INVALID_HANDLE.
#pragma once

#include "Platform/Sound/SoundTypes.h"

namespace FMOD
{
class Channel
{
public:
    virtual ~Channel() = default;

    virtual FMOD_RESULT stop() = 0;
    virtual FMOD_RESULT setPaused(bool paused) = 0;
    virtual FMOD_RESULT getPaused(bool* paused) = 0;
    // False also while a delayed start waits.
    virtual FMOD_RESULT isPlaying(bool* playing) = 0;
    virtual FMOD_RESULT setVolume(float volume) = 0;
    virtual FMOD_RESULT getVolume(float* volume) = 0;
    // Playback rate in Hz; a negative rate plays a decoded sample backwards.
    virtual FMOD_RESULT setFrequency(float frequency) = 0;
    virtual FMOD_RESULT getFrequency(float* frequency) = 0;
    virtual FMOD_RESULT setPan(float pan) = 0; // -1 left ... 1 right
    virtual FMOD_RESULT getPan(float* pan) = 0;
    virtual FMOD_RESULT setMute(bool mute) = 0;
    virtual FMOD_RESULT getMute(bool* mute) = 0;
    virtual FMOD_RESULT setPriority(int priority) = 0; // 0 most important ... 256
    virtual FMOD_RESULT getPriority(int* priority) = 0;
    virtual FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit) = 0;
    virtual FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit) = 0;
    // A start or stop on the DSP clock (hi and lo words), exact to the sample.
    virtual FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned int hi, unsigned int lo) = 0;
    virtual FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned int* hi, unsigned int* lo) = 0;
    // Loop (FMOD_LOOP_OFF / NORMAL / BIDI) and FMOD_2D / FMOD_3D.
    virtual FMOD_RESULT setMode(FMOD_MODE mode) = 0;
    virtual FMOD_RESULT getMode(FMOD_MODE* mode) = 0;
    virtual FMOD_RESULT setChannelGroup(ChannelGroup* group) = 0;
    virtual FMOD_RESULT getChannelGroup(ChannelGroup** group) = 0;
    virtual FMOD_RESULT getCurrentSound(Sound** sound) = 0;
    virtual FMOD_RESULT getIndex(int* index) = 0;
    virtual FMOD_RESULT setUserData(void* userData) = 0;
    virtual FMOD_RESULT getUserData(void** userData) = 0;

    // ---- 3D (used while the channel is in 3D mode). ----
    virtual FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity) = 0;
    virtual FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity) = 0;
    virtual FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance) = 0;
    virtual FMOD_RESULT get3DMinMaxDistance(float* minDistance, float* maxDistance) = 0;
    virtual FMOD_RESULT set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) = 0;
    virtual FMOD_RESULT get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume) = 0;
    virtual FMOD_RESULT set3DConeOrientation(FMOD_VECTOR* orientation) = 0;
    virtual FMOD_RESULT get3DConeOrientation(FMOD_VECTOR* orientation) = 0;
    virtual FMOD_RESULT set3DDopplerLevel(float level) = 0; // 0 ... 5
    virtual FMOD_RESULT get3DDopplerLevel(float* level) = 0;
    virtual FMOD_RESULT set3DPanLevel(float level) = 0; // 0 pans as in 2D ... 1 pans from the position
    virtual FMOD_RESULT get3DPanLevel(float* level) = 0;
    virtual FMOD_RESULT set3DSpread(float angle) = 0; // degrees, 0 ... 360
    virtual FMOD_RESULT get3DSpread(float* angle) = 0;

    // ---- Analysis of what the channel put out last (after its volume and panning). ----
    // The newest numValues samples of output channel channelOffset, oldest first.
    virtual FMOD_RESULT getWaveData(float* waveArray, int numValues, int channelOffset) = 0;
    // Magnitudes of numValues bins (a power of two, 64 ... 8192) from 0 Hz up to half the output rate:
    // bin k holds k * rate / (2 * numValues) Hz; a full-scale sine reads about 1 in its bin.
    virtual FMOD_RESULT getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                                    FMOD_DSP_FFT_WINDOW windowType) = 0;
};
} // namespace FMOD
