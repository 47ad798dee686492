using TalmarEngine;

// A fading random shake of the local position.
public class PositionJitterAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Vector3 rest;
    public Vector3 magnitude;
    public Vector3 current;
    public float progress;
    public Vector3 spread;

    public PositionJitterAnim() { type = ANIM_TYPE.PositionJitter; pingPong = false; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (target != null)
            rest = ReadChannel(target, TransformChannel.Position);
    }

    public override object GetSubject() { return subject; }

    public override void End()
    {
        if (target != null)
            WriteChannel(subject, target, TransformChannel.Position, rest);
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
        spread = magnitude - magnitude * p;
        float x = Random.Range(-spread.x, spread.x);
        float y = Random.Range(-spread.y, spread.y);
        float z = Random.Range(-spread.z, spread.z);
        current = new Vector3(rest.x + x, rest.y + y, rest.z + z);
        WriteChannel(subject, target, TransformChannel.Position, current);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Position), settings.vector1, settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static PositionJitterAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        PositionJitterAnim anim = Take<PositionJitterAnim>(ANIM_TYPE.PositionJitter);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // The rest value is where the subject stands once the running jitter of this kind has ended.
    public void Begin(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        Begin(subject, ReadChannel(subject.transform, TransformChannel.Position), magnitude, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, Vector3 rest, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        EndRunningOfKind(subject);
        this.subject = subject;
        target = subject.transform;
        this.rest = rest;
        WriteChannel(subject, target, TransformChannel.Position, rest);
        if (target == null)
            return;
        this.magnitude = DrawIfNegative(magnitude);
        current = rest;
        BeginDisturbance(duration, delay, startedHandler, completedHandler);
    }
}
