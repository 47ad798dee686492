// AudioManager: the global manager of audio. It owns the sound system, initialises it with the
// project's audio settings (output, speaker mode, DSP buffer, the two channel groups, the callbacks),
// keeps the lists of playing and paused sources, listeners, scheduled sources and reverb zones,
// starts delayed sources on the DSP clock, pauses and resumes all sound and sets the master volume.
#pragma once

#include "Runtime/Audio/AudioManagerMembers.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Platform/Sound/SoundTypes.h"

#include <atomic>
#include <mutex>
#include <string>

namespace Talmar
{
class GameObject;
}
class Vector3f;

// The kit's text for a result code ("Unknown error." outside its table).
const char* FMODErrorString(FMOD_RESULT result);
// The custom rolloff callback: the distance attenuation of the channel's source, 0 without one.
float AudioRolloffCallback(FMOD::Channel* channel, float distance);

class AudioManager : public GlobalGameManager
{
public:
    REGISTER_DERIVED_CLASS(AudioManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(AudioManager)

    AudioManager(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AudioManager() override;

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // ---- The sound system. ----
    bool InitFMOD();
    void CloseFMOD();
    // Close, initialise again, and rebuild every clip's sound, the listeners' filters and the
    // zones' reverbs. Playing sources end.
    void Reinitialize();
    void SetSpeakerMode(int mode);
    int GetSpeakerMode() const { return m_DefaultSpeakerMode; }
    int GetDriverSpeakerMode() const { return m_DriverSpeakerMode; }
    unsigned int GetDriverCaps() const { return m_DriverCaps; }
    // The output sample rate, read from the kit each time (0 without a system).
    int GetOutputSampleRate() const;
    void SetVolume(float volume);
    float GetVolume() const { return m_ActiveVolume; }
    void SetPause(bool pause);
    bool GetPause() const { return m_IsPaused; }

    // ---- Per frame. ----
    void Update() override;
    void FixedUpdate();

    // ---- Members. ----
    void AddAudioSource(AudioManagedSource& source);
    void ScheduleSource(AudioManagedSource& source, uint32_t delayLow, uint32_t delayHigh, uint32_t extra);
    void UnScheduleSource(AudioManagedSource& source);
    void AddAudioListener(AudioManagedListener& listener);
    void RemoveAudioListener(AudioManagedListener& listener);
    void AddReverbZone(AudioManagedReverbZone& zone);
    void RemoveReverbZone(AudioManagedReverbZone& zone);
    // The listener enabled last, null without one.
    AudioManagedListener* GetAudioListener();

    // ---- Kit access. ----
    void SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                               const Vector3f& forward);
    FMOD::Channel* PlaySound(FMOD::Sound* sound, bool paused);
    FMOD::Sound* CreateFMODSound(const void* nameOrData, FMOD_CREATESOUNDEXINFO exinfo, FMOD_MODE mode,
                                 bool useHardware);
    // A stream over a download's callbacks: userData is handed to them, and the record's file
    // callbacks are the download's.
    FMOD::Sound* CreateFMODStreamFromWWW(void* download, bool threeD, FMOD_SOUND_TYPE type, FMOD_SOUND_FORMAT format,
                                         int frequency, int channels, const FMOD_CREATESOUNDEXINFO& callbacks);
    // 1 when the game object or an ancestor has a Rigidbody (updates in the fixed step), else 2.
    static int GetVelocityUpdateMode(Talmar::GameObject& gameObject);
    static FMOD_RESULT SystemCallback(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void* data1, void* data2);

    FMOD::System* GetFMODSystem() const { return m_FMODSystem; }
    FMOD::ChannelGroup* GetMasterGroup() const { return m_MasterGroup; }
    FMOD::ChannelGroup* GetIgnoreVolumeGroup() const { return m_IgnoreVolumeGroup; }
    // The last kit error: clips prepared on the loading thread record theirs too.
    std::string GetLastErrorString() const
    {
        std::lock_guard<std::mutex> lock(m_LastErrorMutex);
        return m_LastErrorString;
    }
    int GetLastError() const { return m_LastError.load(); }
    float GetRolloffScale() const { return m_RolloffScale; }
    float GetDopplerFactor() const { return m_DopplerFactor; }
    int GetDSPBufferSize() const { return m_DSPBufferSize; }

    // How the rolloff callback finds the source a channel belongs to (the source class installs
    // its GetFromChannel; without one, or for a channel of no source, the callback answers 0).
    typedef AudioManagedSource* (*ChannelSourceLookup)(FMOD::Channel* channel);
    static void SetChannelSourceLookup(ChannelSourceLookup lookup);
    static ChannelSourceLookup GetChannelSourceLookup();
    // The source a channel belongs to (through its user data), null for none.
    static AudioManagedSource* FindChannelSource(FMOD::Channel* channel);

    // Serialized settings (also set by the data builder and tests).
    float m_Volume;
    float m_SpeedOfSound;
    float m_DopplerFactor;
    int m_DefaultSpeakerMode;
    float m_RolloffScale;
    int m_DSPBufferSize;

private:
    bool InitFMODOutput();
    // Stores the text and the code of a failed kit call; with a prefix, logs them (an error, or a
    // warning when asked).
    void RecordError(FMOD_RESULT result, const char* prefix = nullptr, bool warning = false);

    float m_ActiveVolume;
    bool m_IsPaused;
    FMOD::System* m_FMODSystem;
    FMOD::ChannelGroup* m_MasterGroup;
    FMOD::ChannelGroup* m_IgnoreVolumeGroup;
    int m_ActiveSpeakerMode;
    unsigned int m_DriverCaps;
    int m_DriverSpeakerMode;
    mutable std::mutex m_LastErrorMutex;
    std::string m_LastErrorString;
    std::atomic<int> m_LastError;

    List<AudioManagedSource> m_Sources;
    List<AudioManagedSource> m_PausedSources;
    List<AudioManagedListener> m_Listeners;
    List<AudioManagedSource> m_ScheduledSources;
    List<AudioManagedReverbZone> m_ReverbZones;
};

// The manager in context slot 3.
AudioManager& GetAudioManager();
AudioManager* GetAudioManagerPtr();
