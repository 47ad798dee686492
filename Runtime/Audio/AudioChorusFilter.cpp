// AudioChorusFilter: its fields, their ranges and the push to its DSP unit.
#include "Runtime/Audio/AudioChorusFilter.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>

// Carries the chorus settings from serialized data to the sound unit: Transfer moves them,
// CheckConsistency limits them and Update sends them by index. Update passes the fields on
// unclamped.
IMPLEMENT_CLASS(AudioChorusFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioChorusFilter)

AudioChorusFilter::AudioChorusFilter(BaseAllocator* allocator, ObjectCreationMode mode) : AudioFilter(allocator, mode)
{
    m_DSPType = FMOD_DSP_TYPE_CHORUS;
}

template <class TransferFunction> void AudioChorusFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_DryMix);
    TRANSFER(m_WetMix1);
    TRANSFER(m_WetMix2);
    TRANSFER(m_WetMix3);
    TRANSFER(m_Delay);
    TRANSFER(m_Rate);
    TRANSFER(m_Depth);
    TRANSFER(m_FeedBack);
}

void AudioChorusFilter::CheckConsistency()
{
    Super::CheckConsistency();
    m_DryMix = std::clamp(m_DryMix, 0.0F, 1.0F);
    m_WetMix1 = std::clamp(m_WetMix1, 0.0F, 1.0F);
    m_WetMix2 = std::clamp(m_WetMix2, 0.0F, 1.0F);
    m_WetMix3 = std::clamp(m_WetMix3, 0.0F, 1.0F);
    // The lower bound is above zero, unlike the other ranges: a loaded delay of 0 becomes 0.1.
    m_Delay = std::clamp(m_Delay, 0.1F, 100.0F);
    m_Rate = std::clamp(m_Rate, 0.0F, 20.0F);
    m_Depth = std::clamp(m_Depth, 0.0F, 1.0F);
    m_FeedBack = std::clamp(m_FeedBack, 0.0F, 1.0F);
}

void AudioChorusFilter::Update()
{
    if (m_DSP == nullptr)
        return;
    // The unit knows its parameters by number alone, so these indices must keep their pairing with
    // the fields even if the fields are reordered or renamed.
    SetParameter(0, m_DryMix);
    SetParameter(1, m_WetMix1);
    SetParameter(2, m_WetMix2);
    SetParameter(3, m_WetMix3);
    SetParameter(4, m_Delay);
    SetParameter(5, m_Rate);
    SetParameter(6, m_Depth);
    SetParameter(7, m_FeedBack);
}
