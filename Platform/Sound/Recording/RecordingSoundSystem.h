// RecordingSoundSystem: a fake of the sound layer for the engine's tests. Every call made to the
// system or to one of its objects is recorded, in order, as text ("System::init(100, 0)",
// "Channel[2]::setVolume(0.5)"); a test scripts the answers (a result for every call of a name, the
// drivers, the DSP clock) and ends channels by hand. Values set are kept and read back; nothing
// is mixed.
#pragma once

#include "Platform/Sound/Channel.h"
#include "Platform/Sound/ChannelGroup.h"
#include "Platform/Sound/DSP.h"
#include "Platform/Sound/Reverb.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/System.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Stands in for the FMOD system and the objects it makes, so that tests can check what the engine
// asked for without audio output. The system owns its sounds, channels, groups, DSPs and reverbs
// through unique_ptr lists, and each object holds a reference back to it. Record is the meeting
// point: it takes the kind of object, its label and the argument text, and works on one call log
// and one table of scripted results shared by the whole system. A test installs the fake before
// the engine creates its system, runs the engine code, inspects the log and the public fields,
// then uninstalls.
class RecordingSoundSystem;

// A sound that carries no sample data, just an id, a name, a mode and the figures it reports.
// Tests change those figures by writing the public fields, which adds nothing to the call log.
class RecordingSound : public FMOD::Sound
{
public:
    RecordingSound(RecordingSoundSystem& system, int id, std::string name, FMOD_MODE mode);

    FMOD_RESULT release() override;
    FMOD_RESULT getLength(unsigned int* length, FMOD_TIMEUNIT unit) override;
    FMOD_RESULT getFormat(FMOD_SOUND_TYPE* type, FMOD_SOUND_FORMAT* format, int* channels, int* bits) override;
    FMOD_RESULT setDefaults(float frequency, float volume, float pan, int priority) override;
    FMOD_RESULT getDefaults(float* frequency, float* volume, float* pan, int* priority) override;
    FMOD_RESULT setMode(FMOD_MODE mode) override;
    FMOD_RESULT getMode(FMOD_MODE* mode) override;
    FMOD_RESULT getSystemObject(FMOD::System** system) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    int GetId() const { return m_Id; }
    const std::string& GetName() const { return m_Name; }
    bool IsReleased() const { return m_Released; }

    // What getLength and getFormat answer (tests set them).
    unsigned int lengthMs = 1000;
    // Nothing ties this to lengthMs or frequency. The defaults agree, since 1000 ms at 44100 Hz is
    // 44100 samples; a test that wants a 2 second sound has to set 2000 and 88200 itself.
    unsigned int lengthPCM = 44100;
    FMOD_SOUND_TYPE type = FMOD_SOUND_TYPE_WAV;
    FMOD_SOUND_FORMAT format = FMOD_SOUND_FORMAT_PCM16;
    int channels = 1;
    int bits = 16;
    float frequency = 44100.0F;
    // Has no default here, unlike the fields above, so the constructor has to fill it from its
    // mode argument.
    FMOD_MODE mode;

private:
    // A reference, so the system must outlive the sound; the system's own list guarantees that as
    // long as nobody else takes ownership. It also rules out assigning one sound to another.
    RecordingSoundSystem& m_System;
    int m_Id;
    std::string m_Name;
    bool m_Released = false;
    void* m_UserData = nullptr;
};

// One playing instance of a sound. It starts valid and keeps its settings in public fields, so a
// test can read a value directly instead of through a getter that takes part in the recorded API.
class RecordingChannel : public FMOD::Channel
{
public:
    RecordingChannel(RecordingSoundSystem& system, int id, RecordingSound* sound, bool paused);

    // Ends the channel as its sound ending would: every later call answers FMOD_ERR_INVALID_HANDLE.
    void End() { m_Valid = false; }
    // Reads the flag that End clears. Neither adds to the log, and End leaves the held values
    // alone, so a test can still inspect volume or position on a channel that has ended.
    bool IsValid() const { return m_Valid; }
    int GetId() const { return m_Id; }

    FMOD_RESULT stop() override;
    FMOD_RESULT setPaused(bool paused) override;
    FMOD_RESULT getPaused(bool* paused) override;
    FMOD_RESULT isPlaying(bool* playing) override;
    // The parameter has the same name as the field, here and in many setters and getters of these
    // classes. A definition that keeps the name must write this->volume, because a plain volume =
    // volume would assign the parameter to itself and leave the field unchanged.
    FMOD_RESULT setVolume(float volume) override;
    FMOD_RESULT getVolume(float* volume) override;
    FMOD_RESULT setFrequency(float frequency) override;
    FMOD_RESULT getFrequency(float* frequency) override;
    FMOD_RESULT setPan(float pan) override;
    FMOD_RESULT getPan(float* pan) override;
    FMOD_RESULT setMute(bool mute) override;
    FMOD_RESULT getMute(bool* mute) override;
    FMOD_RESULT setPriority(int priority) override;
    FMOD_RESULT getPriority(int* priority) override;
    FMOD_RESULT setPosition(unsigned int position, FMOD_TIMEUNIT unit) override;
    FMOD_RESULT getPosition(unsigned int* position, FMOD_TIMEUNIT unit) override;
    FMOD_RESULT setDelay(FMOD_DELAYTYPE type, unsigned int hi, unsigned int lo) override;
    FMOD_RESULT getDelay(FMOD_DELAYTYPE type, unsigned int* hi, unsigned int* lo) override;
    FMOD_RESULT setMode(FMOD_MODE mode) override;
    FMOD_RESULT getMode(FMOD_MODE* mode) override;
    FMOD_RESULT setChannelGroup(FMOD::ChannelGroup* group) override;
    FMOD_RESULT getChannelGroup(FMOD::ChannelGroup** group) override;
    FMOD_RESULT getCurrentSound(FMOD::Sound** sound) override;
    FMOD_RESULT getIndex(int* index) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity) override;
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity) override;
    FMOD_RESULT set3DMinMaxDistance(float minDistance, float maxDistance) override;
    FMOD_RESULT get3DMinMaxDistance(float* minDistance, float* maxDistance) override;
    FMOD_RESULT set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume) override;
    FMOD_RESULT get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume) override;
    FMOD_RESULT set3DConeOrientation(FMOD_VECTOR* orientation) override;
    FMOD_RESULT get3DConeOrientation(FMOD_VECTOR* orientation) override;
    FMOD_RESULT set3DDopplerLevel(float level) override;
    FMOD_RESULT get3DDopplerLevel(float* level) override;
    FMOD_RESULT set3DPanLevel(float level) override;
    FMOD_RESULT get3DPanLevel(float* level) override;
    FMOD_RESULT set3DSpread(float angle) override;
    FMOD_RESULT get3DSpread(float* angle) override;
    FMOD_RESULT getWaveData(float* waveArray, int numValues, int channelOffset) override;
    FMOD_RESULT getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                            FMOD_DSP_FFT_WINDOW windowType) override;

    // The values the channel holds.
    bool paused;
    // The fields are plain values with no range check of their own: a test that writes 3.0 here
    // directly will read 3.0 back from the field.
    float volume = 1.0F;
    float frequency = 44100.0F;
    float pan = 0.0F;
    bool mute = false;
    // The middle of FMOD's range, where 0 is the most important and 256 the least.
    int priority = 128;
    unsigned int positionPCM = 0;
    // Bit flags, so a test for one property should mask the value rather than compare the whole of
    // it.
    FMOD_MODE mode = FMOD_LOOP_OFF | FMOD_2D;
    // High and low 32-bit halves of one 64-bit DSP clock value: hi 1 and lo 5 mean 4294967301. The
    // channel holds a single pair, not one for each FMOD_DELAYTYPE.
    unsigned int delayHi = 0;
    unsigned int delayLo = 0;
    // Not owned. It is held as the interface type, so reading fake-only members such as GetLabel
    // needs a cast to RecordingChannelGroup.
    FMOD::ChannelGroup* group = nullptr;
    FMOD_VECTOR position3D = {0, 0, 0};
    FMOD_VECTOR velocity3D = {0, 0, 0};
    FMOD_VECTOR coneOrientation = {0, 0, 1};
    float minDistance = 1.0F;
    float maxDistance = 10000.0F;
    // Inside and outside angles of 360 degrees make the cone a full sphere, so by default a
    // sound's orientation has no effect on its loudness.
    float coneInside = 360.0F;
    float coneOutside = 360.0F;
    float coneOutsideVolume = 1.0F;
    float dopplerLevel = 1.0F;
    float panLevel = 1.0F;
    float spread = 0.0F;

private:
    // Needs just the method and its arguments, because the other two things Record asks for belong
    // to the object: the kind, "Channel", which selects the scripted result, and the label, such
    // as "Channel[2]", which appears in the log.
    FMOD_RESULT Call(const char* method, const std::string& args);

    RecordingSoundSystem& m_System;
    int m_Id;
    // Not owned; the sound belongs to the system's sound list.
    RecordingSound* m_Sound;
    bool m_Valid = true;
    void* m_UserData = nullptr;
};

// A node in the tree of channel groups. Unlike the other objects it is given a ready-made label
// instead of an id, and that label is separate from the name the engine chose for it.
class RecordingChannelGroup : public FMOD::ChannelGroup
{
public:
    RecordingChannelGroup(RecordingSoundSystem& system, std::string label, std::string name);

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

    const std::string& GetLabel() const { return m_Label; }
    bool IsReleased() const { return m_Released; }

    float volume = 1.0F;
    bool paused = false;
    bool mute = false;
    // The tree is stored from child to parent. A group has no list of its children, so finding
    // them means searching for groups whose parent is this one.
    RecordingChannelGroup* parent = nullptr;
    // Effects attached to this group, not owned by it. RecordingDSP::owner is the link in the
    // other direction, and the two must change together, or a DSP would name a group whose chain
    // no longer holds it.
    std::vector<FMOD::DSP*> chain;

private:
    FMOD_RESULT Call(const char* method, const std::string& args);

    RecordingSoundSystem& m_System;
    std::string m_Label;
    std::string m_Name;
    bool m_Released = false;
    void* m_UserData = nullptr;
};

// An effect that processes nothing: it keeps its type, bypass state and parameter values, and the
// group it is attached to.
class RecordingDSP : public FMOD::DSP
{
public:
    RecordingDSP(RecordingSoundSystem& system, int id, FMOD_DSP_TYPE type);

    FMOD_RESULT release() override;
    FMOD_RESULT remove() override;
    FMOD_RESULT setBypass(bool bypass) override;
    FMOD_RESULT getBypass(bool* bypass) override;
    FMOD_RESULT setParameter(int index, float value) override;
    FMOD_RESULT getParameter(int index, float* value, char* valueText, int valueTextLength) override;
    FMOD_RESULT getNumParameters(int* numParameters) override;
    FMOD_RESULT getParameterInfo(int index, char* name, int nameLength, float* minimum, float* maximum,
                                 float* defaultValue) override;
    FMOD_RESULT getType(FMOD_DSP_TYPE* type) override;
    FMOD_RESULT getInfo(char* name, int nameLength) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    int GetId() const { return m_Id; }
    bool IsReleased() const { return m_Released; }

    FMOD_DSP_TYPE type;
    bool bypass = false;
    // Starts empty and is keyed by parameter index, so a value that was never set can be told from
    // one set to 0. Look entries up with find or count; operator[] would insert a 0 and lose that
    // difference.
    std::map<int, float> parameters;
    // Null while the DSP is attached to no group. Not owned.
    RecordingChannelGroup* owner = nullptr;

private:
    FMOD_RESULT Call(const char* method, const std::string& args);

    RecordingSoundSystem& m_System;
    int m_Id;
    bool m_Released = false;
    void* m_UserData = nullptr;
};

// A reverb zone that keeps its position, extent and properties. It starts inactive, with both
// distances at 0.
class RecordingReverb : public FMOD::Reverb
{
public:
    RecordingReverb(RecordingSoundSystem& system, int id);

    FMOD_RESULT release() override;
    FMOD_RESULT set3DAttributes(const FMOD_VECTOR* position, float minDistance, float maxDistance) override;
    FMOD_RESULT get3DAttributes(FMOD_VECTOR* position, float* minDistance, float* maxDistance) override;
    FMOD_RESULT setProperties(const FMOD_REVERB_PROPERTIES* properties) override;
    FMOD_RESULT getProperties(FMOD_REVERB_PROPERTIES* properties) override;
    FMOD_RESULT setActive(bool active) override;
    FMOD_RESULT getActive(bool* active) override;
    FMOD_RESULT setUserData(void* userData) override;
    FMOD_RESULT getUserData(void** userData) override;

    int GetId() const { return m_Id; }
    bool IsReleased() const { return m_Released; }

    FMOD_VECTOR position = {0, 0, 0};
    float minDistance = 0.0F;
    float maxDistance = 0.0F;
    // A copy of the struct rather than the caller's pointer, so the caller's struct may go away
    // after setProperties returns.
    FMOD_REVERB_PROPERTIES properties;
    bool active = false;

private:
    FMOD_RESULT Call(const char* method, const std::string& args);

    RecordingSoundSystem& m_System;
    int m_Id;
    bool m_Released = false;
    void* m_UserData = nullptr;
};

// The root of the fake. Its public fields fall into two groups: those a test fills in to shape the
// answers, and those that show what the engine asked for.
class RecordingSoundSystem : public FMOD::System
{
public:
    RecordingSoundSystem();
    // Being an override, it also runs when the system is deleted through an FMOD::System pointer.
    // The lists then destroy every object in them, so pointers a test took from Sounds() or
    // Channels() dangle afterwards.
    ~RecordingSoundSystem() override;

    // ---- For tests. ----
    // Installs the fake as the maker of FMOD_System_Create's systems (Uninstall puts the mixer back);
    // prepare, when given, sets up each new system (drivers, scripted results) before it is handed out.
    static void Install(std::function<void(RecordingSoundSystem&)> prepare = {});
    // The installed maker is shared by the whole process, so a test that installs should always
    // uninstall, or later tests get the fake too. Whatever prepare captures by reference must live
    // until this call, since it can run again for each new system.
    static void Uninstall();
    // The newest system the installed fake made (null before the first).
    static RecordingSoundSystem* Last();

    // Every later call named "Class::method" (for example "System::setSpeakerMode") answers result
    // and changes nothing; FMOD_OK removes the rule.
    void SetResult(const std::string& call, FMOD_RESULT result);
    // Every call so far, in order.
    const std::vector<std::string>& GetCalls() const { return m_Calls; }
    // Empties the log and nothing else: scripted results, held values and created objects stay.
    // Useful after setup, so that later checks see just the calls of the step under test.
    void ClearCalls() { m_Calls.clear(); }
    // The recorded calls that start with prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    // Compares from the start of the text, so the prefix must be specific enough: "Channel[1" also
    // matches "Channel[12]::stop()", while "Channel[1]::" does not.
    bool WasCalled(const std::string& prefix) const { return !CallsStartingWith(prefix).empty(); }

    // What the drivers look like.
    int numDrivers = 1;
    FMOD_CAPS driverCaps = FMOD_CAPS_NONE;
    FMOD_SPEAKERMODE driverSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    int sampleRate = 44100;
    // Kept as one 64-bit number, though getDSPClock reports two 32-bit halves. A test that wants
    // to cross the boundary can set 4294967296, which is hi 1 and lo 0.
    uint64_t dspClock = 0;

    // What the system was told.
    bool initialized = false;
    FMOD_OUTPUTTYPE output = FMOD_OUTPUTTYPE_AUTODETECT;
    int driver = 0;
    FMOD_SPEAKERMODE speakerMode = FMOD_SPEAKERMODE_STEREO;
    // With the 4 buffers below this makes 4096 samples, about 93 ms at 44100 Hz.
    unsigned int dspBufferLength = 1024;
    int dspBufferCount = 4;
    // Tells an explicit setDSPBufferSize(1024, 4) from no call at all, which the two values alone
    // cannot show.
    bool dspBufferSet = false;
    // Needed because driverData starts zeroed, so its contents alone cannot show whether init was
    // given any.
    bool driverDataGiven = false;
    FMOD_PLATFORM_DRIVERDATA driverData = {};
    FMOD_SYSTEM_CALLBACK systemCallback = nullptr;
    FMOD_3D_ROLLOFFCALLBACK rolloffCallback = nullptr;
    float dopplerScale = 1.0F;
    float distanceFactor = 1.0F;
    float rolloffScale = 1.0F;
    FMOD_VECTOR listenerPosition = {0, 0, 0};
    FMOD_VECTOR listenerVelocity = {0, 0, 0};
    FMOD_VECTOR listenerForward = {0, 0, 1};
    FMOD_VECTOR listenerUp = {0, 1, 0};
    // A count rather than a flag, so that nested locks show: 2 means two locks are still open, and
    // 0 means each lock has had its unlock.
    int lockDepth = 0;
    int maxChannels = 0;

    // Dereferences without a check, so m_Master must be set before anyone can call this; the
    // constructor is the place for it.
    RecordingChannelGroup& GetMaster() { return *m_Master; }
    // The const covers the list, not the objects in it: a test cannot add or remove entries, but
    // it can write a sound's fields or call End on a channel.
    const std::vector<std::unique_ptr<RecordingSound>>& Sounds() const { return m_Sounds; }
    const std::vector<std::unique_ptr<RecordingChannel>>& Channels() const { return m_Channels; }
    const std::vector<std::unique_ptr<RecordingChannelGroup>>& Groups() const { return m_Groups; }
    const std::vector<std::unique_ptr<RecordingDSP>>& DSPs() const { return m_DSPs; }
    const std::vector<std::unique_ptr<RecordingReverb>>& Reverbs() const { return m_Reverbs; }

    // ---- FMOD::System. ----
    FMOD_RESULT release() override;
    // A parameter hides the field of the same name here as well, so maxChannels has to be stored
    // through this->.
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

    // For the fake's objects: records "label::method(args)" and answers the scripted result of
    // "kind::method".
    FMOD_RESULT Record(const char* kind, const std::string& label, const char* method, const std::string& args);

private:
    // Declared ahead of the object lists, so it is destroyed after them; members are destroyed in
    // reverse order. Keep it and m_Results first, so that the log outlives the objects that refer
    // to it through the system.
    std::vector<std::string> m_Calls;
    std::map<std::string, FMOD_RESULT> m_Results;
    RecordingChannelGroup* m_Master = nullptr;
    // Holding objects by unique_ptr keeps their addresses fixed when a list grows, which matters
    // because the engine and other objects keep raw pointers to them.
    std::vector<std::unique_ptr<RecordingSound>> m_Sounds;
    std::vector<std::unique_ptr<RecordingChannel>> m_Channels;
    std::vector<std::unique_ptr<RecordingChannelGroup>> m_Groups;
    std::vector<std::unique_ptr<RecordingDSP>> m_DSPs;
    std::vector<std::unique_ptr<RecordingReverb>> m_Reverbs;
    // The class has one counter for ids, starting at 1, so an id is not a position in a list. Find
    // an object by GetId, not by indexing.
    int m_NextId = 1;
    void* m_UserData = nullptr;
};

// Formats call arguments the way the fake records them: numbers with %g, booleans as true/false,
// pointers as null or an object's label.
std::string RecordArgs(std::initializer_list<std::string> parts);
// With %g a whole number has no decimal point and six significant digits remain: 1.0 gives "1",
// 0.5 gives "0.5" and 1234567 gives "1.23457e+06". Expected strings in tests must be written the
// same way.
std::string RecordNumber(double value);
std::string RecordBool(bool value);
// Takes a pointer because the 3D calls pass their vectors by pointer, so null is a possible input
// and must not be dereferenced.
std::string RecordVector(const FMOD_VECTOR* value);
