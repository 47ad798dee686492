using TalmarEngine;

// What the effect behaviours share: switching the emitter, the sound and removal.
public static class EmitterEffects
{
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
