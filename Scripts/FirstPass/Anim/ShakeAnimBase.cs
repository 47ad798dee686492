using TalmarEngine;

// The disturbances given a magnitude alone: the kicks and the jitter. Both keep the progress of
// their last step.
public abstract class ShakeAnimBase : DisturbanceAnimBase
{
    public float progress;

    protected ShakeAnimBase(ANIM_TYPE type, TransformChannel channel, bool pingPong) : base(type, channel, pingPong) { }

    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, RestOf(subject), magnitude, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (!TakeRest(subject, rest))
            return;
        this.magnitude = DrawIfNegative(magnitude);
        Run(duration, delay, startedHandler, completedHandler);
    }

    protected override void BeginFromSettings(GameObject subject, Vector3 rest, AnimSettings settings, AnimEventHandler completedHandler)
    {
        Begin(subject, rest, settings.vector1, settings.duration, settings.delay, null, completedHandler);
    }
}
