using TalmarEngine;

// A steady sine oscillation of the local position.
public class PositionSwayAnim : SwayAnimBase
{
    public PositionSwayAnim() : base(ANIM_TYPE.PositionSway, TransformChannel.Position, true) { }

    public static PositionSwayAnim Launch(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        PositionSwayAnim anim = Take<PositionSwayAnim>(ANIM_TYPE.PositionSway);
        anim.Begin(subject, magnitude, cycles, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
