// AudioLowPassFilter: its fields, their ranges and the push to its DSP unit.
#include "Runtime/Audio/AudioLowPassFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"

#include <algorithm>

// Drives an FMOD low-pass unit from two saved values that CheckConsistency bounds after a load.
// FollowDistance can overwrite the cutoff from a curve over distance and pushes it through Update
// at once.
IMPLEMENT_CLASS(AudioLowPassFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioLowPassFilter)

AudioLowPassFilter::AudioLowPassFilter(BaseAllocator* allocator, ObjectCreationMode mode) : AudioFilter(allocator, mode)
{
    m_DSPType = FMOD_DSP_TYPE_LOWPASS;
}

template <class TransferFunction> void AudioLowPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_CutoffFrequency);
    TRANSFER(m_LowpassResonanceQ);
    TRANSFER(lowpassLevelCustomCurve);
}

void AudioLowPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0F, 22000.0F);
    m_LowpassResonanceQ = std::clamp(m_LowpassResonanceQ, 1.0F, 10.0F);
}

void AudioLowPassFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_LowpassResonanceQ);
}

void AudioLowPassFilter::FollowDistance(float distance)
{
    // A curve with no key or a single one leaves the cutoff as it is.
    if (lowpassLevelCustomCurve.GetKeyCount() <= 1)
        return;
    const std::pair<float, float> range = lowpassLevelCustomCurve.KeyTimeRange();
    // Distances beyond the keys are held at the ends: with keys from 0 to 50, a distance of 80 is
    // evaluated at 50.
    const float level = lowpassLevelCustomCurve.Evaluate(std::clamp(distance, range.first, range.second));
    // Linear in the level: 0.5 gives 22000 - 10995 = 11005 Hz.
    m_CutoffFrequency = 22000.0F - 21990.0F * level;
    Update();
}
