using TalmarEngine;

// What the effect behaviours share: making an effect on its owner, switching the emitter, a burst,
// the sound and removal.
public static class EmitterEffects
{
    // A copy of the prefab at the owner's place and turn, riding on it; none when it was not made.
    public static GameObject SpawnChild(GameObject prefab, Transform owner)
    {
        GameObject made = Object.Instantiate(prefab, owner.position, owner.rotation) as GameObject;
        if (made)
            made.transform.parent = owner;
        return made;
    }

    // The effect's burst, when it has one.
    public static void Burst(GameObject effect)
    {
        EmitterBurst burst = effect ? effect.GetComponent<EmitterBurst>() : null;
        if (burst)
            burst.Trigger(true);
    }

    public static void SetEmitting(Component effect, bool on)
    {
        ParticleEmitter emitter = effect.particleEmitter;
        if (emitter)
            emitter.emit = on;
    }

    public static void PlaySound(Component effect)
    {
        AudioSource source = effect.audio;
        if (source && !source.isPlaying)
            source.Play();
    }

    // Removes the emitter, the object and the behaviour.
    public static void DestroyEffect(Component effect)
    {
        if (effect.particleEmitter)
            Object.Destroy(effect.particleEmitter);
        Object.Destroy(effect.gameObject);
        Object.Destroy(effect);
    }
}
