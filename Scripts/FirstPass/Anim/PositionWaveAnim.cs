using TalmarEngine;

// A decaying sine shake of the local position.
public class PositionWaveAnim : WaveAnimBase
{
    public PositionWaveAnim() : base(ANIM_TYPE.PositionWave, TransformChannel.Position) { }

    public static PositionWaveAnim Launch(GameObject subject, Vector3 magnitude, Vector3 cycles, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        PositionWaveAnim anim = Take<PositionWaveAnim>(ANIM_TYPE.PositionWave);
        anim.Begin(subject, magnitude, cycles, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
