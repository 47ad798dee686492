using TalmarEngine;

// A particle effect with sound whose emission is limited in time; removes itself when finished.
public class EmitterWithSoundTimed : MonoBehaviour
{
    public GameObject followTarget;
    public float emitTime = 10.0f;
    public float timer;
    public bool watching = true;
    public bool keepObject;
    public bool stopAllowed;
    public bool armed;

    public void SetFollowTarget(GameObject target) { followTarget = target; }

    public void Play()
    {
        watching = false;
        EmitterEffects.SetEmitting(this, true);
        timer = 0f;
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
        if (watching)
        {
            timer += Time.deltaTime;
            if (timer > emitTime)
            {
                ParticleEmitter emitter = particleEmitter;
                if ((!emitter || emitter.particleCount < 1) && armed)
                {
                    if (!keepObject)
                    {
                        EmitterEffects.DestroyEffect(this);
                        return;
                    }
                    watching = false;
                    timer = 0f;
                    armed = false;
                }
                armed = true;
                EmitterEffects.SetEmitting(this, false);
            }
        }
        if (followTarget)
            transform.position = followTarget.transform.position;
    }
}
