// MixerSystem: the mixer's system: set-up, objects, the 3D terms of the update, and the mix.
#include "Platform/Sound/Mixer/MixerSystem.h"

#include "Platform/Sound/Decoders/SoundByteSource.h"
#include "Platform/Sound/Decoders/SoundDecoder.h"
#include "Platform/Sound/Mixer/MixerChannel.h"
#include "Platform/Sound/Mixer/MixerChannelGroup.h"
#include "Platform/Sound/Mixer/MixerDSP.h"
#include "Platform/Sound/Mixer/MixerReverb.h"
#include "Platform/Sound/Mixer/MixerSound.h"
#include "Platform/Sound/Outputs/SoundOutput.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace
{
// Mix cuts each request into blocks of at most this many frames, and gains, group lists and the
// reverb send are settled once per block. A request for 1200 frames becomes blocks of 512, 512 and
// 176.
const int kBlockFrames = 512;
// The largest channel count init accepts, the value itself included. init makes one voice slot per
// channel at once, so this also bounds m_Voices.
const int kMaxChannels = 4093;
// Samples decoded at creation are refused above this many samples (FMOD_ERR_MEMORY).
const int64_t kMaxDecodedSamples = int64_t(1) << 25;
// Encoded bytes a sound may hold in memory.
const uint32_t kMaxEncodedBytes = 512u * 1024u * 1024u;
// Compute3DTerms multiplies this by m_DistanceFactor to get the speed in the caller's distance
// units: with a factor of 100 it becomes 34000 units a second.
const float kSpeedOfSound = 340.0F;

float Length(const FMOD_VECTOR& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Gives a unit vector, or the fallback when the input is too short to have a direction, so the 3D
// code has usable axes even for a zero vector.
FMOD_VECTOR Normalized(const FMOD_VECTOR& v, const FMOD_VECTOR& fallback)
{
    const float length = Length(v);
    // The test is negated so that a NaN length also takes the fallback; written as length <= 1e-6
    // it would let NaN through to the division.
    if (!(length > 1e-6F))
        return fallback;
    return {v.x / length, v.y / length, v.z / length};
}

float Dot(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The order of the operands sets the sign: up (0, 1, 0) crossed with forward (0, 0, 1) gives (1,
// 0, 0), which Compute3DTerms takes as the listener's right. Swapping them would mirror the pan.
FMOD_VECTOR Cross(const FMOD_VECTOR& a, const FMOD_VECTOR& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool IsFinite(const FMOD_VECTOR& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The attenuation the mixer applies: the answer of a rolloff, held to 0 ... 1 (NaN is silence).
float ClampGain(float gain)
{
    // NaN fails every comparison, so the negated test sends it to silence together with zero and
    // negative gains.
    if (!(gain > 0.0F))
        return 0.0F;
    return gain > 1.0F ? 1.0F : gain;
}

// Cuts the text to the caller's buffer and accepts a null name. strncpy writes no terminator when
// the text fills the space, so one is set by hand: with a length of 5, "Offline" becomes "Offl".
void CopyName(const char* text, char* name, int nameLength)
{
    if (!name || nameLength <= 0)
        return;
    std::strncpy(name, text, static_cast<size_t>(nameLength) - 1);
    name[nameLength - 1] = '\0';
}

// Compares addresses without following the object pointer, so a pointer to something already
// destroyed can be asked about. The comparison is between void pointers, so an interface pointer
// matches only if that base sits at the start of T.
template <class T> bool Owns(const std::vector<std::unique_ptr<T>>& list, const void* object)
{
    for (const std::unique_ptr<T>& item : list)
        if (item.get() == object)
            return true;
    return false;
}

// Removing the entry destroys the object, as the list owns it, so a reference the caller still
// holds is dead afterwards. The return straight after the erase matters: the iterator is no longer
// valid.
template <class T> void Erase(std::vector<std::unique_ptr<T>>& list, const T* object)
{
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == object)
        {
            list.erase(it);
            return;
        }
}

// Reads the rest of a source into memory.
bool ReadAll(SoundByteSource& source, std::vector<uint8_t>& out)
{
    uint8_t chunk[65536];
    for (;;)
    {
        const int64_t got = source.Read(chunk, sizeof(chunk));
        out.insert(out.end(), chunk, chunk + got);
        // The limit is tested after the append, so the vector may hold up to one chunk more than
        // the limit before the read is refused.
        if (out.size() > kMaxEncodedBytes)
            return false;
        // A short read is taken as the end of the source; NotReady then tells a true end from data
        // that has not arrived. The caller asks NotReady again to choose between its two error
        // codes.
        if (got < static_cast<int64_t>(sizeof(chunk)))
            return !source.NotReady();
    }
}

// How many of the next frames (at most limit) a sample voice at position, moving by step a frame
// through a sound of len frames, plays with every place it reads from and moves to at or above
// 0 and below the last frame: none of its wrap, turn or end checks can fire in them. A frame's
// margin on each side covers the rounding of the repeated steps.
int FramesClearOfTheEnds(double position, double step, double len, int limit)
{
    // The position test is negated so that NaN gives 0. The two frames kept free at the top leave
    // the following frame, which the interpolation also reads, inside the sound.
    if (limit <= 0 || !(position >= 0.0) || !(position < len - 2.0))
        return 0;
    // Room is counted in steps. At position 10 with step 2 in a sound of 100 frames it is (100 - 2
    // - 10) / 2 = 44, and 44 steps end at 98. Going backwards the run stops at 1 instead of 0.
    double room = static_cast<double>(limit);
    if (step > 0.0)
        room = (len - 2.0 - position) / step;
    else if (step < 0.0)
        room = (position - 1.0) / -step;
    else if (step != 0.0)
        return 0; // not a number
    if (!(room > 0.0))
        return 0;
    // The comparison with limit comes before the cast, because a tiny step makes room far larger
    // than an int can hold.
    return room >= static_cast<double>(limit) ? limit : static_cast<int>(room);
}

// target[i] += from[i] for count samples; the two ranges do not overlap. Four at a time, which the
// compiler turns into one vector addition.
void AddInto(float* __restrict target, const float* __restrict from, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        target[i] += from[i];
        target[i + 1] += from[i + 1];
        target[i + 2] += from[i + 2];
        target[i + 3] += from[i + 3];
    }
    // Adds the zero to three samples left over by the groups of four: of 10 samples, 8 are added
    // above and 2 here.
    for (; i < count; ++i)
        target[i] += from[i];
}

// samples[i] *= gain for count samples, four at a time as above.
void ScaleBy(float* samples, float gain, int count)
{
    int i = 0;
    for (; i + 4 <= count; i += 4)
    {
        samples[i] *= gain;
        samples[i + 1] *= gain;
        samples[i + 2] *= gain;
        samples[i + 3] *= gain;
    }
    for (; i < count; ++i)
        samples[i] *= gain;
}
} // namespace

MixerSystem::MixerSystem()
{
    // The master group exists from construction on, before init. m_Master is a plain pointer into
    // m_Groups; it stays valid as that list grows because the list holds unique_ptrs and the group
    // itself does not move.
    m_Groups.push_back(std::make_unique<MixerChannelGroup>(*this, "FMOD master group", true));
    m_Master = m_Groups.back().get();
}

MixerSystem::~MixerSystem()
{
    // Closing first stops the output while the members Mix uses are still alive. After release
    // this second close finds the system uninitialized and does nothing.
    close();
}

FMOD_RESULT MixerSystem::release()
{
    close();
    DestroySoundSystem(this); // destroys this object: nothing may follow
    return FMOD_OK;
}

// ---- Output and drivers. ----

FMOD_RESULT MixerSystem::setOutput(FMOD_OUTPUTTYPE output)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // The output type is fixed from init to close, since init picks the output object by it. The
    // same guard stands in the setters of sample rate, speaker mode and buffer size.
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (output != FMOD_OUTPUTTYPE_AUTODETECT && output != FMOD_OUTPUTTYPE_NOSOUND)
        return FMOD_ERR_UNSUPPORTED;
    m_OutputType = output;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getOutput(FMOD_OUTPUTTYPE* output)
{
    if (!output)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *output = m_OutputType;
    return FMOD_OK;
}

// The answer follows the same choice init makes: the silent and offline outputs count as one
// driver, a device output asks SDL, and any other kind gives 0. With 0, every id fails the range
// checks in getDriverInfo, getDriverCaps and setDriver.
FMOD_RESULT MixerSystem::getNumDrivers(int* numDrivers)
{
    if (!numDrivers)
        return FMOD_ERR_INVALID_PARAM;
    const SoundOutputSettings& settings = GetSoundOutputSettings();
    if (m_OutputType == FMOD_OUTPUTTYPE_NOSOUND)
        *numDrivers = 1;
    else if (settings.kind == kSoundOutputOffline)
        *numDrivers = 1;
    else if (settings.kind == kSoundOutputDevice)
        *numDrivers = CountSDLAudioDevices(settings);
    else
        *numDrivers = 0;
    return FMOD_OK;
}

// The branches keep the order of getNumDrivers, so an id that passed the range check is named by
// the same kind of output that counted it.
FMOD_RESULT MixerSystem::getDriverInfo(int id, char* name, int nameLength)
{
    int count = 0;
    getNumDrivers(&count);
    if (id < 0 || id >= count)
        return FMOD_ERR_INVALID_PARAM;
    const SoundOutputSettings& settings = GetSoundOutputSettings();
    if (m_OutputType == FMOD_OUTPUTTYPE_NOSOUND)
        CopyName("No sound", name, nameLength);
    else if (settings.kind == kSoundOutputOffline)
        CopyName(settings.wavPath.empty() ? "Offline" : "Offline (WAV file)", name, nameLength);
    else
        CopyName(GetSDLAudioDeviceName(settings, id).c_str(), name, nameLength);
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getDriverCaps(int id, FMOD_CAPS* caps, int* minFrequency, int* maxFrequency,
                                       FMOD_SPEAKERMODE* controlPanelSpeakerMode)
{
    int count = 0;
    getNumDrivers(&count);
    if (id < 0 || id >= count)
        return FMOD_ERR_INVALID_PARAM;
    // Every output here is a stereo float device.
    if (caps)
        *caps = FMOD_CAPS_OUTPUT_MULTICHANNEL | FMOD_CAPS_OUTPUT_FORMAT_PCMFLOAT;
    // The two frequency limits are the range setSoftwareFormat accepts.
    if (minFrequency)
        *minFrequency = 8000;
    if (maxFrequency)
        *maxFrequency = 192000;
    if (controlPanelSpeakerMode)
        *controlPanelSpeakerMode = FMOD_SPEAKERMODE_STEREO;
    return FMOD_OK;
}

// Before init, or with a silent or offline output, this only records the index, which init later
// hands to the device output. With a running device it takes the old output out under the lock,
// closes it without the lock, then opens and installs the new one.
FMOD_RESULT MixerSystem::setDriver(int driver)
{
    int count = 0;
    getNumDrivers(&count);
    if (driver < 0 || driver >= count)
        return FMOD_ERR_INVALID_PARAM;
    // Declared outside the locked block so that the old output outlives it and can be closed once
    // the lock is free.
    std::unique_ptr<SoundOutput> old;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        const bool device = m_Initialized && m_OutputType == FMOD_OUTPUTTYPE_AUTODETECT &&
                            m_Settings.kind == kSoundOutputDevice;
        if (!device || driver == m_Driver)
        {
            m_Driver = driver;
            return FMOD_OK;
        }
        // m_Output is empty from here until the new output is installed; update and RenderOffline
        // test for that.
        old = std::move(m_Output);
        m_Driver = driver;
    }
    // A running device output moves to the new device; the lock is not held while a device stops.
    old->Close();
    std::unique_ptr<SoundOutput> output = CreateSDLAudioOutput(m_Settings, driver);
    if (!output->Open(*this, m_SampleRate, m_OutputChannels))
        return FMOD_ERR_OUTPUT_INIT;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_Output = std::move(output);
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getDriver(int* driver)
{
    if (!driver)
        return FMOD_ERR_INVALID_PARAM;
    *driver = m_Driver;
    return FMOD_OK;
}

// Only the sample rate is taken. The other arguments are ignored: getSoftwareFormat reports float
// samples in any case and derives the channel count from the speaker mode.
FMOD_RESULT MixerSystem::setSoftwareFormat(int sampleRate, FMOD_SOUND_FORMAT, int, int, int)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (sampleRate < 8000 || sampleRate > 192000)
        return FMOD_ERR_INVALID_PARAM;
    m_SampleRate = sampleRate;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getSoftwareFormat(int* sampleRate, FMOD_SOUND_FORMAT* format, int* numOutputChannels,
                                           int* maxInputChannels, int* resampleMethod, int* bits)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (sampleRate)
        *sampleRate = m_SampleRate;
    if (format)
        *format = FMOD_SOUND_FORMAT_PCMFLOAT;
    if (numOutputChannels)
        *numOutputChannels = FMOD_SpeakerModeChannels(m_SpeakerMode);
    if (maxInputChannels)
        *maxInputChannels = 16;
    if (resampleMethod)
        *resampleMethod = 1; // linear
    if (bits)
        *bits = 32;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::setSpeakerMode(FMOD_SPEAKERMODE mode)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    // A range check on the enum's order: every value between the two named modes is accepted.
    if (mode < FMOD_SPEAKERMODE_RAW || mode > FMOD_SPEAKERMODE_PROLOGIC)
        return FMOD_ERR_INVALID_PARAM;
    m_SpeakerMode = mode;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getSpeakerMode(FMOD_SPEAKERMODE* mode)
{
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *mode = m_SpeakerMode;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::setDSPBufferSize(unsigned int bufferLength, int numBuffers)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    // Both ranges include their ends: 64 to 65536 frames and 2 to 16 buffers. Mix cuts its work
    // into kBlockFrames whatever is set here.
    if (bufferLength < 64 || bufferLength > 65536 || numBuffers < 2 || numBuffers > 16)
        return FMOD_ERR_INVALID_PARAM;
    m_DSPBufferLength = bufferLength;
    m_DSPBufferCount = numBuffers;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getDSPBufferSize(unsigned int* bufferLength, int* numBuffers)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (bufferLength)
        *bufferLength = m_DSPBufferLength;
    if (numBuffers)
        *numBuffers = m_DSPBufferCount;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::setStreamBufferSize(unsigned int fileBufferSize, FMOD_TIMEUNIT unit)
{
    // The lower limit of 1024 applies to the bare number, whichever of the four accepted units
    // comes with it.
    if (fileBufferSize < 1024 || (unit != FMOD_TIMEUNIT_RAWBYTES && unit != FMOD_TIMEUNIT_MS &&
                                  unit != FMOD_TIMEUNIT_PCM && unit != FMOD_TIMEUNIT_PCMBYTES))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_StreamBufferSize = fileBufferSize;
    m_StreamBufferUnit = unit;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getStreamBufferSize(unsigned int* fileBufferSize, FMOD_TIMEUNIT* unit)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (fileBufferSize)
        *fileBufferSize = m_StreamBufferSize;
    if (unit)
        *unit = m_StreamBufferUnit;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::setCallback(FMOD_SYSTEM_CALLBACK callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_SystemCallback = callback;
    return FMOD_OK;
}

// A null callback brings back the built-in inverse rolloff, even for sounds that carry
// FMOD_3D_CUSTOMROLLOFF.
FMOD_RESULT MixerSystem::set3DRolloffCallback(FMOD_3D_ROLLOFFCALLBACK callback)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_RolloffCallback = callback;
    return FMOD_OK;
}

// ---- Life cycle. ----

FMOD_RESULT MixerSystem::init(int maxChannels, FMOD_INITFLAGS, void*)
{
    // A unique_lock, because it has to be released around the opening of the output and taken
    // again after it.
    std::unique_lock<std::recursive_mutex> lock(m_Lock);
    if (m_Initialized)
        return FMOD_ERR_INITIALIZED;
    if (maxChannels < 1 || maxChannels > kMaxChannels)
        return FMOD_ERR_INVALID_PARAM;
    // The settings are copied, so the output created here and a later setDriver on the running
    // system work from the same values even if the global ones change.
    m_Settings = GetSoundOutputSettings();
    std::unique_ptr<SoundOutput> output;
    if (m_OutputType == FMOD_OUTPUTTYPE_NOSOUND)
        output = CreateSilentOutput(m_Settings);
    else if (m_Settings.kind == kSoundOutputOffline)
        output = CreateOfflineOutput(m_Settings);
    else if (m_Settings.kind == kSoundOutputDevice && CountSDLAudioDevices(m_Settings) > 0)
        output = CreateSDLAudioOutput(m_Settings, m_Driver);
    else
        return FMOD_ERR_OUTPUT_INIT; // no device: the caller picks the no-sound output
    m_OutputChannels = FMOD_SpeakerModeChannels(m_SpeakerMode);
    m_Voices.clear();
    // The slot count is fixed until close. Plain MixerVoice pointers are handed about and EndVoice
    // works out a slot from an address, so this vector must not grow while voices are in use.
    m_Voices.resize(static_cast<size_t>(maxChannels));
    // This destroys the handles of an earlier session, as close does too, so channel pointers kept
    // from before must not be used again.
    m_Handles.clear();
    m_Clock = 0;
    m_ReverbBus = std::make_unique<EnvironmentalReverb>(m_SampleRate);
    // The voices already reach the mix directly. Holding the bus's dry level at the bottom of its
    // range leaves only the reverberation in its return; otherwise the direct sound would be added
    // a second time.
    m_ReverbBus->SetParameter(FMOD_DSP_SFXREVERB_DRYLEVEL, -10000.0F);
    m_ReverbWeight = 0.0F;
    // Set before the output opens, because Mix writes plain silence while this is false and the
    // output may pull its first block during Open.
    m_Initialized = true;
    lock.unlock();
    // A device may start pulling at once; the lock is not held while it opens.
    if (!output->Open(*this, m_SampleRate, m_OutputChannels))
    {
        // A failed open undoes the start, so that init can be called again, for example after
        // setOutput has chosen the no-sound output.
        lock.lock();
        m_Initialized = false;
        m_Voices.clear();
        return FMOD_ERR_OUTPUT_INIT;
    }
    lock.lock();
    m_Output = std::move(output);
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::close()
{
    // Closing has three steps: take the output under the lock, close it without the lock, then
    // tear the rest down under the lock. The voices must last through the second step, as the
    // output may still ask Mix for frames.
    std::unique_ptr<SoundOutput> output;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Initialized)
            return FMOD_OK;
        output = std::move(m_Output);
    }
    // The offline output renders what its clock still owes; a device's thread stops. Neither may
    // wait for a lock held here.
    if (output)
        output->Close();
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    // Ending the voices before the vector is cleared also resets the StreamSlot of playing
    // streams. Sounds survive close, and one that kept its old slot number would point into a
    // vector that is now empty.
    StopAllVoices();
    m_Initialized = false;
    m_Voices.clear();
    m_Handles.clear();
    // The DSP objects outlive close, so their effects are reset here instead of being destroyed.
    for (const std::unique_ptr<MixerDSP>& dsp : m_DSPs)
        dsp->GetEffect().Reset();
    return FMOD_OK;
}

// Does the work that must not run inside the mix: reports device changes, decodes streams ahead,
// computes the 3D terms and blends the reverb zones. The output's own Update comes last, so frames
// it mixes then use the values of this round.
FMOD_RESULT MixerSystem::update()
{
    SoundOutput* output = nullptr;
    FMOD_SYSTEM_CALLBACK callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Initialized)
            return FMOD_ERR_UNINITIALIZED;
        output = m_Output.get();
        // The callback is copied under the lock but called without it, so it may call back into
        // the system or take its time while Mix goes on.
        callback = m_SystemCallback;
    }
    if (output && output->DeviceListChanged() && callback)
        callback(this, FMOD_SYSTEM_CALLBACKTYPE_DEVICELISTCHANGED, nullptr, nullptr);
    FillStreams();
    Compute3DTerms(false, -1);
    UpdateReverbBus();
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        output = m_Output.get(); // the system callback may have moved the output to another device
    }
    if (output)
        output->Update();
    return FMOD_OK;
}

// Gives false when there is no output. The lock covers only the reading of the pointer and is free
// again before Render runs.
bool MixerSystem::RenderOffline(int frames)
{
    SoundOutput* output = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        output = m_Output.get();
    }
    return output && output->Render(frames);
}

// ---- 3D. ----

FMOD_RESULT MixerSystem::set3DSettings(float dopplerScale, float distanceFactor, float rolloffScale)
{
    // The negated comparisons refuse NaN and the isfinite tests refuse infinity. The distance
    // factor must be above 0 because it scales the speed of sound, which the Doppler ratio divides
    // by.
    if (!(dopplerScale >= 0.0F) || !(distanceFactor > 0.0F) || !(rolloffScale >= 0.0F) ||
        !std::isfinite(dopplerScale) || !std::isfinite(distanceFactor) || !std::isfinite(rolloffScale))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    m_DopplerScale = dopplerScale;
    m_DistanceFactor = distanceFactor;
    m_RolloffScale = rolloffScale;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::get3DSettings(float* dopplerScale, float* distanceFactor, float* rolloffScale)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (dopplerScale)
        *dopplerScale = m_DopplerScale;
    if (distanceFactor)
        *distanceFactor = m_DistanceFactor;
    if (rolloffScale)
        *rolloffScale = m_RolloffScale;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::set3DListenerAttributes(int listener, const FMOD_VECTOR* position,
                                                 const FMOD_VECTOR* velocity, const FMOD_VECTOR* forward,
                                                 const FMOD_VECTOR* up)
{
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    // All four vectors are checked before one is stored, so a refused call leaves the listener as
    // it was. A null pointer leaves its part unchanged. Forward and up need not have unit length,
    // as Compute3DTerms normalizes them.
    if ((position && !IsFinite(*position)) || (velocity && !IsFinite(*velocity)) || (forward && !IsFinite(*forward)) ||
        (up && !IsFinite(*up)))
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (position)
        m_ListenerPosition = *position;
    if (velocity)
        m_ListenerVelocity = *velocity;
    if (forward)
        m_ListenerForward = *forward;
    if (up)
        m_ListenerUp = *up;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::get3DListenerAttributes(int listener, FMOD_VECTOR* position, FMOD_VECTOR* velocity,
                                                 FMOD_VECTOR* forward, FMOD_VECTOR* up)
{
    if (listener != 0)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (position)
        *position = m_ListenerPosition;
    if (velocity)
        *velocity = m_ListenerVelocity;
    if (forward)
        *forward = m_ListenerForward;
    if (up)
        *up = m_ListenerUp;
    return FMOD_OK;
}

// Computes distance, pan, cone gain, Doppler and attenuation for the active 3D voices. Under the
// lock it finishes the built-in rolloff and lists the voices with a custom one; it then asks the
// callback without the lock, and stores the answers under it again. onlyMissing skips voices that
// have their terms, and onlySlot of -1 means all slots.
void MixerSystem::Compute3DTerms(bool onlyMissing, int onlySlot)
{
    // A voice waiting for its rolloff answer. It is named by slot and generation instead of by
    // pointer, because the voice may end, or its slot be reused, while the lock is free.
    struct Pending
    {
        MixerChannel* handle;
        int slot;
        uint32_t generation;
        float distance;
    };
    std::vector<Pending> pending;
    FMOD_3D_ROLLOFFCALLBACK callback = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        callback = m_RolloffCallback;
        const FMOD_VECTOR forward = Normalized(m_ListenerForward, {0, 0, 1});
        const FMOD_VECTOR up = Normalized(m_ListenerUp, {0, 1, 0});
        // When up and forward are parallel the cross product is zero, and the fallback takes +x as
        // right.
        const FMOD_VECTOR right = Normalized(Cross(up, forward), {1, 0, 0});
        const float speed = kSpeedOfSound * m_DistanceFactor;
        for (size_t i = 0; i < m_Voices.size(); ++i)
        {
            MixerVoice& v = m_Voices[i];
            if (!v.active || !v.Is3D() || (onlyMissing && v.termsReady) || (onlySlot >= 0 && onlySlot != int(i)))
                continue;
            const FMOD_VECTOR rel = {v.position3D.x - m_ListenerPosition.x, v.position3D.y - m_ListenerPosition.y,
                                     v.position3D.z - m_ListenerPosition.z};
            const float d = Length(rel);
            v.distance = d;
            // A source at the listener's own place has no direction. The zero vector then makes
            // both Doppler speeds 0, which gives a ratio of 1; pan is centred and the cone is left
            // out.
            const FMOD_VECTOR toListener = d > 1e-6F ? FMOD_VECTOR{-rel.x / d, -rel.y / d, -rel.z / d}
                                                     : FMOD_VECTOR{0, 0, 0};
            // The sine of the sideways angle. A source 5 units to the right has toListener (-1, 0,
            // 0), so the pan is +1; straight ahead and straight behind both give 0.
            v.pan3D = d > 1e-6F ? std::clamp(-Dot(toListener, right), -1.0F, 1.0F) : 0.0F;

            // Cone: full volume inside the inner angle, the outside volume beyond the outer one.
            v.coneGain = 1.0F;
            if ((v.coneInside < 360.0F || v.coneOutside < 360.0F) && d > 1e-6F)
            {
                const FMOD_VECTOR axis = Normalized(v.coneOrientation, {0, 0, 1});
                // Doubled because the cone limits are full widths: a source facing 45 degrees away
                // from the listener gives 90. The clamp keeps a dot product that rounding pushed
                // just past 1 from turning acos into NaN.
                const float angle =
                    2.0F * std::acos(std::clamp(Dot(axis, toListener), -1.0F, 1.0F)) * 57.29577951F;
                if (angle >= v.coneOutside)
                    v.coneGain = v.coneOutsideVolume;
                else if (angle > v.coneInside && v.coneOutside > v.coneInside)
                {
                    // Blends linearly between the two cones. With inside 90, outside 180 and an
                    // outside volume of 0.2, an angle of 135 gives t = 0.5 and a gain of 0.6.
                    const float t = (angle - v.coneInside) / (v.coneOutside - v.coneInside);
                    v.coneGain = 1.0F + (v.coneOutsideVolume - 1.0F) * t;
                }
            }

            // Doppler: approaching raises the rate, receding lowers it.
            const float vs = Dot(v.velocity3D, toListener);
            // Positive when the listener moves away from the source, since toListener points from
            // the source to the listener.
            const float vl = Dot(m_ListenerVelocity, toListener);
            // A source approaching a still listener at 34 with a speed of sound of 340 gives 340 /
            // 306, about 1.11. The floor of one hundredth of the speed keeps the divisor above 0
            // when the source is as fast as sound or faster.
            const float ratio = (speed - vl) / std::max(speed - vs, speed * 0.01F);
            // Only the part of the ratio that differs from 1 is scaled, so a scale or level of 0
            // gives exactly 1, an unchanged rate. A ratio of 1.11 at scale 0.5 gives about 1.055.
            v.doppler = std::clamp(1.0F + (ratio - 1.0F) * m_DopplerScale * v.dopplerLevel, 0.05F, 20.0F);
            // std::clamp lets NaN through, so a velocity that is not finite is caught here before
            // it can reach the playing position.
            if (!std::isfinite(v.doppler))
                v.doppler = 1.0F;

            const bool custom = (v.sound->GetModeBits() & FMOD_3D_CUSTOMROLLOFF) && callback && v.handle;
            if (custom)
            {
                // Pan, cone and Doppler are already new at this point. Only gain3D and termsReady
                // wait for the answer, and the voice keeps its former gain until then.
                pending.push_back({v.handle, static_cast<int>(i), v.generation, d});
                continue;
            }
            // The built-in inverse rolloff, which stops falling at the maximum distance.
            const float clamped = std::clamp(d, v.minDistance, std::max(v.minDistance, v.maxDistance));
            float attenuation = 1.0F;
            // At or inside the minimum distance the gain stays 1. With minimum 1, maximum 100 and
            // scale 1, a distance of 10 gives 1 / (1 + 9) = 0.1, and from 100 on it stays at 0.01.
            // Minimum 0 with scale 0 is 0 / 0, which ClampGain makes silence.
            if (clamped > v.minDistance)
                attenuation = v.minDistance / (v.minDistance + m_RolloffScale * (clamped - v.minDistance));
            v.gain3D = ClampGain(attenuation) * v.coneGain;
            v.termsReady = true;
        }
    }
    if (pending.empty())
        return;
    // The engine answers without the lock held, so the mixer never waits for engine code.
    std::vector<float> answers(pending.size());
    for (size_t i = 0; i < pending.size(); ++i)
        answers[i] = callback(pending[i].handle, pending[i].distance);
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    for (size_t i = 0; i < pending.size(); ++i)
    {
        // close may have emptied the voices while the callback ran, so the slot number is checked
        // before it is used.
        if (pending[i].slot >= static_cast<int>(m_Voices.size()))
            continue;
        MixerVoice& v = m_Voices[static_cast<size_t>(pending[i].slot)];
        // An answer for a voice that has ended or been replaced is dropped; the sound now in the
        // slot has its own distance.
        if (!v.active || v.generation != pending[i].generation)
            continue;
        v.gain3D = ClampGain(answers[i]) * v.coneGain;
        v.termsReady = true;
    }
}

// Computes the terms of a single voice that has none yet, so that a newly started 3D sound need
// not wait for the next update.
void MixerSystem::EnsureTerms(const MixerChannel& handle)
{
    {
        // The lock must be released before Compute3DTerms is called. The mutex is recursive, so a
        // hold kept here would last through the rolloff callback and make Mix wait for it.
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        MixerVoice* voice = Resolve(handle);
        if (!voice || !voice->Is3D() || voice->termsReady)
            return;
    }
    Compute3DTerms(true, handle.GetSlot());
}

void MixerSystem::UpdateReverbBus()
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_ReverbBus)
        return;
    // The active zones around the listener, blended by their weights; their summed weight (at most 1)
    // scales the bus's return.
    double total = 0.0;
    double room = 0, roomHF = 0, roomLF = 0, decay = 0, decayHF = 0, reflections = 0, reflectionsDelay = 0,
           reverb = 0, reverbDelay = 0, hfReference = 0, lfReference = 0, diffusion = 0, density = 0;
    for (const std::unique_ptr<MixerReverb>& zone : m_Reverbs)
    {
        if (!zone->IsActive())
            continue;
        const double w = zone->WeightAt(m_ListenerPosition);
        // Leaves zones without influence out of the sums.
        if (w <= 0.0)
            continue;
        const FMOD_REVERB_PROPERTIES& p = zone->GetPropertiesValue();
        total += w;
        room += w * p.Room;
        roomHF += w * p.RoomHF;
        roomLF += w * p.RoomLF;
        decay += w * p.DecayTime;
        decayHF += w * p.DecayHFRatio;
        reflections += w * p.Reflections;
        reflectionsDelay += w * p.ReflectionsDelay;
        reverb += w * p.Reverb;
        reverbDelay += w * p.ReverbDelay;
        hfReference += w * p.HFReference;
        lfReference += w * p.LFReference;
        diffusion += w * p.Diffusion;
        density += w * p.Density;
    }
    // One zone of weight 0.3 gives a bus weight of 0.3 with that zone's own values, as the sums
    // are divided by the total again. Weights 0.8 and 0.6 total 1.4: the bus weight is held at 1
    // and the values mix in the proportion 0.8 to 0.6.
    m_ReverbWeight = static_cast<float>(std::min(1.0, total));
    // Prevents a division by zero. The bus keeps its last properties, but with a weight of 0
    // MixBlock prepares no send and the bus is not run.
    if (total <= 0.0)
        return;
    // The preset supplies the properties that are not blended below.
    FMOD_REVERB_PROPERTIES blended = FMOD_ReverbPreset(0);
    blended.Room = static_cast<int>(room / total);
    blended.RoomHF = static_cast<int>(roomHF / total);
    blended.RoomLF = static_cast<int>(roomLF / total);
    blended.DecayTime = static_cast<float>(decay / total);
    blended.DecayHFRatio = static_cast<float>(decayHF / total);
    blended.Reflections = static_cast<int>(reflections / total);
    blended.ReflectionsDelay = static_cast<float>(reflectionsDelay / total);
    blended.Reverb = static_cast<int>(reverb / total);
    blended.ReverbDelay = static_cast<float>(reverbDelay / total);
    blended.HFReference = static_cast<float>(hfReference / total);
    blended.LFReference = static_cast<float>(lfReference / total);
    blended.Diffusion = static_cast<float>(diffusion / total);
    blended.Density = static_cast<float>(density / total);
    m_ReverbBus->SetProperties(blended);
}

// ---- Objects. ----

FMOD_RESULT MixerSystem::CreateSoundData(const char* nameOrData, FMOD_MODE mode,
                                         const FMOD_CREATESOUNDEXINFO* exinfo, std::unique_ptr<MixerSound>& out)
{
    // A user source needs both the open and the read callback. With them nameOrData may be null,
    // as it is only passed on to them.
    const bool user = exinfo && exinfo->useropen && exinfo->userread;
    const bool memory = (mode & FMOD_OPENMEMORY) != 0;
    if (!nameOrData && !user)
        return FMOD_ERR_INVALID_PARAM;
    // Memory carries no length of its own, so the caller must give one.
    if (memory && (!exinfo || exinfo->length == 0))
        return FMOD_ERR_INVALID_PARAM;
    if (memory && exinfo->length > kMaxEncodedBytes)
        return FMOD_ERR_MEMORY;

    SoundDecoderRequest request;
    request.mode = mode;
    request.moduleRate = m_SampleRate;
    if (exinfo)
    {
        request.suggestedType = exinfo->suggestedsoundtype;
        request.rawFormat = exinfo->format != FMOD_SOUND_FORMAT_NONE ? exinfo->format : FMOD_SOUND_FORMAT_PCM16;
        request.rawChannels = exinfo->numchannels;
        request.rawFrequency = exinfo->defaultfrequency;
    }
    // Raw data has no header to tell its layout, so the channel count and rate must come from
    // exinfo. With no exinfo this refuses the request unless the request's own defaults are
    // usable.
    if ((mode & FMOD_OPENRAW) && (request.rawChannels < 1 || request.rawFrequency < 1))
        return FMOD_ERR_INVALID_PARAM;

    // The bytes: a copy of the caller's memory, a file range, or the caller's callbacks.
    FMOD_RESULT result = FMOD_OK;
    std::unique_ptr<SoundByteSource> source;
    std::shared_ptr<std::vector<uint8_t>> bytes;
    if (memory)
    {
        const uint8_t* data = reinterpret_cast<const uint8_t*>(nameOrData);
        // Copying lets the caller free its memory as soon as createSound returns.
        bytes = std::make_shared<std::vector<uint8_t>>(data, data + exinfo->length);
        source = std::make_unique<MemoryByteSource>(bytes);
    }
    else if (user)
    {
        // A user source reads through a window of the stream buffer size, raised to at least
        // 65536.
        const size_t window = std::max<size_t>(m_StreamBufferSize, 65536);
        source = UserByteSource::Open(nameOrData, *exinfo, window, result);
    }
    else
        source = FileByteSource::Open(nameOrData, exinfo ? exinfo->fileoffset : 0, exinfo ? exinfo->length : 0,
                                      result);
    if (!source)
        return result;

    // With both flags set, the stream flag wins.
    MixerSound::Kind kind = MixerSound::kSample;
    if (mode & FMOD_CREATESTREAM)
        kind = MixerSound::kStream;
    else if (mode & FMOD_CREATECOMPRESSEDSAMPLE)
        kind = MixerSound::kCompressedSample;
    // A compressed sample decodes from memory while it plays: take every byte now.
    if (kind == MixerSound::kCompressedSample && !bytes)
    {
        bytes = std::make_shared<std::vector<uint8_t>>();
        if (!ReadAll(*source, *bytes))
            return source->NotReady() ? FMOD_ERR_NOTREADY : FMOD_ERR_MEMORY;
        // The decoder opened below must read from the bytes just gathered, as ReadAll has used up
        // the first source.
        source = std::make_unique<MemoryByteSource>(bytes);
    }

    // The decoder reads from this source, so the source must outlive it. Here the order of
    // declaration sees to that, as locals are destroyed in reverse, and a stream receives both
    // together.
    std::unique_ptr<SoundDecoder> decoder = OpenSoundDecoder(*source, request, result);
    if (!decoder)
        return result;

    // Keeps only the flags the sound is to remember, then fills in the defaults: no loop bit
    // becomes FMOD_LOOP_OFF, and no 3D bit becomes FMOD_2D.
    FMOD_MODE soundMode = mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI | FMOD_2D | FMOD_3D |
                                  FMOD_3D_CUSTOMROLLOFF | FMOD_CREATESTREAM | FMOD_CREATECOMPRESSEDSAMPLE |
                                  FMOD_SOFTWARE | FMOD_OPENMEMORY | FMOD_OPENRAW);
    if (!(soundMode & (FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)))
        soundMode |= FMOD_LOOP_OFF;
    if (!(soundMode & FMOD_3D))
        soundMode |= FMOD_2D;
    out = std::make_unique<MixerSound>(*this, kind, soundMode);
    out->SetFormat(decoder->GetType(), decoder->GetFormat(), decoder->GetChannels(), decoder->GetBits(),
                   decoder->GetFrequency(), decoder->GetLengthFrames());
    // The caller's frequency replaces the file's as the playing rate. For raw data it already went
    // into the request as the rate of the data itself.
    if (exinfo && exinfo->defaultfrequency > 0 && !(mode & FMOD_OPENRAW))
        out->setDefaults(static_cast<float>(exinfo->defaultfrequency), -1.0F, -2.0F, -1);

    if (kind == MixerSound::kSample)
    {
        const int channels = decoder->GetChannels();
        std::vector<float> pcm;
        // The length a file claims is only a hint for the reservation, capped so that a huge claim
        // does not ask for more than the limit allows.
        if (decoder->GetLengthFrames() > 0)
            pcm.reserve(static_cast<size_t>(std::min<int64_t>(decoder->GetLengthFrames() * channels, kMaxDecodedSamples)));
        std::vector<float> chunk(static_cast<size_t>(4096 * channels));
        for (;;)
        {
            const int got = decoder->Read(chunk.data(), 4096);
            if (got <= 0)
                break;
            // Read counts frames while the vector counts samples: 4096 stereo frames append 8192
            // floats.
            pcm.insert(pcm.end(), chunk.begin(), chunk.begin() + got * channels);
            // The limit counts samples over all channels: 33,554,432, or 16,777,216 stereo frames,
            // a little under six minutes at 48 kHz.
            if (static_cast<int64_t>(pcm.size()) > kMaxDecodedSamples)
                return FMOD_ERR_MEMORY;
        }
        if (source->NotReady())
            return FMOD_ERR_NOTREADY; // a user sample must arrive whole
        // The length is set again from what was really decoded, so it agrees with the stored
        // samples even where the header gave another length or none.
        out->SetFormat(decoder->GetType(), decoder->GetFormat(), channels, decoder->GetBits(), decoder->GetFrequency(),
                       static_cast<int64_t>(pcm.size()) / channels);
        out->TakePCM(std::move(pcm));
    }
    else if (kind == MixerSound::kCompressedSample)
        out->TakeEncoded(bytes, request);
    else
    {
        // The ring holds one second at the sound's own rate, and at least 8000 frames. That is the
        // longest gap between updates the stream can bridge at its normal speed.
        const size_t ringFrames = static_cast<size_t>(std::max(decoder->GetFrequency(), 8000));
        out->TakeStream(std::move(source), std::move(decoder), ringFrames);
    }
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::createSound(const char* nameOrData, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* exinfo,
                                     FMOD::Sound** sound)
{
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    // The caller's structure size must match exactly, since a different layout would make the
    // fields read below meaningless.
    if (exinfo && exinfo->cbsize != static_cast<int>(sizeof(FMOD_CREATESOUNDEXINFO)))
        return FMOD_ERR_INVALID_PARAM;
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    // Decoding runs without the lock: another thread (the loading thread) may make sounds meanwhile.
    std::unique_ptr<MixerSound> made;
    const FMOD_RESULT result = CreateSoundData(nameOrData, mode, exinfo, made);
    if (result != FMOD_OK)
        return result;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    *sound = made.get();
    // The pointer was taken before this move empties made. The system owns the sound from here
    // until DestroySound.
    m_Sounds.push_back(std::move(made));
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::createChannelGroup(const char* name, FMOD::ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    *group = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    // The system owns the group and the caller gets a plain pointer; a null name is kept as an
    // empty one.
    m_Groups.push_back(std::make_unique<MixerChannelGroup>(*this, name ? name : "", false));
    *group = m_Groups.back().get();
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::createDSPByType(FMOD_DSP_TYPE type, FMOD::DSP** dsp)
{
    if (!dsp)
        return FMOD_ERR_INVALID_PARAM;
    *dsp = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    const SoundEffectInfo* info = FindSoundEffectInfo(type);
    if (!info)
        return FMOD_ERR_UNSUPPORTED;
    // The effect is built for the sample rate in force now, and the object starts out in no
    // group's chain as far as this method goes.
    m_DSPs.push_back(std::make_unique<MixerDSP>(*this, *info, CreateSoundEffect(type, m_SampleRate)));
    *dsp = m_DSPs.back().get();
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::createReverb(FMOD::Reverb** reverb)
{
    if (!reverb)
        return FMOD_ERR_INVALID_PARAM;
    *reverb = nullptr;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    m_Reverbs.push_back(std::make_unique<MixerReverb>(*this));
    *reverb = m_Reverbs.back().get();
    return FMOD_OK;
}

// Returns the first free slot, or else a voice to steal, or -1 when every voice matters more than
// the new sound. A larger number means less important: for a new sound of 128 among voices of 64,
// 200 and 128, the one of 200 goes.
int MixerSystem::SelectSlot(int priority)
{
    int victim = -1;
    for (size_t i = 0; i < m_Voices.size(); ++i)
    {
        const MixerVoice& v = m_Voices[i];
        if (!v.active)
            return static_cast<int>(i);
        // The least important voice that is not more important than the new sound; the oldest of equals.
        if (v.priority < priority)
            continue;
        if (victim < 0)
        {
            victim = static_cast<int>(i);
            continue;
        }
        const MixerVoice& w = m_Voices[static_cast<size_t>(victim)];
        // Sequence numbers grow with each playback, so the smaller one is the older voice.
        if (v.priority > w.priority || (v.priority == w.priority && v.sequence < w.sequence))
            victim = static_cast<int>(i);
    }
    return victim;
}

// Takes a slot, resets its voice from the sound's defaults and hands out a handle made of slot and
// generation. All of that happens under one lock, so Mix does not meet a half-made voice; the 3D
// terms follow after the lock is released.
FMOD_RESULT MixerSystem::playSound(FMOD_CHANNELINDEX index, FMOD::Sound* sound, bool paused, FMOD::Channel** channel)
{
    if (channel)
        *channel = nullptr;
    MixerChannel* handle = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Initialized)
            return FMOD_ERR_UNINITIALIZED;
        // Ownership is checked by address before the cast and first use, so a pointer to a
        // released sound is refused.
        if (!sound || !Owns(m_Sounds, sound))
            return FMOD_ERR_INVALID_PARAM;
        MixerSound& s = *static_cast<MixerSound*>(sound);
        int slot = -1;
        // Only FMOD_CHANNEL_FREE respects priorities. A given index takes that slot even from a
        // more important voice.
        if (index == FMOD_CHANNEL_FREE)
            slot = SelectSlot(s.GetDefaultPriority());
        else if (index >= 0 && static_cast<size_t>(index) < m_Voices.size())
            slot = index;
        else
            return FMOD_ERR_INVALID_PARAM;
        if (slot < 0)
            return FMOD_ERR_CHANNEL_ALLOC;
        MixerVoice& v = m_Voices[static_cast<size_t>(slot)];
        if (v.active)
            EndVoice(v); // stolen: the old handle goes stale
        if (s.GetKind() == MixerSound::kStream)
        {
            // A stream plays on one channel at a time: a new playback takes it from the start.
            if (s.StreamSlot() >= 0)
                EndVoice(m_Voices[static_cast<size_t>(s.StreamSlot())]);
            s.RestartStream();
            // Claimed only after the stream's former voice has ended, since EndVoice sets this to
            // -1 for the voice that held it.
            s.StreamSlot() = slot;
        }
        const uint32_t generation = v.generation;
        // Resets the voice to its defaults but carries the generation over. Without that the count
        // could start again and a stale handle could match the new voice.
        v = MixerVoice();
        v.generation = generation;
        v.active = true;
        v.sequence = ++m_Sequence;
        v.sound = &s;
        v.group = m_Master;
        v.paused = paused;
        v.volume = s.GetDefaultVolume();
        v.frequency = s.GetDefaultFrequency();
        v.pan = s.GetDefaultPan();
        v.priority = s.GetDefaultPriority();
        v.mode = s.GetModeBits() & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI | FMOD_2D | FMOD_3D);
        if (s.GetKind() == MixerSound::kCompressedSample)
        {
            // Each playback of a compressed sample has its own source, decoder and feed, so the
            // same sound can play on several channels at different places. If the decoder does not
            // open, the slot is given back.
            if (!s.OpenChannelDecoder(v.source, v.decoder))
            {
                EndVoice(v);
                return FMOD_ERR_FORMAT;
            }
            v.feed.Reset(s.GetChannels(), 4096);
        }
        // The address of this element goes to the voice and to the caller, so m_Handles must be a
        // container that does not move its elements as it grows. Handles of ended voices stay in
        // it until close or init clears it.
        m_Handles.emplace_back(*this, slot, v.generation);
        handle = &m_Handles.back();
        v.handle = handle;
    }
    // A voice started paused can wait, because update computes the terms of paused voices as well.
    if (!paused)
        EnsureTerms(*handle);
    if (channel)
        *channel = handle;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getMasterChannelGroup(FMOD::ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
    {
        *group = nullptr;
        return FMOD_ERR_UNINITIALIZED;
    }
    *group = m_Master;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getChannelsPlaying(int* channels)
{
    if (!channels)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    int count = 0;
    // Paused voices and voices still waiting for their start clock are counted too.
    for (const MixerVoice& v : m_Voices)
        count += v.active ? 1 : 0;
    *channels = count;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getDSPClock(unsigned int* hi, unsigned int* lo)
{
    if (!hi || !lo)
        return FMOD_ERR_INVALID_PARAM;
    // Both halves are read under one lock. Otherwise Mix could carry from the low word into the
    // high one between the two reads and the clock would seem to jump.
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    if (!m_Initialized)
        return FMOD_ERR_UNINITIALIZED;
    *hi = static_cast<unsigned int>(m_Clock >> 32);
    *lo = static_cast<unsigned int>(m_Clock & 0xFFFFFFFFu);
    return FMOD_OK;
}

// Holds the mixer's own lock, so Mix waits until unlockDSP. The two calls must be paired and made
// on the same thread; as the mutex is recursive, that thread may call other methods in between.
FMOD_RESULT MixerSystem::lockDSP()
{
    m_Lock.lock();
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::unlockDSP()
{
    m_Lock.unlock();
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::setUserData(void* userData)
{
    m_UserData = userData;
    return FMOD_OK;
}

FMOD_RESULT MixerSystem::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = m_UserData;
    return FMOD_OK;
}

// ---- The objects' side. ----

MixerVoice* MixerSystem::Resolve(const MixerChannel& handle)
{
    // A negative slot becomes a huge number in this cast and fails the range check below.
    const size_t slot = static_cast<size_t>(handle.GetSlot());
    if (!m_Initialized || slot >= m_Voices.size())
        return nullptr;
    MixerVoice& v = m_Voices[slot];
    // EndVoice raises the generation, so a handle to a sound that ended or was stolen finds
    // nothing, even when the slot is playing again. The caller must hold the lock while it uses
    // the returned pointer.
    if (!v.active || v.generation != handle.GetGeneration())
        return nullptr;
    return &v;
}

// Frees the slot and makes its handles stale. The voice must be an element of m_Voices, because
// its slot number is worked out from its address. Ending an inactive voice does nothing.
void MixerSystem::EndVoice(MixerVoice& voice)
{
    if (!voice.active)
        return;
    if (voice.sound && voice.sound->GetKind() == MixerSound::kStream &&
        voice.sound->StreamSlot() == static_cast<int>(&voice - m_Voices.data()))
        voice.sound->StreamSlot() = -1;
    voice.active = false;
    // Steps over 0 when the counter wraps: after 4294967295 comes 1.
    voice.generation = voice.generation + 1 == 0 ? 1 : voice.generation + 1;
    voice.handle = nullptr;
    voice.sound = nullptr;
    voice.group = nullptr;
    // The decoder goes before the source it reads from.
    voice.decoder.reset();
    voice.source.reset();
    voice.hasStart = voice.hasEnd = false;
}

void MixerSystem::StopAllVoices()
{
    for (MixerVoice& v : m_Voices)
        EndVoice(v);
}

// Takes no lock itself, so the caller must hold it. The visitor may end the voice it is given, as
// the vector keeps its size.
void MixerSystem::ForEachVoice(void (*visit)(MixerVoice&, void*), void* context)
{
    for (MixerVoice& v : m_Voices)
        if (v.active)
            visit(v, context);
}

bool MixerSystem::OwnsGroup(const FMOD::ChannelGroup* group) const
{
    return Owns(m_Groups, group);
}

bool MixerSystem::OwnsDSP(const FMOD::DSP* dsp) const
{
    return Owns(m_DSPs, dsp);
}

// The voices are ended first, as they hold plain pointers to the sound. After Erase the reference
// passed in is dead.
void MixerSystem::DestroySound(MixerSound& sound)
{
    for (MixerVoice& v : m_Voices)
        if (v.active && v.sound == &sound)
            EndVoice(v);
    Erase(m_Sounds, &sound);
}

void MixerSystem::DestroyGroup(MixerChannelGroup& group)
{
    // Channels go to the master group; children lose their parent and play into the output.
    for (MixerVoice& v : m_Voices)
        if (v.active && v.group == &group)
            v.group = m_Master;
    // This walks the group's child list while calling SetParent, so SetParent must not alter that
    // list.
    for (MixerChannelGroup* child : group.Children())
        child->SetParent(nullptr);
    // Without this the parent would still mix a destroyed group in the next block.
    if (MixerChannelGroup* parent = group.GetParent())
    {
        std::vector<MixerChannelGroup*>& siblings = parent->Children();
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &group), siblings.end());
    }
    // The effects outlive the group. Clearing the owner keeps a later DestroyDSP from reaching
    // into a chain that no longer exists.
    for (MixerDSP* dsp : group.Chain())
        dsp->SetOwner(nullptr);
    Erase(m_Groups, &group);
}

void MixerSystem::DestroyDSP(MixerDSP& dsp)
{
    // MixGroup walks the chain through plain pointers, so the effect must leave it before it is
    // destroyed.
    if (MixerChannelGroup* owner = dsp.GetOwner())
    {
        std::vector<MixerDSP*>& chain = owner->Chain();
        chain.erase(std::remove(chain.begin(), chain.end(), &dsp), chain.end());
    }
    Erase(m_DSPs, &dsp);
}

void MixerSystem::DestroyReverb(MixerReverb& reverb)
{
    // What the zone added to the bus stays there until the next UpdateReverbBus blends the
    // remaining ones.
    Erase(m_Reverbs, &reverb);
}

// ---- The mix. ----

void MixerSystem::FillStreams()
{
    // What FillStreams needs to know of one playing stream, copied under the lock so that the
    // decoding can run without it and the mix need not wait for file reads.
    struct Playing
    {
        MixerSound* sound;
        bool loop;
    };
    std::vector<Playing> playing;
    {
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        for (const std::unique_ptr<MixerSound>& s : m_Sounds)
            if (s->GetKind() == MixerSound::kStream && s->StreamSlot() >= 0)
                playing.push_back({s.get(), m_Voices[static_cast<size_t>(s->StreamSlot())].Loops()});
    }
    // Streams belong to the updating thread: only it makes, plays, seeks and releases them.
    for (const Playing& p : playing)
        p.sound->FillStream(p.loop);
}

void MixerSystem::Mix(float* out, int frames)
{
    std::lock_guard<std::recursive_mutex> lock(m_Lock);
    const int channels = m_OutputChannels;
    // The output may still pull before init has finished or after close, so the buffer is filled
    // with silence instead of being left as it was.
    if (!m_Initialized)
    {
        std::fill(out, out + static_cast<size_t>(frames) * channels, 0.0F);
        return;
    }
    m_BlockBuffer.resize(kBlockFrames * 2);
    int done = 0;
    while (done < frames)
    {
        // The last block is shorter when the request is no multiple of the block size.
        const int n = std::min(kBlockFrames, frames - done);
        float* target = out + static_cast<size_t>(done) * channels;
        if (!MixBlock(m_BlockBuffer.data(), n))
            std::fill(target, target + static_cast<size_t>(n) * channels, 0.0F);
        else
            for (int i = 0; i < n; ++i)
            {
                const float left = m_BlockBuffer[i * 2];
                const float right = m_BlockBuffer[i * 2 + 1];
                // Mono output is the mean of the two sides: left 0.8 and right 0.2 give 0.5.
                if (channels == 1)
                    target[i] = 0.5F * (left + right);
                else
                {
                    target[i * channels] = left;
                    target[i * channels + 1] = right;
                    // The mix is stereo, so on wider outputs the channels beyond the first two are
                    // silent.
                    for (int c = 2; c < channels; ++c)
                        target[i * channels + c] = 0.0F;
                }
            }
        // Advanced after the block, since RenderVoice reads m_Clock as the time of the block's
        // first frame. Silent blocks count as well, so start and end times keep coming nearer.
        m_Clock += static_cast<uint64_t>(n);
        done += n;
    }
}

bool MixerSystem::MixBlock(float* stereo, int frames)
{
    // The lists are rebuilt for each block, because voices may end, pause or change group between
    // blocks.
    for (const std::unique_ptr<MixerChannelGroup>& g : m_Groups)
        g->BlockVoices().clear();
    for (MixerVoice& v : m_Voices)
        if (v.active && !v.paused)
            (v.group ? v.group : m_Master)->BlockVoices().push_back(&v);
    // An empty send buffer is the sign that there is no reverb: RenderVoice and MixGroup both test
    // it instead of the weight.
    if (m_ReverbWeight > 0.0F)
        m_ReverbSend.assign(static_cast<size_t>(frames) * 2, 0.0F);
    else
        m_ReverbSend.clear();
    std::fill(stereo, stereo + frames * 2, 0.0F);
    // Groups without a parent play into the output; the master last, as it takes the reverb's return.
    // A block in which none of them sounds is silence (each group's kept wave data has heard of it).
    bool sounding = false;
    // A paused group is not rendered at all, so its voices keep their place until it goes on.
    auto mixRoot = [&](MixerChannelGroup& g) {
        if (g.IsPaused() || !MixGroup(g, frames))
            return;
        sounding = true;
        AddInto(stereo, g.Buffer().data(), frames * 2);
    };
    for (size_t i = 0; i < m_Groups.size(); ++i)
    {
        MixerChannelGroup& g = *m_Groups[i];
        if (!g.GetParent() && !g.IsMaster())
            mixRoot(g);
    }
    // Last, because by now the voices of the other groups have added to the send, and the master's
    // own voices do so before it takes the return.
    mixRoot(*m_Master);
    return sounding;
}

// Mixes a group and its children into the group's buffer. The order is children, voices, reverb
// return, effects, volume, then the kept wave data. False means silence and leaves an old block in
// the buffer, so callers read it only after true.
bool MixerSystem::MixGroup(MixerChannelGroup& group, int frames)
{
    // Children first: a group with no voice, no sounding child and no effect running (an effect may
    // ring on over silence) is silent this block, and only its kept wave data hears of it. A crowd of
    // sources, each with groups of its own, mostly plays nothing.
    std::vector<MixerChannelGroup*>& sounding = group.SoundingChildren();
    sounding.clear();
    for (MixerChannelGroup* child : group.Children())
        if (!child->IsPaused() && MixGroup(*child, frames))
            sounding.push_back(child);
    const bool reverbReturn = group.IsMaster() && !m_ReverbSend.empty();
    const bool effectRuns = std::any_of(group.Chain().begin(), group.Chain().end(),
                                        [](MixerDSP* dsp) { return !dsp->IsBypassed(); });
    if (sounding.empty() && group.BlockVoices().empty() && !reverbReturn && !effectRuns)
    {
        if (WaveRing* wave = group.Wave())
            wave->WriteSilence(static_cast<size_t>(frames));
        return false;
    }
    // Cleared as bytes and summed four samples at a time (see RenderVoice): a crowd's sources each
    // add a group into their parent every block.
    std::vector<float>& buffer = group.Buffer();
    buffer.resize(static_cast<size_t>(frames) * 2);
    std::memset(buffer.data(), 0, buffer.size() * sizeof(float));
    for (MixerChannelGroup* child : sounding)
        AddInto(buffer.data(), child->Buffer().data(), frames * 2);
    // With a single voice and no sounding child the buffer is still all zeros, so RenderVoice can
    // write straight into it and save a clear and an addition.
    const bool alone = sounding.empty() && group.BlockVoices().size() == 1;
    for (MixerVoice* v : group.BlockVoices())
        RenderVoice(*v, buffer.data(), frames, alone);
    if (reverbReturn)
    {
        // Processes the send in place, turning it into the return. No voice may add to it after
        // this point in the block.
        m_ReverbBus->Process(m_ReverbSend.data(), frames);
        for (int i = 0; i < frames * 2; ++i)
            buffer[static_cast<size_t>(i)] += m_ReverbSend[static_cast<size_t>(i)] * m_ReverbWeight;
    }
    for (MixerDSP* dsp : group.Chain())
        if (!dsp->IsBypassed())
            dsp->GetEffect().Process(buffer.data(), frames);
    // Volume and mute come after the effects, so the effects go on running over the real signal
    // while the group is muted.
    const float gain = group.IsMuted() ? 0.0F : group.GetVolumeValue();
    if (gain != 1.0F)
        ScaleBy(buffer.data(), gain, frames * 2);
    // Written after the volume, so the kept data is what the parent receives.
    if (WaveRing* wave = group.Wave())
        wave->Write(buffer.data(), static_cast<size_t>(frames));
    return true;
}

// Renders one block of a voice, moves its place on and ends it when its sound or its end time is
// reached. With alone set, target must be silent and used by no other voice, as it is written
// directly.
void MixerSystem::RenderVoice(MixerVoice& v, float* target, int frames, bool alone)
{
    const uint64_t blockStart = m_Clock;
    int begin = 0;
    if (v.hasStart)
    {
        if (v.startClock >= blockStart + static_cast<uint64_t>(frames))
            return; // still waiting for its sample
        // Starts within the block on the exact frame: with the block at 1024 and the start at
        // 1300, begin is 276. A start time already past leaves begin at 0.
        if (v.startClock > blockStart)
            begin = static_cast<int>(v.startClock - blockStart);
        v.hasStart = false;
    }
    int end = frames;
    bool stopAtEnd = false;
    // Both clocks count output frames. A block at 1024 with an end time of 1100 plays 76 frames;
    // an end already past plays none. The max keeps the end from lying before the start.
    if (v.hasEnd && v.endClock < blockStart + static_cast<uint64_t>(frames))
    {
        end = std::max(begin, static_cast<int>(v.endClock > blockStart ? v.endClock - blockStart : 0));
        stopAtEnd = true;
    }

    MixerSound& sound = *v.sound;
    const int channels = sound.GetChannels();
    // Gains: volume, mute, 3D attenuation and cone; pan blends the 2D pan with the 3D one.
    float gain = v.mute ? 0.0F : v.volume;
    float pan = v.pan;
    // Source frames per output frame: a 24000 Hz voice in a 48000 Hz mix moves by 0.5.
    double rate = v.frequency / static_cast<double>(m_SampleRate);
    if (v.Is3D())
    {
        gain *= v.gain3D;
        // Spread pulls the 3D pan towards the centre: 180 halves it and 360 removes it.
        const float pan3D = v.pan3D * (1.0F - std::clamp(v.spread, 0.0F, 360.0F) / 360.0F);
        // panLevel picks between the two pans: with a 2D pan of 0.2, a 3D pan of 1 and a level of
        // 0.5 the result is 0.6. Attenuation and Doppler apply in full whatever the level.
        pan = v.pan + (pan3D - v.pan) * std::clamp(v.panLevel, 0.0F, 1.0F);
        rate *= v.doppler;
    }
    pan = std::clamp(pan, -1.0F, 1.0F);
    float gainLeft;
    float gainRight;
    if (channels == 1)
    {
        // Maps -1 to 1 onto 0 to a quarter turn, so the squares of the two gains add up to the
        // same power at each pan. In the centre both are about 0.707.
        const float angle = (pan + 1.0F) * 0.78539816F;
        gainLeft = gain * std::cos(angle);
        gainRight = gain * std::sin(angle);
    }
    else
    {
        // Sounds with two or more channels get a balance: the side panned away from is turned down
        // and the other stays. A pan of 0.25 gives left 0.75 and right 1.
        gainLeft = gain * (pan > 0.0F ? 1.0F - pan : 1.0F);
        gainRight = gain * (pan < 0.0F ? 1.0F + pan : 1.0F);
    }

    // A voice alone in its group's silent buffer is rendered there; any other into a buffer of its
    // own, cleared as bytes (a float 0 is all zero bits: filling it as floats cost as much as adding
    // the voice into the block), and added in after.
    float* out = target;
    if (!alone)
    {
        m_VoiceBuffer.resize(static_cast<size_t>(frames) * 2);
        out = m_VoiceBuffer.data();
        std::memset(out, 0, m_VoiceBuffer.size() * sizeof(float));
    }
    bool ended = false;
    // Left and right of one source frame of `count` channels (stereo and wider sounds fold their
    // extra channels in); the count is a constant where the sound is mono.
    auto frameOfCount = [](auto count, auto sample, float& left, float& right) {
        const int n = count;
        if (n == 1)
        {
            left = right = sample(0);
            return;
        }
        left = sample(0);
        right = sample(1);
        // Further channels go by index, even ones to the left and odd ones to the right, at half
        // level: with six channels the left is c0 + 0.5 c2 + 0.5 c4.
        for (int c = 2; c < n; ++c)
            ((c & 1) ? right : left) += 0.5F * sample(c);
    };
    auto frameOf = [&](auto sample, float& left, float& right) { frameOfCount(channels, sample, left, right); };

    if (sound.GetKind() == MixerSound::kSample)
    {
        const std::vector<float>& pcm = sound.GetPCM();
        const int64_t length = static_cast<int64_t>(pcm.size()) / channels;
        const bool loopNormal = (v.mode & FMOD_LOOP_NORMAL) != 0;
        const bool loopBidi = (v.mode & FMOD_LOOP_BIDI) != 0;
        if (length == 0 && begin < end)
            ended = true;
        // An empty sound skips the loop altogether, so the code below may rely on at least one
        // frame.
        const int stop = length == 0 ? begin : end;
        const double len = static_cast<double>(length);
        // The voice's place and direction kept at hand for the block, and stored back after it.
        double position = v.position;
        int direction = v.direction;
        double step = rate * direction; // made again where the direction turns
        // The frames of the block, for a channel count known here (mono) or read from the sound.
        auto renderFrames = [&](auto count) {
            const int n = count;
            // One output frame, frac of the way from the sound's frame at f0 to the one at f1.
            auto writeFrame = [&](int i, const float* f0, const float* f1, float frac) {
                float left;
                float right;
                frameOfCount(count, [&](int c) { return f0[c] + (f1[c] - f0[c]) * frac; }, left, right);
                out[i * 2] = left * gainLeft;
                out[i * 2 + 1] = right * gainRight;
            };
            for (int i = begin; i < stop; ++i)
            {
                // A run of frames that meets neither end of the sound nor its last frame: the
                // checks below would not fire in it, so it steps without them, frame for frame the
                // same arithmetic.
                for (const int runEnd = i + FramesClearOfTheEnds(position, step, len, stop - i); i < runEnd; ++i)
                {
                    const int64_t i0 = static_cast<int64_t>(position);
                    const float frac = static_cast<float>(position - static_cast<double>(i0));
                    const float* f0 = &pcm[static_cast<size_t>(i0 * n)];
                    writeFrame(i, f0, f0 + n, frac);
                    position += step;
                }
                if (i >= stop)
                    return;
                // The position stays within the sound once it is (a wrap or an end puts it back),
                // where truncation is the floor.
                const int64_t i0 =
                    position >= 0.0 ? static_cast<int64_t>(position) : static_cast<int64_t>(std::floor(position));
                const float frac = static_cast<float>(position - static_cast<double>(i0));
                int64_t i1 = i0 + 1;
                // After the last frame a normal loop blends into frame 0, which keeps the seam
                // smooth; otherwise the last frame is blended with itself and held.
                if (i1 >= length)
                    i1 = loopNormal ? 0 : length - 1;
                writeFrame(i, &pcm[static_cast<size_t>(i0 * n)], &pcm[static_cast<size_t>(i1 * n)], frac);
                position += step;
                if (position >= len)
                {
                    // The overshoot is kept so the loop stays in time: in 100 frames, 100.5
                    // becomes 0.5.
                    if (loopNormal)
                        position = std::fmod(position, len);
                    else if (loopBidi)
                    {
                        // Mirrors the place about the last frame: with 100 frames, 100.5 becomes
                        // 198 - 100.5 = 97.5. The max catches a step so large that the mirrored
                        // place would lie before the start.
                        position = std::max(0.0, 2.0 * (len - 1.0) - position);
                        direction = -direction;
                        step = rate * direction;
                    }
                    else
                    {
                        ended = true;
                        return;
                    }
                }
                else if (position < 0.0)
                {
                    // fmod keeps the sign, so -0.25 in 100 frames becomes 99.75. Exactly -100
                    // gives 100, one past the end, which the last check below turns into 0.
                    if (loopNormal)
                        position = std::fmod(position, len) + len;
                    else if (loopBidi)
                    {
                        // Mirrors about frame 0, so -0.25 becomes 0.25, held to the last frame for
                        // very large steps.
                        position = std::min(len - 1.0, -position);
                        direction = -direction;
                        step = rate * direction;
                    }
                    else
                    {
                        ended = true;
                        return;
                    }
                }
                if (position >= len) // a rate above the length
                    position = 0.0;
            }
        };
        // Passing the 1 as a type makes the channel count a compile-time constant in the mono
        // loop, so its channel branches fall away.
        if (channels == 1)
            renderFrames(std::integral_constant<int, 1>());
        else
            renderFrames(channels);
        v.position = position;
        v.direction = direction;
    }
    else
    {
        // Compressed samples decode here (from memory); streams were decoded ahead by the update.
        const bool stream = sound.GetKind() == MixerSound::kStream;
        PcmRing& ring = stream ? sound.GetRing() : v.feed;
        // These sounds are consumed from a queue and cannot run backwards; a negative rate holds
        // the voice at its place.
        const double step = std::max(0.0, rate);
        std::vector<float> scratch;
        for (int i = begin; i < end; ++i)
        {
            // Two frames are needed to interpolate, so the feed is filled again as soon as fewer
            // are left.
            if (!stream && ring.Available() < 2 && !v.feedEnded)
            {
                scratch.resize(static_cast<size_t>(1024 * channels));
                while (ring.Space() >= 1024 && !v.feedEnded)
                {
                    const int got = v.decoder->Read(scratch.data(), 1024);
                    if (got > 0)
                    {
                        ring.Push(scratch.data(), static_cast<size_t>(got));
                        break;
                    }
                    // No frames means the decoder is at its end. A looping voice seeks to the
                    // start and tries again, and the old tail stays queued, so the seam is
                    // interpolated; if it does not loop or the seek fails, the feed is over.
                    if (!(v.Loops() && v.decoder->Seek(0)))
                        v.feedEnded = true;
                    else if (sound.GetLengthFrames() <= 0)
                        v.feedEnded = true; // an empty sound would loop forever
                }
            }
            const bool sourceEnded = stream ? sound.IsStreamEnded() : v.feedEnded;
            if (ring.Available() == 0)
            {
                ended = sourceEnded;
                break; // ended, or a stream waiting for data: silence until it comes
            }
            // A single frame with more to come is kept until its neighbour arrives. The rest of
            // the block is silent and the voice resumes from the same place.
            if (ring.Available() == 1 && !sourceEnded)
                break;
            const size_t next = ring.Available() >= 2 ? 1 : 0;
            // Here the position is only the fraction between the first two queued frames, as whole
            // frames are popped below. For a plain sample it is the place in the whole sound.
            const float frac = static_cast<float>(v.position);
            float left;
            float right;
            frameOf([&](int c) { return ring.At(0, c) + (ring.At(next, c) - ring.At(0, c)) * frac; }, left, right);
            out[i * 2] = left * gainLeft;
            out[i * 2 + 1] = right * gainRight;
            v.position += step;
            // From 0.3 with a step of 2.5 the position is 2.8: two frames are popped and 0.8 is
            // left. If the queue runs dry first, the remainder stays in the position and is popped
            // once more data is there.
            while (v.position >= 1.0 && ring.Available() > 0)
            {
                ring.Pop(1);
                v.position -= 1.0;
                if (stream)
                    ++sound.StreamFramesPlayed();
                else
                    ++v.framesPlayed;
            }
        }
    }

    // The voice's own buffer never overlaps the block, and neither of them the reverb send: said to
    // the compiler, so that it adds them a vector at a time (a voice alone is in the block already).
    if (!alone)
        AddInto(target, out, frames * 2);
    // The send takes the voice after its own gain and pan but before the group's effects and
    // volume. For a voice alone this works because its target holds nothing else yet.
    if (!m_ReverbSend.empty())
        AddInto(m_ReverbSend.data(), out, frames * 2);
    if (v.wave)
        v.wave->Write(out, static_cast<size_t>(frames));
    // Done last, because EndVoice clears the sound and decoder used above and frees the slot. Both
    // a natural end and the end time come here, after the final frames have been added.
    if (ended || stopAtEnd)
        EndVoice(v);
}
