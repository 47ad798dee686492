// FMOD::ChannelGroup: a bus that channels and other groups play into, with a volume and a serial
// chain of DSP units. A group without a parent plays straight into the output (the master group is
// one), so its level does not follow the master volume.
#pragma once

#include "Platform/Sound/SoundTypes.h"

namespace FMOD
{
class ChannelGroup
{
public:
    virtual ~ChannelGroup() = default;

    // Its channels move to the master group and its child groups lose their parent; releasing the
    // master group does nothing (it belongs to the system).
    virtual FMOD_RESULT release() = 0;
    virtual FMOD_RESULT setVolume(float volume) = 0;
    virtual FMOD_RESULT getVolume(float* volume) = 0;
    virtual FMOD_RESULT setPaused(bool paused) = 0;
    virtual FMOD_RESULT getPaused(bool* paused) = 0;
    virtual FMOD_RESULT setMute(bool mute) = 0;
    virtual FMOD_RESULT getMute(bool* mute) = 0;
    // Stops every channel of the group and of its children.
    virtual FMOD_RESULT stop() = 0;
    // Makes this group the parent of group (moving it from any other parent); a cycle is refused.
    virtual FMOD_RESULT addGroup(ChannelGroup* group) = 0;
    virtual FMOD_RESULT getParentGroup(ChannelGroup** group) = 0;
    virtual FMOD_RESULT getNumGroups(int* numGroups) = 0;
    virtual FMOD_RESULT getNumChannels(int* numChannels) = 0;
    virtual FMOD_RESULT getName(char* name, int nameLength) = 0;
    // Appends the unit to the end of the group's chain (after the units added before it), taking it
    // out of any other chain first. connection, when given, is set to null.
    virtual FMOD_RESULT addDSP(DSP* dsp, DSPConnection** connection) = 0;
    virtual FMOD_RESULT getNumDSPs(int* numDSPs) = 0;
    // What the group put out last (after its chain and volume); as Channel's.
    virtual FMOD_RESULT getWaveData(float* waveArray, int numValues, int channelOffset) = 0;
    virtual FMOD_RESULT getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                                    FMOD_DSP_FFT_WINDOW windowType) = 0;
    virtual FMOD_RESULT setUserData(void* userData) = 0;
    virtual FMOD_RESULT getUserData(void** userData) = 0;
};
} // namespace FMOD
