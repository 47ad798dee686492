// EchoEffect: a stereo feedback delay line.
#include "Platform/Sound/Effects/EchoEffect.h"

#include <cmath>

// Repeats the input after a fixed delay, each repeat scaled by the decay. The circular line is
// exactly one delay long, so the slot at m_Position holds what was written one delay ago; Process
// reads it, then overwrites it. Reset sizes the line from m_DelayFrames, so every change of the
// delay has to go through it.
EchoEffect::EchoEffect(int sampleRate) : m_Rate(sampleRate > 0 ? sampleRate : 44100)
{
    Reset();
}

void EchoEffect::SetParameter(int index, float value)
{
    switch (index)
    {
    case 0:
    {
        // Milliseconds to frames: 500 ms at 44100 Hz is 22050.
        const size_t frames = static_cast<size_t>(std::lround(value * m_Rate / 1000.0));
        if (frames != m_DelayFrames)
        {
            // At least one frame, since Process takes m_Position modulo this length.
            m_DelayFrames = frames > 0 ? frames : 1;
            Reset();
        }
        break;
    }
    case 1: m_Decay = value; break;
    case 3: m_Dry = value; break;
    case 4: m_Wet = value; break;
    default: break; // the channel count is taken from the input
    }
}

void EchoEffect::Process(float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        float* slot = &m_Line[m_Position * 2];
        for (int c = 0; c < 2; ++c)
        {
            const float x = stereo[i * 2 + c];
            const float echo = slot[c];
            float fed = x + echo * m_Decay;
            // Flushes a fading tail to zero before it reaches denormal floats, which are slow to
            // compute with.
            if (std::fabs(fed) < 1e-20F)
                fed = 0.0F;
            slot[c] = fed;
            stereo[i * 2 + c] = x * m_Dry + echo * m_Wet;
        }
        m_Position = (m_Position + 1) % m_DelayFrames;
    }
}

void EchoEffect::Reset()
{
    m_Line.assign(m_DelayFrames * 2, 0.0F);
    m_Position = 0;
}
