// AudioHighPassFilter: a high-pass filter: cutoff and resonance.
#pragma once

#include "Runtime/Audio/AudioFilter.h"

class AudioHighPassFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioHighPassFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioHighPassFilter)
public:
    AudioHighPassFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps every field into its range after a load.
    void CheckConsistency() override;
    // Pushes the fields to the DSP unit in parameter order (nothing without a unit).
    void Update() override;
    void AttachToManager() override { AudioFilter::AttachToManager(); }

    float m_CutoffFrequency = 5000.0F;
    float m_HighpassResonanceQ = 1.0F;
};
