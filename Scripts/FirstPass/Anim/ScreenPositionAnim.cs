using TalmarEngine;

// Animates the screen offset of a screen placement, which then places its object.
public class ScreenPositionAnim : VexAnimation
{
    public const string NoPlacementText = "A screen position animation needs a ScreenPlacement on the object ";

    public GameObject subject;
    public ScreenPlacement target;
    public Vector3 start;
    public Vector3 delta;
    public Vector3 end;
    public Vector3 current;

    public ScreenPositionAnim() { type = ANIM_TYPE.ScreenPosition; }

    public override void OnDelayElapsed()
    {
        base.OnDelayElapsed();
        if (mode == VALUE_MODE.Relative && target != null)
            start = target.screenOffset;
    }

    public override object GetSubject() { return subject; }

    public override void OnCycleRestart()
    {
        base.OnCycleRestart();
        if (mode == VALUE_MODE.Relative && !resetEachCycle)
        {
            start = end;
            end = start + delta;
        }
    }

    public override void End()
    {
        if (target != null)
        {
            target.screenOffset = end;
            target.RefreshCamera();
            if (target != null)
            {
                target.Place();
                Broadcast(subject, PositionChangedMessage);
            }
        }
        base.End();
    }

    public override void ApplyValue()
    {
        if (target == null)
        {
            Finish();
            return;
        }
        current = Ease(start, delta);
        target.screenOffset = current;
        target.Place();
        Broadcast(subject, PositionChangedMessage);
    }

    // The subject's placement, or null with the error logged.
    static ScreenPlacement PlacementOf(GameObject subject)
    {
        ScreenPlacement placement = (ScreenPlacement)subject.GetComponent(typeof(ScreenPlacement));
        if (placement == null)
            Debug.LogError(NoPlacementText + subject.name);
        return placement;
    }

    public override bool Begin(GameObject subject, AnimSettings settings)
    {
        if (subject == null || settings == null)
            return false;
        ScreenPlacement placement = PlacementOf(subject);
        if (placement == null)
            return false;
        TakeRepeatFlags(settings);
        Vector3 from = settings.mode == VALUE_MODE.Explicit ? settings.vector1 : placement.screenOffset;
        Vector3 to = settings.mode == VALUE_MODE.Explicit ? settings.vector2 : settings.vector1;
        Start(subject, placement, settings.mode, from, to, GetEasing(settings.easing), settings.duration, settings.delay, null, OwnerHandler(settings));
        return true;
    }

    public static ScreenPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        ScreenPositionAnim anim = Take<ScreenPositionAnim>(ANIM_TYPE.ScreenPosition);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static ScreenPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        ScreenPositionAnim anim = Take<ScreenPositionAnim>(ANIM_TYPE.ScreenPosition);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        ScreenPlacement placement = PlacementOf(subject);
        if (placement != null)
            Start(subject, placement, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
    }

    public void Begin(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        if (subject == null)
            return;
        ScreenPlacement placement = PlacementOf(subject);
        if (placement != null)
            Start(subject, placement, mode, placement.screenOffset, to, easing, duration, delay, startedHandler, completedHandler);
    }

    void Start(GameObject subject, ScreenPlacement placement, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        this.subject = subject;
        target = placement;
        start = from;
        this.mode = mode;
        delta = mode == VALUE_MODE.Relative ? to : to - from;
        end = start + delta;
        current = start;
        TakeTiming(easing, duration, delay, startedHandler, completedHandler);
        // The offset only: the object moves at the first step.
        if (mode == VALUE_MODE.Explicit && delay == 0f && target != null)
            target.screenOffset = start;
        AnimationRunner.Instance.AddActive(this);
    }

    public void Restart()
    {
        if (subject == null || target == null)
            return;
        direction = 1f;
        elapsed = 0f;
        waitLeft = delay;
        if (mode == VALUE_MODE.Relative)
        {
            start = target.screenOffset;
            end = start + delta;
        }
        AnimationRunner.Instance.AddActive(this);
    }
}
