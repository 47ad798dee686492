// MixerReverb: a 3D reverb zone of the mixer: position, inner and outer radius, properties, active.
#pragma once

#include "Platform/Sound/Reverb.h"

class MixerSystem;

class MixerReverb : public FMOD::Reverb
{
public:
    explicit MixerReverb(MixerSystem& system);

    FMOD_RESULT release() override;
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance) override;
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance) override;
    FMOD_RESULT setProperties(const FMOD_REVERB_PROPERTIES* properties) override;
    FMOD_RESULT getProperties(FMOD_REVERB_PROPERTIES* properties) override;
    FMOD_RESULT setActive(bool active) override;
    FMOD_RESULT getActive(bool* active) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    // ---- The mixer's side (under the system's lock). ----
    bool IsActive() const { return m_Active; }
    const FMOD_VECTOR& GetPosition() const { return m_Position; }
    float GetMinDistance() const { return m_MinDistance; }
    float GetMaxDistance() const { return m_MaxDistance; }
    const FMOD_REVERB_PROPERTIES& GetPropertiesValue() const { return m_Properties; }
    // The zone's weight at a listener position: 1 inside the minimum distance, 0 beyond the
    // maximum, linear between.
    float WeightAt(const FMOD_VECTOR& listener) const;

private:
    MixerSystem& m_System;
    FMOD_VECTOR m_Position = {0, 0, 0};
    float m_MinDistance = 0.0F;
    float m_MaxDistance = 0.0F;
    FMOD_REVERB_PROPERTIES m_Properties;
    bool m_Active = false;
    void* m_UserData = nullptr;
};
