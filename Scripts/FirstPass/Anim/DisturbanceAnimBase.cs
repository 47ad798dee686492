using TalmarEngine;

// The disturbances' shared body (the kicks, the jitter, the waves and the sways): a transform
// value pushed away from its rest value by an offset that is a function of the cycle's progress
// alone, and put back at the end. No easing curve and no value mode. A kind names its channel;
// its family adds its inputs and its offset.
public abstract class DisturbanceAnimBase : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;

    readonly TransformChannel channel;

    protected DisturbanceAnimBase(ANIM_TYPE type, TransformChannel channel, bool pingPong)
    {
        this.type = type;
        this.channel = channel;
        this.pingPong = pingPong;
    }

    // The value shown at progress p (0 … 1) through the cycle: the rest value plus the offset. The
    // family keeps what it shows of its step in its own fields.
    protected abstract Vector3 Disturbed(float p);

    // The full start from a settings record, with the rest value read.
    protected abstract void BeginFromSettings(GameObject subject, Vector3 rest, AnimSettings settings, AnimEventHandler completedHandler);

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (target != null)
            rest = ReadChannel(target, channel);
    }

    public override object GetSubject() { return subject; }

    public override void End()
    {
        if (target != null)
            WriteChannel(subject, target, channel, rest);
        base.End();
    }

    public override void ApplyValue()
    {
        if (target == null)
        {
            Finish();
            return;
        }
        current = Disturbed(elapsed / cycleLength);
        WriteChannel(subject, target, channel, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        BeginFromSettings(subject, RestOf(subject), settings, OwnerHandler(settings));
        return true;
    }

    // The rest value of a new start: where the subject stands once the running disturbance of this
    // kind on it has ended.
    protected Vector3 RestOf(GameObject subject)
    {
        EndRunningOfKind(subject);
        return ReadChannel(subject.transform, channel);
    }

    // The first steps of a full start: the subject and the rest value, written at once. False when
    // nothing is to start.
    protected bool TakeRest(GameObject subject, Vector3 rest)
    {
        if (subject == null)
            return false;
        EndRunningOfKind(subject);
        this.subject = subject;
        target = subject.transform;
        this.rest = rest;
        WriteChannel(subject, target, channel, rest);
        return target != null;
    }

    // The last steps of a full start, once the family has taken its inputs.
    protected void Run(float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        current = rest;
        BeginDisturbance(duration, delay, startedHandler, completedHandler);
    }
}
