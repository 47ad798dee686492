// MixerChannel: a channel handle: the slot and the generation of the voice it was given for. The
// handles of a system stay allocated until it closes (a few bytes each), so that a handle kept past
// the end of its sound is still safe to call and answers FMOD_ERR_INVALID_HANDLE.
#pragma once

#include "Platform/Sound/Channel.h"

#include <cstdint>

// Declares the handle that callers hold as an FMOD::Channel. It carries no playing state: its
// reference to the system, slot and generation are set at construction, and no method changes
// them. Each call hands the object to the system, which finds the voice or reports the handle as
// stale. A forward declaration of the system is enough here, because the class keeps only a
// reference to it.
class MixerSystem;

class MixerChannel : public FMOD::Channel
{
public:
    // Stores the system by reference, so the system must outlive every handle made for it.
    MixerChannel(MixerSystem& system, int slot, uint32_t generation)
        : m_System(system), m_Slot(slot), m_Generation(generation)
    {
    }

    // The slot alone does not identify a voice, since a slot can be given to another one later;
    // compare it together with the generation.
    int GetSlot() const { return m_Slot; }
    uint32_t GetGeneration() const { return m_Generation; }

    FMOD_RESULT stop() override;
    FMOD_RESULT setPaused(bool paused) override;
    FMOD_RESULT getPaused(bool* paused) override;
    FMOD_RESULT isPlaying(bool* playing) override;
    FMOD_RESULT setVolume(float volume) override;
    FMOD_RESULT getVolume(float* volume) override;
    FMOD_RESULT setFrequency(float frequency) override;
    FMOD_RESULT getFrequency(float* frequency) override;
    FMOD_RESULT setPan(float pan) override;
    FMOD_RESULT getPan(float* pan) override;
    FMOD_RESULT setMute(bool mute) override;
    FMOD_RESULT getMute(bool* mute) override;
    FMOD_RESULT setPriority(int priority) override;
    FMOD_RESULT getPriority(int* priority) override;
    // Accepts PCM frames, milliseconds and PCM bytes; any other unit is answered with
    // FMOD_ERR_INVALID_PARAM, here and in getPosition.
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit) override;
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit) override;
    // hi and lo are the upper and lower 32 bits of one DSP clock value, an absolute time and not a
    // length.
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned int hi, unsigned int lo) override;
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned int* hi, unsigned int* lo) override;
    FMOD_RESULT setMode(FMOD_MODE mode) override;
    FMOD_RESULT getMode(FMOD_MODE* mode) override;
    FMOD_RESULT setChannelGroup(FMOD::ChannelGroup* group) override;
    FMOD_RESULT getChannelGroup(FMOD::ChannelGroup** group) override;
    FMOD_RESULT getCurrentSound(FMOD::Sound** sound) override;
    FMOD_RESULT getIndex(int* index) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity) override;
    // This getter and those for distances and cone settings skip null outputs, whereas the getters
    // with a single output refuse null.
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity) override;
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance) override;
    FMOD_RESULT get3DMinMaxDistance(float* minDistance, float* maxDistance) override;
    FMOD_RESULT set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) override;
    FMOD_RESULT get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume) override;
    FMOD_RESULT set3DConeOrientation(FMOD_VECTOR* orientation) override;
    FMOD_RESULT get3DConeOrientation(FMOD_VECTOR* orientation) override;
    FMOD_RESULT set3DDopplerLevel(float level) override;
    FMOD_RESULT get3DDopplerLevel(float* level) override;
    FMOD_RESULT set3DPanLevel(float level) override;
    FMOD_RESULT get3DPanLevel(float* level) override;
    FMOD_RESULT set3DSpread(float angle) override;
    FMOD_RESULT get3DSpread(float* angle) override;
    FMOD_RESULT getWaveData(float* waveArray, int numValues, int channelOffset) override;
    FMOD_RESULT getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                            FMOD_DSP_FFT_WINDOW windowType) override;

private:
    MixerSystem& m_System;
    int m_Slot;
    // Tells the voice this handle was given for from a later one in the same slot: a handle for
    // slot 3, generation 7 must not reach the voice of generation 8.
    uint32_t m_Generation;
};
