// Internal calls of the audio script classes: AudioSettings, AudioClip, AudioListener, AudioSource,
// AudioReverbZone and the six filters. Instance calls resolve their wrapper and raise the
// null-reference exception when the native object is gone; the filter and zone properties read and
// write their fields here and then push them.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AudioBindings.h"

#include "Runtime/Audio/AudioChorusFilter.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioDistortionFilter.h"
#include "Runtime/Audio/AudioEchoFilter.h"
#include "Runtime/Audio/AudioHighPassFilter.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Audio/AudioLowPassFilter.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioReverbFilter.h"
#include "Runtime/Audio/AudioReverbZone.h"
#include "Runtime/Audio/AudioSource.h"
#include "Platform/Sound/ChannelGroup.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/object.h>

#include <cmath>

namespace
{
// Connects the managed audio classes to their native objects through a table that pairs script
// method names with the functions here. An instance call normally turns its wrapper into a native
// pointer through Self and then reads or changes that object; with a null pointer it changes
// nothing and a getter gives zero or null. Static calls go to the audio manager and fall back to
// fixed values when there is none. Field writes on a zone are followed by VerifyValues and
// UpdateReverb, those on a filter by Update, so the sound follows the field.
// RegisterAudioInternalCalls hands over the table.
const char kBindingFile[] = "Runtime/ExportGenerated/iPhonePlayer-armv7/BaseClass";

// The native object behind the wrapper, or null with the null-reference exception raised.
template <class T> T* Self(MonoObject* self)
{
    // The template argument alone decides which native type the wrapper is read as. Wrappers
    // arrive as plain MonoObject pointers, so each caller has to name the class its own table row
    // belongs to.
    T* object = ManagedObjectToNative<T>(self);
    if (object == nullptr)
        RaiseNullReferenceException();
    // Null can still come back to the caller here, which is why the callers test the result and
    // hold a neutral return value as well.
    return object;
}

// The elements and length of a float array (null for null).
float* FloatElements(MonoArray* array, int& count)
{
    // The count is set on every path, so callers get 0 for a null array and need no test of their
    // own before using it.
    count = array != nullptr ? static_cast<int>(mono_array_length(array)) : 0;
    // An empty array gives null too, as it has no element 0 to point at; one null test in the
    // caller then covers both cases. The pointer leads straight into the managed array, so
    // whatever is written through it is what the script sees, without copying back.
    return array != nullptr && count > 0 ? mono_array_addr(array, float, 0) : nullptr;
}

// ---- AudioSettings. ----

int AudioSettings_get_driverCaps()
{
    // AudioSettings calls are static: there is no wrapper to resolve, so a missing manager raises
    // no exception and stereo is reported instead.
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetDriverSpeakerMode() : FMOD_SPEAKERMODE_STEREO;
}

// Reports the mode the manager has now, whereas driverCaps above asks for the driver's mode; the
// two can differ. Both fall back to stereo, so a script comparing them without a manager finds
// them equal.
int AudioSettings_get_speakerMode()
{
    AudioManager* manager = GetAudioManagerPtr();
    return manager != nullptr ? manager->GetSpeakerMode() : FMOD_SPEAKERMODE_STEREO;
}

// The mode is passed on as a plain int without a range test here. With no manager the request is
// dropped and not remembered for later.
void AudioSettings_set_speakerMode(int mode)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetSpeakerMode(mode);
}

int AudioSettings_get_outputSampleRate()
{
    AudioManager* manager = GetAudioManagerPtr();
    // Zero tells the script that no rate is known. ScriptDelayToOutputSamples needs a usable rate
    // and therefore takes 44100 in the same situation, not this 0.
    return manager != nullptr ? manager->GetOutputSampleRate() : 0;
}

// ---- AudioClip. ----

float AudioClip_get_length(MonoObject* self)
{
    // The clip getters share one shape: Self raises the exception for a clip that is gone, and the
    // zero after the test is only what the function hands back if control returns here.
    AudioClip* clip = Self<AudioClip>(self);
    return clip != nullptr ? clip->GetLength() : 0.0F;
}

int AudioClip_get_samples(MonoObject* self)
{
    AudioClip* clip = Self<AudioClip>(self);
    // The cast brings the native count to the signed 32-bit int that the script property has.
    return clip != nullptr ? static_cast<int>(clip->GetSamples()) : 0;
}

int AudioClip_get_channels(MonoObject* self)
{
    AudioClip* clip = Self<AudioClip>(self);
    return clip != nullptr ? clip->GetChannels() : 0;
}

int AudioClip_get_frequency(MonoObject* self)
{
    AudioClip* clip = Self<AudioClip>(self);
    // This is the clip's own frequency, which need not equal the output rate that AudioSettings
    // reports.
    return clip != nullptr ? clip->GetFrequency() : 0;
}

mono_bool AudioClip_get_isReadyToPlay(MonoObject* self)
{
    AudioClip* clip = Self<AudioClip>(self);
    // The null test stands first so that IsReadyToPlay is not called on a missing clip. A missing
    // clip counts as not ready, and the answer is always exactly 1 or 0.
    return clip != nullptr && clip->IsReadyToPlay() ? 1 : 0;
}

// ---- AudioListener. ----

float AudioListener_get_volume()
{
    AudioManager* manager = GetAudioManagerPtr();
    // Volume belongs to the manager and not to a listener object, so the call takes no self. The
    // fallback is 1, unlike the 0 of a source's volume: without a manager the script reads an
    // unreduced volume.
    return manager != nullptr ? manager->GetVolume() : 1.0F;
}

// The value goes on unclamped; any limit is up to the manager. Without a manager the write is
// lost, and the getter keeps answering 1.
void AudioListener_set_volume(float volume)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetVolume(volume);
}

mono_bool AudioListener_get_pause()
{
    AudioManager* manager = GetAudioManagerPtr();
    // Pause is global like the volume. Without a manager the answer is 0, meaning not paused.
    return manager != nullptr && manager->GetPause() ? 1 : 0;
}

// The flag comes in as the runtime's one-byte boolean. Comparing it with 0 makes any non-zero byte
// count as true.
void AudioListener_set_pause(MonoBoolean pause)
{
    if (AudioManager* manager = GetAudioManagerPtr())
        manager->SetPause(pause != 0);
}

// Unlike volume and pause, the update mode is kept per listener, so this call takes a wrapper and
// raises the exception when the listener is gone.
int AudioListener_get_velocityUpdateMode(MonoObject* self)
{
    AudioListener* listener = Self<AudioListener>(self);
    return listener != nullptr ? listener->GetVelocityUpdateMode() : 0;
}

void AudioListener_set_velocityUpdateMode(MonoObject* self, int mode)
{
    // The mode is passed as the script's raw int; no check against the known modes happens here.
    if (AudioListener* listener = Self<AudioListener>(self))
        listener->SetVelocityUpdateMode(mode);
}

// The whole mix: the master group's data; the array is left alone when there is none.
FMOD::ChannelGroup* MasterGroup()
{
    AudioManager* manager = GetAudioManagerPtr();
    // The system is tested before the group is asked for, because a manager can exist while its
    // FMOD system does not. Callers need just one null test to cover a missing manager, a missing
    // system and a missing group.
    return manager != nullptr && manager->GetFMODSystem() != nullptr ? manager->GetMasterGroup() : nullptr;
}

void AudioListener_GetOutputDataHelper(MonoArray* samples, int channel)
{
    int count = 0;
    // The array's own length is the number of samples asked for: a script that passes 256 elements
    // requests 256 values. The script therefore allocates the array and nothing is allocated here.
    float* data = FloatElements(samples, count);
    // Both the group and the elements must be present before FMOD is called. If either is missing
    // the script's array keeps its old content and no exception is raised, so stale values are
    // possible after a quiet return.
    if (FMOD::ChannelGroup* master = MasterGroup())
        if (data != nullptr)
            master->getWaveData(data, count, channel);
}

// Works like the output data call, but the values are spectrum bins and the window shapes the
// transform. The array length is the number of bins, and FMOD expects a power of two there, for
// example 1024.
void AudioListener_GetSpectrumDataHelper(MonoArray* samples, int channel, int window)
{
    int count = 0;
    float* data = FloatElements(samples, count);
    // The window number is cast straight to FMOD's enum, so the script's numbering has to agree
    // with FMOD's.
    if (FMOD::ChannelGroup* master = MasterGroup())
        if (data != nullptr)
            master->getSpectrum(data, count, channel, static_cast<FMOD_DSP_FFT_WINDOW>(window));
}

// ---- AudioSource. ----

// A script delay is in samples at 44100 Hz; the kit counts output samples.
uint64_t ScriptDelayToOutputSamples(uint64_t delay)
{
    // No delay needs no conversion, and the early return also saves the manager lookup for the
    // common plain Play.
    if (delay == 0)
        return 0;
    AudioManager* manager = GetAudioManagerPtr();
    // With no manager the rate equals the script's base of 44100, so the factor below is 1 and the
    // delay passes through unchanged.
    const int rate = manager != nullptr ? manager->GetOutputSampleRate() : 44100;
    // The ratio is taken in double because an integer division would give 0 for rates below 44100.
    // At an output rate of 22050 the factor is 0.5: a delay of 44100, one second, becomes 22050
    // output samples, still one second. A fraction is cut off, so 1001 becomes 500.
    return static_cast<uint64_t>(static_cast<double>(delay) * (static_cast<double>(rate) / 44100.0));
}

void AudioSource_Play(MonoObject* self, uint64_t delay)
{
    // Converting first is harmless when the source is gone, since it only reads the manager's
    // rate. Play itself must receive output samples, never the script's raw number.
    const uint64_t samples = ScriptDelayToOutputSamples(delay);
    if (AudioSource* source = Self<AudioSource>(self))
        source->Play(samples);
}

// The INTERNAL_CALL_ part belongs to the name under which the call is registered, so the row in
// the table carries it as well.
void AudioSource_INTERNAL_CALL_Stop(MonoObject* self)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->Stop();
}

// Changes this one source only; the pause of the whole mix goes through AudioListener_set_pause
// and the manager.
void AudioSource_INTERNAL_CALL_Pause(MonoObject* self)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->Pause();
}

mono_bool AudioSource_get_isPlaying(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    // A source that is gone counts as not playing, after the exception has been raised by Self.
    return source != nullptr && source->IsPlaying() ? 1 : 0;
}

// A null clip is ignored before the source is looked up.
void AudioSource_PlayOneShot(MonoObject* self, MonoObject* clipWrapper, float volumeScale)
{
    // The clip is looked up with ManagedObjectToNative and not with Self, because a null clip is
    // allowed and must not raise. As a result, a null clip on a source that is gone raises nothing
    // either.
    AudioClip* clip = ManagedObjectToNative<AudioClip>(clipWrapper);
    if (clip == nullptr)
        return;
    // PlayOneShot takes the clip by reference, so the null test above has to stay ahead of the
    // dereference here. The volume scale goes on as given.
    if (AudioSource* source = Self<AudioSource>(self))
        source->PlayOneShot(*clip, volumeScale);
}

MonoObject* AudioSource_get_clip(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    // Two different nulls meet here: a source that is gone, for which Self has raised the
    // exception, and a live source without a clip, which is an ordinary state.
    AudioClip* clip = source != nullptr ? source->GetClip() : nullptr;
    // A wrapper is asked for only when there is a clip; a source without one gives the script a
    // plain null.
    return clip != nullptr ? GetManagedWrapper(clip) : nullptr;
}

void AudioSource_set_clip(MonoObject* self, MonoObject* clipWrapper)
{
    // Null is a valid value here and is handed to SetClip, which is how a script takes the clip
    // away. PlayOneShot differs: there a null clip ends the call.
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetClip(ManagedObjectToNative<AudioClip>(clipWrapper));
}

void AudioSource_GetOutputDataHelper(MonoObject* self, MonoArray* samples, int channel)
{
    // The source is resolved before the array is looked at, so a source that is gone raises the
    // exception even when the array is null or empty.
    AudioSource* source = Self<AudioSource>(self);
    int count = 0;
    float* data = FloatElements(samples, count);
    // The array stays untouched when it has no elements or the source is missing. The count is the
    // array's length, as in the listener's version, but the data comes from this source alone and
    // not from the master group.
    if (source != nullptr && data != nullptr)
        source->GetOutputDataHelper(data, count, channel);
}

// Follows the same steps as the output data call. The window stays a plain int here, since the
// source's own helper takes it, while the listener's version casts it to FMOD's enum itself.
void AudioSource_GetSpectrumDataHelper(MonoObject* self, MonoArray* samples, int channel, int window)
{
    AudioSource* source = Self<AudioSource>(self);
    int count = 0;
    float* data = FloatElements(samples, count);
    if (source != nullptr && data != nullptr)
        source->GetSpectrumDataHelper(data, count, channel, window);
}

// The retired members touch no object.
void LogRetired(const char* member, int line)
{
    // The message is logged as an error, not raised as an exception, so a script that still uses a
    // retired member goes on running. File and line are fixed values from the callers and do not
    // point into this source file.
    ReportLogEntryString(FormatString("%s is not supported anymore. Use min-, maxDistance and rolloffMode instead.",
                                      member),
                         0, kBindingFile, line, kError);
}

// From here on the source properties follow one pattern: the getter reads through the native
// accessor, the setter passes the value to the native setter unchecked. Limits on a value
// therefore have to be looked for in AudioSource.
float AudioSource_get_volume(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetVolume() : 0.0F;
}

void AudioSource_set_volume(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetVolume(value);
}

// A result of 0 can be a real pitch or the fallback for a source that is gone; the raised
// exception is what tells the two apart.
float AudioSource_get_pitch(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetPitch() : 0.0F;
}

void AudioSource_set_pitch(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetPitch(value);
}

// Time and timeSamples are two views of the position, one through a float and one through a whole
// sample count. Scripts that need an exact position are better served by the latter, since a float
// loses precision as it grows.
float AudioSource_get_time(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetTime() : 0.0F;
}

void AudioSource_set_time(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetTime(value);
}

int AudioSource_get_timeSamples(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    // The cast gives the script its signed int; the setter below converts the other way.
    return source != nullptr ? static_cast<int>(source->GetTimeSamples()) : 0;
}

void AudioSource_set_timeSamples(MonoObject* self, int value)
{
    // The conversion to unsigned wraps: -1 from a script arrives as 4294967295. No range test
    // happens on this side, so SetTimeSamples sees that large number.
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetTimeSamples(static_cast<unsigned int>(value));
}

mono_bool AudioSource_get_loop(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    // The inner choice turns the native flag into exactly 1 or 0 and the outer one covers the
    // missing source with 0. The other boolean getters of the source repeat this shape.
    return source != nullptr ? ((source->GetLoop()) ? 1 : 0) : 0;
}

// Takes the one-byte MonoBoolean while the getter returns a mono_bool. The parameter type has to
// keep matching what the runtime passes, because the table stores bare addresses and the compiler
// cannot check it.
void AudioSource_set_loop(MonoObject* self, MonoBoolean value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetLoop(value != 0);
}

// The flag is stored per source, while the volume it refers to is the global one set through
// AudioListener_set_volume.
mono_bool AudioSource_get_ignoreListenerVolume(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? ((source->GetIgnoreListenerVolume()) ? 1 : 0) : 0;
}

void AudioSource_set_ignoreListenerVolume(MonoObject* self, MonoBoolean value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetIgnoreListenerVolume(value != 0);
}

mono_bool AudioSource_get_playOnAwake(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? ((source->GetPlayOnAwake()) ? 1 : 0) : 0;
}

// Only the flag is passed on; this binding does not itself start or stop the source.
void AudioSource_set_playOnAwake(MonoObject* self, MonoBoolean value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetPlayOnAwake(value != 0);
}

int AudioSource_get_velocityUpdateMode(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    // The source has its own update mode, separate from the listener's, though both use a plain
    // int and give 0 when the object is gone.
    return source != nullptr ? source->GetVelocityUpdateMode() : 0;
}

void AudioSource_set_velocityUpdateMode(MonoObject* self, int value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetVelocityUpdateMode(value);
}

float AudioSource_get_panLevel(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetPanLevel() : 0.0F;
}

// Not the same property as pan further down: panLevel and pan have separate native accessors, and
// their rows in the table must not be crossed.
void AudioSource_set_panLevel(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetPanLevel(value);
}

mono_bool AudioSource_get_bypassEffects(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? ((source->GetBypassEffects()) ? 1 : 0) : 0;
}

// Goes through SetBypassEffects and not through the filters: none of their fields is changed here,
// so a script reads the same filter settings before and after.
void AudioSource_set_bypassEffects(MonoObject* self, MonoBoolean value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetBypassEffects(value != 0);
}

float AudioSource_get_dopplerLevel(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetDopplerLevel() : 0.0F;
}

// The level is handed over as given, negative numbers included; this layer neither clamps nor
// reports.
void AudioSource_set_dopplerLevel(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetDopplerLevel(value);
}

float AudioSource_get_spread(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetSpread() : 0.0F;
}

void AudioSource_set_spread(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetSpread(value);
}

// This is the priority of a sound source, unrelated to the priority of a load operation, which has
// its own call on another class.
int AudioSource_get_priority(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetPriority() : 0;
}

void AudioSource_set_priority(MonoObject* self, int value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetPriority(value);
}

mono_bool AudioSource_get_mute(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? ((source->GetMute()) ? 1 : 0) : 0;
}

// Mute is a flag of its own. The binding does not write the volume, so a script need not save and
// restore that value around it.
void AudioSource_set_mute(MonoObject* self, MonoBoolean value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetMute(value != 0);
}

float AudioSource_get_minDistance(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetMinDistance() : 0.0F;
}

// Minimum and maximum distance are set by separate calls, and no comparison between them is made
// here. A script that moves both can pass through a state in which the minimum is above the
// maximum.
void AudioSource_set_minDistance(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetMinDistance(value);
}

float AudioSource_get_maxDistance(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetMaxDistance() : 0.0F;
}

void AudioSource_set_maxDistance(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetMaxDistance(value);
}

// The fallback of 0 is also a usual pan value, so it carries no sign of failure by itself.
float AudioSource_get_pan(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetPan() : 0.0F;
}

void AudioSource_set_pan(MonoObject* self, float value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetPan(value);
}

// The rolloff mode and the two distances are what the error text of the retired members below
// sends scripts to.
int AudioSource_get_rolloffMode(MonoObject* self)
{
    AudioSource* source = Self<AudioSource>(self);
    return source != nullptr ? source->GetRolloffMode() : 0;
}

// The mode is a raw script int, so the numbering of the managed enum has to agree with the native
// one.
void AudioSource_set_rolloffMode(MonoObject* self, int value)
{
    if (AudioSource* source = Self<AudioSource>(self))
        source->SetRolloffMode(value);
}

// The retired members ignore the wrapper altogether, so they raise no exception even for a source
// that is gone. The call stays bound so that scripts which still name it get the logged error.
float AudioSource_get_minVolume(MonoObject*)
{
    // The number is the line reported with the error. Getter and setter pass different ones, so
    // the log shows whether the script read or wrote the member.
    LogRetired("minVolume", 484);
    return 0.0F;
}

// The value has no name because it is dropped: nothing is stored, and the getter goes on giving 0.
void AudioSource_set_minVolume(MonoObject*, float)
{
    LogRetired("minVolume", 491);
}

// Same treatment as minVolume: an error naming the member, then a constant 0 which does not stand
// for any state of the source.
float AudioSource_get_maxVolume(MonoObject*)
{
    LogRetired("maxVolume", 497);
    return 0.0F;
}

void AudioSource_set_maxVolume(MonoObject*, float)
{
    LogRetired("maxVolume", 504);
}

// The last retired pair. Its setter, like the others, only logs, so rolloff changes have to go
// through rolloffMode and the distances.
float AudioSource_get_rolloffFactor(MonoObject*)
{
    LogRetired("rolloffFactor", 510);
    return 0.0F;
}

void AudioSource_set_rolloffFactor(MonoObject*, float)
{
    LogRetired("rolloffFactor", 517);
}

// ---- AudioReverbZone: the fields, kept in range and pushed after every write. ----

float AudioReverbZone_get_minDistance(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    // The zone's getters read the fields directly. As the setters correct the fields before
    // pushing them, a script can read back a different number from the one it wrote.
    return zone != nullptr ? zone->m_MinDistance : 0.0F;
}

void AudioReverbZone_set_minDistance(MonoObject* self, float value)
{
    // The distances go through the zone's own setters, so no VerifyValues or UpdateReverb call is
    // written here as it is for the plain fields further down.
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
        zone->SetMinDistance(value);
}

float AudioReverbZone_get_maxDistance(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_MaxDistance : 0.0F;
}

void AudioReverbZone_set_maxDistance(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
        zone->SetMaxDistance(value);
}

// Reads the stored preset number as it is; no attempt is made to work out a preset from the
// current values of the other fields.
int AudioReverbZone_get_reverbPreset(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_ReverbPreset : 0;
}

void AudioReverbZone_set_reverbPreset(MonoObject* self, int value)
{
    // The preset has a native setter instead of a bare field write, and that setter is the place
    // where its effect on the zone is decided.
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
        zone->SetReverbPreset(value);
}

// The zone keeps room, roomHF, roomLF, reflections and reverb as ints, whereas AudioReverbFilter
// has floats for its room values. The handlers' types must follow, or the runtime would pass the
// argument in the wrong form.
int AudioReverbZone_get_room(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_Room : 0;
}

void AudioReverbZone_set_room(MonoObject* self, int value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        // Three steps that must stay in this order. The raw script value goes into the field,
        // VerifyValues brings the fields into range, and UpdateReverb pushes them. Pushing before
        // the check would send an unchecked value to the reverb.
        zone->m_Room = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

int AudioReverbZone_get_roomHF(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_RoomHF : 0;
}

// Repeats the steps of the room setter for its own field. The check and the push are calls on the
// whole zone and not on one value, so each setter can use the same two calls.
void AudioReverbZone_set_roomHF(MonoObject* self, int value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_RoomHF = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

int AudioReverbZone_get_roomLF(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_RoomLF : 0;
}

void AudioReverbZone_set_roomLF(MonoObject* self, int value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        // A new field of the zone needs the same two calls after its write; without UpdateReverb
        // the getter would show the new value while the reverb kept the old one.
        zone->m_RoomLF = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

float AudioReverbZone_get_decayTime(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_DecayTime : 0.0F;
}

// Each setter pushes at once and there is no way here to group writes: a script that sets five of
// these fields causes five checks and five pushes.
void AudioReverbZone_set_decayTime(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_DecayTime = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

// A ratio and not a time, so it is stored separately from decayTime; neither setter here
// recalculates the other.
float AudioReverbZone_get_decayHFRatio(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_DecayHFRatio : 0.0F;
}

void AudioReverbZone_set_decayHFRatio(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_DecayHFRatio = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

int AudioReverbZone_get_reflections(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_Reflections : 0;
}

// Takes an int, so a fractional level has been rounded or cut on the script's side before it gets
// here.
void AudioReverbZone_set_reflections(MonoObject* self, int value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_Reflections = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

float AudioReverbZone_get_reflectionsDelay(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_ReflectionsDelay : 0.0F;
}

// A float, in contrast to the int level it belongs with. Level and delay are independent fields,
// each written and pushed by its own call.
void AudioReverbZone_set_reflectionsDelay(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_ReflectionsDelay = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

// This reads the reverb level field of the zone, not the preset; the preset has its own call and
// field.
int AudioReverbZone_get_reverb(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_Reverb : 0;
}

void AudioReverbZone_set_reverb(MonoObject* self, int value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_Reverb = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

// The 0 for a missing zone cannot be told from a stored 0 by value, only by the exception.
float AudioReverbZone_get_reverbDelay(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_ReverbDelay : 0.0F;
}

void AudioReverbZone_set_reverbDelay(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_ReverbDelay = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

// The script name has the capitals HF, while the corresponding member of AudioReverbFilter is
// hfReference. The runtime finds calls by exact name, so the two spellings cannot be unified here
// alone.
float AudioReverbZone_get_HFReference(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_HFReference : 0.0F;
}

void AudioReverbZone_set_HFReference(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_HFReference = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

float AudioReverbZone_get_LFReference(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_LFReference : 0.0F;
}

// The low-frequency reference is handled apart from the high one; nothing in this call compares
// the two.
void AudioReverbZone_set_LFReference(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_LFReference = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

// The name differs from the filter's roomRolloff, and so does the native field; copying a handler
// between the two classes needs both changed.
float AudioReverbZone_get_roomRolloffFactor(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_RoomRolloffFactor : 0.0F;
}

void AudioReverbZone_set_roomRolloffFactor(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        zone->m_RoomRolloffFactor = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

float AudioReverbZone_get_diffusion(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_Diffusion : 0.0F;
}

void AudioReverbZone_set_diffusion(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        // The comparison with a valid range is left to VerifyValues, so a number outside it is
        // stored for a moment and corrected before the push.
        zone->m_Diffusion = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

float AudioReverbZone_get_density(MonoObject* self)
{
    AudioReverbZone* zone = Self<AudioReverbZone>(self);
    return zone != nullptr ? zone->m_Density : 0.0F;
}

void AudioReverbZone_set_density(MonoObject* self, float value)
{
    if (AudioReverbZone* zone = Self<AudioReverbZone>(self))
    {
        // The last of the zone's checked fields. The filters that follow have no such check in
        // their bindings: they store the value and call Update.
        zone->m_Density = value;
        zone->VerifyValues();
        zone->UpdateReverb();
    }
}

// ---- AudioLowPassFilter. ----

float AudioLowPassFilter_get_cutoffFrequency(MonoObject* self)
{
    AudioLowPassFilter* filter = Self<AudioLowPassFilter>(self);
    // The filter getters read the stored setting and ask nothing of FMOD, so the answer is what
    // was last stored, not what the effect is applying.
    return filter != nullptr ? filter->m_CutoffFrequency : 0.0F;
}

void AudioLowPassFilter_set_cutoffFrequency(MonoObject* self, float value)
{
    if (AudioLowPassFilter* filter = Self<AudioLowPassFilter>(self))
    {
        // The field is written before Update, which takes no argument and so has to find the new
        // value in the filter. The other way round, the effect would lag one write behind.
        filter->m_CutoffFrequency = value;
        filter->Update();
    }
}

// The script name is spelled Resonace while the native field has Resonance. The runtime matches
// calls by text, so the spelling in the table must stay equal to the one the managed class
// declares.
float AudioLowPassFilter_get_lowpassResonaceQ(MonoObject* self)
{
    AudioLowPassFilter* filter = Self<AudioLowPassFilter>(self);
    return filter != nullptr ? filter->m_LowpassResonanceQ : 0.0F;
}

void AudioLowPassFilter_set_lowpassResonaceQ(MonoObject* self, float value)
{
    if (AudioLowPassFilter* filter = Self<AudioLowPassFilter>(self))
    {
        // The value is stored as given. No check is made in this call, so any limit has to come
        // from Update or the effect itself.
        filter->m_LowpassResonanceQ = value;
        filter->Update();
    }
}

// ---- AudioHighPassFilter. ----

float AudioHighPassFilter_get_cutoffFrequency(MonoObject* self)
{
    // The high-pass class has a cutoff field of the same name as the low-pass one. Naming the
    // wrong class in Self would still compile, because both have m_CutoffFrequency and Update.
    AudioHighPassFilter* filter = Self<AudioHighPassFilter>(self);
    return filter != nullptr ? filter->m_CutoffFrequency : 0.0F;
}

void AudioHighPassFilter_set_cutoffFrequency(MonoObject* self, float value)
{
    if (AudioHighPassFilter* filter = Self<AudioHighPassFilter>(self))
    {
        filter->m_CutoffFrequency = value;
        filter->Update();
    }
}

// Spelled like its low-pass counterpart, and tied to the managed declaration in the same way.
float AudioHighPassFilter_get_highpassResonaceQ(MonoObject* self)
{
    AudioHighPassFilter* filter = Self<AudioHighPassFilter>(self);
    return filter != nullptr ? filter->m_HighpassResonanceQ : 0.0F;
}

void AudioHighPassFilter_set_highpassResonaceQ(MonoObject* self, float value)
{
    if (AudioHighPassFilter* filter = Self<AudioHighPassFilter>(self))
    {
        filter->m_HighpassResonanceQ = value;
        filter->Update();
    }
}

// ---- AudioDistortionFilter. ----

float AudioDistortionFilter_get_distortionLevel(MonoObject* self)
{
    AudioDistortionFilter* filter = Self<AudioDistortionFilter>(self);
    // The filter's single setting; a filter that is gone gives 0 next to the exception.
    return filter != nullptr ? filter->m_DistortionLevel : 0.0F;
}

void AudioDistortionFilter_set_distortionLevel(MonoObject* self, float value)
{
    if (AudioDistortionFilter* filter = Self<AudioDistortionFilter>(self))
    {
        filter->m_DistortionLevel = value;
        filter->Update();
    }
}

// ---- AudioEchoFilter. ----

// The delay is a whole number of milliseconds: the float is truncated.
float AudioEchoFilter_get_delay(MonoObject* self)
{
    AudioEchoFilter* filter = Self<AudioEchoFilter>(self);
    // The stored whole number is turned back into a float for the script. Up to 16777216 that is
    // exact; beyond it neighbouring values can merge, as 16777217 reads back as 16777216.
    return filter != nullptr ? static_cast<float>(filter->m_Delay) : 0.0F;
}

void AudioEchoFilter_set_delay(MonoObject* self, float value)
{
    if (AudioEchoFilter* filter = Self<AudioEchoFilter>(self))
    {
        // Both limits are there because converting a float outside the unsigned range is undefined
        // in C++. Writing the first test as a negated comparison also catches NaN, so NaN, 0 and
        // -5 all store 0. The literal 4294967295.0F rounds up to 4294967296, and the largest float
        // below it still fits. In between the fraction is dropped: 250.9 stores 250, and the
        // getter then gives 250.
        filter->m_Delay = !(value > 0.0F) ? 0u : value >= 4294967295.0F ? 0xFFFFFFFFu : static_cast<unsigned int>(value);
        filter->Update();
    }
}

float AudioEchoFilter_get_decayRatio(MonoObject* self)
{
    AudioEchoFilter* filter = Self<AudioEchoFilter>(self);
    return filter != nullptr ? filter->m_DecayRatio : 0.0F;
}

// From here on the echo settings are floats and are stored unchanged; only the delay needs a
// conversion.
void AudioEchoFilter_set_decayRatio(MonoObject* self, float value)
{
    if (AudioEchoFilter* filter = Self<AudioEchoFilter>(self))
    {
        filter->m_DecayRatio = value;
        filter->Update();
    }
}

float AudioEchoFilter_get_dryMix(MonoObject* self)
{
    AudioEchoFilter* filter = Self<AudioEchoFilter>(self);
    return filter != nullptr ? filter->m_DryMix : 0.0F;
}

// Dry and wet mix are separate fields and setting one leaves the other alone, so a script that
// wants a constant sum has to write both.
void AudioEchoFilter_set_dryMix(MonoObject* self, float value)
{
    if (AudioEchoFilter* filter = Self<AudioEchoFilter>(self))
    {
        filter->m_DryMix = value;
        filter->Update();
    }
}

float AudioEchoFilter_get_wetMix(MonoObject* self)
{
    AudioEchoFilter* filter = Self<AudioEchoFilter>(self);
    return filter != nullptr ? filter->m_WetMix : 0.0F;
}

void AudioEchoFilter_set_wetMix(MonoObject* self, float value)
{
    if (AudioEchoFilter* filter = Self<AudioEchoFilter>(self))
    {
        filter->m_WetMix = value;
        filter->Update();
    }
}

// ---- AudioChorusFilter. ----

float AudioChorusFilter_get_dryMix(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_DryMix : 0.0F;
}

// The chorus has one dry and three wet levels. Each is written by its own call, and each call runs
// Update for the whole filter.
void AudioChorusFilter_set_dryMix(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_DryMix = value;
        filter->Update();
    }
}

float AudioChorusFilter_get_wetMix1(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_WetMix1 : 0.0F;
}

// The digit in the name is the only difference between the three wet handlers. Function, field and
// table row must carry the same one, and the compiler would not notice a mix-up.
void AudioChorusFilter_set_wetMix1(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_WetMix1 = value;
        filter->Update();
    }
}

float AudioChorusFilter_get_wetMix2(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_WetMix2 : 0.0F;
}

void AudioChorusFilter_set_wetMix2(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_WetMix2 = value;
        filter->Update();
    }
}

float AudioChorusFilter_get_wetMix3(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_WetMix3 : 0.0F;
}

// Writes the third wet level only; the first two keep their values and are not rescaled.
void AudioChorusFilter_set_wetMix3(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_WetMix3 = value;
        filter->Update();
    }
}

float AudioChorusFilter_get_delay(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    // This delay is a float field and keeps its fraction, unlike the echo filter's delay, which is
    // stored as a whole number.
    return filter != nullptr ? filter->m_Delay : 0.0F;
}

void AudioChorusFilter_set_delay(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_Delay = value;
        filter->Update();
    }
}

float AudioChorusFilter_get_rate(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_Rate : 0.0F;
}

// No test for zero or negative rates is made before Update is called.
void AudioChorusFilter_set_rate(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_Rate = value;
        filter->Update();
    }
}

float AudioChorusFilter_get_depth(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_Depth : 0.0F;
}

void AudioChorusFilter_set_depth(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_Depth = value;
        filter->Update();
    }
}

// The native field is spelled m_FeedBack while the script name is all lower case; only the script
// name takes part in the lookup.
float AudioChorusFilter_get_feedback(MonoObject* self)
{
    AudioChorusFilter* filter = Self<AudioChorusFilter>(self);
    return filter != nullptr ? filter->m_FeedBack : 0.0F;
}

void AudioChorusFilter_set_feedback(MonoObject* self, float value)
{
    if (AudioChorusFilter* filter = Self<AudioChorusFilter>(self))
    {
        filter->m_FeedBack = value;
        filter->Update();
    }
}

// ---- AudioReverbFilter. ----

int AudioReverbFilter_get_reverbPreset(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    // The preset goes through accessors here, while the other members of this filter are read and
    // written as plain fields.
    return filter != nullptr ? filter->GetReverbPreset() : 0;
}

// No Update call follows, in contrast to the field setters below; applying the preset is the
// business of SetReverbPreset.
void AudioReverbFilter_set_reverbPreset(MonoObject* self, int value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
        filter->SetReverbPreset(value);
}

float AudioReverbFilter_get_dryLevel(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_DryLevel : 0.0F;
}

void AudioReverbFilter_set_dryLevel(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        // Writing a field does not touch the preset number in this handler. What a later read of
        // the preset gives is decided by the filter's own code.
        filter->m_DryLevel = value;
        filter->Update();
    }
}

// A float here, where the zone's room is an int. A script copying values from filter to zone loses
// the fraction on the way.
float AudioReverbFilter_get_room(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_Room : 0.0F;
}

void AudioReverbFilter_set_room(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_Room = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_roomHF(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_RoomHF : 0.0F;
}

void AudioReverbFilter_set_roomHF(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_RoomHF = value;
        filter->Update();
    }
}

// Reads m_RoomRolloff; the zone's similar member is called m_RoomRolloffFactor, so the two classes
// are not interchangeable even where their settings look alike.
float AudioReverbFilter_get_roomRolloff(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_RoomRolloff : 0.0F;
}

void AudioReverbFilter_set_roomRolloff(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_RoomRolloff = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_decayTime(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_DecayTime : 0.0F;
}

// Unlike the zone's decayTime setter there is no VerifyValues step, so the getter returns exactly
// what was written unless Update changes the field.
void AudioReverbFilter_set_decayTime(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_DecayTime = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_decayHFRatio(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_DecayHFRatio : 0.0F;
}

void AudioReverbFilter_set_decayHFRatio(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_DecayHFRatio = value;
        filter->Update();
    }
}

// The filter exposes reflectionsLevel and reverbLevel, where the zone says reflections and reverb.
// The handlers keep each class's own names so that rows and functions can be matched by eye.
float AudioReverbFilter_get_reflectionsLevel(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_ReflectionsLevel : 0.0F;
}

void AudioReverbFilter_set_reflectionsLevel(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_ReflectionsLevel = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_reflectionsDelay(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_ReflectionsDelay : 0.0F;
}

// Level and delay of the reflections are pushed by separate calls, so between two writes the
// effect briefly runs with one new and one old value.
void AudioReverbFilter_set_reflectionsDelay(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_ReflectionsDelay = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_reverbLevel(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_ReverbLevel : 0.0F;
}

void AudioReverbFilter_set_reverbLevel(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_ReverbLevel = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_reverbDelay(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_ReverbDelay : 0.0F;
}

// The value is stored without any conversion of unit; the script's number and the native field use
// the same scale.
void AudioReverbFilter_set_reverbDelay(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_ReverbDelay = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_diffusion(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_Diffusion : 0.0F;
}

void AudioReverbFilter_set_diffusion(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_Diffusion = value;
        filter->Update();
    }
}

float AudioReverbFilter_get_density(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_Density : 0.0F;
}

// A filter that is gone is not written to: the field store and Update sit together inside the
// test, so neither can run without the other.
void AudioReverbFilter_set_density(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_Density = value;
        filter->Update();
    }
}

// Begins with a lower-case hf, where the zone's property has HF. The lookup is case-sensitive, and
// this spelling appears in the table too.
float AudioReverbFilter_get_hfReference(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_HFReference : 0.0F;
}

void AudioReverbFilter_set_hfReference(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_HFReference = value;
        filter->Update();
    }
}

// This filter has roomLF as a float; the zone's version of the same name is an int and passes
// through VerifyValues.
float AudioReverbFilter_get_roomLF(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_RoomLF : 0.0F;
}

void AudioReverbFilter_set_roomLF(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_RoomLF = value;
        filter->Update();
    }
}

// The mixed case of lFReference is deliberate in the sense that the managed name must be met
// letter for letter; the native field is m_LFReference.
float AudioReverbFilter_get_lFReference(MonoObject* self)
{
    AudioReverbFilter* filter = Self<AudioReverbFilter>(self);
    return filter != nullptr ? filter->m_LFReference : 0.0F;
}

void AudioReverbFilter_set_lFReference(MonoObject* self, float value)
{
    if (AudioReverbFilter* filter = Self<AudioReverbFilter>(self))
    {
        filter->m_LFReference = value;
        filter->Update();
    }
}

// Each row pairs the full managed name with a function's address. The cast to a plain pointer
// removes the signature, so the compiler cannot tell if a handler's parameters differ from the
// managed declaration; such a mistake shows only when a script makes the call. A new handler needs
// a row here, since the functions are local to this source file and are reached by the runtime
// through this table alone. There is no count or end marker to keep up to date.
const InternalCallEntry kAudioBindings[] = {
    {"TalmarEngine.AudioSettings::get_driverCaps", (const void*)&AudioSettings_get_driverCaps},
    {"TalmarEngine.AudioSettings::get_speakerMode", (const void*)&AudioSettings_get_speakerMode},
    {"TalmarEngine.AudioSettings::set_speakerMode", (const void*)&AudioSettings_set_speakerMode},
    {"TalmarEngine.AudioSettings::get_outputSampleRate", (const void*)&AudioSettings_get_outputSampleRate},
    {"TalmarEngine.AudioClip::get_length", (const void*)&AudioClip_get_length},
    {"TalmarEngine.AudioClip::get_samples", (const void*)&AudioClip_get_samples},
    {"TalmarEngine.AudioClip::get_channels", (const void*)&AudioClip_get_channels},
    {"TalmarEngine.AudioClip::get_frequency", (const void*)&AudioClip_get_frequency},
    {"TalmarEngine.AudioClip::get_isReadyToPlay", (const void*)&AudioClip_get_isReadyToPlay},
    {"TalmarEngine.AudioListener::get_volume", (const void*)&AudioListener_get_volume},
    {"TalmarEngine.AudioListener::set_volume", (const void*)&AudioListener_set_volume},
    {"TalmarEngine.AudioListener::get_pause", (const void*)&AudioListener_get_pause},
    {"TalmarEngine.AudioListener::set_pause", (const void*)&AudioListener_set_pause},
    {"TalmarEngine.AudioListener::get_velocityUpdateMode", (const void*)&AudioListener_get_velocityUpdateMode},
    {"TalmarEngine.AudioListener::set_velocityUpdateMode", (const void*)&AudioListener_set_velocityUpdateMode},
    {"TalmarEngine.AudioListener::GetOutputDataHelper", (const void*)&AudioListener_GetOutputDataHelper},
    {"TalmarEngine.AudioListener::GetSpectrumDataHelper", (const void*)&AudioListener_GetSpectrumDataHelper},
    {"TalmarEngine.AudioSource::get_volume", (const void*)&AudioSource_get_volume},
    {"TalmarEngine.AudioSource::set_volume", (const void*)&AudioSource_set_volume},
    {"TalmarEngine.AudioSource::get_pitch", (const void*)&AudioSource_get_pitch},
    {"TalmarEngine.AudioSource::set_pitch", (const void*)&AudioSource_set_pitch},
    {"TalmarEngine.AudioSource::get_time", (const void*)&AudioSource_get_time},
    {"TalmarEngine.AudioSource::set_time", (const void*)&AudioSource_set_time},
    {"TalmarEngine.AudioSource::get_timeSamples", (const void*)&AudioSource_get_timeSamples},
    {"TalmarEngine.AudioSource::set_timeSamples", (const void*)&AudioSource_set_timeSamples},
    {"TalmarEngine.AudioSource::Play", (const void*)&AudioSource_Play},
    {"TalmarEngine.AudioSource::INTERNAL_CALL_Stop", (const void*)&AudioSource_INTERNAL_CALL_Stop},
    {"TalmarEngine.AudioSource::INTERNAL_CALL_Pause", (const void*)&AudioSource_INTERNAL_CALL_Pause},
    {"TalmarEngine.AudioSource::get_isPlaying", (const void*)&AudioSource_get_isPlaying},
    {"TalmarEngine.AudioSource::PlayOneShot", (const void*)&AudioSource_PlayOneShot},
    {"TalmarEngine.AudioSource::get_clip", (const void*)&AudioSource_get_clip},
    {"TalmarEngine.AudioSource::set_clip", (const void*)&AudioSource_set_clip},
    {"TalmarEngine.AudioSource::get_loop", (const void*)&AudioSource_get_loop},
    {"TalmarEngine.AudioSource::set_loop", (const void*)&AudioSource_set_loop},
    {"TalmarEngine.AudioSource::get_ignoreListenerVolume", (const void*)&AudioSource_get_ignoreListenerVolume},
    {"TalmarEngine.AudioSource::set_ignoreListenerVolume", (const void*)&AudioSource_set_ignoreListenerVolume},
    {"TalmarEngine.AudioSource::get_playOnAwake", (const void*)&AudioSource_get_playOnAwake},
    {"TalmarEngine.AudioSource::set_playOnAwake", (const void*)&AudioSource_set_playOnAwake},
    {"TalmarEngine.AudioSource::get_velocityUpdateMode", (const void*)&AudioSource_get_velocityUpdateMode},
    {"TalmarEngine.AudioSource::set_velocityUpdateMode", (const void*)&AudioSource_set_velocityUpdateMode},
    {"TalmarEngine.AudioSource::get_panLevel", (const void*)&AudioSource_get_panLevel},
    {"TalmarEngine.AudioSource::set_panLevel", (const void*)&AudioSource_set_panLevel},
    {"TalmarEngine.AudioSource::get_bypassEffects", (const void*)&AudioSource_get_bypassEffects},
    {"TalmarEngine.AudioSource::set_bypassEffects", (const void*)&AudioSource_set_bypassEffects},
    {"TalmarEngine.AudioSource::get_dopplerLevel", (const void*)&AudioSource_get_dopplerLevel},
    {"TalmarEngine.AudioSource::set_dopplerLevel", (const void*)&AudioSource_set_dopplerLevel},
    {"TalmarEngine.AudioSource::get_spread", (const void*)&AudioSource_get_spread},
    {"TalmarEngine.AudioSource::set_spread", (const void*)&AudioSource_set_spread},
    {"TalmarEngine.AudioSource::get_priority", (const void*)&AudioSource_get_priority},
    {"TalmarEngine.AudioSource::set_priority", (const void*)&AudioSource_set_priority},
    {"TalmarEngine.AudioSource::get_mute", (const void*)&AudioSource_get_mute},
    {"TalmarEngine.AudioSource::set_mute", (const void*)&AudioSource_set_mute},
    {"TalmarEngine.AudioSource::get_minDistance", (const void*)&AudioSource_get_minDistance},
    {"TalmarEngine.AudioSource::set_minDistance", (const void*)&AudioSource_set_minDistance},
    {"TalmarEngine.AudioSource::get_maxDistance", (const void*)&AudioSource_get_maxDistance},
    {"TalmarEngine.AudioSource::set_maxDistance", (const void*)&AudioSource_set_maxDistance},
    {"TalmarEngine.AudioSource::get_pan", (const void*)&AudioSource_get_pan},
    {"TalmarEngine.AudioSource::set_pan", (const void*)&AudioSource_set_pan},
    {"TalmarEngine.AudioSource::get_rolloffMode", (const void*)&AudioSource_get_rolloffMode},
    {"TalmarEngine.AudioSource::set_rolloffMode", (const void*)&AudioSource_set_rolloffMode},
    {"TalmarEngine.AudioSource::GetOutputDataHelper", (const void*)&AudioSource_GetOutputDataHelper},
    {"TalmarEngine.AudioSource::GetSpectrumDataHelper", (const void*)&AudioSource_GetSpectrumDataHelper},
    {"TalmarEngine.AudioSource::get_minVolume", (const void*)&AudioSource_get_minVolume},
    {"TalmarEngine.AudioSource::set_minVolume", (const void*)&AudioSource_set_minVolume},
    {"TalmarEngine.AudioSource::get_maxVolume", (const void*)&AudioSource_get_maxVolume},
    {"TalmarEngine.AudioSource::set_maxVolume", (const void*)&AudioSource_set_maxVolume},
    {"TalmarEngine.AudioSource::get_rolloffFactor", (const void*)&AudioSource_get_rolloffFactor},
    {"TalmarEngine.AudioSource::set_rolloffFactor", (const void*)&AudioSource_set_rolloffFactor},
    {"TalmarEngine.AudioReverbZone::get_minDistance", (const void*)&AudioReverbZone_get_minDistance},
    {"TalmarEngine.AudioReverbZone::set_minDistance", (const void*)&AudioReverbZone_set_minDistance},
    {"TalmarEngine.AudioReverbZone::get_maxDistance", (const void*)&AudioReverbZone_get_maxDistance},
    {"TalmarEngine.AudioReverbZone::set_maxDistance", (const void*)&AudioReverbZone_set_maxDistance},
    {"TalmarEngine.AudioReverbZone::get_reverbPreset", (const void*)&AudioReverbZone_get_reverbPreset},
    {"TalmarEngine.AudioReverbZone::set_reverbPreset", (const void*)&AudioReverbZone_set_reverbPreset},
    {"TalmarEngine.AudioReverbZone::get_room", (const void*)&AudioReverbZone_get_room},
    {"TalmarEngine.AudioReverbZone::set_room", (const void*)&AudioReverbZone_set_room},
    {"TalmarEngine.AudioReverbZone::get_roomHF", (const void*)&AudioReverbZone_get_roomHF},
    {"TalmarEngine.AudioReverbZone::set_roomHF", (const void*)&AudioReverbZone_set_roomHF},
    {"TalmarEngine.AudioReverbZone::get_roomLF", (const void*)&AudioReverbZone_get_roomLF},
    {"TalmarEngine.AudioReverbZone::set_roomLF", (const void*)&AudioReverbZone_set_roomLF},
    {"TalmarEngine.AudioReverbZone::get_decayTime", (const void*)&AudioReverbZone_get_decayTime},
    {"TalmarEngine.AudioReverbZone::set_decayTime", (const void*)&AudioReverbZone_set_decayTime},
    {"TalmarEngine.AudioReverbZone::get_decayHFRatio", (const void*)&AudioReverbZone_get_decayHFRatio},
    {"TalmarEngine.AudioReverbZone::set_decayHFRatio", (const void*)&AudioReverbZone_set_decayHFRatio},
    {"TalmarEngine.AudioReverbZone::get_reflections", (const void*)&AudioReverbZone_get_reflections},
    {"TalmarEngine.AudioReverbZone::set_reflections", (const void*)&AudioReverbZone_set_reflections},
    {"TalmarEngine.AudioReverbZone::get_reflectionsDelay", (const void*)&AudioReverbZone_get_reflectionsDelay},
    {"TalmarEngine.AudioReverbZone::set_reflectionsDelay", (const void*)&AudioReverbZone_set_reflectionsDelay},
    {"TalmarEngine.AudioReverbZone::get_reverb", (const void*)&AudioReverbZone_get_reverb},
    {"TalmarEngine.AudioReverbZone::set_reverb", (const void*)&AudioReverbZone_set_reverb},
    {"TalmarEngine.AudioReverbZone::get_reverbDelay", (const void*)&AudioReverbZone_get_reverbDelay},
    {"TalmarEngine.AudioReverbZone::set_reverbDelay", (const void*)&AudioReverbZone_set_reverbDelay},
    {"TalmarEngine.AudioReverbZone::get_HFReference", (const void*)&AudioReverbZone_get_HFReference},
    {"TalmarEngine.AudioReverbZone::set_HFReference", (const void*)&AudioReverbZone_set_HFReference},
    {"TalmarEngine.AudioReverbZone::get_LFReference", (const void*)&AudioReverbZone_get_LFReference},
    {"TalmarEngine.AudioReverbZone::set_LFReference", (const void*)&AudioReverbZone_set_LFReference},
    {"TalmarEngine.AudioReverbZone::get_roomRolloffFactor", (const void*)&AudioReverbZone_get_roomRolloffFactor},
    {"TalmarEngine.AudioReverbZone::set_roomRolloffFactor", (const void*)&AudioReverbZone_set_roomRolloffFactor},
    {"TalmarEngine.AudioReverbZone::get_diffusion", (const void*)&AudioReverbZone_get_diffusion},
    {"TalmarEngine.AudioReverbZone::set_diffusion", (const void*)&AudioReverbZone_set_diffusion},
    {"TalmarEngine.AudioReverbZone::get_density", (const void*)&AudioReverbZone_get_density},
    {"TalmarEngine.AudioReverbZone::set_density", (const void*)&AudioReverbZone_set_density},
    {"TalmarEngine.AudioLowPassFilter::get_cutoffFrequency", (const void*)&AudioLowPassFilter_get_cutoffFrequency},
    {"TalmarEngine.AudioLowPassFilter::set_cutoffFrequency", (const void*)&AudioLowPassFilter_set_cutoffFrequency},
    {"TalmarEngine.AudioLowPassFilter::get_lowpassResonaceQ", (const void*)&AudioLowPassFilter_get_lowpassResonaceQ},
    {"TalmarEngine.AudioLowPassFilter::set_lowpassResonaceQ", (const void*)&AudioLowPassFilter_set_lowpassResonaceQ},
    {"TalmarEngine.AudioHighPassFilter::get_cutoffFrequency", (const void*)&AudioHighPassFilter_get_cutoffFrequency},
    {"TalmarEngine.AudioHighPassFilter::set_cutoffFrequency", (const void*)&AudioHighPassFilter_set_cutoffFrequency},
    {"TalmarEngine.AudioHighPassFilter::get_highpassResonaceQ", (const void*)&AudioHighPassFilter_get_highpassResonaceQ},
    {"TalmarEngine.AudioHighPassFilter::set_highpassResonaceQ", (const void*)&AudioHighPassFilter_set_highpassResonaceQ},
    {"TalmarEngine.AudioDistortionFilter::get_distortionLevel", (const void*)&AudioDistortionFilter_get_distortionLevel},
    {"TalmarEngine.AudioDistortionFilter::set_distortionLevel", (const void*)&AudioDistortionFilter_set_distortionLevel},
    {"TalmarEngine.AudioEchoFilter::get_delay", (const void*)&AudioEchoFilter_get_delay},
    {"TalmarEngine.AudioEchoFilter::set_delay", (const void*)&AudioEchoFilter_set_delay},
    {"TalmarEngine.AudioEchoFilter::get_decayRatio", (const void*)&AudioEchoFilter_get_decayRatio},
    {"TalmarEngine.AudioEchoFilter::set_decayRatio", (const void*)&AudioEchoFilter_set_decayRatio},
    {"TalmarEngine.AudioEchoFilter::get_dryMix", (const void*)&AudioEchoFilter_get_dryMix},
    {"TalmarEngine.AudioEchoFilter::set_dryMix", (const void*)&AudioEchoFilter_set_dryMix},
    {"TalmarEngine.AudioEchoFilter::get_wetMix", (const void*)&AudioEchoFilter_get_wetMix},
    {"TalmarEngine.AudioEchoFilter::set_wetMix", (const void*)&AudioEchoFilter_set_wetMix},
    {"TalmarEngine.AudioChorusFilter::get_dryMix", (const void*)&AudioChorusFilter_get_dryMix},
    {"TalmarEngine.AudioChorusFilter::set_dryMix", (const void*)&AudioChorusFilter_set_dryMix},
    {"TalmarEngine.AudioChorusFilter::get_wetMix1", (const void*)&AudioChorusFilter_get_wetMix1},
    {"TalmarEngine.AudioChorusFilter::set_wetMix1", (const void*)&AudioChorusFilter_set_wetMix1},
    {"TalmarEngine.AudioChorusFilter::get_wetMix2", (const void*)&AudioChorusFilter_get_wetMix2},
    {"TalmarEngine.AudioChorusFilter::set_wetMix2", (const void*)&AudioChorusFilter_set_wetMix2},
    {"TalmarEngine.AudioChorusFilter::get_wetMix3", (const void*)&AudioChorusFilter_get_wetMix3},
    {"TalmarEngine.AudioChorusFilter::set_wetMix3", (const void*)&AudioChorusFilter_set_wetMix3},
    {"TalmarEngine.AudioChorusFilter::get_delay", (const void*)&AudioChorusFilter_get_delay},
    {"TalmarEngine.AudioChorusFilter::set_delay", (const void*)&AudioChorusFilter_set_delay},
    {"TalmarEngine.AudioChorusFilter::get_rate", (const void*)&AudioChorusFilter_get_rate},
    {"TalmarEngine.AudioChorusFilter::set_rate", (const void*)&AudioChorusFilter_set_rate},
    {"TalmarEngine.AudioChorusFilter::get_depth", (const void*)&AudioChorusFilter_get_depth},
    {"TalmarEngine.AudioChorusFilter::set_depth", (const void*)&AudioChorusFilter_set_depth},
    {"TalmarEngine.AudioChorusFilter::get_feedback", (const void*)&AudioChorusFilter_get_feedback},
    {"TalmarEngine.AudioChorusFilter::set_feedback", (const void*)&AudioChorusFilter_set_feedback},
    {"TalmarEngine.AudioReverbFilter::get_reverbPreset", (const void*)&AudioReverbFilter_get_reverbPreset},
    {"TalmarEngine.AudioReverbFilter::set_reverbPreset", (const void*)&AudioReverbFilter_set_reverbPreset},
    {"TalmarEngine.AudioReverbFilter::get_dryLevel", (const void*)&AudioReverbFilter_get_dryLevel},
    {"TalmarEngine.AudioReverbFilter::set_dryLevel", (const void*)&AudioReverbFilter_set_dryLevel},
    {"TalmarEngine.AudioReverbFilter::get_room", (const void*)&AudioReverbFilter_get_room},
    {"TalmarEngine.AudioReverbFilter::set_room", (const void*)&AudioReverbFilter_set_room},
    {"TalmarEngine.AudioReverbFilter::get_roomHF", (const void*)&AudioReverbFilter_get_roomHF},
    {"TalmarEngine.AudioReverbFilter::set_roomHF", (const void*)&AudioReverbFilter_set_roomHF},
    {"TalmarEngine.AudioReverbFilter::get_roomRolloff", (const void*)&AudioReverbFilter_get_roomRolloff},
    {"TalmarEngine.AudioReverbFilter::set_roomRolloff", (const void*)&AudioReverbFilter_set_roomRolloff},
    {"TalmarEngine.AudioReverbFilter::get_decayTime", (const void*)&AudioReverbFilter_get_decayTime},
    {"TalmarEngine.AudioReverbFilter::set_decayTime", (const void*)&AudioReverbFilter_set_decayTime},
    {"TalmarEngine.AudioReverbFilter::get_decayHFRatio", (const void*)&AudioReverbFilter_get_decayHFRatio},
    {"TalmarEngine.AudioReverbFilter::set_decayHFRatio", (const void*)&AudioReverbFilter_set_decayHFRatio},
    {"TalmarEngine.AudioReverbFilter::get_reflectionsLevel", (const void*)&AudioReverbFilter_get_reflectionsLevel},
    {"TalmarEngine.AudioReverbFilter::set_reflectionsLevel", (const void*)&AudioReverbFilter_set_reflectionsLevel},
    {"TalmarEngine.AudioReverbFilter::get_reflectionsDelay", (const void*)&AudioReverbFilter_get_reflectionsDelay},
    {"TalmarEngine.AudioReverbFilter::set_reflectionsDelay", (const void*)&AudioReverbFilter_set_reflectionsDelay},
    {"TalmarEngine.AudioReverbFilter::get_reverbLevel", (const void*)&AudioReverbFilter_get_reverbLevel},
    {"TalmarEngine.AudioReverbFilter::set_reverbLevel", (const void*)&AudioReverbFilter_set_reverbLevel},
    {"TalmarEngine.AudioReverbFilter::get_reverbDelay", (const void*)&AudioReverbFilter_get_reverbDelay},
    {"TalmarEngine.AudioReverbFilter::set_reverbDelay", (const void*)&AudioReverbFilter_set_reverbDelay},
    {"TalmarEngine.AudioReverbFilter::get_diffusion", (const void*)&AudioReverbFilter_get_diffusion},
    {"TalmarEngine.AudioReverbFilter::set_diffusion", (const void*)&AudioReverbFilter_set_diffusion},
    {"TalmarEngine.AudioReverbFilter::get_density", (const void*)&AudioReverbFilter_get_density},
    {"TalmarEngine.AudioReverbFilter::set_density", (const void*)&AudioReverbFilter_set_density},
    {"TalmarEngine.AudioReverbFilter::get_hfReference", (const void*)&AudioReverbFilter_get_hfReference},
    {"TalmarEngine.AudioReverbFilter::set_hfReference", (const void*)&AudioReverbFilter_set_hfReference},
    {"TalmarEngine.AudioReverbFilter::get_roomLF", (const void*)&AudioReverbFilter_get_roomLF},
    {"TalmarEngine.AudioReverbFilter::set_roomLF", (const void*)&AudioReverbFilter_set_roomLF},
    {"TalmarEngine.AudioReverbFilter::get_lFReference", (const void*)&AudioReverbFilter_get_lFReference},
    {"TalmarEngine.AudioReverbFilter::set_lFReference", (const void*)&AudioReverbFilter_set_lFReference},
};
} // namespace

void RegisterAudioInternalCalls()
{
    // The array is passed without a length. The table is constant and has static lifetime, so its
    // names and addresses stay valid after this function returns.
    AddInternalCalls(kAudioBindings);
}
