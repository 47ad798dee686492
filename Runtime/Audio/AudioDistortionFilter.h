// AudioDistortionFilter: a distortion with one level.
#pragma once

#include "Runtime/Audio/AudioFilter.h"

class AudioDistortionFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioDistortionFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioDistortionFilter)
public:
    AudioDistortionFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps every field into its range after a load.
    void CheckConsistency() override;
    // Pushes the fields to the DSP unit in parameter order (nothing without a unit).
    void Update() override;
    void AttachToManager() override { AudioFilter::AttachToManager(); }

    float m_DistortionLevel = 0.5F;
};
