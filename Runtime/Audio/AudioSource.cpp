// AudioSource: channels and their groups, playback, property setters, the 3D update with its
// distance curves, and the distance attenuation the rolloff callback answers.
#include "Runtime/Audio/AudioSource.h"

#include "Platform/Sound/Channel.h"
#include "Platform/Sound/ChannelGroup.h"
#include "Platform/Sound/DSP.h"
#include "Platform/Sound/System.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdint>

// Plays a clip on one main channel and any number of one-shots on channels of their own, all
// routed through two channel groups, a wet one with the game object's filters and a dry one
// without. Play and PlayOneShot create a channel, assign its group, apply the stored properties
// and hand the source to the manager. The manager's updates then place the live channels in space
// and drop finished one-shots. Property setters store a value and push it to every live channel,
// so ApplyChannelProperties can simply run them all again. Channels lead back to the source
// through their user data, which must be cleared before a source or one-shot record goes away.
IMPLEMENT_CLASS_HAS_INIT(AudioSource)
IMPLEMENT_OBJECT_SERIALIZE(AudioSource)

namespace
{
// A component added while the source exists may be a filter, so the wet group's filters are set up
// again.
void OnDidAddComponent(void* receiver, int, MessageData&)
{
    static_cast<AudioSource*>(receiver)->ApplyFilters();
}

AudioManagedSource* LookUpChannelSource(FMOD::Channel* channel)
{
    return AudioSource::GetFromChannel(channel);
}

void LogKitFailure(FMOD_RESULT result)
{
    if (result != FMOD_OK)
        ErrorString(FMODErrorString(result));
}

// The curve made constant: one key (time 0, value, slopes 0).
void MakeConstant(AnimationCurve& curve, float value)
{
    const Keyframe key(0.0F, value);
    curve.Assign(&key, &key + 1);
}

// The curve at the distance clamped to its key range (an empty curve gives 0).
float EvaluateClamped(AnimationCurve& curve, float distance)
{
    // Holds the end values outside the keys: with keys from 0 to 500, a distance of 700 is
    // evaluated at 500.
    const std::pair<float, float> range = curve.KeyTimeRange();
    return curve.Evaluate(std::clamp(distance, range.first, range.second));
}

// For a curve made by MakeConstant this is its value; for a curve with more keys it is only the
// value at the start.
float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0F;
}

FMOD_VECTOR ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}

// Marks a one-shot record's address by setting bit 0, which is free because the record's alignment
// keeps its address even: 0x1000 becomes 0x1001. A main channel carries the plain source pointer,
// so GetFromChannel can tell the two apart.
void* OneShotTag(AudioSource::OneShot* record)
{
    return reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(record) | 1u);
}
} // namespace

// Installs the lookup through which the manager's rolloff callback gets from a channel to its
// source; without it the callback would answer 0.
void AudioSource::InitializeClass()
{
    RegisterMessageHandler(ClassID(AudioSource), kDidAddComponent, &OnDidAddComponent, 0);
    AudioManager::SetChannelSourceLookup(&LookUpChannelSource);
}

// Reset gives the fields their defaults. No channel exists yet, so the setters run afterwards only
// limit and store values.
AudioSource::AudioSource(BaseAllocator* allocator, ObjectCreationMode mode) : AudioBehaviour(allocator, mode)
{
    Reset();
    ApplyChannelProperties();
}

// Stop already releases the groups and unschedules the source; the repeats are harmless. Unlinking
// both nodes directly covers the case of no manager, so no list is left pointing at a destroyed
// source.
AudioSource::~AudioSource()
{
    Stop();
    ReleaseGroups();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UnScheduleSource(*this);
    GetPlayingNode().RemoveFromList();
    GetScheduledNode().RemoveFromList();
}

// Several names in the data differ from the members, such as "Pan2D" for m_Pan, and must be kept
// for existing data to load. The alignments follow the runs of bools. The cone settings and
// m_IgnoreListenerVolume are not transferred.
template <class TransferFunction> void AudioSource::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_audioClip, "m_audioClip", static_cast<TransferMetaFlags>(0x2));
    transfer.Transfer(m_PlayOnAwake, "m_PlayOnAwake", static_cast<TransferMetaFlags>(0x800));
    transfer.Align();
    transfer.Transfer(m_Volume, "m_Volume");
    transfer.Transfer(m_Pitch, "m_Pitch");
    transfer.Transfer(m_Loop, "Loop");
    transfer.Transfer(m_Mute, "Mute");
    transfer.Align();
    transfer.Transfer(m_Priority, "Priority");
    transfer.Transfer(m_DopplerLevel, "DopplerLevel");
    transfer.Transfer(m_MinDistance, "MinDistance");
    transfer.Transfer(m_MaxDistance, "MaxDistance");
    transfer.Transfer(m_Pan, "Pan2D");
    transfer.Transfer(m_RolloffMode, "rolloffMode");
    transfer.Transfer(m_BypassEffects, "BypassEffects");
    transfer.Align();
    transfer.Transfer(m_RolloffCustomCurve, "rolloffCustomCurve");
    transfer.Transfer(m_PanLevelCustomCurve, "panLevelCustomCurve");
    transfer.Transfer(m_SpreadCustomCurve, "spreadCustomCurve");
}

// Sets full 3D panning and no spread as constant curves. m_RolloffCustomCurve is left as it is.
void AudioSource::Reset()
{
    Super::Reset();
    m_PlayOnAwake = true;
    m_Volume = 1.0F;
    m_Pitch = 1.0F;
    m_Loop = false;
    m_Mute = false;
    m_Priority = 128;
    m_DopplerLevel = 1.0F;
    m_MinDistance = 1.0F;
    m_MaxDistance = 500.0F;
    m_Pan = 0.0F;
    m_RolloffMode = kRolloffLogarithmic;
    m_BypassEffects = false;
    m_ConeInsideAngle = 360.0F;
    m_ConeOutsideAngle = 360.0F;
    m_ConeOutsideVolume = 1.0F;
    MakeConstant(m_PanLevelCustomCurve, 1.0F);
    MakeConstant(m_SpreadCustomCurve, 0.0F);
}

void AudioSource::CheckConsistency()
{
    Super::CheckConsistency();
    m_Volume = std::clamp(m_Volume, 0.0F, 1.0F);
    m_Priority = std::clamp(m_Priority, 0, 255);
    m_Pitch = std::clamp(m_Pitch, -3.0F, 3.0F);
    m_DopplerLevel = std::clamp(m_DopplerLevel, 0.0F, 5.0F);
    m_MinDistance = std::max(m_MinDistance, 0.0F);
    m_MaxDistance = std::max(m_MaxDistance, m_MinDistance);
    // An empty spread curve becomes the constant 1 here (not the 0 of Reset).
    AnimationCurve* curves[] = {&m_PanLevelCustomCurve, &m_SpreadCustomCurve};
    // A single key is moved to time 0 and its value limited to 0 ... 1, the form the setters
    // produce. Curves with two or more keys pass unchanged.
    for (AnimationCurve* curve : curves)
    {
        if (curve->GetKeyCount() == 0)
            MakeConstant(*curve, 1.0F);
        else if (curve->GetKeyCount() == 1)
            MakeConstant(*curve, std::clamp(curve->GetKey(0).value, 0.0F, 1.0F));
    }
}

// ---- Lifecycle. ----

void AudioSource::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    ApplyChannelProperties();
    // Seeds the last position, so that the first velocity derived from movement does not count the
    // way from an old position to this one.
    if (IsActive() && (mode & (1 | 4 | 8)) != 0)
        if (Transform* transform = GetTransformPtr())
            m_LastPosition = transform->GetPosition();
}

// The start goes through a delayed call by instance ID instead of playing here, so the callback
// must check the conditions again when it runs.
void AudioSource::AttachToManager()
{
    if (m_PlayOnAwake && IsWorldPlaying() && GetDelayedCallManagerPtr() != nullptr)
        GetDelayedCallManager().CallDelayed(&AudioSource::PlayOnAwakeCallback, GetInstanceID(), -10.0F, nullptr, 0.0F,
                                            nullptr, 6);
}

// By now the object may be gone, inactive, already playing or no longer set to play on awake; in
// each case nothing starts.
void AudioSource::PlayOnAwakeCallback(Object* object, void*)
{
    AudioSource* source = dynamic_cast<AudioSource*>(object);
    if (source != nullptr && IsWorldPlaying() && !source->IsPlaying() && source->IsActive() && source->m_PlayOnAwake)
        source->Play(0);
}

void AudioSource::DetachFromManager()
{
    Stop();
}

// This one operation returns before the base class and before Stop, so the sound plays on through
// it.
void AudioSource::Deactivate(DeactivateOperation operation)
{
    if (operation == kDeprecatedDeactivateToggleForLevelLoad)
        return;
    Super::Deactivate(operation);
    Stop();
}

// Beyond Stop, this releases the filters of the whole game object. Stop has already released the
// groups, and the last call finds null pointers.
void AudioSource::Cleanup()
{
    Stop();
    if (Talmar::GameObject* go = GetGameObjectPtr())
        AudioFilter::ReleaseFiltersOf(*go);
    ReleaseGroups();
}

// The pointers are cleared so that the next AssignProps creates new groups, and a new wet group
// gets its filters again.
void AudioSource::ReleaseGroups()
{
    if (m_WetGroup != nullptr)
        m_WetGroup->release();
    m_WetGroup = nullptr;
    if (m_DryGroup != nullptr)
        m_DryGroup->release();
    m_DryGroup = nullptr;
}

// ---- Channels and groups. ----

AudioSource* AudioSource::GetFromChannel(FMOD::Channel* channel)
{
    // User data is null on a channel that DropChannel has given up, which therefore belongs to no
    // source.
    void* userData = nullptr;
    if (channel == nullptr || channel->getUserData(&userData) != FMOD_OK || userData == nullptr)
        return nullptr;
    const uintptr_t bits = reinterpret_cast<uintptr_t>(userData);
    // An odd value is a tagged one-shot record: 0x1001 becomes 0x1000 again, and the record names
    // the source.
    if (bits & 1u)
        return reinterpret_cast<OneShot*>(bits & ~static_cast<uintptr_t>(1))->source;
    return static_cast<AudioSource*>(userData);
}

// Accepts null. The user data is cleared before the stop, so the channel can no longer lead to a
// source or record that the caller may free next.
void AudioSource::DropChannel(FMOD::Channel* channel)
{
    if (channel == nullptr)
        return;
    channel->setUserData(nullptr);
    channel->stop();
}

// Creates the two groups on first use and routes the channel into one of them. False means there
// is no system or the channel could not be placed, and callers then drop the channel. With a null
// channel only the groups are made.
bool AudioSource::AssignProps(FMOD::Channel* channel)
{
    AudioManager* manager = GetAudioManagerPtr();
    FMOD::System* system = manager != nullptr ? manager->GetFMODSystem() : nullptr;
    if (system == nullptr)
        return false;
    if (m_DryGroup == nullptr)
    {
        FMOD::ChannelGroup* group = nullptr;
        const FMOD_RESULT result = system->createChannelGroup("Dry Group", &group);
        LogKitFailure(result);
        m_DryGroup = result == FMOD_OK ? group : nullptr;
    }
    if (m_WetGroup == nullptr)
    {
        FMOD::ChannelGroup* group = nullptr;
        const FMOD_RESULT result = system->createChannelGroup("Wet Group", &group);
        LogKitFailure(result);
        m_WetGroup = result == FMOD_OK ? group : nullptr;
        // A new wet group has no filters yet, so the game object's are put on it at once.
        ApplyFilters();
    }
    if (channel == nullptr)
        return true;
    // The groups are attached on each call, so a changed m_IgnoreListenerVolume moves both of them
    // under the other parent.
    FMOD::ChannelGroup* parent = m_IgnoreListenerVolume ? manager->GetIgnoreVolumeGroup() : manager->GetMasterGroup();
    if (parent != nullptr)
    {
        if (m_DryGroup != nullptr)
            LogKitFailure(parent->addGroup(m_DryGroup));
        if (m_WetGroup != nullptr)
            LogKitFailure(parent->addGroup(m_WetGroup));
    }
    // The dry group never gets filters from ApplyFilters, so choosing it is what bypasses the
    // effects.
    FMOD::ChannelGroup* target = m_BypassEffects ? m_DryGroup : m_WetGroup;
    return target != nullptr && channel->setChannelGroup(target) == FMOD_OK;
}

void AudioSource::ApplyFilters()
{
    Talmar::GameObject* go = GetGameObjectPtr();
    if (m_WetGroup != nullptr && go != nullptr)
        AudioFilter::AddFiltersToGroup(*go, *m_WetGroup);
}

// ---- Property setters. ----

void AudioSource::SetVolume(float volume)
{
    // A one-shot's own scale multiplies the source's volume: volume 0.5 with scale 0.4 plays at
    // 0.2.
    m_Volume = std::clamp(volume, 0.0F, 1.0F);
    if (m_Channel != nullptr)
        m_Channel->setVolume(m_Volume);
    for (auto& shot : m_OneShots)
        shot->channel->setVolume(m_Volume * shot->volumeScale);
}

// The kit takes a frequency, so pitch scales the clip's rate: 1.5 on a 44100 Hz clip gives 66150.
// Each one-shot uses the rate of its own clip and is skipped when that clip is gone. The pitch is
// not limited here, only in CheckConsistency.
void AudioSource::SetPitch(float pitch)
{
    m_Pitch = pitch;
    AudioClip* clip = GetClip();
    if (m_Channel != nullptr && clip != nullptr)
        m_Channel->setFrequency(m_Pitch * static_cast<float>(clip->GetFrequency()));
    for (auto& shot : m_OneShots)
        if (AudioClip* own = shot->clip.Deref())
            shot->channel->setFrequency(m_Pitch * static_cast<float>(own->GetFrequency()));
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (m_Channel != nullptr)
        m_Channel->setMode(loop ? FMOD_LOOP_NORMAL : FMOD_LOOP_OFF);
    // One-shots are kept from looping whatever the source's setting, since they are dropped only
    // once they end.
    for (auto& shot : m_OneShots)
        shot->channel->setMode(FMOD_LOOP_OFF);
}

void AudioSource::SetMute(bool mute)
{
    m_Mute = mute;
    if (m_Channel != nullptr)
    {
        m_Channel->setMute(mute);
        // Reads the value back so that the field holds what the kit accepted. The local starts
        // with the requested value and is used only when the query succeeds. The one-shots then
        // get the accepted value; the priority, Doppler, distance and pan setters follow the same
        // pattern.
        bool stored = m_Mute;
        if (m_Channel->getMute(&stored) == FMOD_OK)
            m_Mute = stored;
    }
    for (auto& shot : m_OneShots)
        shot->channel->setMute(m_Mute);
}

void AudioSource::SetPriority(int priority)
{
    // Out-of-range requests are limited before they reach the kit: 300 becomes 255.
    m_Priority = std::clamp(priority, 0, 255);
    if (m_Channel != nullptr)
    {
        m_Channel->setPriority(m_Priority);
        int stored = m_Priority;
        if (m_Channel->getPriority(&stored) == FMOD_OK)
            m_Priority = stored;
    }
    for (auto& shot : m_OneShots)
        shot->channel->setPriority(m_Priority);
}

void AudioSource::SetDopplerLevel(float level)
{
    m_DopplerLevel = std::clamp(level, 0.0F, 5.0F);
    if (m_Channel != nullptr)
    {
        m_Channel->set3DDopplerLevel(m_DopplerLevel);
        float stored = m_DopplerLevel;
        if (m_Channel->get3DDopplerLevel(&stored) == FMOD_OK)
            m_DopplerLevel = stored;
    }
    for (auto& shot : m_OneShots)
        shot->channel->set3DDopplerLevel(m_DopplerLevel);
}

void AudioSource::SetMinDistance(float distance)
{
    m_MinDistance = std::max(distance, 0.0F);
    ApplyMinMaxDistance();
}

void AudioSource::SetMaxDistance(float distance)
{
    // Never below the minimum: asking for 5 with a minimum of 10 stores 10.
    m_MaxDistance = std::max(distance, m_MinDistance);
    ApplyMinMaxDistance();
}

// The kit takes both distances in one call, so the two setters share this step. Both fields are
// replaced together, and only after a successful read-back.
void AudioSource::ApplyMinMaxDistance()
{
    if (m_Channel != nullptr)
    {
        m_Channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
        float minimum = m_MinDistance, maximum = m_MaxDistance;
        if (m_Channel->get3DMinMaxDistance(&minimum, &maximum) == FMOD_OK)
        {
            m_MinDistance = minimum;
            m_MaxDistance = maximum;
        }
    }
    for (auto& shot : m_OneShots)
        shot->channel->set3DMinMaxDistance(m_MinDistance, m_MaxDistance);
}

void AudioSource::SetPan(float pan)
{
    m_Pan = std::clamp(pan, -1.0F, 1.0F);
    if (m_Channel != nullptr)
    {
        m_Channel->setPan(m_Pan);
        float stored = m_Pan;
        if (m_Channel->getPan(&stored) == FMOD_OK)
            m_Pan = stored;
    }
    for (auto& shot : m_OneShots)
        shot->channel->setPan(m_Pan);
}

// Pushes all three cone values, as the kit takes them in one call. The other two cone setters
// store their value and come through here.
void AudioSource::SetConeInsideAngle(float angle)
{
    m_ConeInsideAngle = angle;
    if (m_Channel != nullptr)
    {
        m_Channel->set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
        m_Channel->get3DConeSettings(&m_ConeInsideAngle, &m_ConeOutsideAngle, &m_ConeOutsideVolume);
    }
    for (auto& shot : m_OneShots)
        shot->channel->set3DConeSettings(m_ConeInsideAngle, m_ConeOutsideAngle, m_ConeOutsideVolume);
}

void AudioSource::SetConeOutsideAngle(float angle)
{
    m_ConeOutsideAngle = angle;
    SetConeInsideAngle(m_ConeInsideAngle);
}

void AudioSource::SetConeOutsideVolume(float volume)
{
    m_ConeOutsideVolume = volume;
    SetConeInsideAngle(m_ConeInsideAngle);
}

// Runs AssignProps again for each live channel to move it between the groups. One that cannot be
// placed is dropped, so after this call m_Channel may be null and one-shots may be gone.
void AudioSource::SetBypassEffects(bool bypass)
{
    m_BypassEffects = bypass;
    if (m_Channel != nullptr && !AssignProps(m_Channel))
    {
        DropChannel(m_Channel);
        m_Channel = nullptr;
    }
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        if (AssignProps((*it)->channel))
        {
            ++it;
            continue;
        }
        DropChannel((*it)->channel);
        // Erasing returns the next element, so the loop advances only in the branch above.
        it = m_OneShots.erase(it);
    }
}

void AudioSource::SetIgnoreListenerVolume(bool ignore)
{
    m_IgnoreListenerVolume = ignore;
    // Passing the unchanged bypass setting just makes AssignProps run again, which attaches the
    // groups to the new parent. With no live channel, this happens at the next play.
    SetBypassEffects(m_BypassEffects);
}

float AudioSource::GetPanLevel() const
{
    return FirstKeyValue(m_PanLevelCustomCurve);
}

// Replaces the whole curve, so a curve that varied with distance is lost.
void AudioSource::SetPanLevel(float level)
{
    MakeConstant(m_PanLevelCustomCurve, std::clamp(level, 0.0F, 1.0F));
}

float AudioSource::GetSpread() const
{
    return FirstKeyValue(m_SpreadCustomCurve) * 360.0F;
}

// The curve stores spread as a fraction of a full circle: 90 degrees becomes 0.25, and 400 is
// limited to 360 and becomes 1. GetSpread multiplies back.
void AudioSource::SetSpread(float degrees)
{
    MakeConstant(m_SpreadCustomCurve, std::clamp(degrees, 0.0F, 360.0F) / 360.0F);
}

// Pushes every stored property by calling its setter with its own value. The minimum distance goes
// before the maximum, which is limited against it. SetBypassEffects may drop the main channel, so
// the check for null comes after it, and a caller must not assume the channel survived.
void AudioSource::ApplyChannelProperties()
{
    SetConeOutsideAngle(m_ConeOutsideAngle);
    SetConeInsideAngle(m_ConeInsideAngle);
    SetConeOutsideVolume(m_ConeOutsideVolume);
    SetPriority(m_Priority);
    SetDopplerLevel(m_DopplerLevel);
    SetMinDistance(m_MinDistance);
    SetMaxDistance(m_MaxDistance);
    SetPan(m_Pan);
    SetPitch(m_Pitch);
    SetVolume(m_Volume);
    SetLoop(m_Loop);
    SetMute(m_Mute);
    SetBypassEffects(m_BypassEffects);
    AudioClip* clip = GetClip();
    if (clip != nullptr && m_Channel != nullptr)
        m_Channel->setMode(clip->Is3D() ? FMOD_3D : FMOD_2D);
}

// ---- Playback. ----

AudioClip* AudioSource::GetClip() const
{
    return m_audioClip.Deref();
}

void AudioSource::SetClip(AudioClip* clip)
{
    // Setting the same clip again leaves playback alone; null compares as ID 0.
    if (m_audioClip.GetInstanceID() == (clip != nullptr ? clip->GetInstanceID() : 0))
        return;
    // One-shots play their own clips and go on; the main channel plays this one and ends.
    if (m_OneShots.empty())
        Stop();
    else
    {
        DropChannel(m_Channel);
        m_Channel = nullptr;
        if (AudioManager* manager = GetAudioManagerPtr())
        {
            // Unscheduling cancels a start still waiting for the old clip. The source is then
            // added again, because the remaining one-shots need its updates.
            manager->UnScheduleSource(*this);
            manager->AddAudioSource(*this);
        }
    }
    m_audioClip = clip;
}

// Resumes the one-shots, then resumes a paused main channel or starts a new one. The one-shots
// resume even when there is no clip ready and the main channel cannot start.
void AudioSource::Play(uint64_t delay)
{
    for (auto& shot : m_OneShots)
        shot->channel->setPaused(false);
    AudioClip* clip = GetClip();
    if (clip == nullptr || !clip->IsReadyToPlay())
        return;
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    if (m_Channel != nullptr)
    {
        bool paused = false;
        if (m_Channel->getPaused(&paused) == FMOD_OK && paused)
        {
            // Resume where it was; the delay is not used.
            ApplyChannelProperties();
            m_Channel->setPaused(false);
            manager->AddAudioSource(*this);
            return;
        }
        // A main channel that is not paused starts over on a new channel. Stop also ends the
        // one-shots and releases the groups, which AssignProps below creates again.
        Stop();
    }
    m_Channel = clip->CreateChannel();
    // Set before the properties are applied, so the rolloff callback can find the source from then
    // on.
    if (m_Channel != nullptr)
        m_Channel->setUserData(this);
    if (m_Channel == nullptr || !AssignProps(m_Channel))
    {
        DropChannel(m_Channel);
        m_Channel = nullptr;
        return;
    }
    ApplyChannelProperties();
    if (m_Channel == nullptr)
        return; // its group could not be assigned again
    // Places the channel before it is scheduled, so that it does not start with an old or default
    // position. The last position moves only if the placing worked.
    Vector3f position, velocity;
    CurrentPositionAndVelocity(position, velocity);
    if (Update3D(m_Channel, position, velocity))
        m_LastPosition = position;
    // Starts at the sample chosen by SetTime or SetTimeSamples while there was no channel. The
    // value is kept, so later plays begin there too.
    m_Channel->setPosition(m_PendingStart, FMOD_TIMEUNIT_PCM);
    // The 64-bit delay is split into two words: 4294967301 becomes low 5 and high 1.
    manager->ScheduleSource(*this, static_cast<uint32_t>(delay), static_cast<uint32_t>(delay >> 32), 0);
    // Cleared so that IsPlaying answers true while a delayed start waits.
    m_ScriptPaused = false;
}

// Plays a clip on a channel of its own beside the main one. The source's clip and schedule are not
// changed.
void AudioSource::PlayOneShot(AudioClip& clip, float volumeScale)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return;
    std::unique_ptr<OneShot> shot(new OneShot());
    shot->channel = clip.CreateChannel();
    if (shot->channel != nullptr && !AssignProps(shot->channel))
    {
        DropChannel(shot->channel);
        shot->channel = nullptr;
    }
    // Covers both a channel that was not created and one that found no group; the record is freed
    // on return.
    if (shot->channel == nullptr)
        return;
    // The user data points at the record itself. The record lives behind a unique_ptr, so its
    // address stays valid when the list of one-shots moves its elements.
    shot->channel->setUserData(OneShotTag(shot.get()));
    shot->clip = &clip;
    shot->volumeScale = volumeScale;
    shot->source = this;
    Transform* transform = GetTransformPtr();
    const FMOD_VECTOR position = ToKit(transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0));
    const FMOD_VECTOR still = {0, 0, 0};
    shot->channel->set3DAttributes(&position, &still);
    // Kept in a local because the next line moves the record's pointer into the list.
    FMOD::Channel* channel = shot->channel;
    m_OneShots.push_back(std::move(shot));
    // Must follow the push_back: the setters reach one-shots through the list, and that is how
    // this one gets its scaled volume and its pitch. Unpausing comes last, so it is not heard with
    // default settings.
    ApplyChannelProperties();
    channel->setPaused(false);
    manager->AddAudioSource(*this);
}

// Channels are kept, only paused, so Play can resume them where they were. The flag makes
// IsPlaying ask the channel instead of answering true at once.
void AudioSource::Pause()
{
    m_ScriptPaused = true;
    if (m_Channel != nullptr)
        m_Channel->setPaused(true);
    for (auto& shot : m_OneShots)
        shot->channel->setPaused(true);
}

// Channels are dropped before the list is cleared, because their user data points into the records
// freed there. The groups follow once nothing plays in them, and unscheduling cancels a start
// still waiting.
void AudioSource::Stop()
{
    DropChannel(m_Channel);
    m_Channel = nullptr;
    for (auto& shot : m_OneShots)
        DropChannel(shot->channel);
    m_OneShots.clear();
    ReleaseGroups();
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->UnScheduleSource(*this);
}

// Looks at the main channel only; a source with nothing but one-shots answers false. A failed
// getPaused means the channel can no longer be used.
bool AudioSource::IsPlaying()
{
    if (m_Channel == nullptr)
        return false;
    bool playing = false;
    bool paused = false;
    m_Channel->isPlaying(&playing);
    if (m_Channel->getPaused(&paused) != FMOD_OK)
        return false;
    if (!m_ScriptPaused)
        return true; // a delayed start counts as playing while it waits
    return playing && !paused;
}

// With a channel the position is set in milliseconds, 1.5 becoming 1500. Without one it is kept in
// samples for the next Play: 1.5 seconds at 44100 Hz is 66150. Working in double keeps large
// sample counts exact enough, and the limit prevents overflow of the 32-bit field. A negative time
// or a missing clip gives 0.
void AudioSource::SetTime(float seconds)
{
    if (m_Channel != nullptr)
    {
        m_Channel->setPosition(static_cast<unsigned int>(seconds * 1000.0F), FMOD_TIMEUNIT_MS);
        return;
    }
    AudioClip* clip = GetClip();
    const double samples = clip != nullptr ? static_cast<double>(seconds) * clip->GetFrequency() : 0.0;
    m_PendingStart = samples > 0.0 ? static_cast<unsigned int>(std::min(samples, 4294967295.0)) : 0;
}

float AudioSource::GetTime() const
{
    if (m_Channel != nullptr)
    {
        unsigned int ms = 0;
        m_Channel->getPosition(&ms, FMOD_TIMEUNIT_MS);
        return static_cast<float>(ms) / 1000.0F;
    }
    AudioClip* clip = GetClip();
    // Without a clip or a rate, the stored samples cannot be turned into seconds, and the division
    // must not be by zero.
    if (clip == nullptr || clip->GetFrequency() == 0)
        return 0.0F;
    return static_cast<float>(m_PendingStart) / static_cast<float>(clip->GetFrequency());
}

void AudioSource::SetTimeSamples(unsigned int samples)
{
    if (m_Channel != nullptr)
        m_Channel->setPosition(samples, FMOD_TIMEUNIT_PCM);
    else
        m_PendingStart = samples;
}

unsigned int AudioSource::GetTimeSamples() const
{
    if (m_Channel == nullptr)
        return m_PendingStart;
    unsigned int position = 0;
    m_Channel->getPosition(&position, FMOD_TIMEUNIT_PCM);
    return position;
}

// Reads the main channel alone, not the one-shots; without it the caller's buffer is left
// unchanged.
void AudioSource::GetOutputDataHelper(float* samples, int count, int channelOffset)
{
    if (m_Channel != nullptr)
        m_Channel->getWaveData(samples, count, channelOffset);
}

void AudioSource::GetSpectrumDataHelper(float* samples, int count, int channelOffset, int window)
{
    if (m_Channel != nullptr)
        m_Channel->getSpectrum(samples, count, channelOffset, static_cast<FMOD_DSP_FFT_WINDOW>(window));
}

// ---- Per update. ----

void AudioSource::Update()
{
    // This and FixedUpdate test the same settled mode against different values, so the channels
    // are moved in one of the two steps and the velocity is not derived twice from one movement.
    if (SettleVelocityUpdateMode(m_VelocityUpdateMode) == kVelocityUpdateEveryFrame)
        UpdateChannels();
}

void AudioSource::FixedUpdate()
{
    if (SettleVelocityUpdateMode(m_VelocityUpdateMode) == kVelocityUpdateFixed)
        UpdateChannels();
}

// A Rigidbody's velocity is used directly. Otherwise it is the way since the last placed position
// times the inverse frame time: 0.5 units at 50 per second gives 25. Without a time manager the
// factor is 1.
void AudioSource::CurrentPositionAndVelocity(Vector3f& position, Vector3f& velocity) const
{
    Transform* transform = GetTransformPtr();
    position = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    if (const Rigidbody* body = QueryComponent<Rigidbody>())
    {
        velocity = body->GetVelocity();
        return;
    }
    const float inverseDelta = GetTimeManagerPtr() != nullptr ? GetTimeManager().GetInvDeltaTime() : 1.0F;
    velocity = (position - m_LastPosition) * inverseDelta;
}

// Places one channel and sets what depends on the listener's distance. False means the channel is
// null or its handle is no longer valid, and the caller should let go of it.
bool AudioSource::Update3D(FMOD::Channel* channel, const Vector3f& position, const Vector3f& velocity)
{
    if (channel == nullptr)
        return false;
    bool playing = false;
    if (channel->isPlaying(&playing) == FMOD_ERR_INVALID_HANDLE)
        return false;
    Transform* transform = GetTransformPtr();
    FMOD_VECTOR forward = ToKit(
        transform != nullptr ? NormalizeSafe(transform->TransformDirection(Vector3f(0, 0, 1))) : Vector3f(0, 0, 1));
    channel->set3DConeOrientation(&forward);
    const FMOD_VECTOR p = ToKit(position);
    const FMOD_VECTOR v = ToKit(velocity);
    channel->set3DAttributes(&p, &v);

    AudioManager* manager = GetAudioManagerPtr();
    AudioListener* listener =
        manager != nullptr ? dynamic_cast<AudioListener*>(manager->GetAudioListener()) : nullptr;
    // Without a listener there is no distance, so pan level, spread and low-pass stay as they
    // were; the channel still counts as placed.
    if (listener == nullptr)
        return true;
    const float distance = Magnitude(position - listener->GetLastPosition());
    // A constant curve is read directly, which spares an evaluation for each channel.
    const float panLevel = m_PanLevelCustomCurve.GetKeyCount() == 1 ? m_PanLevelCustomCurve.GetKey(0).value
                                                                     : EvaluateClamped(m_PanLevelCustomCurve, distance);
    channel->set3DPanLevel(panLevel);
    if (GetClip() != nullptr)
    {
        const float spread = m_SpreadCustomCurve.GetKeyCount() == 1 ? m_SpreadCustomCurve.GetKey(0).value
                                                                    : EvaluateClamped(m_SpreadCustomCurve, distance);
        // The curve gives a fraction of a circle, the kit wants degrees: 0.5 becomes 180.
        channel->set3DSpread(spread * 360.0F);
    }
    if (AudioLowPassFilter* lowPass = QueryComponent<AudioLowPassFilter>())
        lowPass->FollowDistance(distance);
    return true;
}

void AudioSource::UpdateChannels()
{
    // A source with nothing playing (most of a crowd's, most of the time) has nothing to place.
    if (m_OneShots.empty() && m_Channel == nullptr)
        return;
    Vector3f position, velocity;
    // Worked out once for all channels, before the last position changes, so that each gets the
    // same velocity.
    CurrentPositionAndVelocity(position, velocity);
    bool updated = false;
    for (auto it = m_OneShots.begin(); it != m_OneShots.end();)
    {
        // Starts as true, so if the query leaves it unset, Update3D decides by the handle whether
        // the one-shot stays.
        bool playing = true;
        (*it)->channel->isPlaying(&playing);
        if (playing && Update3D((*it)->channel, position, velocity))
        {
            updated = true;
            ++it;
            continue;
        }
        // The channel must lose its user data before the erase frees the record it points to.
        DropChannel((*it)->channel);
        it = m_OneShots.erase(it);
    }
    if (m_Channel != nullptr)
    {
        bool paused = false;
        // The kit has already given up this channel, so the pointer is simply forgotten. A paused
        // channel is kept but not placed.
        if (m_Channel->getPaused(&paused) == FMOD_ERR_INVALID_HANDLE)
            m_Channel = nullptr;
        else if (!paused && Update3D(m_Channel, position, velocity))
            updated = true;
    }
    // With nothing placed, the old position stays the base for the next velocity.
    if (updated)
        m_LastPosition = position;
}

// Called through the rolloff callback with a distance to one of the source's channels. The mode
// picks the formula, and nothing stored is changed.
float AudioSource::GetDistanceAttenuation(float distance)
{
    const float minimum = m_MinDistance;
    const float maximum = m_MaxDistance;
    switch (m_RolloffMode)
    {
    case kRolloffLogarithmic:
    {
        const AudioManager* manager = GetAudioManagerPtr();
        const float scale = manager != nullptr ? manager->GetRolloffScale() : 1.0F;
        float x = distance;
        // The rolloff scale stretches only the part beyond the minimum. With minimum 1 and
        // distance 4, scale 1 gives 1/4; scale 2 turns 4 into 7 and gives 1/7.
        if (x > minimum && scale != 1.0F)
            x = minimum + scale * (x - minimum);
        // Keeps the division defined at distance 0.
        x = std::max(x, 1e-6F);
        return minimum / x;
    }
    case kRolloffLinear:
        // With minimum 10 and maximum 110, a distance of 35 gives 75/100 = 0.75. Equal distances
        // would divide by zero, so they give full volume.
        return maximum - minimum > 0.0F ? (maximum - distance) / (maximum - minimum) : 1.0F;
    case kRolloffCustom:
        return EvaluateClamped(m_RolloffCustomCurve, distance);
    default:
        return 1.0F;
    }
}
