using TalmarEngine;

// A decaying kick of the local position.
public class PositionKickAnim : KickAnimBase
{
    public PositionKickAnim() : base(ANIM_TYPE.PositionKick, TransformChannel.Position) { }

    public static PositionKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        PositionKickAnim anim = Take<PositionKickAnim>(ANIM_TYPE.PositionKick);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
