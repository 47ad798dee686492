// AudioHighPassFilter: its fields, their ranges and the push to its DSP unit.
#include "Runtime/Audio/AudioHighPassFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Drives an FMOD high-pass unit from two saved values, which CheckConsistency bounds after a load
// and Update pushes once AudioFilter has made the unit.
IMPLEMENT_CLASS(AudioHighPassFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioHighPassFilter)

AudioHighPassFilter::AudioHighPassFilter(BaseAllocator* allocator, ObjectCreationMode mode) : AudioFilter(allocator, mode)
{
    m_DSPType = FMOD_DSP_TYPE_HIGHPASS;
}

template <class TransferFunction> void AudioHighPassFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_CutoffFrequency);
    TRANSFER(m_HighpassResonanceQ);
}

void AudioHighPassFilter::CheckConsistency()
{
    Super::CheckConsistency();
    // Out-of-range values move to the nearest bound: a loaded cutoff of 5 becomes 10, and 30000
    // becomes 22000.
    m_CutoffFrequency = std::clamp(m_CutoffFrequency, 10.0F, 22000.0F);
    m_HighpassResonanceQ = std::clamp(m_HighpassResonanceQ, 1.0F, 10.0F);
}

void AudioHighPassFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    SetParameter(0, m_CutoffFrequency);
    SetParameter(1, m_HighpassResonanceQ);
}
