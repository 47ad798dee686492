// MixerDSP: a built-in DSP unit of the mixer: its type, parameter values (checked against the type's
// ranges), bypass, the group whose chain holds it, and the effect that processes the signal.
#pragma once

#include "Platform/Sound/DSP.h"
#include "Platform/Sound/Effects/SoundEffect.h"

#include <memory>
#include <vector>

class MixerChannelGroup;
class MixerSystem;

class MixerDSP : public FMOD::DSP
{
public:
    MixerDSP(MixerSystem& system, const SoundEffectInfo& info, std::unique_ptr<SoundEffect> effect);

    FMOD_RESULT release() override;
    FMOD_RESULT remove() override;
    FMOD_RESULT setBypass(bool bypass) override;
    FMOD_RESULT getBypass(bool* bypass) override;
    FMOD_RESULT setParameter(int index, float value) override;
    FMOD_RESULT getParameter(int index, float* value, char* valueText, int valueTextLength) override;
    FMOD_RESULT getNumParameters(int* numParameters) override;
    FMOD_RESULT getParameterInfo(int index, char* name, int nameLength, float* minimum, float* maximum,
                                 float* defaultValue) override;
    FMOD_RESULT getType(FMOD_DSP_TYPE* type) override;
    FMOD_RESULT getInfo(char* name, int nameLength) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    // ---- The mixer's side (under the system's lock). ----
    MixerChannelGroup* GetOwner() const { return m_Owner; }
    void SetOwner(MixerChannelGroup* owner) { m_Owner = owner; }
    bool IsBypassed() const { return m_Bypass; }
    SoundEffect& GetEffect() { return *m_Effect; }

private:
    MixerSystem& m_System;
    const SoundEffectInfo& m_Info;
    std::unique_ptr<SoundEffect> m_Effect;
    std::vector<float> m_Values;
    bool m_Bypass = false;
    void* m_UserData = nullptr;
    MixerChannelGroup* m_Owner = nullptr;
};
