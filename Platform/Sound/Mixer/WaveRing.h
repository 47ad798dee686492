// WaveRing: the newest stereo output of a channel or group, kept for wave data and spectra.
#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <cstddef>
#include <vector>

// The frames a channel or group keeps once its wave data or spectrum has been asked for.
constexpr size_t kKeptWaveFrames = 16384;

class WaveRing
{
public:
    explicit WaveRing(size_t capacityFrames)
        : m_Data(capacityFrames * 2, 0.0F), m_Capacity(capacityFrames), m_SilentFrames(capacityFrames)
    {
    }

    size_t Capacity() const { return m_Capacity; }
    // Appends interleaved stereo frames.
    void Write(const float* stereo, size_t frames);
    // Appends frames of silence; once the whole ring holds silence, more of it changes nothing.
    void WriteSilence(size_t frames);
    // The newest count samples of channel (0 left, 1 right), oldest first; false for a bad request.
    bool Read(float* out, size_t count, int channel) const;

private:
    std::vector<float> m_Data;
    size_t m_Capacity;
    size_t m_Write = 0;
    size_t m_SilentFrames; // the newest frames written that are silence (up to the capacity)
};

// The spectrum of the newest 2 x numValues samples of the ring (see FMOD::Channel::getSpectrum).
FMOD_RESULT ComputeSpectrum(const WaveRing* ring, float* out, int numValues, int channel, FMOD_DSP_FFT_WINDOW window);
// Wave data as FMOD::Channel::getWaveData answers it (zeros while nothing was kept).
FMOD_RESULT ComputeWaveData(const WaveRing* ring, float* out, int numValues, int channel);
