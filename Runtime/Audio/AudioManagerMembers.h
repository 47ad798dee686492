// The roles the audio manager's members play: the operations it calls on the sources, listeners and
// reverb zones in its lists and on the clips it walks when the sound system closes and opens again,
// each with the list nodes embedded in the member. AudioSource, AudioListener, AudioReverbZone and
// AudioClip take these roles next to their engine base class.
#pragma once

#include "Runtime/Utilities/LinkedList.h"

#include <cstdint>

namespace FMOD
{
class Channel;
}

// A source: its playing node (in m_Sources or m_PausedSources) and its scheduled node with the
// start delay in DSP-clock ticks and one more word the source passes.
class AudioManagedSource
{
public:
    // The component's per-frame and fixed-step operations (its Behaviour's, in the component).
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual bool IsPlaying() = 0;
    virtual void Pause() = 0;
    // Stops every channel of the source and takes it out of the manager's lists.
    virtual void Stop() = 0;
    // Plays after delay output samples (0: at once).
    virtual void Play(uint64_t delay) = 0;
    // The channel a delayed start is for (null when none).
    virtual FMOD::Channel* GetMainChannel() = 0;
    // Whether the script paused the source since the start was scheduled.
    virtual bool IsScriptPaused() const = 0;
    // Stops and releases the source's kit objects (the sound system closes).
    virtual void Cleanup() = 0;
    // The attenuation the rolloff callback answers for one of the source's channels.
    virtual float GetDistanceAttenuation(float distance) = 0;

    ListNode<AudioManagedSource>& GetPlayingNode() { return m_PlayingNode; }
    ListNode<AudioManagedSource>& GetScheduledNode() { return m_ScheduledNode; }
    uint32_t m_ScheduledDelayLow = 0;
    uint32_t m_ScheduledDelayHigh = 0;
    uint32_t m_ScheduledExtra = 0;

protected:
    AudioManagedSource() : m_PlayingNode(this), m_ScheduledNode(this) {}
    ~AudioManagedSource() = default;

private:
    ListNode<AudioManagedSource> m_PlayingNode;
    ListNode<AudioManagedSource> m_ScheduledNode;
};

// A listener: its node of m_Listeners and the filter chain it puts on the master group.
class AudioManagedListener
{
public:
    virtual void Update() = 0;
    virtual void FixedUpdate() = 0;
    virtual void ApplyFilters() = 0;
    virtual void ReleaseFilters() = 0;

    ListNode<AudioManagedListener>& GetListenerNode() { return m_ListenerNode; }

protected:
    AudioManagedListener() : m_ListenerNode(this) {}
    ~AudioManagedListener() = default;

private:
    ListNode<AudioManagedListener> m_ListenerNode;
};

// A reverb zone: its node of m_ReverbZones and its kit reverb.
class AudioManagedReverbZone
{
public:
    virtual void Update() = 0;
    // Creates the kit reverb again (after a re-initialisation) or re-activates it.
    virtual void Init() = 0;
    virtual void ReleaseReverb() = 0;

    ListNode<AudioManagedReverbZone>& GetZoneNode() { return m_ZoneNode; }

protected:
    AudioManagedReverbZone() : m_ZoneNode(this) {}
    ~AudioManagedReverbZone() = default;

private:
    ListNode<AudioManagedReverbZone> m_ZoneNode;
};

// A clip: its kit sound is released when the system closes and rebuilt when it opens again.
class AudioManagedClip
{
public:
    virtual void ReloadFromDisk() = 0;
    virtual void ReleaseSound() = 0;

protected:
    ~AudioManagedClip() = default;
};
