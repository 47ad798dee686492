// AudioReverbFilter: an environmental reverb on a source or on the whole mix, its values either its
// own (preset 27, the user setting) or taken from one of the 27 standard presets at every push.
#pragma once

#include "Runtime/Audio/AudioFilter.h"

class AudioReverbFilter : public AudioFilter
{
    REGISTER_DERIVED_CLASS(AudioReverbFilter, AudioFilter)
    DECLARE_OBJECT_SERIALIZE(AudioReverbFilter)
public:
    AudioReverbFilter(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps the fields into their ranges after a load (the reflections delay and the preset stay).
    void CheckConsistency() override;
    // Applies the preset, then pushes the fields in parameter order (nothing without a unit).
    void Update() override;
    void AttachToManager() override { AudioFilter::AttachToManager(); }

    // Stores the preset, applies it and pushes.
    void SetReverbPreset(int preset);
    int GetReverbPreset() const { return m_ReverbPreset; }
    // A preset in 0 ... 26 overwrites the 13 preset fields; any other value leaves them.
    void ApplyPreset();

    float m_DryLevel = 0.0F;
    float m_Room = 0.0F;
    float m_RoomHF = 0.0F;
    float m_RoomRolloff = 10.0F;
    float m_DecayTime = 1.0F;
    float m_DecayHFRatio = 0.5F;
    float m_ReflectionsLevel = -10000.0F;
    float m_ReverbLevel = 0.0F;
    float m_ReverbDelay = 0.04F;
    float m_Diffusion = 100.0F;
    float m_Density = 100.0F;
    float m_HFReference = 5000.0F;
    float m_RoomLF = 0.0F;
    float m_LFReference = 250.0F;
    float m_ReflectionsDelay = 0.0F;
    int m_ReverbPreset = 27;
};
