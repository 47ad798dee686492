using TalmarEngine;

// Animates the local position of a transform.
public class LocalPositionAnim : LocalVectorAnimBase
{
    public LocalPositionAnim() : base(ANIM_TYPE.LocalPosition, TransformChannel.Position) { }

    public static LocalPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalPositionAnim anim = Take<LocalPositionAnim>(ANIM_TYPE.LocalPosition);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static LocalPositionAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalPositionAnim anim = Take<LocalPositionAnim>(ANIM_TYPE.LocalPosition);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
