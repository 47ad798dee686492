using TalmarEngine;

// A one-shot particle effect with sound that removes itself once its particles are gone (from its
// second frame on); Play hands control to the caller.
public class EmitterWithSound : MonoBehaviour
{
    public GameObject followTarget;
    public bool armed;
    public bool watching = true;
    public bool keepObject;
    public bool stopAllowed;

    public void SetFollowTarget(GameObject target) { followTarget = target; }

    public void Play()
    {
        watching = false;
        EmitterEffects.SetEmitting(this, true);
        armed = false;
        EmitterEffects.PlaySound(this);
    }

    public void Stop()
    {
        if (stopAllowed)
            EmitterEffects.SetEmitting(this, false);
    }

    void Update()
    {
        if (!watching)
            return;
        ParticleEmitter emitter = particleEmitter;
        if (emitter && emitter.particleCount <= 0 && armed)
        {
            watching = false;
            armed = false;
            if (!keepObject)
            {
                EmitterEffects.DestroyEffect(this);
                return;
            }
        }
        armed = true;
        if (followTarget)
            transform.position = followTarget.transform.position;
    }
}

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
