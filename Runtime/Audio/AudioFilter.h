// AudioFilter: the abstract base of the six effect components. Each owns one built-in DSP unit of the
// sound kit, made on first request; the source or listener on the same game object puts the unit in
// its chain. Enabling and disabling the component switches the unit's bypass.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Platform/Sound/SoundTypes.h"

class AudioFilter : public Behaviour
{
    REGISTER_DERIVED_ABSTRACT_CLASS(AudioFilter, Behaviour)
    DECLARE_OBJECT_SERIALIZE(AudioFilter)
public:
    AudioFilter(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AudioFilter() override;

    // Behaviour's handling, then the parameters pushed (to a unit only when there is one).
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    // Makes the unit when there is none, pushes the parameters and clears the bypass.
    void AttachToManager() override;
    // Bypasses the unit; it stays in its chain.
    void DetachFromManager() override;

    // The unit, made first when there is none (null when the kit refuses it).
    FMOD::DSP* GetDSP();
    void CreateDSP();
    void ReleaseDSP();
    FMOD_DSP_TYPE GetDSPType() const { return m_DSPType; }

    // Every filter of the game object, in component order, taken out of whatever chain holds its
    // unit and appended to the group's chain (the hosts' filter chains); kit refusals are logged.
    static void AddFiltersToGroup(Talmar::GameObject& go, FMOD::ChannelGroup& group);
    // Every filter of the game object lets its unit go.
    static void ReleaseFiltersOf(Talmar::GameObject& go);

protected:
    // setParameter for each (index, value) while there is a unit.
    void SetParameter(int index, float value);

    FMOD_DSP_TYPE m_DSPType = FMOD_DSP_TYPE_UNKNOWN;
    FMOD::DSP* m_DSP = nullptr;
};

template <class TransferFunction> void AudioFilter::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}
