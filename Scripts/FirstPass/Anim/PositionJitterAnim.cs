using TalmarEngine;

// A fading random shake of the local position: each axis a random offset within a spread that
// falls from the magnitude to nothing over the cycle (three draws from the engine's generator per
// step).
public class PositionJitterAnim : ShakeAnimBase
{
    public Vector3 spread;

    public PositionJitterAnim() : base(ANIM_TYPE.PositionJitter, TransformChannel.Position, false) { }

    protected override Vector3 Disturbed(float p)
    {
        progress = p;
        spread = magnitude - magnitude * p;
        float x = Random.Range(-spread.x, spread.x);
        float y = Random.Range(-spread.y, spread.y);
        float z = Random.Range(-spread.z, spread.z);
        return new Vector3(rest.x + x, rest.y + y, rest.z + z);
    }

    public static PositionJitterAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        PositionJitterAnim anim = Take<PositionJitterAnim>(ANIM_TYPE.PositionJitter);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
