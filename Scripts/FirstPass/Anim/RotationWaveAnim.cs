using TalmarEngine;

// A decaying sine shake of the local rotation (Euler angles in degrees).
public class RotationWaveAnim : WaveAnimBase
{
    public RotationWaveAnim() : base(ANIM_TYPE.RotationWave, TransformChannel.Rotation) { }

    public static RotationWaveAnim Launch(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        RotationWaveAnim anim = Take<RotationWaveAnim>(ANIM_TYPE.RotationWave);
        anim.Begin(subject, magnitude, cycles, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
