// AudioEchoFilter: its fields, their ranges and the push to its DSP unit.
#include "Runtime/Audio/AudioEchoFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Feeds four saved values into an FMOD echo unit: CheckConsistency bounds them after a load and
// Update pushes them, once AudioFilter has made a unit of the type set in the constructor.
IMPLEMENT_CLASS(AudioEchoFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioEchoFilter)

AudioEchoFilter::AudioEchoFilter(BaseAllocator* allocator, ObjectCreationMode mode) : AudioFilter(allocator, mode)
{
    m_DSPType = FMOD_DSP_TYPE_ECHO;
}

template <class TransferFunction> void AudioEchoFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Delay);
    TRANSFER(m_DecayRatio);
    TRANSFER(m_WetMix);
    TRANSFER(m_DryMix);
}

void AudioEchoFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_Delay = std::clamp(m_Delay, 10u, 5000u);
    m_DecayRatio = std::clamp(m_DecayRatio, 0.0F, 1.0F);
    m_WetMix = std::clamp(m_WetMix, 0.0F, 1.0F);
    m_DryMix = std::clamp(m_DryMix, 0.0F, 1.0F);
}

void AudioEchoFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    SetParameter(0, static_cast<float>(m_Delay));
    SetParameter(1, m_DecayRatio);
    // Index 2 is FMOD's maximum channel count, left at its default; dry sits at 3 and wet at 4,
    // the reverse of the field order.
    SetParameter(3, m_DryMix);
    SetParameter(4, m_WetMix);
}
