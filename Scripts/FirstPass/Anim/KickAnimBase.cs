using TalmarEngine;

// The kicks: a quickly decaying oscillation of each axis around the rest value (the kick curve),
// at rest at both ends of the cycle. They run back and forth when repeated, unless told otherwise.
public abstract class KickAnimBase : ShakeAnimBase
{
    protected KickAnimBase(ANIM_TYPE type, TransformChannel channel) : base(type, channel, true) { }

    protected override Vector3 Disturbed(float p)
    {
        progress = p;
        return new Vector3(rest.x + KickCurve(magnitude.x, p), rest.y + KickCurve(magnitude.y, p), rest.z + KickCurve(magnitude.z, p));
    }
}
