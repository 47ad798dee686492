using TalmarEngine;

// A steady sine oscillation of the local rotation (Euler angles in degrees). Its inputs are kept
// as given, negative ones too.
public class RotationSwayAnim : SwayAnimBase
{
    public RotationSwayAnim() : base(ANIM_TYPE.RotationSway, TransformChannel.Rotation, false) { }

    public static RotationSwayAnim Launch(GameObject subject, Vector3 magnitude, float cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        RotationSwayAnim anim = Take<RotationSwayAnim>(ANIM_TYPE.RotationSway);
        anim.Begin(subject, magnitude, cycles, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
