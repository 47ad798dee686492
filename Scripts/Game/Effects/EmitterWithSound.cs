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
