// BiquadFilter: low-pass and high-pass second-order sections (the usual bilinear-transform designs).
#include "Platform/Sound/Effects/BiquadFilter.h"

#include <algorithm>
#include <cmath>

// Filters interleaved stereo in place with one second-order section per channel. The constructor
// and SetParameter turn cutoff and Q into normalized coefficients, which both channels share;
// Process applies them and carries each channel's last two inputs and outputs over to the next
// block. A parameter change leaves that history alone, so the sound runs on without a restart.
BiquadFilter::BiquadFilter(Kind kind, int sampleRate) : m_Kind(kind), m_Rate(sampleRate > 0 ? sampleRate : 44100)
{
    UpdateCoefficients();
}

void BiquadFilter::SetParameter(int index, float value)
{
    if (index == 0)
        m_Cutoff = value;
    else if (index == 1)
        m_Q = value;
    UpdateCoefficients();
}

void BiquadFilter::UpdateCoefficients()
{
    // A cutoff at or above the Nyquist frequency is held just below it.
    const double cutoff = std::min(m_Cutoff, m_Rate * 0.49);
    // The cutoff as an angle per sample: 5000 Hz at 44100 Hz gives about 0.712 radians.
    const double w = 2.0 * 3.14159265358979323846 * cutoff / m_Rate;
    const double cosw = std::cos(w);
    // Q is held at 0.1 or more, which keeps a zero Q from dividing by zero.
    const double alpha = std::sin(w) / (2.0 * std::max(m_Q, 0.1));
    const double a0 = 1.0 + alpha;
    if (m_Kind == kLowPass)
    {
        // The three feed-forward terms add up to the same value as 1 + A1 + A2, so a constant
        // input passes at gain 1.
        m_B0 = (1.0 - cosw) / 2.0 / a0;
        m_B1 = (1.0 - cosw) / a0;
        m_B2 = m_B0;
    }
    else
    {
        // Here the three terms add up to 0, so a constant input is removed.
        m_B0 = (1.0 + cosw) / 2.0 / a0;
        m_B1 = -(1.0 + cosw) / a0;
        m_B2 = m_B0;
    }
    m_A1 = -2.0 * cosw / a0;
    m_A2 = (1.0 - alpha) / a0;
}

void BiquadFilter::Process(float* stereo, int frames)
{
    for (int c = 0; c < 2; ++c)
    {
        double x1 = m_X1[c], x2 = m_X2[c], y1 = m_Y1[c], y2 = m_Y2[c];
        for (int i = 0; i < frames; ++i)
        {
            const double x = stereo[i * 2 + c];
            const double y = m_B0 * x + m_B1 * x1 + m_B2 * x2 - m_A1 * y1 - m_A2 * y2;
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            stereo[i * 2 + c] = static_cast<float>(y);
        }
        // Denormals would slow the mixer down once the input falls silent.
        m_X1[c] = x1;
        m_X2[c] = x2;
        m_Y1[c] = std::fabs(y1) < 1e-20 ? 0.0 : y1;
        m_Y2[c] = std::fabs(y2) < 1e-20 ? 0.0 : y2;
    }
}

void BiquadFilter::Reset()
{
    // Only the history goes; the coefficients still match the parameters.
    for (int c = 0; c < 2; ++c)
        m_X1[c] = m_X2[c] = m_Y1[c] = m_Y2[c] = 0.0;
}
