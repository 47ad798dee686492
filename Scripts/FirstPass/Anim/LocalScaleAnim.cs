using TalmarEngine;

// Animates the local scale of a transform. In Relative mode the given value is a factor per axis.
public class LocalScaleAnim : LocalVectorAnimBase
{
    public LocalScaleAnim() : base(ANIM_TYPE.LocalScale, TransformChannel.Scale) { }

    protected override Vector3 RelativeDelta(Vector3 from, Vector3 factor) { return Vector3.Scale(from, factor) - from; }

    public static LocalScaleAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 from, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalScaleAnim anim = Take<LocalScaleAnim>(ANIM_TYPE.LocalScale);
        anim.Begin(subject, mode, from, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }

    public static LocalScaleAnim Launch(GameObject subject, VALUE_MODE mode, Vector3 to, EasingFunction easing, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        LocalScaleAnim anim = Take<LocalScaleAnim>(ANIM_TYPE.LocalScale);
        anim.Begin(subject, mode, to, easing, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
