using System.Collections;
using TalmarEngine;

// The sound family: volume and pitch tweens of an audio source (the table's or the object's own),
// one-shot sounds, and the sound follow operation.
public partial class Tweener
{
    public const string SoundSourceMissingError = "A sound tween needs an audio source: none was given and the object has none";
    public const string SoundClipMissingError = "A sound shot needs a clip (\"" + KeySoundClip + "\")";

    public static void SoundFrom(GameObject target, float volume, float pitch, float duration) { Run(target, SoundTable(volume, pitch, duration), SoundFromOp); }
    public static void SoundFrom(GameObject target, Hashtable args) { Run(target, args, SoundFromOp); }
    public static void SoundToward(GameObject target, float volume, float pitch, float duration) { Run(target, SoundTable(volume, pitch, duration), SoundTowardOp); }
    public static void SoundToward(GameObject target, Hashtable args) { Run(target, args, SoundTowardOp); }
    public static void PlaySoundShot(GameObject target, AudioClip clip, float delay) { Run(target, BuildTable(KeySoundClip, clip, KeyStartDelay, delay), PlaySoundShotOp); }
    public static void PlaySoundShot(GameObject target, Hashtable args) { Run(target, args, PlaySoundShotOp); }
    public static void SoundFollow(GameObject target, float loudness, float pitchFactor, float duration) { Run(target, SoundTable(loudness, pitchFactor, duration), SoundFollowOp); }
    public static void SoundFollow(GameObject target, Hashtable args) { Run(target, args, SoundFollowOp); }

    static Hashtable SoundTable(float volume, float pitch, float duration)
    {
        return BuildTable(KeyLoudness, volume, KeyPitchFactor, pitch, KeyDuration, duration);
    }

    // The source takes the start values at once; the tween goes back to its own.
    static bool ReadySoundFrom(GameObject target, Hashtable args, TableOperation op)
    {
        AudioSource source = SourceFor(target, args);
        if (source == null)
            return false;
        float volume = source.volume, pitch = source.pitch;
        source.volume = args.Contains(KeyLoudness) ? FloatIn(args, KeyLoudness) : volume;
        source.pitch = args.Contains(KeyPitchFactor) ? FloatIn(args, KeyPitchFactor) : pitch;
        args[KeyLoudness] = volume;
        args[KeyPitchFactor] = pitch;
        AddDefaultCurve(args);
        return true;
    }

    // A sound tween with nothing to drive is refused here, not when it begins.
    static bool ReadySoundToward(GameObject target, Hashtable args, TableOperation op)
    {
        if (SourceFor(target, args) == null)
            return false;
        AddDefaultCurve(args);
        return true;
    }

    // The table's source, else the object's own; logs the missing-source error and answers null
    // when there is none.
    static AudioSource SourceFor(GameObject target, Hashtable args)
    {
        AudioSource source = GivenSource(args);
        if (source == null && target.GetComponent(typeof(AudioSource)))
            source = target.audio;
        if (source == null)
            Debug.LogError(SoundSourceMissingError);
        return source;
    }

    static AudioSource GivenSource(Hashtable args)
    {
        if (!args.Contains(KeySoundSource))
            return null;
        object value = args[KeySoundSource];
        if (value is AudioSource)
            return (AudioSource)value;
        throw WrongType(KeySoundSource, "an audio source");
    }

    public void CaptureSound()
    {
        vec2Targets = new Vector2[3];
        audioTarget = GivenSource(args);
        if (audioTarget == null && GetComponent(typeof(AudioSource)))
            audioTarget = audio;
        if (!audioTarget)
        {
            Debug.LogError(SoundSourceMissingError);
            Abandon();
            return;
        }
        vec2Targets[0] = vec2Targets[1] = new Vector2(audioTarget.volume, audioTarget.pitch);
        if (args.Contains(KeyLoudness)) vec2Targets[1].x = FloatIn(args, KeyLoudness);
        if (args.Contains(KeyPitchFactor)) vec2Targets[1].y = FloatIn(args, KeyPitchFactor);
    }

    public void CaptureSoundShot()
    {
        audioTarget = GivenSource(args);
        if (audioTarget == null && GetComponent(typeof(AudioSource)))
            audioTarget = audio;
        object clip = args[KeySoundClip];
        if (clip != null && !(clip is AudioClip))
            throw WrongType(KeySoundClip, "an audio clip");
        if (!(AudioClip)clip)
        {
            Debug.LogError(SoundClipMissingError);
            Abandon();
            return;
        }
        if (audioTarget == null)
        {
            audioTarget = (AudioSource)gameObject.AddComponent(typeof(AudioSource));
            audioTarget.playOnAwake = false;
        }
        audioTarget.clip = (AudioClip)clip;
        if (args.Contains(KeyPitchFactor)) audioTarget.pitch = FloatIn(args, KeyPitchFactor);
        if (args.Contains(KeyLoudness)) audioTarget.volume = FloatIn(args, KeyLoudness);
        duration = (float)((double)audioTarget.clip.length / (double)audioTarget.pitch);
    }

    public void ApplySound()
    {
        vec2Targets[2].x = curveFunction(vec2Targets[0].x, vec2Targets[1].x, fraction);
        vec2Targets[2].y = curveFunction(vec2Targets[0].y, vec2Targets[1].y, fraction);
        audioTarget.volume = vec2Targets[2].x;
        audioTarget.pitch = vec2Targets[2].y;
        if (fraction == 1f)
        {
            audioTarget.volume = vec2Targets[1].x;
            audioTarget.pitch = vec2Targets[1].y;
        }
    }

    public void ApplySoundShot() { }

    static bool FollowSound(GameObject target, Hashtable args, TableOperation op)
    {
        float time = FollowTime(args, false);
        AudioSource source = SourceFor(target, args);
        if (source == null)
            return true;
        float volume = source.volume, pitch = source.pitch;
        float goalVolume = args.Contains(KeyLoudness) ? FloatIn(args, KeyLoudness) : volume;
        float goalPitch = args.Contains(KeyPitchFactor) ? FloatIn(args, KeyPitchFactor) : pitch;
        volume = SmoothAngle(volume, goalVolume, time);
        pitch = SmoothAngle(pitch, goalPitch, time);
        source.volume = volume;
        source.pitch = pitch;
        return true;
    }
}
