using TalmarEngine;

// Starting and ending the looping effects and sounds a weapon or a trap keeps on child objects,
// and playing its model's clips; any of them may be missing.
public static class LoopedEffects
{
    public static EmitterWithSoundTimed Emitter(GameObject effect)
    {
        return effect ? effect.GetComponent<EmitterWithSoundTimed>() : null;
    }

    public static void PlayEffect(GameObject effect)
    {
        EmitterWithSoundTimed emitter = Emitter(effect);
        if (emitter)
            emitter.Play();
    }

    // The effect switches its emission off by itself once its time has passed.
    public static void FinishEffect(GameObject effect)
    {
        EmitterWithSoundTimed emitter = Emitter(effect);
        if (emitter)
            emitter.watching = true;
    }

    // The effect prefab's copy at its anchor, riding on the owner, its emitter not yet watching its
    // time (and kept when asked); the prefab itself when the prefab or the anchor is missing.
    public static GameObject SpawnEffect(GameObject prefab, GameObject anchor, Transform owner, bool keep)
    {
        if (!prefab || !anchor)
            return prefab;
        GameObject made = Object.Instantiate(prefab, anchor.transform.position, Quaternion.identity) as GameObject;
        if (!made)
            return null;
        EmitterWithSoundTimed emitter = made.GetComponent<EmitterWithSoundTimed>();
        if (emitter)
        {
            emitter.watching = false;
            if (keep)
                emitter.keepObject = true;
        }
        made.transform.parent = owner;
        return made;
    }

    // A copy of a sound prefab riding on the owner; none for none.
    public static GameObject SpawnSound(GameObject prefab, Transform owner)
    {
        if (!prefab)
            return null;
        GameObject made = Object.Instantiate(prefab, owner.position, Quaternion.identity) as GameObject;
        if (made)
            made.transform.parent = owner;
        return made;
    }

    public static AudioSource Sound(GameObject soundObject)
    {
        return soundObject ? soundObject.audio : null;
    }

    public static void StartSound(GameObject soundObject)
    {
        AudioSource sound = Sound(soundObject);
        if (sound && !sound.isPlaying)
            sound.Play();
    }

    public static void StopSound(GameObject soundObject)
    {
        AudioSource sound = Sound(soundObject);
        if (sound && sound.isPlaying)
            sound.Stop();
    }

    // The model's clip, crossfaded or played; nothing without the model, its animation or the
    // clip.
    public static void PlayClip(GameObject model, string name, bool crossFade)
    {
        Animation anim = model ? model.animation : null;
        if (!anim || !anim[name])
            return;
        if (crossFade)
            anim.CrossFade(name);
        else
            anim.Play(name);
    }

    // Every clip of the model's animation runs at the speed.
    public static void SetClipSpeed(GameObject model, float speed)
    {
        Animation anim = model ? model.animation : null;
        if (!anim)
            return;
        foreach (AnimationState clip in anim)
            clip.speed = speed;
    }
}
