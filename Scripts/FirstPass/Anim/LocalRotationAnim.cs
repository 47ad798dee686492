using TalmarEngine;

// Animates the local rotation of a transform between two rotations given as Euler angles, by a
// spherical interpolation along the eased fraction of the run.
public class LocalRotationAnim : VexAnimation
{
    public GameObject subject;
    public Transform target;
    public Quaternion start;
    public Quaternion delta;
    public Quaternion end;
    public Quaternion current;

    public LocalRotationAnim() { type = ANIM_TYPE.LocalRotation; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && target != null)
            start = target.localRotation;
    }

    public override object GetSubject() { return subject; }

    // A relative repeat turns on by the same rotation again: the new end is the new start
    // composed with the turn of the run before (quaternion sums are no rotations).
    public override void OnCycleRestart()
    {
        base.OnCycleRestart();
        if (CarriesOn)
            TurnOnFrom(end);
    }

    void TurnOnFrom(Quaternion from)
    {
        Quaternion turn = Quaternion.Inverse(start) * end;
        start = from;
        end = Unit(start * turn);
        delta = Sub(end, start);
    }

    public override void End()
    {
        if (target != null)
        {
            target.localRotation = end;
            Broadcast(subject, RotationChangedMessage);
        }
        base.End();
    }

    // One easing call per step, with start 0 and delta 1: its result is the fraction of the turn.
    public override void ApplyValue()
    {
        if (target == null)
        {
            Finish();
            return;
        }
        float f = easing(elapsed, 0f, 1f, cycleLength);
        current = Quaternion.Slerp(start, end, f);
        target.localRotation = current;
        Broadcast(subject, RotationChangedMessage);
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        TakeRepeatFlags(settings);
        Vector3 from = settings.mode == VALUE_MODE.Explicit ? settings.vector1 : subject.transform.localEulerAngles;
        Vector3 to = settings.mode == VALUE_MODE.Explicit ? settings.vector2 : settings.vector1;
        Begin(subject, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static LocalRotationAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalRotationAnim anim = Take<LocalRotationAnim>(ANIM_TYPE.LocalRotation);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static LocalRotationAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalRotationAnim anim = Take<LocalRotationAnim>(ANIM_TYPE.LocalRotation);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    // The angles are degrees; in Relative mode the second vector is added to the start angles.
    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        this.subject = subject;
        target = subject.transform;
        start = Quaternion.Euler(from);
        this.mode = mode;
        delta = Sub(Quaternion.Euler(mode == VALUE_MODE.Relative ? from + to : to), start);
        end = Add(start, delta);
        current = start;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        if (mode == VALUE_MODE.Explicit && delay == 0f && target != null)
            target.localRotation = start;
        AnimationRunner.Instance.AddActive(this);
    }

    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        Begin(subject, mode, subject.transform.localEulerAngles, to, easing, duration, delay, startedHandler, completedHandler);
    }

    public void Restart()
    {
        if (subject == null)
            return;
        Rewind();
        if (mode == VALUE_MODE.Relative)
            TurnOnFrom(target.localRotation);
        AnimationRunner.Instance.AddActive(this);
    }

    static Quaternion Add(Quaternion a, Quaternion b) { return new Quaternion(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
    static Quaternion Sub(Quaternion a, Quaternion b) { return new Quaternion(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }

    static Quaternion Unit(Quaternion q)
    {
        float n = Mathf.Sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        return n > 0f ? new Quaternion(q.x / n, q.y / n, q.z / n, q.w / n) : Quaternion.identity;
    }
}
