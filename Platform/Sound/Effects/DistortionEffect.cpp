// DistortionEffect: y = (1 + k) x / (1 + k |x|), with k = 2 level / (1 - level).
#include "Platform/Sound/Effects/DistortionEffect.h"

#include <algorithm>
#include <cmath>

// Shapes each sample on its own, without history; SetParameter turns the level into the drive that
// Process applies.
void DistortionEffect::SetParameter(int index, float value)
{
    if (index != 0)
        return;
    // The cap keeps the divisor above zero: 0.99 gives a drive of 198, and 0.5 gives 2.
    const float level = std::min(value, 0.99F);
    m_Drive = 2.0F * level / (1.0F - level);
}

void DistortionEffect::Process(float* stereo, int frames)
{
    for (int i = 0; i < frames * 2; ++i)
    {
        const float x = stereo[i];
        // With drive 2, 0.5 becomes 0.75 while 1 stays 1.
        stereo[i] = (1.0F + m_Drive) * x / (1.0F + m_Drive * std::fabs(x));
    }
}
