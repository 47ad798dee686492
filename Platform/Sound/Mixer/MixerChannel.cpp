// MixerChannel: every call resolves the handle to its voice under the system's lock; a stale handle
// answers FMOD_ERR_INVALID_HANDLE.
#include "Platform/Sound/Mixer/MixerChannel.h"

#include "Platform/Sound/Mixer/MixerChannelGroup.h"
#include "Platform/Sound/Mixer/MixerSound.h"
#include "Platform/Sound/Mixer/MixerSystem.h"

#include <cmath>
#include <mutex>

namespace
{
// Implements the channel calls as locked reads and writes of the voice that the handle resolves
// to. Simple calls check their arguments first and then use WITH_VOICE, which locks, resolves,
// runs one body and returns FMOD_OK. Calls that can still fail once the voice is found, such as
// those for positions and delays, spell out the same steps themselves. The voice holds the
// settings, so a stale handle can neither read nor change them. Finite keeps NaN and infinity out
// of the 3D vectors.
bool Finite(const FMOD_VECTOR& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
} // namespace

// Runs body with the voice (a MixerVoice& named v) under the lock, or answers invalid handle.
#define WITH_VOICE(body)                                                                                        \
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());                                              \
    MixerVoice* voice = m_System.Resolve(*this);                                                               \
    if (!voice)                                                                                                \
        return FMOD_ERR_INVALID_HANDLE;                                                                        \
    MixerVoice& v = *voice;                                                                                    \
    (void)v;                                                                                                   \
    body;                                                                                                      \
    return FMOD_OK

FMOD_RESULT MixerChannel::stop()
{
    WITH_VOICE(m_System.EndVoice(v));
}

FMOD_RESULT MixerChannel::setPaused(bool paused)
{
    {
        // The lock is held just for this block. EnsureTerms below gets the handle and not the
        // voice pointer, which must not be used once the lock is given up.
        std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
        MixerVoice* voice = m_System.Resolve(*this);
        if (!voice)
            return FMOD_ERR_INVALID_HANDLE;
        voice->paused = paused;
        // Pausing starts nothing, so it needs no terms and is done here.
        if (paused)
            return FMOD_OK;
    }
    // A 3D channel that starts before its first update gets its terms now.
    m_System.EnsureTerms(*this);
    return FMOD_OK;
}

FMOD_RESULT MixerChannel::getPaused(bool* paused)
{
    if (!paused)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*paused = v.paused);
}

FMOD_RESULT MixerChannel::isPlaying(bool* playing)
{
    // The output is set to false before the lookup, so a caller that ignores the error of a stale
    // handle still reads "not playing".
    if (!playing)
        return FMOD_ERR_INVALID_PARAM;
    *playing = false;
    WITH_VOICE(*playing = v.active);
}

FMOD_RESULT MixerChannel::setVolume(float volume)
{
    // NaN has to be refused here: it fails both comparisons of the clamp below and would be stored
    // unchanged.
    if (!std::isfinite(volume))
        return FMOD_ERR_INVALID_PARAM;
    // Clamped, not refused: 1.5 becomes 1 and -0.2 becomes 0. A channel group's volume, by
    // contrast, has no upper limit.
    WITH_VOICE(v.volume = volume < 0.0F ? 0.0F : (volume > 1.0F ? 1.0F : volume));
}

FMOD_RESULT MixerChannel::getVolume(float* volume)
{
    if (!volume)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*volume = v.volume);
}

FMOD_RESULT MixerChannel::setFrequency(float frequency)
{
    if (!std::isfinite(frequency))
        return FMOD_ERR_INVALID_PARAM;
    // Any finite rate is stored as given, zero and negative values included.
    WITH_VOICE(v.frequency = frequency);
}

FMOD_RESULT MixerChannel::getFrequency(float* frequency)
{
    if (!frequency)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*frequency = v.frequency);
}

FMOD_RESULT MixerChannel::setPan(float pan)
{
    if (!std::isfinite(pan))
        return FMOD_ERR_INVALID_PARAM;
    // Clamped to -1..1, so 3 is stored as 1.
    WITH_VOICE(v.pan = pan < -1.0F ? -1.0F : (pan > 1.0F ? 1.0F : pan));
}

FMOD_RESULT MixerChannel::getPan(float* pan)
{
    if (!pan)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*pan = v.pan);
}

FMOD_RESULT MixerChannel::setMute(bool mute)
{
    WITH_VOICE(v.mute = mute);
}

FMOD_RESULT MixerChannel::getMute(bool* mute)
{
    if (!mute)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*mute = v.mute);
}

FMOD_RESULT MixerChannel::setPriority(int priority)
{
    // Both ends are allowed, and a value outside the range is refused rather than clamped.
    if (priority < 0 || priority > 256)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(v.priority = priority);
}

FMOD_RESULT MixerChannel::getPriority(int* priority)
{
    if (!priority)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*priority = v.priority);
}

// Converts the position to a frame, checks it against the sound's length and then moves the voice
// in the way its kind of sound needs. The voice is resolved first, because the conversion depends
// on the sound's rate and channel count.
FMOD_RESULT MixerChannel::setPosition(unsigned int position, FMOD_TIMEUNIT unit)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    MixerVoice* voice = m_System.Resolve(*this);
    if (!voice)
        return FMOD_ERR_INVALID_HANDLE;
    MixerSound& sound = *voice->sound;
    int64_t frame = 0;
    // At 44100 Hz, 1500 ms is 1500 * 44100 / 1000 = 66150 frames; widening to 64 bits first keeps
    // a large product from overflowing. The byte unit counts two bytes per sample, so a stereo
    // frame takes 4 bytes and byte 10 falls in frame 2.
    if (unit == FMOD_TIMEUNIT_PCM)
        frame = position;
    else if (unit == FMOD_TIMEUNIT_MS)
        frame = static_cast<int64_t>(position) * sound.GetFrequency() / 1000;
    else if (unit == FMOD_TIMEUNIT_PCMBYTES)
        frame = position / static_cast<unsigned int>(sound.GetChannels() * 2);
    else
        return FMOD_ERR_INVALID_PARAM;
    const int64_t length = sound.GetLengthFrames();
    // A negative length skips this check. A frame equal to the length passes, and only one beyond
    // it is refused.
    if (length >= 0 && frame > length)
        return FMOD_ERR_INVALID_PARAM;
    switch (sound.GetKind())
    {
    case MixerSound::kSample:
        // The end itself goes back to the start, so the voice does not begin past its last frame:
        // with a length of 100, frame 99 stays 99 and frame 100 becomes 0.
        voice->position = static_cast<double>(frame >= length ? 0 : frame);
        break;
    case MixerSound::kCompressedSample:
        // Seeks before touching the voice's own fields, so a failed seek leaves the feed and the
        // counters as they were.
        if (!voice->decoder->Seek(frame))
            return FMOD_ERR_FILE_COULDNOTSEEK;
        // The feed holds audio from the old place and has to go, and the end mark is taken back
        // since there may be more to decode after the seek.
        voice->feed.Clear();
        voice->feedEnded = false;
        // The position restarts with the emptied feed, while framesPlayed takes the target frame,
        // because that is the one getPosition reports.
        voice->position = 0.0;
        voice->framesPlayed = frame;
        break;
    case MixerSound::kStream:
        // The place in a stream is kept by the sound and not by the voice, so the seek goes to the
        // sound, and getPosition asks the sound as well.
        if (!sound.SeekStream(frame))
            return FMOD_ERR_FILE_COULDNOTSEEK;
        voice->position = 0.0;
        break;
    }
    return FMOD_OK;
}

FMOD_RESULT MixerChannel::getPosition(unsigned int* position, FMOD_TIMEUNIT unit)
{
    if (!position)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    MixerVoice* voice = m_System.Resolve(*this);
    if (!voice)
        return FMOD_ERR_INVALID_HANDLE;
    MixerSound& sound = *voice->sound;
    int64_t frame = 0;
    // The current frame comes from a different place for each kind, mirroring setPosition. For a
    // plain sample the fraction of the position is dropped.
    switch (sound.GetKind())
    {
    case MixerSound::kSample: frame = static_cast<int64_t>(voice->position); break;
    case MixerSound::kCompressedSample: frame = voice->framesPlayed; break;
    case MixerSound::kStream: frame = sound.StreamFramesPlayed(); break;
    }
    // The test for a positive length also guards the remainder against division by zero. With a
    // length of 1000, a count of 2300 frames reads as 300.
    const int64_t length = sound.GetLengthFrames();
    if (length > 0 && frame >= length)
        frame %= length; // a looping compressed sample or stream goes round
    // The inverse of the conversions in setPosition: frame 66150 at 44100 Hz gives 1500 ms. A rate
    // of zero reads as 0 ms instead of dividing by it.
    if (unit == FMOD_TIMEUNIT_PCM)
        *position = static_cast<unsigned int>(frame);
    else if (unit == FMOD_TIMEUNIT_MS)
        *position = sound.GetFrequency() > 0 ? static_cast<unsigned int>(frame * 1000 / sound.GetFrequency()) : 0;
    else if (unit == FMOD_TIMEUNIT_PCMBYTES)
        *position = static_cast<unsigned int>(frame * sound.GetChannels() * 2);
    else
        return FMOD_ERR_INVALID_PARAM;
    return FMOD_OK;
}

FMOD_RESULT MixerChannel::setDelay(FMOD_DELAYTYPE type, unsigned int hi, unsigned int lo)
{
    // Joins the halves into one 64-bit DSP clock: hi 1 and lo 5 give 4294967301. The cast must
    // come before the shift, as shifting a 32-bit value by 32 is undefined.
    const uint64_t clock = (static_cast<uint64_t>(hi) << 32) | lo;
    {
        std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
        MixerVoice* voice = m_System.Resolve(*this);
        if (!voice)
            return FMOD_ERR_INVALID_HANDLE;
        if (type == FMOD_DELAYTYPE_DSPCLOCK_START)
        {
            // A start at or before the present clock counts as no start at all, so getDelay then
            // answers 0 for it.
            voice->hasStart = clock > m_System.GetClock();
            voice->startClock = clock;
        }
        else if (type == FMOD_DELAYTYPE_DSPCLOCK_END)
        {
            // Unlike the start, the end is marked as set whatever the clock says, even when it
            // already lies in the past.
            voice->hasEnd = true;
            voice->endClock = clock;
        }
        else
            return FMOD_ERR_INVALID_PARAM;
    }
    // Runs after the block has given up the lock, as in setPaused, and for both delay types.
    m_System.EnsureTerms(*this);
    return FMOD_OK;
}

FMOD_RESULT MixerChannel::getDelay(FMOD_DELAYTYPE type, unsigned int* hi, unsigned int* lo)
{
    if (!hi || !lo)
        return FMOD_ERR_INVALID_PARAM;
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    MixerVoice* voice = m_System.Resolve(*this);
    if (!voice)
        return FMOD_ERR_INVALID_HANDLE;
    // A delay that is not set reads as 0 in both halves. The split below undoes setDelay:
    // 4294967301 gives hi 1 and lo 5.
    uint64_t clock = 0;
    if (type == FMOD_DELAYTYPE_DSPCLOCK_START)
        clock = voice->hasStart ? voice->startClock : 0;
    else if (type == FMOD_DELAYTYPE_DSPCLOCK_END)
        clock = voice->hasEnd ? voice->endClock : 0;
    else
        return FMOD_ERR_INVALID_PARAM;
    *hi = static_cast<unsigned int>(clock >> 32);
    *lo = static_cast<unsigned int>(clock & 0xFFFFFFFFu);
    return FMOD_OK;
}

FMOD_RESULT MixerChannel::setMode(FMOD_MODE mode)
{
    // Loop flags and 2D/3D flags are handled as two separate sets. A set changes only when the
    // mode names exactly one of its flags; with none, or with two at once, the voice keeps what it
    // had. FMOD_LOOP_NORMAL alone thus turns looping on and leaves 2D or 3D as it was. Other bits
    // are ignored.
    WITH_VOICE({
        const FMOD_MODE loop = mode & (FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI);
        if (loop == FMOD_LOOP_OFF || loop == FMOD_LOOP_NORMAL || loop == FMOD_LOOP_BIDI)
            v.mode = (v.mode & ~(FMOD_LOOP_OFF | FMOD_LOOP_NORMAL | FMOD_LOOP_BIDI)) | loop;
        const FMOD_MODE space = mode & (FMOD_2D | FMOD_3D);
        if (space == FMOD_2D || space == FMOD_3D)
        {
            // Only a change from 2D to 3D makes the terms out of date. The test is about the
            // voice's old state, so it stands before the new mode is written.
            if (space == FMOD_3D && !v.Is3D())
                v.termsReady = false;
            v.mode = (v.mode & ~(FMOD_2D | FMOD_3D)) | space;
        }
    });
}

FMOD_RESULT MixerChannel::getMode(FMOD_MODE* mode)
{
    if (!mode)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*mode = v.mode);
}

FMOD_RESULT MixerChannel::setChannelGroup(FMOD::ChannelGroup* group)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    MixerVoice* voice = m_System.Resolve(*this);
    if (!voice)
        return FMOD_ERR_INVALID_HANDLE;
    // OwnsGroup must accept the pointer before the cast below can rely on it being a
    // MixerChannelGroup. Null is refused too, so this call cannot leave a voice without a group.
    if (!group || !m_System.OwnsGroup(group))
        return FMOD_ERR_INVALID_PARAM;
    voice->group = static_cast<MixerChannelGroup*>(group);
    return FMOD_OK;
}

FMOD_RESULT MixerChannel::getChannelGroup(FMOD::ChannelGroup** group)
{
    if (!group)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*group = v.group);
}

FMOD_RESULT MixerChannel::getCurrentSound(FMOD::Sound** sound)
{
    // The output is cleared before the lookup, so a stale handle gives null along with its error.
    if (!sound)
        return FMOD_ERR_INVALID_PARAM;
    *sound = nullptr;
    WITH_VOICE(*sound = v.sound);
}

FMOD_RESULT MixerChannel::getIndex(int* index)
{
    if (!index)
        return FMOD_ERR_INVALID_PARAM;
    // The slot is known without the voice, but it is reported only while the handle still
    // resolves.
    WITH_VOICE(*index = m_Slot);
}

FMOD_RESULT MixerChannel::setUserData(void* userData)
{
    // Kept in the voice and not in the handle, so it can no longer be read once the handle is
    // stale.
    WITH_VOICE(v.userData = userData);
}

FMOD_RESULT MixerChannel::getUserData(void** userData)
{
    if (!userData)
        return FMOD_ERR_INVALID_PARAM;
    *userData = nullptr;
    WITH_VOICE(*userData = v.userData);
}

FMOD_RESULT MixerChannel::set3DAttributes(const FMOD_VECTOR* position, const FMOD_VECTOR* velocity)
{
    // Both vectors are checked before either is stored, so a bad velocity cannot leave a half-done
    // update. A null pointer leaves that attribute unchanged.
    if ((position && !Finite(*position)) || (velocity && !Finite(*velocity)))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE({
        if (position)
            v.position3D = *position;
        if (velocity)
            v.velocity3D = *velocity;
    });
}

FMOD_RESULT MixerChannel::get3DAttributes(FMOD_VECTOR* position, FMOD_VECTOR* velocity)
{
    // Either pointer may be null when the caller wants just the other value.
    WITH_VOICE({
        if (position)
            *position = v.position3D;
        if (velocity)
            *velocity = v.velocity3D;
    });
}

FMOD_RESULT MixerChannel::set3DMinMaxDistance(float minDistance, float maxDistance)
{
    // The negated comparisons also refuse NaN, which fails every comparison. Equal distances are
    // allowed, and a finite maximum that is not below the minimum makes the minimum finite too.
    if (!(minDistance >= 0.0F) || !(maxDistance >= minDistance) || !std::isfinite(maxDistance))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE({
        v.minDistance = minDistance;
        v.maxDistance = maxDistance;
    });
}

FMOD_RESULT MixerChannel::get3DMinMaxDistance(float* minDistance, float* maxDistance)
{
    WITH_VOICE({
        if (minDistance)
            *minDistance = v.minDistance;
        if (maxDistance)
            *maxDistance = v.maxDistance;
    });
}

FMOD_RESULT MixerChannel::set3DConeSettings(float insideAngle, float outsideAngle, float outsideVolume)
{
    // The outside angle may equal the inside one but not be smaller: 90 inside with 60 outside is
    // refused. Written as negated ranges so that NaN is refused as well.
    if (!(insideAngle >= 0.0F && insideAngle <= 360.0F) || !(outsideAngle >= insideAngle && outsideAngle <= 360.0F) ||
        !(outsideVolume >= 0.0F && outsideVolume <= 1.0F))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE({
        v.coneInside = insideAngle;
        v.coneOutside = outsideAngle;
        v.coneOutsideVolume = outsideVolume;
    });
}

FMOD_RESULT MixerChannel::get3DConeSettings(float* insideAngle, float* outsideAngle, float* outsideVolume)
{
    WITH_VOICE({
        if (insideAngle)
            *insideAngle = v.coneInside;
        if (outsideAngle)
            *outsideAngle = v.coneOutside;
        if (outsideVolume)
            *outsideVolume = v.coneOutsideVolume;
    });
}

FMOD_RESULT MixerChannel::set3DConeOrientation(FMOD_VECTOR* orientation)
{
    // Only finiteness is checked: the vector is stored as given, without being normalised.
    if (!orientation || !Finite(*orientation))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(v.coneOrientation = *orientation);
}

FMOD_RESULT MixerChannel::get3DConeOrientation(FMOD_VECTOR* orientation)
{
    if (!orientation)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*orientation = v.coneOrientation);
}

FMOD_RESULT MixerChannel::set3DDopplerLevel(float level)
{
    // Refused outside 0..5, not clamped as volume and pan are; the negated form catches NaN too.
    if (!(level >= 0.0F && level <= 5.0F))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(v.dopplerLevel = level);
}

FMOD_RESULT MixerChannel::get3DDopplerLevel(float* level)
{
    if (!level)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*level = v.dopplerLevel);
}

FMOD_RESULT MixerChannel::set3DPanLevel(float level)
{
    if (!(level >= 0.0F && level <= 1.0F))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(v.panLevel = level);
}

FMOD_RESULT MixerChannel::get3DPanLevel(float* level)
{
    if (!level)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*level = v.panLevel);
}

FMOD_RESULT MixerChannel::set3DSpread(float angle)
{
    if (!(angle >= 0.0F && angle <= 360.0F))
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(v.spread = angle);
}

FMOD_RESULT MixerChannel::get3DSpread(float* angle)
{
    if (!angle)
        return FMOD_ERR_INVALID_PARAM;
    WITH_VOICE(*angle = v.spread);
}

FMOD_RESULT MixerChannel::getWaveData(float* waveArray, int numValues, int channelOffset)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    MixerVoice* voice = m_System.Resolve(*this);
    if (!voice)
        return FMOD_ERR_INVALID_HANDLE;
    // The ring is made on the first request, so a first reading has no earlier output to draw on.
    if (!voice->wave)
        voice->wave = std::make_unique<WaveRing>(kKeptWaveFrames); // kept from now on
    return ComputeWaveData(voice->wave.get(), waveArray, numValues, channelOffset);
}

FMOD_RESULT MixerChannel::getSpectrum(float* spectrumArray, int numValues, int channelOffset,
                                      FMOD_DSP_FFT_WINDOW windowType)
{
    std::lock_guard<std::recursive_mutex> lock(m_System.Lock());
    MixerVoice* voice = m_System.Resolve(*this);
    if (!voice)
        return FMOD_ERR_INVALID_HANDLE;
    // The same ring as in getWaveData, so whichever of the two is called first starts the keeping
    // for both.
    if (!voice->wave)
        voice->wave = std::make_unique<WaveRing>(kKeptWaveFrames);
    return ComputeSpectrum(voice->wave.get(), spectrumArray, numValues, channelOffset, windowType);
}
