// AudioChorusFilter: a chorus: dry mix, three wet taps, delay, rate, depth and feedback.
#pragma once

#include "Runtime/Audio/AudioFilter.h"

class AudioChorusFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioChorusFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioChorusFilter)
public:
    AudioChorusFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps every field into its range after a load.
    void CheckConsistency() override;
    // Pushes the fields to the DSP unit in parameter order (nothing without a unit).
    void Update() override;
    void AttachToManager() override { AudioFilter::AttachToManager(); }

    float m_DryMix = 0.5F;
    float m_WetMix1 = 0.5F;
    float m_WetMix2 = 0.5F;
    float m_WetMix3 = 0.5F;
    float m_Delay = 40.0F;
    float m_Rate = 0.8F;
    float m_Depth = 0.03F;
    float m_FeedBack = 0.0F;
};
