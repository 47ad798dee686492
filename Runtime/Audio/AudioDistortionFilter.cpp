// AudioDistortionFilter: its fields, their ranges and the push to its DSP unit.
#include "Runtime/Audio/AudioDistortionFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Carries one distortion level from serialized data to the sound unit, limited to 0 to 1 by
// CheckConsistency and sent by Update.
IMPLEMENT_CLASS(AudioDistortionFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioDistortionFilter)

AudioDistortionFilter::AudioDistortionFilter(BaseAllocator* allocator, ObjectCreationMode mode) : AudioFilter(allocator, mode)
{
    m_DSPType = FMOD_DSP_TYPE_DISTORTION;
}

template <class TransferFunction> void AudioDistortionFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_DistortionLevel);
}

void AudioDistortionFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DistortionLevel = std::clamp(m_DistortionLevel, 0.0F, 1.0F);
}

void AudioDistortionFilter::Update()
{
    // Without a unit the level simply stays in its field, ready for a later Update to send.
    if (m_DSP == nullptr)
        return;
    SetParameter(0, m_DistortionLevel);
}
