// MixerChannelGroup: a bus of the mixer's group tree: its parent and children, volume, pause and
// mute, its serial chain of DSP units, the buffer it mixes into and the output it keeps.
#pragma once

#include "Platform/Sound/ChannelGroup.h"
#include "Platform/Sound/Mixer/WaveRing.h"

#include <memory>
#include <string>
#include <vector>

class MixerDSP;
class MixerSystem;
struct MixerVoice;

class MixerChannelGroup : public FMOD::ChannelGroup
{
public:
    MixerChannelGroup(MixerSystem& system, const char* name, bool master);

    FMOD_RESULT release() override;
    FMOD_RESULT setVolume(float volume) override;
    FMOD_RESULT getVolume(float* volume) override;
    FMOD_RESULT setPaused(bool paused) override;
    FMOD_RESULT getPaused(bool* paused) override;
    FMOD_RESULT setMute(bool mute) override;
    FMOD_RESULT getMute(bool* mute) override;
    FMOD_RESULT stop() override;
    FMOD_RESULT addGroup(FMOD::ChannelGroup* group) override;
    FMOD_RESULT getParentGroup(FMOD::ChannelGroup** group) override;
    FMOD_RESULT getNumGroups(int* numGroups) override;
    FMOD_RESULT getNumChannels(int* numChannels) override;
    FMOD_RESULT getName(char* name, int nameLength) override;
    FMOD_RESULT addDSP(FMOD::DSP* dsp, FMOD::DSPConnection** connection) override;
    FMOD_RESULT getNumDSPs(int* numDSPs) override;
    FMOD_RESULT getWaveData(float* waveArray, int numValues, int channelOffset) override;
    FMOD_RESULT getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                            FMOD_DSP_FFT_WINDOW windowType) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    // ---- The mixer's side (under the system's lock). ----
    bool IsMaster() const { return m_Master; }
    MixerChannelGroup* GetParent() const { return m_Parent; }
    void SetParent(MixerChannelGroup* parent) { m_Parent = parent; }
    std::vector<MixerChannelGroup*>& Children() { return m_Children; }
    std::vector<MixerDSP*>& Chain() { return m_Chain; }
    float GetVolumeValue() const { return m_Volume; }
    bool IsPaused() const { return m_Paused; }
    bool IsMuted() const { return m_Mute; }
    std::vector<float>& Buffer() { return m_Buffer; }
    // The output kept for wave data and spectra; null while the group keeps none.
    WaveRing* Wave() { return m_Wave.get(); }
    // True when this group or an ancestor is paused (its channels do not advance).
    bool IsPausedInTree() const;
    // The voices that play into the group during the block being mixed.
    std::vector<MixerVoice*>& BlockVoices() { return m_BlockVoices; }
    // The children that made sound during the block being mixed.
    std::vector<MixerChannelGroup*>& SoundingChildren() { return m_SoundingChildren; }

private:
    MixerSystem& m_System;
    std::string m_Name;
    bool m_Master;
    float m_Volume = 1.0F;
    bool m_Paused = false;
    bool m_Mute = false;
    void* m_UserData = nullptr;
    MixerChannelGroup* m_Parent = nullptr;
    std::vector<MixerChannelGroup*> m_Children;
    std::vector<MixerDSP*> m_Chain;
    std::vector<float> m_Buffer;
    std::vector<MixerVoice*> m_BlockVoices;
    std::vector<MixerChannelGroup*> m_SoundingChildren;
    WaveRing& KeptWave();

    std::unique_ptr<WaveRing> m_Wave;
};
