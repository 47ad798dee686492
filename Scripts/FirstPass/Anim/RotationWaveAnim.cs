using TalmarEngine;

// A decaying sine shake of the local rotation (Euler angles in degrees).
public class RotationWaveAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public Vector3 cycles;
    public float phase;
    public float fade;

    public RotationWaveAnim() { type = ANIM_TYPE.RotationWave; pingPong = false; }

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
        phase = p * TwoPiSingle;
        fade = 1f - p;
        current = new Vector3(rest.x + Mathf.Sin(phase * cycles.x) * magnitude.x * fade,
                              rest.y + Mathf.Sin(phase * cycles.y) * magnitude.y * fade,
                              rest.z + Mathf.Sin(phase * cycles.z) * magnitude.z * fade);
        WriteChannel(subject, target, TransformChannel.Rotation, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Rotation), settings.vector1, settings.vector2, settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static RotationWaveAnim Launch(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        RotationWaveAnim anim = Take<RotationWaveAnim>(ANIM_TYPE.RotationWave);
        anim.Begin(subject, magnitude, cycles, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // The rest value is where the subject stands once the running wave of this kind has ended.
    public void Begin(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Rotation), magnitude, cycles, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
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
        this.cycles = DrawIfNegative(cycles);
        current = rest;
        BeginDisturbance(duration, delay, startedHandler, completedHandler);
    }
}
