// AudioManager: the sound system's set-up and closing, the per-frame and fixed-step passes, delayed
// starts on the DSP clock, pause and master volume.
#include "Runtime/Audio/AudioManager.h"

#include "Platform/Sound/Channel.h"
#include "Platform/Sound/ChannelGroup.h"
#include "Platform/Sound/Sound.h"
#include "Platform/Sound/System.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <vector>

// Sets up the FMOD system, closes and rebuilds it, and steps it once per frame. AwakeAfterLoad
// sets it up on first use, rebuilds it when the requested speaker mode changes, then pushes volume
// and 3D settings. Sources, listeners and reverb zones register through list nodes that the
// manager links but does not own, and Update walks them before the kit's own update.
// ScheduleSource holds a source back until the next Update, which starts it against the DSP clock.
// The system object outlives CloseFMOD, so a rebuild reuses it; the destructor releases it.
IMPLEMENT_CLASS(AudioManager)
IMPLEMENT_OBJECT_SERIALIZE(AudioManager)

namespace
{
const int kClassRigidbody = 54;
const int kClassAudioListener = 81;
const int kClassAudioSource = 82;
const int kClassAudioClip = 83;
const int kClassAudioReverbZone = 167;

// Maps a kit channel back to its source. While it is null, FindChannelSource answers null for
// every channel.
AudioManager::ChannelSourceLookup gChannelSourceLookup = nullptr;

// The loaded objects of a class that play the role T.
template <class T> std::vector<T*> LoadedMembers(int classID)
{
    std::vector<Object*> objects;
    Object::FindObjectsOfType(classID, &objects);
    std::vector<T*> members;
    // The role classes are bases beside the Object line, as in AudioListener, so this has to be a
    // dynamic cross cast; it also drops objects that do not play the role.
    for (Object* object : objects)
        if (T* member = dynamic_cast<T*>(object))
            members.push_back(member);
    return members;
}

FMOD_VECTOR ToKit(const Vector3f& v)
{
    return {v.x, v.y, v.z};
}
} // namespace

const char* FMODErrorString(FMOD_RESULT result)
{
    return FMOD_ErrorString(result);
}

// The kit calls this for a channel's volume at a distance. A channel with no known source gets 0,
// which is silence.
float AudioRolloffCallback(FMOD::Channel* channel, float distance)
{
    AudioManagedSource* source = AudioManager::FindChannelSource(channel);
    return source ? source->GetDistanceAttenuation(distance) : 0.0F;
}

void AudioManager::SetChannelSourceLookup(ChannelSourceLookup lookup)
{
    gChannelSourceLookup = lookup;
}

AudioManager::ChannelSourceLookup AudioManager::GetChannelSourceLookup()
{
    return gChannelSourceLookup;
}

AudioManagedSource* AudioManager::FindChannelSource(FMOD::Channel* channel)
{
    return gChannelSourceLookup != nullptr && channel != nullptr ? gChannelSourceLookup(channel) : nullptr;
}

// Makes no kit call: the speaker mode and buffer size have to be known before the system starts
// and arrive through Transfer, so AwakeAfterLoad does the set-up.
AudioManager::AudioManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Volume(1.0F), m_SpeedOfSound(347.0F), m_DopplerFactor(1.0F),
      m_DefaultSpeakerMode(FMOD_SPEAKERMODE_STEREO), m_RolloffScale(1.0F), m_DSPBufferSize(0), m_ActiveVolume(1.0F),
      m_IsPaused(false), m_FMODSystem(nullptr), m_MasterGroup(nullptr), m_IgnoreVolumeGroup(nullptr),
      m_ActiveSpeakerMode(FMOD_SPEAKERMODE_STEREO), m_DriverCaps(0), m_DriverSpeakerMode(FMOD_SPEAKERMODE_STEREO),
      m_LastError(FMOD_OK)
{
}

AudioManager::~AudioManager()
{
    // Has to run while m_FMODSystem is still set, because CloseFMOD returns at once without it.
    CloseFMOD();
    if (m_FMODSystem)
        m_FMODSystem->release();
    m_FMODSystem = nullptr;
    // Members are unlinked, not destroyed.
    m_Sources.clear();
    m_PausedSources.clear();
    m_Listeners.clear();
    m_ScheduledSources.clear();
    m_ReverbZones.clear();
}

// The quoted names label the stored values and some differ from the fields, so renaming a field
// must leave them alone. m_ActiveVolume is not stored; AwakeAfterLoad sets it from m_Volume.
template <class TransferFunction> void AudioManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Volume, "m_Volume", static_cast<TransferMetaFlags>(0x800));
    transfer.Transfer(m_SpeedOfSound, "m_SpeedOfSound");
    transfer.Transfer(m_DopplerFactor, "Doppler Factor");
    transfer.Transfer(m_DefaultSpeakerMode, "Default Speaker Mode");
    transfer.Transfer(m_RolloffScale, "Rolloff Scale");
    transfer.Transfer(m_DSPBufferSize, "m_DSPBufferSize");
}

// Stores the failure and logs it only when there is a prefix; PlaySound and the sound creators
// pass none, so their failures are recorded silently.
void AudioManager::RecordError(FMOD_RESULT result, const char* prefix, bool warning)
{
    const std::string text = FMODErrorString(result);
    {
        std::lock_guard<std::mutex> lock(m_LastErrorMutex);
        m_LastErrorString = text;
    }
    m_LastError = result;
    if (!prefix)
        return;
    const std::string message = std::string(prefix) + text;
    if (warning)
        WarningString(message);
    else
        ErrorString(message);
}

// ---- Set-up. ----

bool AudioManager::InitFMOD()
{
    FMOD_Debug_SetLevel(0);
    // A rebuild after CloseFMOD finds the system object still there and only initialises it again.
    if (!m_FMODSystem)
    {
        const FMOD_RESULT result = FMOD_System_Create(&m_FMODSystem);
        if (result != FMOD_OK)
        {
            m_FMODSystem = nullptr;
            RecordError(result, "FMOD failed to initialize ... ");
            return false;
        }
    }
    if (!InitFMODOutput())
        return false;
    FMOD_RESULT result = m_FMODSystem->setStreamBufferSize(64000, FMOD_TIMEUNIT_RAWBYTES);
    if (result != FMOD_OK)
    {
        RecordError(result, "FMOD failed to initialize ... ");
        return false;
    }
    result = m_FMODSystem->setCallback(&AudioManager::SystemCallback);
    if (result != FMOD_OK)
    {
        RecordError(result, "FMOD failed to setup system callbacks ... ");
        return false;
    }
    result = m_FMODSystem->set3DRolloffCallback(&AudioRolloffCallback);
    if (result != FMOD_OK)
    {
        RecordError(result, "FMOD failed to setup channel callbacks ... ");
        return false;
    }
    result = m_FMODSystem->getMasterChannelGroup(&m_MasterGroup);
    if (result != FMOD_OK)
    {
        m_MasterGroup = nullptr;
        RecordError(result, "FMOD failed to setup channel groups ... ");
        return false;
    }
    result = m_FMODSystem->createChannelGroup(nullptr, &m_IgnoreVolumeGroup);
    if (result != FMOD_OK)
    {
        m_IgnoreVolumeGroup = nullptr;
        RecordError(result, "FMOD failed to setup channel groups ... ");
        return false;
    }
    m_IgnoreVolumeGroup->setVolume(1.0F);
    // Records the mode asked for, not the lowered one from InitFMODOutput. Otherwise a 5.1 request
    // on a stereo device would still differ at the next AwakeAfterLoad and rebuild the sound
    // system again.
    m_ActiveSpeakerMode = m_DefaultSpeakerMode;
    return true;
}

// The order is fixed by FMOD: output type, speaker mode and DSP buffer size have to be set before
// init, so init comes last.
bool AudioManager::InitFMODOutput()
{
    int drivers = 0;
    m_FMODSystem->getNumDrivers(&drivers);
    // Without a device the kit runs on a silent output, so that set-up can go on.
    if (drivers == 0)
    {
        const FMOD_RESULT result = m_FMODSystem->setOutput(FMOD_OUTPUTTYPE_NOSOUND);
        if (result != FMOD_OK)
        {
            RecordError(result, "FMOD failed to initialize nosound device... ");
            return false;
        }
    }
    int driver = 0;
    m_FMODSystem->getDriver(&driver);
    FMOD_CAPS caps = FMOD_CAPS_NONE;
    FMOD_SPEAKERMODE driverMode = FMOD_SPEAKERMODE_STEREO;
    FMOD_RESULT result = m_FMODSystem->getDriverCaps(driver, &caps, nullptr, nullptr, &driverMode);
    if (result != FMOD_OK)
    {
        RecordError(result, "FMOD failed to get driver capabilities ... ");
        return false;
    }
    m_DriverCaps = caps;
    m_DriverSpeakerMode = driverMode;

    // A request above what the device offers is lowered to the device's mode; the matrix-encoded
    // mode is carried over stereo and always kept.
    int mode = m_DefaultSpeakerMode;
    if (m_DriverSpeakerMode < mode && mode != FMOD_SPEAKERMODE_PROLOGIC)
        mode = m_DriverSpeakerMode;
    m_ActiveSpeakerMode = mode;
    result = m_FMODSystem->setSpeakerMode(static_cast<FMOD_SPEAKERMODE>(mode));
    if (result != FMOD_OK)
        RecordError(result, "FMOD failed to set speaker mode ... ", true);

    const PlayerSettings* settings = GetPlayerSettingsPtr();
    const bool overrideMusic = settings && settings->overrideIPodMusic;
    FMOD_PLATFORM_DRIVERDATA driverData = {};
    driverData.audioCategory = overrideMusic ? 2 : 1;
    driverData.forceSpeakerOutput = 0;
    driverData.mixWithOthers = overrideMusic ? 0 : 1;

    // Zero keeps the kit's own buffer size; any other value is a length in samples, used with four
    // buffers.
    if (m_DSPBufferSize != 0)
    {
        result = m_FMODSystem->setDSPBufferSize(static_cast<unsigned int>(m_DSPBufferSize), 4);
        if (result != FMOD_OK)
        {
            RecordError(result, "FMOD failed to set DSP Buffer size ... ");
            return false;
        }
    }
    result = m_FMODSystem->init(100, FMOD_INIT_NORMAL, &driverData);
    if (result != FMOD_OK)
    {
        RecordError(result, "FMOD failed to initialize ... ");
        return false;
    }
    return true;
}

// The kit calls this on system events, and only a changed device list matters. If a device is
// present the output moves to driver 0, the default; if none is left nothing is changed. Being
// static, it works on the system handed in.
FMOD_RESULT AudioManager::SystemCallback(FMOD::System* system, FMOD_SYSTEM_CALLBACKTYPE type, void*, void*)
{
    if (type != FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED)
        return FMOD_OK;
    int drivers = 0;
    FMOD_RESULT result = system->getNumDrivers(&drivers);
    if (result != FMOD_OK)
        return result;
    if (drivers == 0)
        return FMOD_OK;
    result = system->setDriver(0);
    if (result != FMOD_OK)
        ErrorString(FormatString("FMOD failed to initialize default device...(%s)", FMODErrorString(result)));
    return result;
}

void AudioManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if (!m_FMODSystem)
    {
        InitFMOD();
        m_IsPaused = false;
        if (!m_FMODSystem)
            return;
    }
    // After a successful set-up the two modes agree. They differ when a later load brings another
    // default mode, and that takes a full rebuild because FMOD fixes the mode at init.
    if (m_ActiveSpeakerMode != m_DefaultSpeakerMode)
    {
        Reinitialize();
        if (!m_FMODSystem)
            return;
    }
    // A load puts the saved volume back in place of whatever SetVolume had set.
    m_ActiveVolume = m_Volume;
    FMOD::ChannelGroup* master = nullptr;
    m_FMODSystem->getMasterChannelGroup(&master);
    if (master)
        master->setVolume(m_ActiveVolume);
    m_FMODSystem->set3DSettings(m_DopplerFactor, 1.0F, m_RolloffScale);
}

// Clips reload their sounds into the new system before the listeners and zones are restored.
// ApplyFilters needs the new master group and makes new DSP units on the way, since CloseFMOD had
// the listeners release the old ones.
void AudioManager::Reinitialize()
{
    CloseFMOD();
    InitFMOD();
    for (AudioManagedClip* clip : LoadedMembers<AudioManagedClip>(kClassAudioClip))
        clip->ReloadFromDisk();
    for (auto& node : m_Listeners)
        node->ApplyFilters();
    for (auto& node : m_ReverbZones)
        node->Init();
}

// Asks the loaded sources, listeners, zones and clips, registered or not, to let go of their kit
// objects before the system closes, because close invalidates those objects. Sources come before
// clips, so that playback is given up before the sounds are released. m_FMODSystem itself stays
// set for InitFMOD to reuse.
void AudioManager::CloseFMOD()
{
    if (!m_FMODSystem)
        return;
    for (AudioManagedSource* source : LoadedMembers<AudioManagedSource>(kClassAudioSource))
        source->Cleanup();
    for (AudioManagedListener* listener : LoadedMembers<AudioManagedListener>(kClassAudioListener))
        listener->ReleaseFilters();
    for (AudioManagedReverbZone* zone : LoadedMembers<AudioManagedReverbZone>(kClassAudioReverbZone))
        zone->ReleaseReverb();
    if (m_IgnoreVolumeGroup)
        m_IgnoreVolumeGroup->release();
    m_IgnoreVolumeGroup = nullptr;
    if (m_MasterGroup)
        m_MasterGroup->release();
    m_MasterGroup = nullptr;
    for (AudioManagedClip* clip : LoadedMembers<AudioManagedClip>(kClassAudioClip))
        clip->ReleaseSound();
    m_FMODSystem->close();
}

// Also changes the mode that Transfer saves. A mode different from the active one interrupts all
// sound, as the whole system is rebuilt.
void AudioManager::SetSpeakerMode(int mode)
{
    m_DefaultSpeakerMode = mode;
    if (m_DefaultSpeakerMode != m_ActiveSpeakerMode)
        Reinitialize();
}

int AudioManager::GetOutputSampleRate() const
{
    int rate = 0;
    if (m_FMODSystem)
        m_FMODSystem->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    return rate;
}

void AudioManager::SetVolume(float volume)
{
    if (!m_FMODSystem)
        return; // dropped: there is nothing to set it on
    m_ActiveVolume = volume;
    if (m_MasterGroup)
        m_MasterGroup->setVolume(volume);
}

void AudioManager::SetPause(bool pause)
{
    m_IsPaused = pause;
    if (pause)
    {
        for (auto& node : m_Sources)
        {
            AudioManagedSource& source = *node;
            if (!source.IsPlaying())
                continue;
            source.Pause();
            m_PausedSources.push_back(source.GetPlayingNode());
        }
    }
    else
    {
        for (auto& node : m_PausedSources)
            node->Play(0);
    }
}

// ---- Per frame. ----

void AudioManager::Update()
{
    if (!m_FMODSystem)
        return;
    // One clock reading under the DSP lock for every delayed start of the frame, so that equal
    // delays land on the same sample.
    m_FMODSystem->lockDSP();
    unsigned int clockHigh = 0;
    unsigned int clockLow = 0;
    m_FMODSystem->getDSPClock(&clockHigh, &clockLow);
    for (auto& node : m_ScheduledSources)
    {
        AudioManagedSource& source = *node;
        FMOD::Channel* channel = source.GetMainChannel();
        // With both halves zero no start time is set, and the channel starts once it is unpaused.
        if (channel && (source.m_ScheduledDelayLow != 0 || source.m_ScheduledDelayHigh != 0))
        {
            const uint32_t low = clockLow + source.m_ScheduledDelayLow;
            // The 64-bit clock comes in two halves. An unsigned sum that wrapped is smaller than
            // its operand: clock 0xFFFFFF00 plus delay 0x200 gives low 0x100, so 1 is carried into
            // the high half.
            const uint32_t carry = low < clockLow ? 1u : 0u;
            const uint32_t high = clockHigh + source.m_ScheduledDelayHigh + carry;
            channel->setDelay(FMOD_DELAYTYPE_DSPCLOCK_START, high, low);
        }
        // Unpausing follows setDelay, so the channel cannot start before its delay is in place; a
        // source paused by script stays paused.
        if (channel)
            channel->setPaused(source.IsScriptPaused());
        // On the playing list from here on, the source already gets its Update later in this pass.
        m_Sources.push_back(source.GetPlayingNode());
    }
    m_FMODSystem->unlockDSP();
    m_ScheduledSources.clear();

    for (auto& node : m_Listeners)
        node->Update();
    for (auto& node : m_Sources)
        node->Update();
    for (auto& node : m_ReverbZones)
        node->Update();
    // Last, because FMOD works out 3D sound from the positions set before its update; earlier,
    // this frame's moves would be heard a frame late.
    m_FMODSystem->update();
}

// Reverb zones and the kit's own update are left to the frame pass. AudioListener does its 3D
// update here when its mode has settled on the fixed step.
void AudioManager::FixedUpdate()
{
    if (!m_FMODSystem)
        return;
    for (auto& node : m_Listeners)
        node->FixedUpdate();
    for (auto& node : m_Sources)
        node->FixedUpdate();
}

// ---- Members. ----

void AudioManager::AddAudioSource(AudioManagedSource& source)
{
    m_Sources.push_back(source.GetPlayingNode());
}

void AudioManager::ScheduleSource(AudioManagedSource& source, uint32_t delayLow, uint32_t delayHigh, uint32_t extra)
{
    // Off the playing list, the source gets no Update or FixedUpdate until the next frame pass has
    // started it.
    source.GetPlayingNode().RemoveFromList();
    source.m_ScheduledDelayLow = delayLow;
    source.m_ScheduledDelayHigh = delayHigh;
    source.m_ScheduledExtra = extra;
    m_ScheduledSources.push_back(source.GetScheduledNode());
}

// The source may be waiting or already started, so both of its nodes are unlinked.
void AudioManager::UnScheduleSource(AudioManagedSource& source)
{
    source.GetScheduledNode().RemoveFromList();
    source.GetPlayingNode().RemoveFromList();
}

void AudioManager::AddAudioListener(AudioManagedListener& listener)
{
    m_Listeners.push_back(listener.GetListenerNode());
}

void AudioManager::RemoveAudioListener(AudioManagedListener& listener)
{
    listener.GetListenerNode().RemoveFromList();
}

void AudioManager::AddReverbZone(AudioManagedReverbZone& zone)
{
    m_ReverbZones.push_back(zone.GetZoneNode());
}

void AudioManager::RemoveReverbZone(AudioManagedReverbZone& zone)
{
    zone.GetZoneNode().RemoveFromList();
}

AudioManagedListener* AudioManager::GetAudioListener()
{
    if (m_Listeners.empty())
        return nullptr;
    return m_Listeners.head().GetPrev()->GetData();
}

// ---- Kit access. ----

void AudioManager::SetListenerAttributes(const Vector3f& position, const Vector3f& velocity, const Vector3f& up,
                                         const Vector3f& forward)
{
    if (!m_FMODSystem)
        return;
    const FMOD_VECTOR p = ToKit(position), v = ToKit(velocity), f = ToKit(forward), u = ToKit(up);
    // The kit takes forward before up, the reverse of this method's parameters. Both are vectors
    // of one type, so the compiler would not notice a swap.
    m_FMODSystem->set3DListenerAttributes(0, &p, &v, &f, &u);
}

FMOD::Channel* AudioManager::PlaySound(FMOD::Sound* sound, bool paused)
{
    if (!m_FMODSystem)
        return nullptr;
    FMOD::Channel* channel = nullptr;
    const FMOD_RESULT result = m_FMODSystem->playSound(FMOD_CHANNEL_FREE, sound, paused, &channel);
    if (result != FMOD_OK)
    {
        RecordError(result);
        return nullptr;
    }
    return channel;
}

FMOD::Sound* AudioManager::CreateFMODSound(const void* nameOrData, FMOD_CREATESOUNDEXINFO exinfo, FMOD_MODE mode,
                                           bool useHardware)
{
    if (!m_FMODSystem)
    {
        RecordError(FMOD_ERR_UNINITIALIZED);
        return nullptr;
    }
    // Streams pick their decoder: an MPEG stream may use the platform's decoder when the clip asks
    // for hardware decoding; everything else decodes in software.
    unsigned int policy = 0;
    if (mode & FMOD_CREATESTREAM)
    {
        if (exinfo.suggestedsoundtype == FMOD_SOUND_TYPE_MPEG)
            exinfo.suggestedsoundtype = FMOD_SOUND_TYPE_AUDIOQUEUE;
        policy = useHardware ? 0 : 1;
        // The kit reads policy through this pointer, so the variable is declared outside the block
        // to live through both createSound calls. exinfo is a copy, and the caller's own stays
        // unchanged.
        exinfo.audioqueuepolicy = &policy;
    }
    const char* name = static_cast<const char*>(nameOrData);
    FMOD::Sound* sound = nullptr;
    FMOD_RESULT result = m_FMODSystem->createSound(name, mode, &exinfo, &sound);
    // The suggested decoder refused the data, so FMOD's MPEG decoder gets one try. An MPEG stream
    // switched to the audio queue above returns to its first type this way.
    if (result == FMOD_ERR_FORMAT)
    {
        exinfo.suggestedsoundtype = FMOD_SOUND_TYPE_MPEG;
        result = m_FMODSystem->createSound(name, mode, &exinfo, &sound);
    }
    if (result != FMOD_OK)
    {
        RecordError(result);
        return nullptr;
    }
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

FMOD::Sound* AudioManager::CreateFMODStreamFromWWW(void* download, bool threeD, FMOD_SOUND_TYPE type,
                                                   FMOD_SOUND_FORMAT format, int frequency, int channels,
                                                   const FMOD_CREATESOUNDEXINFO& callbacks)
{
    if (!m_FMODSystem)
        return nullptr;
    FMOD_CREATESOUNDEXINFO exinfo = {};
    exinfo.cbsize = sizeof(exinfo);
    exinfo.decodebuffersize = 16384;
    exinfo.suggestedsoundtype = type;
    exinfo.format = format;
    exinfo.defaultfrequency = frequency;
    exinfo.numchannels = channels;
    // The download travels both as the name and as user data, and the kit gets its bytes through
    // the caller's callbacks instead of opening a file. Only these four members of callbacks are
    // used.
    exinfo.userdata = download;
    exinfo.useropen = callbacks.useropen;
    exinfo.userclose = callbacks.userclose;
    exinfo.userread = callbacks.userread;
    exinfo.userseek = callbacks.userseek;
    FMOD_MODE mode = FMOD_CREATESTREAM | FMOD_SOFTWARE | (threeD ? FMOD_3D : FMOD_2D) | FMOD_LOOP_NORMAL |
                     FMOD_3D_CUSTOMROLLOFF;
    if (type == FMOD_SOUND_TYPE_MPEG)
        mode |= FMOD_MPEGSEARCH;
    else
    {
        mode |= FMOD_IGNORETAGS;
        // Raw data has no header to describe it, so the kit depends on the format, frequency and
        // channel count filled in above.
        if (type == FMOD_SOUND_TYPE_RAW)
            mode |= FMOD_OPENRAW;
    }
    FMOD::Sound* sound = nullptr;
    const FMOD_RESULT result =
        m_FMODSystem->createSound(static_cast<const char*>(download), mode, &exinfo, &sound);
    if (result != FMOD_OK)
    {
        RecordError(result);
        return nullptr;
    }
    sound->setMode(FMOD_LOOP_OFF);
    return sound;
}

// Answers 1, the fixed step, when the object or one of its ancestors has a rigid body, since
// physics then moves it in fixed steps; otherwise 2, every frame. A listener two levels below a
// body gets 1.
int AudioManager::GetVelocityUpdateMode(GameObject& gameObject)
{
    for (Transform* t = gameObject.QueryComponent<Transform>(); t; t = t->GetParent())
    {
        GameObject* owner = t->GetGameObjectPtr();
        if (!owner)
            continue;
        for (int i = 0; i < owner->GetComponentCount(); ++i)
            if (owner->GetComponentClassIDAtIndex(i) == kClassRigidbody)
                return 1;
    }
    return 2;
}

// Code that may run without a manager, such as AudioListener's destructor, uses this one and tests
// for null.
AudioManager* GetAudioManagerPtr()
{
    return static_cast<AudioManager*>(GetManagerPtrFromContext(ManagerContext::kAudioManager));
}

AudioManager& GetAudioManager()
{
    return *static_cast<AudioManager*>(GetManagerFromContext(ManagerContext::kAudioManager));
}
