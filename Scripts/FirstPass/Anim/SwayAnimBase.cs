using TalmarEngine;

// The sways: a steady sine oscillation of all axes together, the magnitude per axis and one number
// of cycles. They restart each cycle unless ping-pong is turned on.
public abstract class SwayAnimBase : DisturbanceAnimBase
{
    public float cycles;
    public float sine;

    // Whether negative inputs are drawn between 1 and their size, as the other disturbances do.
    readonly bool drawsNegativeInputs;

    protected SwayAnimBase(ANIM_TYPE type, TransformChannel channel, bool drawsNegativeInputs) : base(type, channel, false)
    {
        this.drawsNegativeInputs = drawsNegativeInputs;
    }

    protected override Vector3 Disturbed(float p)
    {
        sine = Mathf.Sin(p * TwoPiSingle * cycles);
        return rest + magnitude * sine;
    }

    public void Begin(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, RestOf(subject), magnitude, cycles, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (!TakeRest(subject, rest))
            return;
        this.magnitude = drawsNegativeInputs ? DrawIfNegative(magnitude) : magnitude;
        this.cycles = drawsNegativeInputs ? DrawIfNegative(cycles) : cycles;
        Run(duration, delay, startedHandler, completedHandler);
    }

    protected override void BeginFromSettings(GameObject subject, Vector3 rest, AnimSettings settings, AnimEventHandler completedHandler)
    {
        Begin(subject, rest, settings.vector1, settings.float1, settings.duration, settings.delay, null, completedHandler);
    }
}
