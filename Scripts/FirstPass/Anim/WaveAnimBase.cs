using TalmarEngine;

// The waves: a sine shake of each axis, with its own number of cycles, fading to nothing over the
// cycle. They restart each cycle unless ping-pong is turned on.
public abstract class WaveAnimBase : DisturbanceAnimBase
{
    public Vector3 cycles;
    public float phase;
    public float fade;

    protected WaveAnimBase(ANIM_TYPE type, TransformChannel channel) : base(type, channel, false) { }

    protected override Vector3 Disturbed(float p)
    {
        phase = p * TwoPiSingle;
        fade = 1f - p;
        return new Vector3(rest.x + Mathf.Sin(phase * cycles.x) * magnitude.x * fade,
                           rest.y + Mathf.Sin(phase * cycles.y) * magnitude.y * fade,
                           rest.z + Mathf.Sin(phase * cycles.z) * magnitude.z * fade);
    }

    public void Begin(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, RestOf(subject), magnitude, cycles, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (!TakeRest(subject, rest))
            return;
        this.magnitude = DrawIfNegative(magnitude);
        this.cycles = DrawIfNegative(cycles);
        Run(duration, delay, startedHandler, completedHandler);
    }

    protected override void BeginFromSettings(GameObject subject, Vector3 rest, AnimSettings settings, AnimEventHandler completedHandler)
    {
        Begin(subject, rest, settings.vector1, settings.vector2, settings.duration, settings.delay, null, completedHandler);
    }
}
