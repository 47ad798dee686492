using TalmarEngine;

// Animates the screen offset of a screen placement, which then places its object.
public class ScreenPositionAnim : VectorAnimBase<ScreenPlacement>
{
    public const string NoPlacementText = "A screen position animation needs a ScreenPlacement on the object ";

    public ScreenPositionAnim() : base(ANIM_TYPE.ScreenPosition) { }

    // The subject's placement, or null with the error logged.
    protected override ScreenPlacement TargetOf(GameObject subject)
    {
        ScreenPlacement placement = (ScreenPlacement)subject.GetComponent(typeof(ScreenPlacement));
        if (placement == null)
            Debug.LogError(NoPlacementText + subject.name);
        return placement;
    }

    protected override Vector3 Read(ScreenPlacement placement) { return placement.screenOffset; }

    // The offset only: the object moves at the first step.
    protected override void Preset(ScreenPlacement placement, Vector3 value) { placement.screenOffset = value; }

    protected override void Write(Vector3 value)
    {
        target.screenOffset = value;
        target.Place();
        Broadcast(subject, PositionChangedMessage);
    }

    // The end refreshes the placement's view of the screen before it places the object.
    protected override void WriteEnd(Vector3 value)
    {
        target.screenOffset = value;
        target.RefreshCamera();
        if (target != null)
        {
            target.Place();
            Broadcast(subject, PositionChangedMessage);
        }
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
}
