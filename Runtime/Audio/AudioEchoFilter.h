// AudioEchoFilter: an echo: delay in milliseconds, decay ratio, dry and wet mix.
#pragma once

#include "Runtime/Audio/AudioFilter.h"

class AudioEchoFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioEchoFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioEchoFilter)
public:
    AudioEchoFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps every field into its range after a load.
    void CheckConsistency() override;
    // Pushes the fields to the DSP unit in parameter order (nothing without a unit).
    void Update() override;
    void AttachToManager() override { AudioFilter::AttachToManager(); }

    unsigned int m_Delay = 500;
    float m_DecayRatio = 0.5F;
    float m_WetMix = 1.0F;
    float m_DryMix = 1.0F;
};
