using TalmarEngine;

// A decaying kick of the local scale.
public class ScaleKickAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;

    public ScaleKickAnim() { type = ANIM_TYPE.ScaleKick; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (target != null)
            rest = ReadChannel(target, TransformChannel.Scale);
    }

    public override object GetSubject() { return subject; }

    public override void End()
    {
        if (target != null)
            WriteChannel(subject, target, TransformChannel.Scale, rest);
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
        WriteChannel(subject, target, TransformChannel.Scale, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Scale), settings.vector1, settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static ScaleKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        ScaleKickAnim anim = Take<ScaleKickAnim>(ANIM_TYPE.ScaleKick);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // The rest value is where the subject stands once the running kick of this kind has ended.
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Scale), magnitude, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        this.subject = subject;
        target = subject.transform;
        this.rest = rest;
        WriteChannel(subject, target, TransformChannel.Scale, rest);
        if (target == null)
            return;
        this.magnitude = DrawIfNegative(magnitude);
        current = rest;
        BeginDisturbance(duration, delay, startedHandler, completedHandler);
    }
}
