// WaveRing: kept output, wave data and the spectrum through the mixer's own radix-2 FFT.
#include "Platform/Sound/Mixer/WaveRing.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <complex>

namespace
{
// Keeps the newest stereo output in a ring and turns it into runs of samples or spectra. Write and
// WriteSilence move one shared write position, and Read counts back from it. ComputeWaveData
// passes on what Read gives; ComputeSpectrum reads twice as many samples as it returns, weights
// them with Window, runs FFT and scales the magnitudes. Both answer zeros for a null ring. No lock
// is taken here, so callers must keep writes and reads apart.
const double kPi = 3.14159265358979323846;

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64. Zero
// would pass that test, hence n > 0.
bool IsPowerOfTwo(int n)
{
    return n > 0 && (n & (n - 1)) == 0;
}

// In-place iterative radix-2 transform; size is a power of two.
void FFT(std::vector<std::complex<double>>& a)
{
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i)
    {
        // j follows i with its bits reversed, by adding one from the top bit down: for n = 8 it
        // runs 4, 2, 6, 1 and so on.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        // Swapping only when i < j handles each pair once; a second swap would undo the first.
        if (i < j)
            std::swap(a[i], a[j]);
    }
    // Each stage joins pairs of half-length transforms, so 8 points take three stages: 2, 4, 8.
    for (size_t len = 2; len <= n; len <<= 1)
    {
        const double angle = -2.0 * kPi / static_cast<double>(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (size_t i = 0; i < n; i += len)
        {
            std::complex<double> w(1.0, 0.0);
            for (size_t k = 0; k < len / 2; ++k)
            {
                // Both inputs are copied first because the next two lines overwrite their slots.
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double Window(FMOD_DSP_FFT_WINDOW type, size_t i, size_t n)
{
    // x runs from 0 to exactly 1 at the last sample. n must exceed 1; ComputeSpectrum passes at
    // least 128.
    const double x = static_cast<double>(i) / static_cast<double>(n - 1);
    switch (type)
    {
    case FMOD_DSP_FFT_WINDOW_TRIANGLE: return 1.0 - std::fabs(2.0 * x - 1.0);
    case FMOD_DSP_FFT_WINDOW_HAMMING: return 0.54 - 0.46 * std::cos(2.0 * kPi * x);
    case FMOD_DSP_FFT_WINDOW_HANNING: return 0.5 - 0.5 * std::cos(2.0 * kPi * x);
    case FMOD_DSP_FFT_WINDOW_BLACKMAN: return 0.42 - 0.5 * std::cos(2.0 * kPi * x) + 0.08 * std::cos(4.0 * kPi * x);
    case FMOD_DSP_FFT_WINDOW_BLACKMANHARRIS:
        return 0.35875 - 0.48829 * std::cos(2.0 * kPi * x) + 0.14128 * std::cos(4.0 * kPi * x) -
               0.01168 * std::cos(6.0 * kPi * x);
    default: return 1.0;
    }
}
} // namespace

void WaveRing::Write(const float* stereo, size_t frames)
{
    if (m_Capacity == 0 || frames == 0)
        return;
    // Only the newest capacity frames can stay: older ones would be overwritten in this same call.
    if (frames > m_Capacity)
    {
        // With capacity 4, 6 frames and m_Write 1, two frames are skipped and m_Write becomes 3,
        // so it ends where writing all six would have left it.
        stereo += (frames - m_Capacity) * 2;
        m_Write = (m_Write + frames - m_Capacity) % m_Capacity;
        frames = m_Capacity;
    }
    // At most two blocks: up to the ring's end, then from its start.
    const size_t first = std::min(frames, m_Capacity - m_Write);
    std::memcpy(m_Data.data() + m_Write * 2, stereo, first * 2 * sizeof(float));
    std::memcpy(m_Data.data(), stereo + first * 2, (frames - first) * 2 * sizeof(float));
    m_Write = (m_Write + frames) % m_Capacity;
    // Any real write ends the silent run, so the next WriteSilence clears frames again.
    m_SilentFrames = 0;
}

void WaveRing::WriteSilence(size_t frames)
{
    // A ring of silence reads the same from any write position.
    if (m_Capacity == 0 || frames == 0 || m_SilentFrames >= m_Capacity)
        return;
    frames = std::min(frames, m_Capacity);
    const size_t first = std::min(frames, m_Capacity - m_Write);
    std::fill_n(m_Data.data() + m_Write * 2, first * 2, 0.0F);
    std::fill_n(m_Data.data(), (frames - first) * 2, 0.0F);
    m_Write = (m_Write + frames) % m_Capacity;
    m_SilentFrames = std::min(m_Capacity, m_SilentFrames + frames);
}

bool WaveRing::Read(float* out, size_t count, int channel) const
{
    if (count > m_Capacity || channel < 0 || channel > 1)
        return false;
    // Adding the capacity first keeps the unsigned subtraction from wrapping: capacity 8, m_Write
    // 3 and count 5 start at slot 6 and read 6, 7, 0, 1, 2.
    size_t slot = (m_Write + m_Capacity - count) % m_Capacity;
    for (size_t i = 0; i < count; ++i)
    {
        out[i] = m_Data[slot * 2 + channel];
        slot = (slot + 1) % m_Capacity;
    }
    return true;
}

FMOD_RESULT ComputeWaveData(const WaveRing* ring, float* out, int numValues, int channel)
{
    if (!out || numValues <= 0 || channel < 0 || channel > 1)
        return FMOD_ERR_INVALID_PARAM;
    if (!ring)
    {
        for (int i = 0; i < numValues; ++i)
            out[i] = 0.0F;
        return FMOD_OK;
    }
    return ring->Read(out, static_cast<size_t>(numValues), channel) ? FMOD_OK : FMOD_ERR_INVALID_PARAM;
}

FMOD_RESULT ComputeSpectrum(const WaveRing* ring, float* out, int numValues, int channel, FMOD_DSP_FFT_WINDOW window)
{
    if (!out || !IsPowerOfTwo(numValues) || numValues < 64 || numValues > 8192 || channel < 0 || channel > 1 ||
        window < FMOD_DSP_FFT_WINDOW_RECT || window > FMOD_DSP_FFT_WINDOW_BLACKMANHARRIS)
        return FMOD_ERR_INVALID_PARAM;
    // Real input gives a mirrored upper half, so numValues bins need twice the samples. The
    // largest request, 8192, needs 16384, exactly kKeptWaveFrames.
    const size_t size = static_cast<size_t>(numValues) * 2;
    if (ring && size > ring->Capacity())
        return FMOD_ERR_INVALID_PARAM;
    std::vector<float> samples(size, 0.0F);
    if (ring)
        ring->Read(samples.data(), size, channel);
    std::vector<std::complex<double>> a(size);
    double windowSum = 0.0;
    for (size_t i = 0; i < size; ++i)
    {
        const double w = Window(window, i, size);
        windowSum += w;
        a[i] = std::complex<double>(samples[i] * w, 0.0);
    }
    FFT(a);
    // A full-scale sine reads about 1 in its bin whatever the window.
    const double scale = windowSum > 0.0 ? 2.0 / windowSum : 0.0;
    for (int k = 0; k < numValues; ++k)
        out[k] = static_cast<float>(std::abs(a[static_cast<size_t>(k)]) * scale);
    return FMOD_OK;
}
