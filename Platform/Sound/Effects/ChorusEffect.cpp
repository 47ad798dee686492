// ChorusEffect: modulated delay taps read with linear interpolation.
#include "Platform/Sound/Effects/ChorusEffect.h"

#include <cmath>

namespace
{
// Thickens a stereo signal by adding three copies whose delays swing slowly with a sine. For each
// frame Process works out the three delays from the shared phase, reads them through Tap, then
// writes the input plus feedback into the circular line and moves on. Parameters are read at the
// start of each Process call, and the line keeps its content when they change.
const double kTwoPi = 6.28318530717958647692;
}

ChorusEffect::ChorusEffect(int sampleRate) : m_Rate(sampleRate > 0 ? sampleRate : 44100)
{
    // Room for the longest delay swung by the deepest modulation.
    m_Line.assign(static_cast<size_t>(m_Rate * 0.2 + 4) * 2, 0.0F);
}

void ChorusEffect::SetParameter(int index, float value)
{
    switch (index)
    {
    case 0: m_Dry = value; break;
    case 1:
    case 2:
    case 3: m_Wet[index - 1] = value; break;
    case 4: m_DelayMs = value; break;
    case 5: m_LfoRate = value; break;
    case 6: m_Depth = value; break;
    case 7: m_Feedback = value; break;
    default: break;
    }
}

// The read point falls between two stored frames, which are blended: a delay of 1.25 frames takes
// 0.25 of the frame two back and 0.75 of the frame one back.
float ChorusEffect::Tap(int channel, double delayFrames) const
{
    const size_t length = m_Line.size() / 2;
    double read = static_cast<double>(m_Write) - delayFrames;
    while (read < 0.0)
        read += static_cast<double>(length);
    const size_t i0 = static_cast<size_t>(read) % length;
    const size_t i1 = (i0 + 1) % length;
    const float frac = static_cast<float>(read - std::floor(read));
    return m_Line[i0 * 2 + channel] * (1.0F - frac) + m_Line[i1 * 2 + channel] * frac;
}

void ChorusEffect::Process(float* stereo, int frames)
{
    const double base = m_DelayMs * m_Rate / 1000.0;
    const double phaseStep = m_LfoRate / m_Rate;
    const size_t length = m_Line.size() / 2;
    for (int i = 0; i < frames; ++i)
    {
        double delays[3];
        // With the defaults at 44100 Hz base is 1764 frames and the swing about 53; at phase 0 the
        // delays are 1765, 1817.9 and 1765. The added 1.0 keeps the interpolation off the slot at
        // m_Write, which still holds the oldest frame, as long as the depth is at most 1.
        for (int t = 0; t < 3; ++t)
            delays[t] = 1.0 + base * (1.0 + m_Depth * std::sin(kTwoPi * (m_Phase + 0.25 * t)));
        for (int c = 0; c < 2; ++c)
        {
            const float x = stereo[i * 2 + c];
            float wet = 0.0F;
            float first = 0.0F;
            for (int t = 0; t < 3; ++t)
            {
                const float tap = Tap(c, delays[t]);
                if (t == 0)
                    first = tap;
                wet += tap * m_Wet[t];
            }
            // Written after the taps are read; only the first tap feeds back.
            m_Line[m_Write * 2 + c] = x + first * m_Feedback;
            stereo[i * 2 + c] = x * m_Dry + wet;
        }
        m_Write = (m_Write + 1) % length;
        m_Phase += phaseStep;
        if (m_Phase >= 1.0)
            m_Phase -= 1.0;
    }
}

void ChorusEffect::Reset()
{
    // m_Write can stay where it is: in a silent line every position is alike.
    for (float& s : m_Line)
        s = 0.0F;
    m_Phase = 0.0;
}
