using TalmarEngine;

// A decaying kick of the local scale.
public class ScaleKickAnim : KickAnimBase
{
    public ScaleKickAnim() : base(ANIM_TYPE.ScaleKick, TransformChannel.Scale) { }

    public static ScaleKickAnim Launch(GameObject subject, Vector3 magnitude, float duration, float delay, AnimEventHandler startedHandler, AnimEventHandler completedHandler)
    {
        ScaleKickAnim anim = Take<ScaleKickAnim>(ANIM_TYPE.ScaleKick);
        anim.Begin(subject, magnitude, duration, delay, startedHandler, completedHandler);
        return anim;
    }
}
