using TalmarEngine;

// A reusable particle burst that reports while it is busy: it finishes when its particles are
// gone (stopWhenEmpty) or after its timeout (useTimeout), else when someone stops it.
public class EmitterBurst : MonoBehaviour
{
    public bool busy;
    public bool stopWhenEmpty;
    public bool armed;
    public bool useTimeout;
    public float timeout = 10.0f;
    public float timer;

    public bool Busy { get { return busy; } }

    public void Trigger(bool unused)
    {
        EmitterEffects.SetEmitting(this, true);
        busy = true;
    }

    public void StopEmitting()
    {
        EmitterEffects.SetEmitting(this, false);
    }

    void Update()
    {
        ParticleEmitter emitter = particleEmitter;
        if (!emitter || !emitter.emit)
            return;
        if (stopWhenEmpty)
        {
            if (emitter.particleCount <= 0 && armed)
            {
                Finish();
                return;
            }
            armed = true;
        }
        if (useTimeout)
        {
            timer += Time.deltaTime;
            if (timer > timeout)
                Finish();
        }
    }

    void Finish()
    {
        busy = false;
        EmitterEffects.SetEmitting(this, false);
        armed = false;
        timer = 0f;
    }
}
