using TalmarEngine;

// A decaying kick of the local rotation (Euler angles in degrees).
public class RotationKickAnim : KickAnimBase
{
    public RotationKickAnim() : base(ANIM_TYPE.RotationKick, TransformChannel.Rotation) { }

    public static RotationKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        RotationKickAnim anim = Take<RotationKickAnim>(ANIM_TYPE.RotationKick);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
