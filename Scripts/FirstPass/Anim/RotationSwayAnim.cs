using TalmarEngine;

// A steady sine oscillation of the local rotation (Euler angles in degrees).
public class RotationSwayAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float cycles;
    public float sine;

    public RotationSwayAnim() { type = ANIM_TYPE.RotationSway; pingPong = false; }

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
        sine = Mathf.Sin(p * TwoPiSingle * cycles);
        current = rest + magnitude * sine;
        WriteChannel(subject, target, TransformChannel.Rotation, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Rotation), settings.vector1, settings.float1, settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static RotationSwayAnim Launch(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        RotationSwayAnim anim = Take<RotationSwayAnim>(ANIM_TYPE.RotationSway);
        anim.Begin(subject, magnitude, cycles, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // The rest value is where the subject stands once the running sway of this kind has ended.
    public void Begin(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Rotation), magnitude, cycles, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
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
        // Its inputs are kept as given, negative ones too.
        this.magnitude = magnitude;
        this.cycles = cycles;
        current = rest;
        BeginDisturbance(duration, delay, startedHandler, completedHandler);
    }
}
