// RecordingSoundSystem: the recording fake of the sound layer and its objects.
#include "Platform/Sound/Recording/RecordingSoundSystem.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Stands in for the sound system: each object logs its calls as text, keeps the values it is given
// and answers from them without playing anything. Install makes the factory build these systems,
// and gLast points to the newest one without owning it. Calls go through Record, which appends to
// one shared log and returns a scripted result; a scripted failure ends the method before it
// changes state. The system owns the objects it creates and keeps them after release or stop, so
// their pointers and recorded state remain usable until the system is destroyed.
RecordingSoundSystem* gLast = nullptr;
std::function<void(RecordingSoundSystem&)> gPrepare;

std::unique_ptr<FMOD::System> MakeRecordingSystem()
{
    std::unique_ptr<RecordingSoundSystem> made = std::make_unique<RecordingSoundSystem>();
    // gLast is set before the hook runs, so the hook may already use Last(). The hook can also
    // script results before the first call arrives.
    gLast = made.get();
    if (gPrepare)
        gPrepare(*made);
    return made;
}

// Builds the name an object has in the log, such as "Sound[3]". Tests match on this text, so its
// shape is part of the interface.
std::string Label(const char* kind, int id)
{
    return std::string(kind) + "[" + std::to_string(id) + "]";
}

// Lets a null argument be logged before the method refuses it, instead of reading an id through a
// null pointer.
template <class T> std::string LabelOf(const T* object, const char* kind)
{
    if (!object)
        return "null";
    return Label(kind, object->GetId());
}

void CopyText(const std::string& text, char* out, int length)
{
    if (!out || length <= 0)
        return;
    // strncpy adds no terminator when the text fills the space, so the last byte is set by hand:
    // length 5 turns "Recording" into "Reco".
    std::strncpy(out, text.c_str(), static_cast<size_t>(length) - 1);
    out[length - 1] = '\0';
}
} // namespace

// Records the call (named after the method it is in) and returns early with a scripted failure.
#define RECORD(args)                                                                                       \
    if (FMOD_RESULT recorded = Call(__func__, args); recorded != FMOD_OK)                                 \
    return recorded

// %g keeps six significant digits and drops trailing zeros: 0.5 gives "0.5", 44100 gives "44100"
// and 1234567 gives "1.23457e+06". Expected log texts have to follow this form.
std::string RecordNumber(double value)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

std::string RecordBool(bool value)
{
    return value ? "true" : "false";
}

// Gives one vector as a single argument, such as "(0, 1.5, -2)". Null is a legal input, since
// several 3D setters take it to mean that a value stays as it was.
std::string RecordVector(const FMOD_VECTOR* value)
{
    if (!value)
        return "null";
    return "(" + RecordNumber(value->x) + ", " + RecordNumber(value->y) + ", " + RecordNumber(value->z) + ")";
}

std::string RecordArgs(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
    {
        // The comma depends on the text so far, not on the part's position, so empty parts at the
        // start add no separator.
        if (!text.empty())
            text += ", ";
        text += part;
    }
    return text;
}

// ---- The system. ----

RecordingSoundSystem::RecordingSoundSystem()
{
    // The master group carries a word instead of a number and takes no id from m_NextId. It exists
    // before init, but getMasterChannelGroup hands it out only once the system is initialised.
    m_Groups.push_back(std::make_unique<RecordingChannelGroup>(*this, "ChannelGroup[master]", "master"));
    m_Master = m_Groups.back().get();
}

RecordingSoundSystem::~RecordingSoundSystem()
{
    // A newer system may have taken over gLast; destroying an older one must not clear that
    // pointer.
    if (gLast == this)
        gLast = nullptr;
}

void RecordingSoundSystem::Install(std::function<void(RecordingSoundSystem&)> prepare)
{
    // The hook is stored before the factory is switched, so the first system made through it is
    // already prepared.
    gPrepare = std::move(prepare);
    SetSoundSystemFactory(&MakeRecordingSystem);
}

void RecordingSoundSystem::Uninstall()
{
    // Passing null takes this factory out. gLast is cleared even if a recording system is still
    // alive, so Last() answers null from here on.
    SetSoundSystemFactory(nullptr);
    gPrepare = nullptr;
    gLast = nullptr;
}

RecordingSoundSystem* RecordingSoundSystem::Last()
{
    return gLast;
}

// The key names a kind and a method, such as "Channel::setVolume", and so applies to every channel
// rather than to one. The failure repeats on each call until FMOD_OK is set for the same key,
// which removes it.
void RecordingSoundSystem::SetResult(const std::string& call, FMOD_RESULT result)
{
    if (result == FMOD_OK)
        m_Results.erase(call);
    else
        m_Results[call] = result;
}

// Returns matches in call order. A prefix of "Channel[4]::" picks one channel, while plain
// "Channel" also matches the entries of channel groups.
std::vector<std::string> RecordingSoundSystem::CallsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& call : m_Calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            found.push_back(call);
    return found;
}

FMOD_RESULT RecordingSoundSystem::Record(const char* kind, const std::string& label, const char* method,
                                         const std::string& args)
{
    // Logged before the script is looked up, so failing calls appear too. The label \"Channel[4]\"
    // with setPan and 0.5 gives "Channel[4]::setPan(0.5)", while the rule is looked up as
    // "Channel::setPan".
    m_Calls.push_back(label + "::" + method + "(" + args + ")");
    const auto rule = m_Results.find(std::string(kind) + "::" + method);
    return rule == m_Results.end() ? FMOD_OK : rule->second;
}

// The system is its own log, so it calls Record directly with a fixed label. This has to be a
// macro: __func__ must name the calling method, and the return must leave that method.
#define SYSTEM_RECORD(args)                                                                                \
    if (FMOD_RESULT recorded = Record("System", "System", __func__, args); recorded != FMOD_OK)           \
    return recorded

FMOD_RESULT RecordingSoundSystem::release()
{
    SYSTEM_RECORD("");
    // The log goes with the object, so anything wanted from it must be copied before release. A
    // scripted failure returns above and leaves the system alive.
    DestroySoundSystem(this); // destroys this object
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::init(int channels, FMOD_INITFLAGS flags, void* extraDriverData)
{
    // The driver data is put into the log by value, for example "{category 1, speaker 0, mix 1}",
    // since an address would differ from run to run.
    std::string data = "null";
    if (extraDriverData)
    {
        const FMOD_PLATFORM_DRIVERDATA* d = static_cast<const FMOD_PLATFORM_DRIVERDATA*>(extraDriverData);
        data = "{category " + std::to_string(d->audioCategory) + ", speaker " + std::to_string(d->forceSpeakerOutput) +
               ", mix " + std::to_string(d->mixWithOthers) + "}";
    }
    SYSTEM_RECORD(RecordArgs({std::to_string(channels), std::to_string(flags), data}));
    // Checked after recording, so a repeated init is visible in the log. It answers the error and
    // keeps the first call's settings.
    if (initialized)
        return FMOD_ERR_INITIALIZED;
    initialized = true;
    maxChannels = channels;
    driverDataGiven = extraDriverData != nullptr;
    // Copied, so the caller's structure need not outlive the call.
    if (extraDriverData)
        std::memcpy(&driverData, extraDriverData, sizeof(driverData));
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::close()
{
    SYSTEM_RECORD("");
    // Clearing the flag lets init succeed again. The channels are told to end but stay in
    // m_Channels, so pointers held by the caller still point to live objects.
    initialized = false;
    for (const std::unique_ptr<RecordingChannel>& channel : m_Channels)
        channel->End();
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::update()
{
    SYSTEM_RECORD("");
    // No time passes here: dspClock, channel positions and playing states stay as they are, and a
    // test that needs progress must bring it about itself.
    return initialized ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

FMOD_RESULT RecordingSoundSystem::setOutput(FMOD_OUTPUTTYPE type)
{
    SYSTEM_RECORD(std::to_string(type));
    output = type;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getOutput(FMOD_OUTPUTTYPE* type)
{
    // The getters that follow share one pattern: the call is logged first, then each output
    // pointer that is not null is filled. A scripted failure leaves the outputs untouched.
    SYSTEM_RECORD("");
    if (type)
        *type = output;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getNumDrivers(int* count)
{
    SYSTEM_RECORD("");
    if (count)
        *count = numDrivers;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDriverInfo(int id, char* name, int nameLength)
{
    SYSTEM_RECORD(std::to_string(id));
    // Any id gets a name, without comparison with numDrivers; the name is cut to the caller's
    // buffer.
    CopyText("Recording driver " + std::to_string(id), name, nameLength);
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDriverCaps(int id, FMOD_CAPS* caps, int* minFrequency, int* maxFrequency,
                                                FMOD_SPEAKERMODE* mode)
{
    SYSTEM_RECORD(std::to_string(id));
    if (caps)
        *caps = driverCaps;
    // The frequency range is fixed, while the capabilities and the speaker mode come from fields,
    // so different devices can be imitated.
    if (minFrequency)
        *minFrequency = 8000;
    if (maxFrequency)
        *maxFrequency = 48000;
    if (mode)
        *mode = driverSpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setDriver(int id)
{
    SYSTEM_RECORD(std::to_string(id));
    driver = id;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDriver(int* id)
{
    SYSTEM_RECORD("");
    if (id)
        *id = driver;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setSoftwareFormat(int rate, FMOD_SOUND_FORMAT format, int outputs, int inputs,
                                                    int resampler)
{
    SYSTEM_RECORD(RecordArgs({std::to_string(rate), std::to_string(format), std::to_string(outputs),
                              std::to_string(inputs), std::to_string(resampler)}));
    // Only the rate is kept. The other four arguments can be checked in the log, and
    // getSoftwareFormat does not give them back.
    sampleRate = rate;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getSoftwareFormat(int* rate, FMOD_SOUND_FORMAT* format, int* outputs, int* inputs,
                                                    int* resampler, int* bits)
{
    SYSTEM_RECORD("");
    if (rate)
        *rate = sampleRate;
    // Apart from the rate, the answers are constants or derived: the output count follows the
    // current speaker mode, so setSpeakerMode changes it.
    if (format)
        *format = FMOD_SOUND_FORMAT_PCMFLOAT;
    if (outputs)
        *outputs = FMOD_SpeakerModeChannels(speakerMode);
    if (inputs)
        *inputs = 16;
    if (resampler)
        *resampler = 1;
    if (bits)
        *bits = 32;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    SYSTEM_RECORD(std::to_string(mode));
    speakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getSpeakerMode(FMOD_SPEAKERMODE* mode)
{
    SYSTEM_RECORD("");
    if (mode)
        *mode = speakerMode;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setDSPBufferSize(unsigned int length, int count)
{
    SYSTEM_RECORD(RecordArgs({std::to_string(length), std::to_string(count)}));
    dspBufferLength = length;
    dspBufferCount = count;
    // Separates an explicit call from untouched defaults, even when the values passed equal the
    // defaults.
    dspBufferSet = true;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDSPBufferSize(unsigned int* length, int* count)
{
    SYSTEM_RECORD("");
    if (length)
        *length = dspBufferLength;
    if (count)
        *count = dspBufferCount;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setStreamBufferSize(unsigned int size, FMOD_TIMEUNIT unit)
{
    // Nothing is stored: getStreamBufferSize answers 64000 raw bytes whatever was passed here.
    SYSTEM_RECORD(RecordArgs({std::to_string(size), std::to_string(unit)}));
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getStreamBufferSize(unsigned int* size, FMOD_TIMEUNIT* unit)
{
    SYSTEM_RECORD("");
    if (size)
        *size = 64000;
    if (unit)
        *unit = FMOD_TIMEUNIT_RAWBYTES;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    // The log says whether a callback was given, not its address, which keeps the entries
    // comparable between runs. Null is stored as well and so clears an earlier callback.
    SYSTEM_RECORD(callback ? "callback" : "null");
    systemCallback = callback;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback)
{
    SYSTEM_RECORD(callback ? "callback" : "null");
    rolloffCallback = callback;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::set3DSettings(float doppler, float distance, float rolloff)
{
    SYSTEM_RECORD(RecordArgs({RecordNumber(doppler), RecordNumber(distance), RecordNumber(rolloff)}));
    dopplerScale = doppler;
    distanceFactor = distance;
    rolloffScale = rolloff;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::get3DSettings(float* doppler, float* distance, float* rolloff)
{
    SYSTEM_RECORD("");
    if (doppler)
        *doppler = dopplerScale;
    if (distance)
        *distance = distanceFactor;
    if (rolloff)
        *rolloff = rolloffScale;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::set3DListenerAttributes(int listener, const FMOD_VECTOR* position,
                                                          const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                                                          const FMOD_VECTOR* up)
{
    SYSTEM_RECORD(RecordArgs({std::to_string(listener), RecordVector(position), RecordVector(velocity),
                              RecordVector(forward), RecordVector(up)}));
    // A null vector leaves the earlier value in place and is logged as "null". There is a single
    // set of fields, so the listener index reaches the log but selects nothing.
    if (position)
        listenerPosition = *position;
    if (velocity)
        listenerVelocity = *velocity;
    if (forward)
        listenerForward = *forward;
    if (up)
        listenerUp = *up;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                                          FMOD_VECTOR* forward, FMOD_VECTOR* up)
{
    // Answers the vectors last set for whichever listener index is given.
    SYSTEM_RECORD(std::to_string(listener));
    if (position)
        *position = listenerPosition;
    if (velocity)
        *velocity = listenerVelocity;
    if (forward)
        *forward = listenerForward;
    if (up)
        *up = listenerUp;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::createSound(const char* nameOrData, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                              FMOD::Sound** sound)
{
    // Memory and callback sounds are recorded by their length, files by their name.
    std::string source;
    // The memory flag is tested first because nameOrData then points to sound bytes, which must
    // not be read as text. Without extra information the length is recorded as 0.
    if (mode & FMOD_OPENMEMORY)
        source = "memory " + std::to_string(exinfo ? exinfo->length : 0);
    else if (exinfo && exinfo->useropen)
        source = "user";
    else
        source = nameOrData ? nameOrData : "null";
    // Sixteen characters hold "0x", eight hex digits and the terminator. Hex keeps the combined
    // mode flags readable in the log.
    char modeText[16];
    std::snprintf(modeText, sizeof(modeText), "0x%x", mode);
    SYSTEM_RECORD(RecordArgs({source, modeText, "type " + std::to_string(exinfo ? exinfo->suggestedsoundtype : 0)}));
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    if (!initialized)
        return FMOD_ERR_UNINITIALIZED;
    // All kinds of object draw from the same counter, so ids show the order of creation: after
    // Sound[5] the next channel is Channel[6]. The checks come first, so a refused call uses up no
    // id.
    const int id = m_NextId++;
    // Held by unique_ptr, so the address handed out stays the same when the container grows.
    m_Sounds.push_back(std::make_unique<RecordingSound>(*this, id, source, mode));
    *sound = m_Sounds.back().get();
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::createChannelGroup(const char* name, FMOD::ChannelGroup** group)
{
    // The quotes set an empty name, logged as \"\", apart from a null pointer, logged as null.
    SYSTEM_RECORD(name ? "\"" + std::string(name) + "\"" : "null");
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    *group = nullptr;
    if (!initialized)
        return FMOD_ERR_UNINITIALIZED;
    const int id = m_NextId++;
    // The label carries the id and the name is kept separately, so two groups with the same name
    // can still be told apart in the log. A null name is stored as empty text.
    m_Groups.push_back(std::make_unique<RecordingChannelGroup>(*this, Label("ChannelGroup", id), name ? name : ""));
    *group = m_Groups.back().get();
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::createDSPByType(FMOD_DSP_TYPE type, FMOD::DSP** dsp)
{
    SYSTEM_RECORD(std::to_string(type));
    if (!dsp)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    if (!initialized)
        return FMOD_ERR_UNINITIALIZED;
    // The unit starts outside any chain; RecordingChannelGroup::addDSP puts it into one.
    m_DSPs.push_back(std::make_unique<RecordingDSP>(*this, m_NextId++, type));
    *dsp = m_DSPs.back().get();
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::createReverb(FMOD::Reverb** reverb)
{
    SYSTEM_RECORD("");
    if (!reverb)
        return FMOD_ERR_INVALID_PARAM;
    *reverb = nullptr;
    if (!initialized)
        return FMOD_ERR_UNINITIALIZED;
    m_Reverbs.push_back(std::make_unique<RecordingReverb>(*this, m_NextId++));
    *reverb = m_Reverbs.back().get();
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::playSound(FMOD_CHANNELINDEX index, FMOD::Sound* sound, bool paused,
                                            FMOD::Channel** channel)
{
    // The cast relies on the sound having come from a recording system. LabelOf copes with null,
    // so the call is logged before the sound is checked.
    RecordingSound* s = static_cast<RecordingSound*>(sound);
    SYSTEM_RECORD(RecordArgs({std::to_string(index), LabelOf(s, "Sound"), RecordBool(paused)}));
    if (channel)
        *channel = nullptr;
    if (!initialized)
        return FMOD_ERR_UNINITIALIZED;
    // IsReleased can be asked because released sounds are kept in m_Sounds.
    if (!s || s->IsReleased())
        return FMOD_ERR_INVALID_PARAM;
    // Each play makes a new channel object; the requested index is logged but reuses no earlier
    // channel. The object is made and kept even if the caller passes no place for the pointer.
    m_Channels.push_back(std::make_unique<RecordingChannel>(*this, m_NextId++, s, paused));
    m_Channels.back()->group = m_Master;
    // Taken from the sound at this moment: a later setDefaults on the sound affects new channels
    // and not this one.
    m_Channels.back()->frequency = s->frequency;
    if (channel)
        *channel = m_Channels.back().get();
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getMasterChannelGroup(FMOD::ChannelGroup** group)
{
    SYSTEM_RECORD("");
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    *group = initialized ? m_Master : nullptr;
    return initialized ? FMOD_OK : FMOD_ERR_UNINITIALIZED;
}

FMOD_RESULT RecordingSoundSystem::getChannelsPlaying(int* channels)
{
    SYSTEM_RECORD("");
    // Counts the channels that are still valid. Paused ones are included, and a channel does not
    // run out by itself, so the number falls through stop or through the system's close.
    if (channels)
        *channels = static_cast<int>(std::count_if(m_Channels.begin(), m_Channels.end(),
                                                   [](const std::unique_ptr<RecordingChannel>& c) { return c->IsValid(); }));
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getDSPClock(unsigned int* hi, unsigned int* lo)
{
    SYSTEM_RECORD("");
    // Both halves are required, unlike the optional outputs of most getters. A clock of
    // 0x100000005 comes out as hi 1 and lo 5.
    if (!hi || !lo)
        return FMOD_ERR_INVALID_PARAM;
    *hi = static_cast<unsigned int>(dspClock >> 32);
    *lo = static_cast<unsigned int>(dspClock & 0xFFFFFFFFu);
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::lockDSP()
{
    SYSTEM_RECORD("");
    // Nothing is locked; the counter lets a test see whether calls are paired. One lock and one
    // unlock bring it back to where it was.
    ++lockDepth;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::unlockDSP()
{
    SYSTEM_RECORD("");
    --lockDepth;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::setUserData(void* userData)
{
    // Neither logged nor open to a scripted failure, so user data bookkeeping does not clutter the
    // recorded calls.
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT RecordingSoundSystem::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

// ---- Sounds. ----

RecordingSound::RecordingSound(RecordingSoundSystem& system, int id, std::string name, FMOD_MODE soundMode)
    : mode(soundMode), m_System(system), m_Id(id), m_Name(std::move(name))
{
}

// Does for sounds what SYSTEM_RECORD does for the system, adding the id to the label. The released
// flag is not looked at, so a released sound goes on logging and answering.
#define SOUND_RECORD(args)                                                                                 \
    if (FMOD_RESULT recorded = m_System.Record("Sound", Label("Sound", m_Id), __func__, args);           \
        recorded != FMOD_OK)                                                                               \
    return recorded

FMOD_RESULT RecordingSound::release()
{
    SOUND_RECORD("");
    m_Released = true; // kept, so that the test can still look at it
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::getLength(unsigned int* length, FMOD_TIMEUNIT unit)
{
    SOUND_RECORD(std::to_string(unit));
    // Milliseconds have a field of their own; every other unit gets lengthPCM. The two fields are
    // independent, and neither is worked out from the other.
    if (!length)
        return FMOD_ERR_INVALID_PARAM;
    *length = unit == FMOD_TIMEUNIT_MS ? lengthMs : lengthPCM;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::getFormat(FMOD_SOUND_TYPE* outType, FMOD_SOUND_FORMAT* outFormat, int* outChannels,
                                      int* outBits)
{
    SOUND_RECORD("");
    if (outType)
        *outType = type;
    if (outFormat)
        *outFormat = format;
    if (outChannels)
        *outChannels = channels;
    if (outBits)
        *outBits = bits;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::setDefaults(float f, float volume, float pan, int priority)
{
    SOUND_RECORD(RecordArgs({RecordNumber(f), RecordNumber(volume), RecordNumber(pan), std::to_string(priority)}));
    // A frequency of zero or less keeps the earlier one, so new channels do not inherit it.
    // Volume, pan and priority go into the log without being stored.
    if (f > 0.0F)
        frequency = f;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::getDefaults(float* f, float* volume, float* pan, int* priority)
{
    SOUND_RECORD("");
    if (f)
        *f = frequency;
    // These three answers are constants, whatever setDefaults was given; the frequency alone
    // reflects it.
    if (volume)
        *volume = 1.0F;
    if (pan)
        *pan = 0.0F;
    if (priority)
        *priority = 128;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::setMode(FMOD_MODE m)
{
    // Formatted in hex like the mode in createSound, so the same flags look the same in both
    // entries.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", m);
    SOUND_RECORD(text);
    mode = m;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::getMode(FMOD_MODE* m)
{
    SOUND_RECORD("");
    if (m)
        *m = mode;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::getSystemObject(FMOD::System** system)
{
    // Answers without a log entry, like the user data calls below, and still works on a released
    // sound.
    if (!system)
        return FMOD_ERR_INVALID_PARAM;
    *system = &m_System;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT RecordingSound::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

// ---- Channels. ----

RecordingChannel::RecordingChannel(RecordingSoundSystem& system, int id, RecordingSound* sound, bool startPaused)
    : paused(startPaused), m_System(system), m_Id(id), m_Sound(sound)
{
}

FMOD_RESULT RecordingChannel::Call(const char* method, const std::string& args)
{
    // Recording comes first, so calls on an ended channel show up in the log. The invalid handle
    // then takes precedence over any scripted result, and RECORD makes the calling method return
    // it.
    const FMOD_RESULT scripted = m_System.Record("Channel", Label("Channel", m_Id), method, args);
    if (!m_Valid)
        return FMOD_ERR_INVALID_HANDLE;
    return scripted;
}

FMOD_RESULT RecordingChannel::stop()
{
    RECORD("");
    // From here on, every method that goes through Call answers FMOD_ERR_INVALID_HANDLE, including
    // a second stop. The stored fields keep their last values for inspection.
    m_Valid = false;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::setPaused(bool value)
{
    RECORD(RecordBool(value));
    paused = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getPaused(bool* value)
{
    RECORD("");
    if (value)
        *value = paused;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::isPlaying(bool* playing)
{
    // Written before RECORD because that may return early: an ended channel or a scripted failure
    // then still leaves false rather than an unset value.
    if (playing)
        *playing = false;
    RECORD("");
    // Reaching this line means the handle is valid; pause is not considered, so a paused channel
    // counts as playing.
    if (playing)
        *playing = true;
    return FMOD_OK;
}

// Generates a setter that logs, then stores. __func__ expands inside the generated method and so
// gives its name. Values are stored as they come, without a range check, and format must turn the
// value into text.
#define CHANNEL_SET(method, type, field, format)                                                           \
    FMOD_RESULT RecordingChannel::method(type value)                                                       \
    {                                                                                                      \
        RECORD(format(value));                                                                             \
        field = value;                                                                                     \
        return FMOD_OK;                                                                                    \
    }
// Generates the matching getter. A null pointer is an error here, after the call has been logged,
// whereas handwritten getters such as getPaused accept it.
#define CHANNEL_GET(method, type, field)                                                                   \
    FMOD_RESULT RecordingChannel::method(type* value)                                                      \
    {                                                                                                      \
        RECORD("");                                                                                        \
        if (!value)                                                                                        \
            return FMOD_ERR_INVALID_PARAM;                                                                 \
        *value = field;                                                                                    \
        return FMOD_OK;                                                                                    \
    }

// Gives CHANNEL_SET a formatter for int values, in the role RecordNumber and RecordBool have for
// the other types.
static std::string IntText(int value)
{
    return std::to_string(value);
}

// Each pair shares one field, so a getter returns what its setter stored. On channel 4,
// setVolume(0.5) logs "Channel[4]::setVolume(0.5)" and getVolume then answers 0.5.
CHANNEL_SET(setVolume, float, volume, RecordNumber)
CHANNEL_GET(getVolume, float, volume)
CHANNEL_SET(setFrequency, float, frequency, RecordNumber)
CHANNEL_GET(getFrequency, float, frequency)
CHANNEL_SET(setPan, float, pan, RecordNumber)
CHANNEL_GET(getPan, float, pan)
CHANNEL_SET(setMute, bool, mute, RecordBool)
CHANNEL_GET(getMute, bool, mute)
CHANNEL_SET(setPriority, int, priority, IntText)
CHANNEL_GET(getPriority, int, priority)
CHANNEL_SET(set3DDopplerLevel, float, dopplerLevel, RecordNumber)
CHANNEL_GET(get3DDopplerLevel, float, dopplerLevel)
CHANNEL_SET(set3DPanLevel, float, panLevel, RecordNumber)
CHANNEL_GET(get3DPanLevel, float, panLevel)
CHANNEL_SET(set3DSpread, float, spread, RecordNumber)
CHANNEL_GET(get3DSpread, float, spread)

FMOD_RESULT RecordingChannel::setPosition(unsigned int position, FMOD_TIMEUNIT unit)
{
    RECORD(RecordArgs({std::to_string(position), std::to_string(unit)}));
    // Milliseconds become frames at the channel's current frequency: 500 ms at 48000 Hz is 500 x
    // 48 = 24000. Any other unit is stored unchanged.
    positionPCM = unit == FMOD_TIMEUNIT_MS ? static_cast<unsigned int>(position * (frequency / 1000.0F)) : position;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getPosition(unsigned int* position, FMOD_TIMEUNIT unit)
{
    RECORD(std::to_string(unit));
    // The reverse conversion uses the frequency at the time of asking: 24000 frames are 500 ms at
    // 48000 Hz but 1000 ms once it is 24000. A frequency of zero would divide by zero, so the
    // plain frame position is answered instead.
    if (!position)
        return FMOD_ERR_INVALID_PARAM;
    *position = unit == FMOD_TIMEUNIT_MS && frequency > 0.0F
                    ? static_cast<unsigned int>(positionPCM * 1000.0 / frequency)
                    : positionPCM;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::setDelay(FMOD_DELAYTYPE type, unsigned int hi, unsigned int lo)
{
    RECORD(RecordArgs({std::to_string(type), std::to_string(hi), std::to_string(lo)}));
    // One pair of words is kept; the delay type is logged, and getDelay answers the pair last set
    // for any type.
    delayHi = hi;
    delayLo = lo;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getDelay(FMOD_DELAYTYPE type, unsigned int* hi, unsigned int* lo)
{
    RECORD(std::to_string(type));
    if (hi)
        *hi = delayHi;
    if (lo)
        *lo = delayLo;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::setMode(FMOD_MODE value)
{
    // Written out instead of using CHANNEL_SET because the flags are logged in hex. The getter
    // below needs no format and so uses the macro.
    char text[16];
    std::snprintf(text, sizeof(text), "0x%x", value);
    RECORD(text);
    mode = value;
    return FMOD_OK;
}

CHANNEL_GET(getMode, FMOD_MODE, mode)

FMOD_RESULT RecordingChannel::setChannelGroup(FMOD::ChannelGroup* value)
{
    // The cast is needed for GetLabel, which gives the group's own log name, including the word
    // form of the master group. Null is logged and then refused, which keeps the earlier group.
    RECORD(value ? static_cast<RecordingChannelGroup*>(value)->GetLabel() : "null");
    if (!value)
        return FMOD_ERR_INVALID_PARAM;
    // The link goes one way: the group is not told, and its getNumChannels goes on answering 0.
    group = value;
    return FMOD_OK;
}

CHANNEL_GET(getChannelGroup, FMOD::ChannelGroup*, group)

FMOD_RESULT RecordingChannel::getCurrentSound(FMOD::Sound** sound)
{
    RECORD("");
    // The sound is answered even after its release, since the object is kept, but not after the
    // channel has ended, because RECORD returns first.
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = m_Sound;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getIndex(int* index)
{
    RECORD("");
    // The answer is the channel's id from the shared counter, not the index passed to playSound.
    if (!index)
        return FMOD_ERR_INVALID_PARAM;
    *index = m_Id;
    return FMOD_OK;
}

// User data is kept even after the channel ended, as the engine may still look at it.
FMOD_RESULT RecordingChannel::setUserData(void* userData)
{
    RECORD("");
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getUserData(void** userData)
{
    // A null pointer is refused before anything is logged. The output is then cleared ahead of
    // RECORD, so an ended channel yields null along with the error.
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = nullptr;
    RECORD("");
    *userData = m_UserData;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    RECORD(RecordArgs({RecordVector(position), RecordVector(velocity)}));
    // Either vector may be null to change just the other one; the log shows "null" for the one
    // left out.
    if (position)
        position3D = *position;
    if (velocity)
        velocity3D = *velocity;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity)
{
    RECORD("");
    if (position)
        *position = position3D;
    if (velocity)
        *velocity = velocity3D;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::set3DMinMaxDistance(float minimum, float maximum)
{
    RECORD(RecordArgs({RecordNumber(minimum), RecordNumber(maximum)}));
    // Stored without comparing the two, so a minimum above the maximum is kept and given back as
    // it is.
    minDistance = minimum;
    maxDistance = maximum;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::get3DMinMaxDistance(float* minimum, float* maximum)
{
    RECORD("");
    if (minimum)
        *minimum = minDistance;
    if (maximum)
        *maximum = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::set3DConeSettings(float inside, float outside, float outsideVolume)
{
    RECORD(RecordArgs({RecordNumber(inside), RecordNumber(outside), RecordNumber(outsideVolume)}));
    // The angles and the outside volume are kept for reading back; no gain is worked out from
    // them.
    coneInside = inside;
    coneOutside = outside;
    coneOutsideVolume = outsideVolume;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::get3DConeSettings(float* inside, float* outside, float* outsideVolume)
{
    RECORD("");
    if (inside)
        *inside = coneInside;
    if (outside)
        *outside = coneOutside;
    if (outsideVolume)
        *outsideVolume = coneOutsideVolume;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::set3DConeOrientation(FMOD_VECTOR* orientation)
{
    RECORD(RecordVector(orientation));
    // The orientation is required, unlike the vectors of set3DAttributes. The refusal follows the
    // log entry, so the faulty call can still be seen.
    if (!orientation)
        return FMOD_ERR_INVALID_PARAM;
    coneOrientation = *orientation;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::get3DConeOrientation(FMOD_VECTOR* orientation)
{
    RECORD("");
    if (!orientation)
        return FMOD_ERR_INVALID_PARAM;
    *orientation = coneOrientation;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getWaveData(float* waveArray, int numValues, int channelOffset)
{
    RECORD(RecordArgs({std::to_string(numValues), std::to_string(channelOffset)}));
    // Any positive count is accepted and filled with silence; the channel offset is logged but not
    // checked.
    if (!waveArray || numValues <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::fill(waveArray, waveArray + numValues, 0.0F);
    return FMOD_OK;
}

FMOD_RESULT RecordingChannel::getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                                          FMOD_DSP_FFT_WINDOW windowType)
{
    RECORD(RecordArgs({std::to_string(numValues), std::to_string(channelOffset), std::to_string(windowType)}));
    // The count need not be a power of two here, unlike in ComputeSpectrum, and the result is a
    // flat spectrum of zeros.
    if (!spectrumArray || numValues <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::fill(spectrumArray, spectrumArray + numValues, 0.0F);
    return FMOD_OK;
}

// ---- Channel groups. ----

RecordingChannelGroup::RecordingChannelGroup(RecordingSoundSystem& system, std::string label, std::string name)
    : m_System(system), m_Label(std::move(label)), m_Name(std::move(name))
{
}

FMOD_RESULT RecordingChannelGroup::Call(const char* method, const std::string& args)
{
    // No validity check as in RecordingChannel::Call: a released group keeps logging and
    // answering. The label is stored whole because the master group has a word where the others
    // have a number.
    return m_System.Record("ChannelGroup", m_Label, method, args);
}

FMOD_RESULT RecordingChannelGroup::release()
{
    RECORD("");
    // Sets a flag and no more: channels, child groups and DSP units that point to this group keep
    // doing so.
    m_Released = true;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::setVolume(float value)
{
    RECORD(RecordNumber(value));
    // The volume stays with the group and is not multiplied into its channels, whose own volume
    // reads as before.
    volume = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getVolume(float* value)
{
    RECORD("");
    if (value)
        *value = volume;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::setPaused(bool value)
{
    RECORD(RecordBool(value));
    // Channels in the group keep their own paused value, so a test has to look at both.
    paused = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getPaused(bool* value)
{
    RECORD("");
    if (value)
        *value = paused;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::setMute(bool value)
{
    RECORD(RecordBool(value));
    mute = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getMute(bool* value)
{
    RECORD("");
    if (value)
        *value = mute;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::stop()
{
    // The call is logged, but the channels of the group remain valid and still count as playing.
    RECORD("");
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::addGroup(FMOD::ChannelGroup* group)
{
    RecordingChannelGroup* child = static_cast<RecordingChannelGroup*>(group);
    RECORD(child ? child->GetLabel() : "null");
    if (!child)
        return FMOD_ERR_INVALID_PARAM;
    // Only the child records the relation, so adding it to another group simply replaces the
    // parent. getNumGroups does not reflect it.
    child->parent = this;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getParentGroup(FMOD::ChannelGroup** group)
{
    RECORD("");
    if (group)
        *group = parent;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getNumGroups(int* numGroups)
{
    RECORD("");
    // Fixed at 0, because no list of children is kept; parent links have to be checked from the
    // child.
    if (numGroups)
        *numGroups = 0;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getNumChannels(int* numChannels)
{
    RECORD("");
    // Also fixed at 0, whatever setChannelGroup has assigned to this group.
    if (numChannels)
        *numChannels = 0;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getName(char* name, int nameLength)
{
    RECORD("");
    // Gives the name passed at creation rather than the log label, shortened to fit the buffer.
    CopyText(m_Name, name, nameLength);
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::addDSP(FMOD::DSP* dsp, FMOD::DSPConnection** connection)
{
    RecordingDSP* unit = static_cast<RecordingDSP*>(dsp);
    RECORD(LabelOf(unit, "DSP"));
    // No connection object exists here, so the caller gets null even when the call succeeds.
    if (connection)
        *connection = nullptr;
    if (!unit)
        return FMOD_ERR_INVALID_PARAM;
    // A unit belongs to one chain at a time. It leaves its old chain before joining this one, and
    // adding it again to the same group moves it to the end instead of entering it twice.
    if (unit->owner)
        unit->owner->chain.erase(std::remove(unit->owner->chain.begin(), unit->owner->chain.end(), dsp),
                                 unit->owner->chain.end());
    unit->owner = this;
    // Units are kept in the order they were added. The chain does not own them; the system does.
    chain.push_back(dsp);
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getNumDSPs(int* numDSPs)
{
    RECORD("");
    if (numDSPs)
        *numDSPs = static_cast<int>(chain.size());
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getWaveData(float* waveArray, int numValues, int channelOffset)
{
    RECORD(RecordArgs({std::to_string(numValues), std::to_string(channelOffset)}));
    // Answers silence just as a channel does, so code reading levels from a group sees zeros.
    if (!waveArray || numValues <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::fill(waveArray, waveArray + numValues, 0.0F);
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                                               FMOD_DSP_FFT_WINDOW windowType)
{
    RECORD(RecordArgs({std::to_string(numValues), std::to_string(channelOffset), std::to_string(windowType)}));
    if (!spectrumArray || numValues <= 0)
        return FMOD_ERR_INVALID_PARAM;
    std::fill(spectrumArray, spectrumArray + numValues, 0.0F);
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT RecordingChannelGroup::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

// ---- DSP units. ----

RecordingDSP::RecordingDSP(RecordingSoundSystem& system, int id, FMOD_DSP_TYPE dspType)
    : type(dspType), m_System(system), m_Id(id)
{
}

FMOD_RESULT RecordingDSP::Call(const char* method, const std::string& args)
{
    // Logs and applies the script without checking for release, so a released unit can still be
    // called and inspected.
    return m_System.Record("DSP", Label("DSP", m_Id), method, args);
}

FMOD_RESULT RecordingDSP::release()
{
    RECORD("");
    // This makes an entry of its own, so one release logs both "release" and "remove". Its result
    // is dropped because a unit outside any chain may be released too. If "DSP::remove" is
    // scripted to fail, the unit stays in its chain.
    remove();
    m_Released = true;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::remove()
{
    RECORD("");
    // A second remove ends here, since the first one cleared owner. The chain entry and owner must
    // change together, because addDSP uses owner to find the chain to clean.
    if (!owner)
        return FMOD_ERR_DSP_NOTINCHAIN;
    owner->chain.erase(std::remove(owner->chain.begin(), owner->chain.end(), this), owner->chain.end());
    owner = nullptr;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::setBypass(bool value)
{
    RECORD(RecordBool(value));
    bypass = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getBypass(bool* value)
{
    RECORD("");
    if (value)
        *value = bypass;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::setParameter(int index, float value)
{
    RECORD(RecordArgs({std::to_string(index), RecordNumber(value)}));
    // Any index is accepted and creates an entry on first use; the last value for an index wins.
    parameters[index] = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getParameter(int index, float* value, char* valueText, int valueTextLength)
{
    RECORD(std::to_string(index));
    // Looking up with find keeps a read from adding an entry. A parameter that was not set reads
    // as 0, and the text form uses the same format as the log.
    const auto it = parameters.find(index);
    const float v = it == parameters.end() ? 0.0F : it->second;
    if (value)
        *value = v;
    CopyText(RecordNumber(v), valueText, valueTextLength);
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getNumParameters(int* numParameters)
{
    RECORD("");
    // A fixed answer that sets no limit: setParameter also takes indices of 16 and above.
    if (numParameters)
        *numParameters = 16;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getParameterInfo(int index, char* name, int nameLength, float* minimum, float* maximum,
                                           float* defaultValue)
{
    RECORD(std::to_string(index));
    CopyText("parameter " + std::to_string(index), name, nameLength);
    // The same wide range is given for every index and type, and setParameter does not clamp to
    // it.
    if (minimum)
        *minimum = -100000.0F;
    if (maximum)
        *maximum = 100000.0F;
    if (defaultValue)
        *defaultValue = 0.0F;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getType(FMOD_DSP_TYPE* value)
{
    RECORD("");
    if (value)
        *value = type;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getInfo(char* name, int nameLength)
{
    RECORD("");
    // The name is made from the numeric type, so units of the same type share it; the log label
    // tells them apart.
    CopyText("Recording DSP " + std::to_string(type), name, nameLength);
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT RecordingDSP::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

// ---- Reverbs. ----

RecordingReverb::RecordingReverb(RecordingSoundSystem& system, int id)
    : properties(FMOD_ReverbPreset(0)), m_System(system), m_Id(id)
{
}

FMOD_RESULT RecordingReverb::Call(const char* method, const std::string& args)
{
    // Like groups and DSP units, a reverb has no handle check, and its calls after release are
    // still recorded.
    return m_System.Record("Reverb", Label("Reverb", m_Id), method, args);
}

FMOD_RESULT RecordingReverb::release()
{
    RECORD("");
    m_Released = true;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::set3DAttributes(const FMOD_VECTOR* value, float minimum, float maximum)
{
    RECORD(RecordArgs({RecordVector(value), RecordNumber(minimum), RecordNumber(maximum)}));
    // A null position keeps the earlier one, while the two distances are replaced on every call
    // that gets this far.
    if (value)
        position = *value;
    minDistance = minimum;
    maxDistance = maximum;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::get3DAttributes(FMOD_VECTOR* value, float* minimum, float* maximum)
{
    RECORD("");
    if (value)
        *value = position;
    if (minimum)
        *minimum = minDistance;
    if (maximum)
        *maximum = maxDistance;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::setProperties(const FMOD_REVERB_PROPERTIES* value)
{
    // The Room value stands for the whole structure in the log; the other properties have to be
    // read from the stored copy.
    RECORD(value ? "room " + std::to_string(value->Room) : "null");
    if (!value)
        return FMOD_ERR_INVALID_PARAM;
    // Copied whole, so later changes to the caller's structure have no effect here. Null was
    // refused above and leaves the earlier properties in place.
    properties = *value;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::getProperties(FMOD_REVERB_PROPERTIES* value)
{
    RECORD("");
    // The output is required here, whereas get3DAttributes and getActive skip a null pointer and
    // succeed.
    if (!value)
        return FMOD_ERR_INVALID_PARAM;
    *value = properties;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::setActive(bool value)
{
    RECORD(RecordBool(value));
    // Kept for getActive; switching a reverb on or off changes nothing in channels or groups.
    active = value;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::getActive(bool* value)
{
    RECORD("");
    if (value)
        *value = active;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT RecordingReverb::getUserData(void** userData)
{
    // The stored pointer is handed back as it was given, and nothing here frees it, so its target
    // remains the caller's to manage.
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}
