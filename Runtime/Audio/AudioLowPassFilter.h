// AudioLowPassFilter: a low-pass filter: cutoff and resonance, and a level curve over the distance to the listener that an audio source on the same game object follows.
#pragma once

#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"

class AudioLowPassFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioLowPassFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioLowPassFilter)
public:
    AudioLowPassFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps every field into its range after a load.
    void CheckConsistency() override;
    // Pushes the fields to the DSP unit in parameter order (nothing without a unit).
    void Update() override;
    void AttachToManager() override { AudioFilter::AttachToManager(); }

    // With two or more keys: the cutoff for a distance to the listener (level 0 gives 22000 Hz,
    // 1 gives 10 Hz), pushed at once.
    void FollowDistance(float distance);

    float m_CutoffFrequency = 5000.0F;
    float m_LowpassResonanceQ = 1.0F;
    AnimationCurve lowpassLevelCustomCurve;
};
