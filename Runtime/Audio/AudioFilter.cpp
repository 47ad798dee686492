// AudioFilter: the filters' DSP unit, its creation on demand, bypass and release.
#include "Runtime/Audio/AudioFilter.h"

#include "Platform/Sound/ChannelGroup.h"
#include "Platform/Sound/DSP.h"
#include "Platform/Sound/System.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

// Gives each filter component one FMOD DSP unit and ties its life to the component. The unit is
// made on first demand, by GetDSP or AttachToManager, with the type a subclass stored in
// m_DSPType, and the subclass's Update fills in its parameters. AddFiltersToGroup links the units
// of a game object into a channel group; detaching only bypasses a unit, and ReleaseDSP frees it.
IMPLEMENT_CLASS(AudioFilter)
IMPLEMENT_OBJECT_SERIALIZE(AudioFilter)

AudioFilter::AudioFilter(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

AudioFilter::~AudioFilter()
{
    ReleaseDSP();
}

void AudioFilter::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    Update();
}

void AudioFilter::AttachToManager()
{
    if (m_DSP == nullptr)
        CreateDSP();
    Update();
    // The parameters go in before the bypass is cleared, so the unit is not heard with its default
    // settings.
    if (m_DSP != nullptr)
        m_DSP->setBypass(false);
}

void AudioFilter::DetachFromManager()
{
    if (m_DSP != nullptr)
        m_DSP->setBypass(true);
}

FMOD::DSP* AudioFilter::GetDSP()
{
    if (m_DSP == nullptr)
        CreateDSP();
    return m_DSP;
}

void AudioFilter::CreateDSP()
{
    if (m_DSP != nullptr)
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr || manager->GetFMODSystem() == nullptr)
        return;
    // A refused unit leaves the filter without one: the hosts skip it.
    FMOD::DSP* dsp = nullptr;
    if (manager->GetFMODSystem()->createDSPByType(m_DSPType, &dsp) != FMOD_OK)
        dsp = nullptr;
    m_DSP = dsp;
    // GetDSP can ask for a unit while the component is disabled, so the unit starts bypassed
    // unless m_Enabled is set.
    if (m_DSP != nullptr)
        m_DSP->setBypass(m_Enabled == 0);
}

void AudioFilter::ReleaseDSP()
{
    if (m_DSP == nullptr)
        return;
    m_DSP->release();
    // Null makes the next GetDSP create a fresh unit, which a restart of the sound system needs.
    m_DSP = nullptr;
}

void AudioFilter::AddFiltersToGroup(Talmar::GameObject& go, FMOD::ChannelGroup& group)
{
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Talmar::Component& component = go.GetComponentAtIndex(i);
        if (!component.IsDerivedFrom(ClassID(AudioFilter)))
            continue;
        FMOD::DSP* dsp = static_cast<AudioFilter&>(component).GetDSP();
        if (dsp == nullptr)
            continue;
        // A unit in no chain yet is not a failure.
        const FMOD_RESULT removed = dsp->remove();
        if (removed != FMOD_OK && removed != FMOD_ERR_DSP_NOTINCHAIN)
            ErrorString(FMODErrorString(removed));
        // Taking the unit out first lets this run again on the same game object without linking a
        // unit twice.
        const FMOD_RESULT added = group.addDSP(dsp, nullptr);
        if (added != FMOD_OK)
            ErrorString(FMODErrorString(added));
    }
}

void AudioFilter::ReleaseFiltersOf(Talmar::GameObject& go)
{
    for (int i = 0; i < go.GetComponentCount(); ++i)
    {
        Talmar::Component& component = go.GetComponentAtIndex(i);
        if (component.IsDerivedFrom(ClassID(AudioFilter)))
            static_cast<AudioFilter&>(component).ReleaseDSP();
    }
}

void AudioFilter::SetParameter(int index, float value)
{
    if (m_DSP != nullptr)
        m_DSP->setParameter(index, value);
}
