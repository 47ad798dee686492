// AudioReverbZone: a sphere of environmental reverb at its game object (full inside the minimum
// distance, none beyond the maximum), with a kit reverb whose properties come from one of the 27
// standard presets or, for the user preset, from the zone's own values.
#pragma once

#include "Runtime/Audio/AudioManagerMembers.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Platform/Sound/SoundTypes.h"

class AudioReverbZone : public Behaviour, public AudioManagedReverbZone
{
    REGISTER_DERIVED_CLASS(AudioReverbZone, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioReverbZone)
public:
    AudioReverbZone(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AudioReverbZone() override;

    // Behaviour's handling, then the preset applied to the fields and the kit reverb updated.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override { VerifyValues(); }
    // The reverb follows the zone's position (called every frame by the audio manager).
    void Update() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    // Creates the kit reverb or re-activates it, and pushes position and properties.
    void Init() override;
    void ReleaseReverb() override;
    // Position, distances and properties to the kit reverb (nothing without one).
    void UpdateReverb();
    // The preset's values copied into the fields (a user preset leaves them).
    void ApplyPreset();
    // Clamps every field into its range.
    void VerifyValues();
    // The standard record for presets 0 ... 26; else the base record with the zone's 14 values.
    FMOD_REVERB_PROPERTIES GetReverbProperties(int preset) const;

    // ---- Script setters with their own rules. ----
    void SetMinDistance(float distance);
    void SetMaxDistance(float distance);
    // Stores a changed preset and applies it to the fields only: the kit reverb takes it at the
    // next property update.
    void SetReverbPreset(int preset);
    FMOD::Reverb* GetReverb() const { return m_KitReverb; }

    float m_MinDistance = 10.0F;
    float m_MaxDistance = 15.0F;
    int m_ReverbPreset = 1;
    int m_Room;
    int m_RoomHF;
    float m_DecayTime;
    float m_DecayHFRatio;
    int m_Reflections;
    float m_ReflectionsDelay;
    int m_Reverb;
    float m_ReverbDelay;
    float m_HFReference;
    float m_RoomRolloffFactor;
    float m_Diffusion;
    float m_Density;
    float m_LFReference;
    int m_RoomLF;

private:
    void CopyFrom(const FMOD_REVERB_PROPERTIES& properties);

    FMOD::Reverb* m_KitReverb = nullptr;
};
