// AudioSource: the component that makes a game object emit sound. It owns at most one main channel
// playing its clip (started, delayed, paused, resumed, stopped, seeked) and any number of one-shot
// channels, routed through its own "Wet Group" (carrying the filters of its game object) or "Dry
// Group"; while it plays it is updated in 3D with its distance curves, and it answers the kit's
// rolloff callback with its distance attenuation.
#pragma once

#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Audio/AudioManagerMembers.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Platform/Sound/SoundTypes.h"

#include <memory>
#include <vector>

class AudioClip;

class AudioSource : public AudioBehaviour, public AudioManagedSource
{
    REGISTER_DERIVED_CLASS(AudioSource, AudioBehaviour)
    DECLARE_OBJECT_SERIALIZE(AudioSource)
public:
    // Rolloff modes.
    enum
    {
        kRolloffLogarithmic = 0,
        kRolloffLinear = 1,
        kRolloffCustom = 2,
    };

    // A fire-and-forget channel of PlayOneShot; its channel's user data is its address with bit 0 set.
    struct OneShot
    {
        FMOD::Channel* channel = nullptr;
        PPtr<AudioClip> clip;
        float volumeScale = 1.0F;
        AudioSource* source = nullptr;
    };

    AudioSource(BaseAllocator* allocator, ObjectCreationMode mode);
    ~AudioSource() override;
    static void InitializeClass();
    static void CleanupClass() {}

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void Update() override;
    void FixedUpdate() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    // ---- Playback. ----
    // delay: output samples (DSP-clock ticks) before the start; 0 at once.
    void Play(uint64_t delay) override;
    void PlayOneShot(AudioClip& clip, float volumeScale);
    void Pause() override;
    void Stop() override;
    bool IsPlaying() override;
    AudioClip* GetClip() const;
    void SetClip(AudioClip* clip);
    float GetTime() const;
    void SetTime(float seconds);
    unsigned int GetTimeSamples() const;
    void SetTimeSamples(unsigned int samples);
    // The main channel's wave data and spectrum (nothing without a main channel).
    void GetOutputDataHelper(float* samples, int count, int channelOffset);
    void GetSpectrumDataHelper(float* samples, int count, int channelOffset, int window);

    // ---- Properties (each setter applies to the main channel and every one-shot). ----
    float GetVolume() const { return m_Volume; }
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch);
    bool GetLoop() const { return m_Loop; }
    void SetLoop(bool loop);
    bool GetMute() const { return m_Mute; }
    void SetMute(bool mute);
    int GetPriority() const { return m_Priority; }
    void SetPriority(int priority);
    float GetDopplerLevel() const { return m_DopplerLevel; }
    void SetDopplerLevel(float level);
    float GetMinDistance() const { return m_MinDistance; }
    void SetMinDistance(float distance);
    float GetMaxDistance() const { return m_MaxDistance; }
    void SetMaxDistance(float distance);
    float GetPan() const { return m_Pan; }
    void SetPan(float pan);
    bool GetBypassEffects() const { return m_BypassEffects; }
    void SetBypassEffects(bool bypass);
    bool GetIgnoreListenerVolume() const { return m_IgnoreListenerVolume; }
    void SetIgnoreListenerVolume(bool ignore);
    // The first key of the pan-level curve; setting makes the curve that constant (0 ... 1).
    float GetPanLevel() const;
    void SetPanLevel(float level);
    // 360 x the first key of the spread curve; setting makes the curve (degrees 0 ... 360) / 360.
    float GetSpread() const;
    void SetSpread(float degrees);
    void SetConeInsideAngle(float angle);
    void SetConeOutsideAngle(float angle);
    void SetConeOutsideVolume(float volume);
    int GetRolloffMode() const { return m_RolloffMode; }
    void SetRolloffMode(int mode) { m_RolloffMode = mode; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }
    // 0 automatic (decided at the first update), 1 fixed step, 2 every frame.
    int GetVelocityUpdateMode() const { return m_VelocityUpdateMode; }
    void SetVelocityUpdateMode(int mode) { m_VelocityUpdateMode = mode; }

    // ---- The kit's view. ----
    // The source a channel belongs to (its own or one of its one-shots), null for none.
    static AudioSource* GetFromChannel(FMOD::Channel* channel);
    // The attenuation by rolloff mode (logarithmic, linear, custom), unclamped; the mixer clamps
    // what it applies to 0 ... 1.
    float GetDistanceAttenuation(float distance) override;
    FMOD::Channel* GetMainChannel() override { return m_Channel; }
    bool IsScriptPaused() const override { return m_ScriptPaused; }
    void Cleanup() override;
    // Every filter of the game object into the wet group, in component order.
    void ApplyFilters();
    const std::vector<std::unique_ptr<OneShot>>& GetOneShots() const { return m_OneShots; }
    FMOD::ChannelGroup* GetWetGroup() const { return m_WetGroup; }
    FMOD::ChannelGroup* GetDryGroup() const { return m_DryGroup; }

    // Serialized fields.
    PPtr<AudioClip> m_audioClip;
    bool m_PlayOnAwake;
    float m_Volume;
    float m_Pitch;
    bool m_Loop;
    bool m_Mute;
    int m_Priority;
    float m_DopplerLevel;
    float m_MinDistance;
    float m_MaxDistance;
    float m_Pan;
    int m_RolloffMode;
    bool m_BypassEffects;
    AnimationCurve m_RolloffCustomCurve;
    AnimationCurve m_PanLevelCustomCurve;
    AnimationCurve m_SpreadCustomCurve;

private:
    static void PlayOnAwakeCallback(Object* object, void* userData);
    // Creates the groups on first need and routes the channel into the dry or wet group.
    bool AssignProps(FMOD::Channel* channel);
    void ApplyChannelProperties();
    void ApplyMinMaxDistance();
    // Every channel of the source has its 3D attributes and distance curves set; false for a channel
    // that is gone.
    bool Update3D(FMOD::Channel* channel, const Vector3f& position, const Vector3f& velocity);
    void CurrentPositionAndVelocity(Vector3f& position, Vector3f& velocity) const;
    void UpdateChannels();
    // Stops a channel that is dropped and clears its user data, so nothing reaches back through it.
    static void DropChannel(FMOD::Channel* channel);
    void ReleaseGroups();

    FMOD::Channel* m_Channel = nullptr;
    std::vector<std::unique_ptr<OneShot>> m_OneShots;
    FMOD::ChannelGroup* m_DryGroup = nullptr;
    FMOD::ChannelGroup* m_WetGroup = nullptr;
    float m_ConeInsideAngle = 360.0F;
    float m_ConeOutsideAngle = 360.0F;
    float m_ConeOutsideVolume = 1.0F;
    bool m_IgnoreListenerVolume = false;
    int m_VelocityUpdateMode = 0;
    Vector3f m_LastPosition = Vector3f(0, 0, 0);
    unsigned int m_PendingStart = 0;
    bool m_ScriptPaused = true;
};
