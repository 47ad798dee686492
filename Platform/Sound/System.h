// FMOD::System: the sound kit's system object: output and drivers, format, 3D settings and listener,
// the DSP clock and its lock, and the factory of sounds, channel groups, DSP units and reverbs.
#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <memory>

namespace FMOD
{
class System
{
public:
    virtual ~System() = default;

    // ---- Life cycle. ----
    // Closes the system and destroys it with everything it made; the pointer is gone afterwards.
    virtual FMOD_RESULT release() = 0;
    // Opens the output chosen by setOutput / setDriver with maxChannels channels.
    virtual FMOD_RESULT init(int maxChannels, FMOD_INITFLAGS flags, void* extraDriverData) = 0;
    // Stops every channel and closes the output. Sounds, groups, units and reverbs stay valid objects
    // (detached and silent) until they or the system are released, so a later init can use them again.
    virtual FMOD_RESULT close() = 0;
    // Once a frame: device changes, stream decoding, 3D terms (with the rolloff callback), and for the
    // offline output the rendering of the samples its clock owes.
    virtual FMOD_RESULT update() = 0;

    // ---- Output and drivers (before init). ----
    virtual FMOD_RESULT setOutput(FMOD_OUTPUTTYPE output) = 0;
    virtual FMOD_RESULT getOutput(FMOD_OUTPUTTYPE* output) = 0;
    virtual FMOD_RESULT getNumDrivers(int* numDrivers) = 0;
    virtual FMOD_RESULT getDriverInfo(int id, char* name, int nameLength) = 0;
    virtual FMOD_RESULT getDriverCaps(int id, FMOD_CAPS* caps, int* minFrequency, int* maxFrequency,
                                      FMOD_SPEAKERMODE* controlPanelSpeakerMode) = 0;
    virtual FMOD_RESULT setDriver(int driver) = 0;
    virtual FMOD_RESULT getDriver(int* driver) = 0;
    virtual FMOD_RESULT setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT format, int numOutputChannels,
                                          int maxInputChannels, int resampleMethod) = 0;
    // Any out-parameter may be null.
    virtual FMOD_RESULT getSoftwareFormat(int* sampleRate, FMOD_SOUND_FORMAT* format, int* numOutputChannels,
                                          int* maxInputChannels, int* resampleMethod, int* bits) = 0;
    virtual FMOD_RESULT setSpeakerMode(FMOD_SPEAKERMODE mode) = 0;
    virtual FMOD_RESULT getSpeakerMode(FMOD_SPEAKERMODE* mode) = 0;
    virtual FMOD_RESULT setDSPBufferSize(unsigned int bufferLength, int numBuffers) = 0;
    virtual FMOD_RESULT getDSPBufferSize(unsigned int* bufferLength, int* numBuffers) = 0;
    virtual FMOD_RESULT setStreamBufferSize(unsigned int fileBufferSize, FMOD_TIMEUNIT unit) = 0;
    virtual FMOD_RESULT getStreamBufferSize(unsigned int* fileBufferSize, FMOD_TIMEUNIT* unit) = 0;

    // ---- Callbacks. ----
    virtual FMOD_RESULT setCallback(FMOD_SYSTEM_CALLBACK callback) = 0;
    virtual FMOD_RESULT set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback) = 0;

    // ---- 3D. ----
    virtual FMOD_RESULT set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale) = 0;
    virtual FMOD_RESULT get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale) = 0;
    // Listener 0 only; a null vector leaves that attribute as it was.
    virtual FMOD_RESULT set3DListenerAttributes(int listener, const FMOD_VECTOR* position, const FMOD_VECTOR* velocity,
                                                const FMOD_VECTOR* forward, const FMOD_VECTOR* up) = 0;
    virtual FMOD_RESULT get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                                FMOD_VECTOR* forward, FMOD_VECTOR* up) = 0;

    // ---- Objects. ----
    // nameOrData: a file path, or with FMOD_OPENMEMORY the address of exinfo->length bytes, or with
    // user file callbacks in exinfo the name handed to the open callback.
    virtual FMOD_RESULT createSound(const char* nameOrData, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                    Sound** sound) = 0;
    virtual FMOD_RESULT createChannelGroup(const char* name, ChannelGroup** group) = 0;
    virtual FMOD_RESULT createDSPByType(FMOD_DSP_TYPE type, DSP** dsp) = 0;
    virtual FMOD_RESULT createReverb(Reverb** reverb) = 0;
    // A new channel for the sound, into the master group. With FMOD_CHANNEL_FREE a free channel is
    // taken, else the least important one whose priority is not more important than the sound's.
    virtual FMOD_RESULT playSound(FMOD_CHANNELINDEX index, Sound* sound, bool paused, Channel** channel) = 0;
    virtual FMOD_RESULT getMasterChannelGroup(ChannelGroup** group) = 0;
    virtual FMOD_RESULT getChannelsPlaying(int* channels) = 0;

    // ---- The DSP clock: output samples mixed since init, 64 bits in two words. ----
    virtual FMOD_RESULT getDSPClock(unsigned int* hi, unsigned int* lo) = 0;
    // Holds the mixer between the two calls (the calls nest), so that several changes land on the
    // same sample.
    virtual FMOD_RESULT lockDSP() = 0;
    virtual FMOD_RESULT unlockDSP() = 0;

    virtual FMOD_RESULT setUserData(void* userData) = 0;
    virtual FMOD_RESULT getUserData(void** userData) = 0;
};
} // namespace FMOD

// Replaces the maker of the systems FMOD_System_Create hands out (null restores the mixer); tests
// install the recording fake this way.
typedef std::unique_ptr<FMOD::System> (*SoundSystemFactory)();
void SetSoundSystemFactory(SoundSystemFactory factory);
// Destroys a system made by FMOD_System_Create (the implementations' release calls it last).
void DestroySoundSystem(FMOD::System* system);
