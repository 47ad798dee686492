// MixerSystem: the mixer's FMOD::System: the channel slots and their handles, the group tree, DSP
// units and 3D reverbs, the 64-bit DSP clock, the listener, and the mix itself: every voice resampled
// by linear interpolation, given its volume, 3D attenuation, cone, Doppler shift and pan, summed
// through its group's chain into the output in float stereo, with a reverb bus every channel sends
// into. One recursive lock (the DSP lock) guards all state; the output's thread takes it for each
// block it pulls, and the mixer never calls engine code: the rolloff callback, the system callback
// and user file callbacks run on the thread that calls update.
#pragma once

#include "Platform/Sound/Effects/EnvironmentalReverb.h"
#include "Platform/Sound/Mixer/MixerVoice.h"
#include "Platform/Sound/SoundOutputSettings.h"
#include "Platform/Sound/System.h"

#include <deque>
#include <memory>
#include <mutex>
#include <vector>

class MixerChannel;
class MixerChannelGroup;
class MixerDSP;
class MixerReverb;
class MixerSound;
class SoundOutput;

class MixerSystem : public FMOD::System
{
public:
    MixerSystem();
    ~MixerSystem() override;

    FMOD_RESULT release() override;
    FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData) override;
    FMOD_RESULT close() override;
    FMOD_RESULT update() override;
    FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output) override;
    FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output) override;
    FMOD_RESULT getNumDrivers(int* numDrivers) override;
    FMOD_RESULT getDriverInfo(int id, char* name, int nameLength) override;
    FMOD_RESULT getDriverCaps(int id, FMOD_CAPS* caps, int* minFrequency, int* maxFrequency,
                              FMOD_SPEAKERMODE* controlPanelSpeakerMode) override;
    FMOD_RESULT setDriver(int driver) override;
    FMOD_RESULT getDriver(int* driver) override;
    FMOD_RESULT setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT format, int numOutputChannels,
                                  int maxInputChannels, int resampleMethod) override;
    FMOD_RESULT getSoftwareFormat(int* sampleRate, FMOD_SOUND_FORMAT* format, int* numOutputChannels,
                                  int* maxInputChannels, int* resampleMethod, int* bits) override;
    FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE mode) override;
    FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* mode) override;
    FMOD_RESULT setDSPBufferSize(unsigned int bufferLength, int numBuffers) override;
    FMOD_RESULT getDSPBufferSize(unsigned int* bufferLength, int* numBuffers) override;
    FMOD_RESULT setStreamBufferSize(unsigned int fileBufferSize, FMOD_TIMEUNIT unit) override;
    FMOD_RESULT getStreamBufferSize(unsigned int* fileBufferSize, FMOD_TIMEUNIT* unit) override;
    FMOD_RESULT setCallback(FMOD_SYSTEM_CALLBACK callback) override;
    FMOD_RESULT set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback) override;
    FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) override;
    FMOD_RESULT get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) override;
    FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                        const FMOD_VECTOR* forward, const FMOD_VECTOR* up) override;
    FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                        FMOD_VECTOR* forward, FMOD_VECTOR* up) override;
    FMOD_RESULT createSound(const char* nameOrData, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                            FMOD::Sound** sound) override;
    FMOD_RESULT createChannelGroup(const char* name, FMOD::ChannelGroup** group) override;
    FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, FMOD::DSP** dsp) override;
    FMOD_RESULT createReverb(FMOD::Reverb** reverb) override;
    FMOD_RESULT playSound(FMOD_CHANNELINDEX index, FMOD::Sound* sound, bool paused, FMOD::Channel** channel) override;
    FMOD_RESULT getMasterChannelGroup(FMOD::ChannelGroup** group) override;
    FMOD_RESULT getChannelsPlaying(int* channels) override;
    FMOD_RESULT getDSPClock(unsigned int* hi, unsigned int* lo) override;
    FMOD_RESULT lockDSP() override;
    FMOD_RESULT unlockDSP() override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    // ---- For the mixer's objects and outputs. ----
    std::recursive_mutex& Lock() { return m_Lock; }
    bool IsInitialized() const { return m_Initialized; }
    int GetSampleRate() const { return m_SampleRate; }
    int GetOutputChannels() const { return m_OutputChannels; }
    uint64_t GetClock() const { return m_Clock; }
    MixerChannelGroup* GetMaster() const { return m_Master; }
    // The voice a handle stands for, null when the handle is stale (caller holds the lock).
    MixerVoice* Resolve(const MixerChannel& handle);
    MixerVoice& VoiceAt(int slot) { return m_Voices[static_cast<size_t>(slot)]; }
    // Ends a voice: its handle goes stale, a stream lets it go (caller holds the lock).
    void EndVoice(MixerVoice& voice);
    // Computes a 3D voice's terms now if they never were (a voice that starts before its first
    // update); may call the rolloff callback, so the caller must not hold the lock.
    void EnsureTerms(const MixerChannel& handle);
    // Object life (caller holds the lock).
    void DestroySound(MixerSound& sound);
    void DestroyGroup(MixerChannelGroup& group);
    void DestroyDSP(MixerDSP& dsp);
    void DestroyReverb(MixerReverb& reverb);
    void ForEachVoice(void (*visit)(MixerVoice&, void*), void* context);
    // Whether an object is one of this system's (caller holds the lock).
    bool OwnsGroup(const FMOD::ChannelGroup* group) const;
    bool OwnsDSP(const FMOD::DSP* dsp) const;

    // Mixes frames into out (interleaved at the output's channel count) and moves the clock on;
    // takes the lock. Streams must have been filled beforehand (FillStreams).
    void Mix(float* out, int frames);
    // Decodes every playing stream ahead; on the updating thread, without the lock held.
    void FillStreams();
    // The offline output's render, for tests (RenderOfflineSound).
    bool RenderOffline(int frames);

private:
    FMOD_RESULT CreateSoundData(const char* nameOrData, FMOD_MODE mode, const FMOD_CREATESOUNDEXINFO* exinfo,
                                std::unique_ptr<MixerSound>& out);
    void StopAllVoices();
    void Compute3DTerms(bool onlyMissing, int onlySlot);
    // Mixes one block into stereo; false when the block is silence throughout.
    bool MixBlock(float* stereo, int frames);
    // Mixes the group into its buffer; false when it is silent this block (its buffer then left as it was).
    bool MixGroup(MixerChannelGroup& group, int frames);
    // Adds the voice's block into target; alone: target is silence that only this voice fills, so
    // the voice is rendered into it in place.
    void RenderVoice(MixerVoice& voice, float* target, int frames, bool alone);
    void UpdateReverbBus();
    int SelectSlot(int priority);

    std::recursive_mutex m_Lock;
    bool m_Initialized = false;
    FMOD_OUTPUTTYPE m_OutputType = FMOD_OUTPUTTYPE_AUTODETECT;
    SoundOutputSettings m_Settings; // taken at the first driver question or init
    int m_Driver = 0;
    int m_SampleRate = 44100;
    FMOD_SPEAKERMODE m_SpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int m_OutputChannels = 2;
    unsigned int m_DSPBufferLength = 1024;
    int m_DSPBufferCount = 4;
    unsigned int m_StreamBufferSize = 16384;
    FMOD_TIMEUNIT m_StreamBufferUnit = FMOD_TIMEUNIT_RAWBYTES;
    FMOD_SYSTEM_CALLBACK m_SystemCallback = nullptr;
    FMOD_3D_ROLLOFFCALLBACK m_RolloffCallback = nullptr;
    float m_DopplerScale = 1.0F;
    float m_DistanceFactor = 1.0F;
    float m_RolloffScale = 1.0F;
    FMOD_VECTOR m_ListenerPosition = {0, 0, 0};
    FMOD_VECTOR m_ListenerVelocity = {0, 0, 0};
    FMOD_VECTOR m_ListenerForward = {0, 0, 1};
    FMOD_VECTOR m_ListenerUp = {0, 1, 0};
    void* m_UserData = nullptr;

    uint64_t m_Clock = 0;
    uint64_t m_Sequence = 0;
    std::vector<MixerVoice> m_Voices;
    std::deque<MixerChannel> m_Handles; // stable addresses; cleared on close
    std::vector<std::unique_ptr<MixerSound>> m_Sounds;
    std::vector<std::unique_ptr<MixerChannelGroup>> m_Groups;
    std::vector<std::unique_ptr<MixerDSP>> m_DSPs;
    std::vector<std::unique_ptr<MixerReverb>> m_Reverbs;
    MixerChannelGroup* m_Master = nullptr;
    std::unique_ptr<SoundOutput> m_Output;

    // Per block: the voice being rendered, and the reverb bus.
    std::vector<float> m_VoiceBuffer;
    std::vector<float> m_ReverbSend;
    std::unique_ptr<EnvironmentalReverb> m_ReverbBus;
    float m_ReverbWeight = 0.0F; // the blended zones' weight at the listener, 0 ... 1
    std::vector<float> m_BlockBuffer;
};
