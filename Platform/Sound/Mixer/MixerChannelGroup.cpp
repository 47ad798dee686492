// MixerChannelGroup: the group tree, its chains and its kept output.
#include "Platform/Sound/Mixer/MixerChannelGroup.h"

#include "Platform/Sound/Mixer/MixerDSP.h"
#include "Platform/Sound/Mixer/MixerSystem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

// The master group keeps its output from the start: the listener's wave data and spectrum read it,
// and their first reading has the output before it. Any other group (two for every audio source
// that plays) keeps its output from the first time it is asked for, as a channel does.
MixerChannelGroup::MixerChannelGroup(MixerSystem& system, const char* name, bool master)
    : m_System(system), m_Name(name ? name : ""), m_Master(master),
      m_Wave(master ? std::make_unique<WaveRing>(kKeptWaveFrames) : nullptr)
{
}

// Makes the ring when it is first needed and hands out a reference, while the group keeps
// ownership. It takes no lock itself; getWaveData and getSpectrum call it with the system's lock
// held.
WaveRing& MixerChannelGroup::KeptWave()
{
    if (!m_Wave)
        m_Wave = std::make_unique<WaveRing>(kKeptWaveFrames); // kept from now on
    return *m_Wave;
}

// Walks from this group up to the root, so a pause on any ancestor counts although this group's
// own flag is off. It takes no lock itself.
bool MixerChannelGroup::IsPausedInTree() const
{
    for (const MixerChannelGroup* g = this; g; g = g->m_Parent)
        if (g->m_Paused)
            return true;
    return false;
}

FMOD_RESULT MixerChannelGroup::release()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (m_Master)
        return FMOD_OK; // the master group lives as long as its system
    // No member may be touched after this call. The guard still unlocks properly, because it
    // refers to the system's mutex and not to anything in the group.
    m_System.DestroyGroup(*this); // destroys this object
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::setVolume(float volume)
{
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Only the lower end is limited: -1 becomes 0, but 1.5 stays 1.5.
    m_Volume = std::max(0.0F, volume);
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *volume = m_Volume;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::setPaused(bool paused)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Sets this group's flag alone. The flags of groups below stay as they are, so resuming a
    // parent does not resume a child that was paused by itself.
    m_Paused = paused;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getPaused(bool* paused)
{
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *paused = m_Paused;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::setMute(bool mute)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    m_Mute = mute;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getMute(bool* mute)
{
    if (!mute)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *mute = m_Mute;
    return FMOD_OK;
}

namespace
{
// Carries what stop needs through ForEachVoice's void pointer, as the callback captures nothing.
struct StopContext
{
    MixerSystem* system;
    const MixerChannelGroup* group;
};

// A group counts as inside itself, and a null group is inside nothing. The walk ends only because
// the tree has no cycles, which addGroup ensures.
bool IsInside(const MixerChannelGroup* group, const MixerChannelGroup* ancestor)
{
    for (; group; group = group->GetParent())
        if (group == ancestor)
            return true;
    return false;
}
} // namespace

FMOD_RESULT MixerChannelGroup::stop()
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    StopContext context = {&m_System, this};
    // Ends the voices of this group and of all groups below it: stopping A also stops a voice in
    // A's child B.
    m_System.ForEachVoice(
        [](MixerVoice& v, void* data) {
            StopContext& c = *static_cast<StopContext*>(data);
            if (IsInside(v.group, c.group))
                c.system->EndVoice(v);
        },
        &context);
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::addGroup(FMOD::ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!group || !m_System.OwnsGroup(group))
        return FMOD_ERR_INVALID_PARAM;
    MixerChannelGroup* child = static_cast<MixerChannelGroup*>(group);
    // The master group has no parent, and no group may end up inside itself.
    if (child->m_Master || IsInside(this, child))
        return FMOD_ERR_INVALID_PARAM;
    // Leaving early keeps the child's place in the list; going on would move it to the end.
    if (child->m_Parent == this)
        return FMOD_OK;
    // The child must leave its old parent's list first, or two groups would list it while m_Parent
    // names only one of them.
    if (MixerChannelGroup* old = child->m_Parent)
        old->m_Children.erase(std::remove(old->m_Children.begin(), old->m_Children.end(), child), old->m_Children.end());
    child->m_Parent = this;
    m_Children.push_back(child);
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getParentGroup(FMOD::ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *group = m_Parent;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getNumGroups(int* numGroups)
{
    if (!numGroups)
        return FMOD_ERR_INVALID_PARAM;
    // Counts direct children only, not the groups below them.
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *numGroups = static_cast<int>(m_Children.size());
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getNumChannels(int* numChannels)
{
    if (!numChannels)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Pairs the group to match with a running count. Only voices directly in this group are
    // counted, unlike in stop: with 2 voices in A and 3 in its child B, A answers 2.
    std::pair<const MixerChannelGroup*, int> context(this, 0);
    m_System.ForEachVoice(
        [](MixerVoice& v, void* data) {
            auto& c = *static_cast<std::pair<const MixerChannelGroup*, int>*>(data);
            if (v.group == c.first)
                ++c.second;
        },
        &context);
    *numChannels = context.second;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getName(char* name, int nameLength)
{
    if (!name || nameLength <= 0)
        return FMOD_ERR_INVALID_PARAM;
    // strncpy writes no terminator when it cuts the name short, so the last byte is set below. A
    // buffer of 4 receives "Mus" from "Music".
    std::strncpy(name, m_Name.c_str(), static_cast<size_t>(nameLength) - 1);
    name[nameLength - 1] = '\0';
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::addDSP(FMOD::DSP* dsp, FMOD::DSPConnection** connection)
{
    // No connection object is handed out, so the output is null on success as well as on failure.
    if (connection)
        *connection = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    if (!dsp || !m_System.OwnsDSP(dsp))
        return FMOD_ERR_INVALID_PARAM;
    MixerDSP* unit = static_cast<MixerDSP*>(dsp);
    // A unit sits in one chain at a time, so it is taken out of its present one first. Adding a
    // unit again to the same group therefore moves it to the end.
    if (MixerChannelGroup* owner = unit->GetOwner())
        owner->m_Chain.erase(std::remove(owner->m_Chain.begin(), owner->m_Chain.end(), unit), owner->m_Chain.end());
    // Clears delay lines and filter state, so that sound from the unit's former place does not
    // ring on in this group.
    unit->GetEffect().Reset();
    unit->SetOwner(this);
    m_Chain.push_back(unit);
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getNumDSPs(int* numDSPs)
{
    if (!numDSPs)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    *numDSPs = static_cast<int>(m_Chain.size());
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getWaveData(float* waveArray, int numValues, int channelOffset)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // KeptWave runs before the arguments are judged, so even a call that ComputeWaveData refuses
    // starts the keeping.
    return ComputeWaveData(&KeptWave(), waveArray, numValues, channelOffset);
}

FMOD_RESULT MixerChannelGroup::getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                                           FMOD_DSP_FFT_WINDOW windowType)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    // Reads the same ring as getWaveData, and the lock stays held until the spectrum is computed.
    return ComputeSpectrum(&KeptWave(), spectrumArray, numValues, channelOffset, windowType);
}

FMOD_RESULT MixerChannelGroup::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT MixerChannelGroup::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}
