using TalmarEngine;

// A decaying kick of the local rotation (Euler angles in degrees).
public class RotationKickAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;

    public RotationKickAnim() { type = ANIM_TYPE.RotationKick; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (target != null)
            rest = ReadChannel(target, TransformChannel.Rotation);
    }

    public override object GetSubject() { return subject; }

    public override void End()
    {
        if (target != null)
            WriteChannel(subject, target, TransformChannel.Rotation, rest);
        base.End();
    }

    public override void ApplyValue()
    {
        if (target == null)
        {
            Finish();
            return;
        }
        float p = elapsed / cycleLength;
        progress = p;
        current = new Vector3(rest.x + KickCurve(magnitude.x, p), rest.y + KickCurve(magnitude.y, p), rest.z + KickCurve(magnitude.z, p));
        WriteChannel(subject, target, TransformChannel.Rotation, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Rotation), settings.vector1, settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static RotationKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        RotationKickAnim anim = Take<RotationKickAnim>(ANIM_TYPE.RotationKick);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // The rest value is where the subject stands once the running kick of this kind has ended.
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Rotation), magnitude, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        this.subject = subject;
        target = subject.transform;
        this.rest = rest;
        WriteChannel(subject, target, TransformChannel.Rotation, rest);
        if (target == null)
            return;
        this.magnitude = DrawIfNegative(magnitude);
        current = rest;
        BeginDisturbance(duration, delay, startedHandler, completedHandler);
    }
}
