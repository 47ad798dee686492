// How an animation state's values combine with the others: blended by weight, or added on top.
namespace TalmarEngine
{
    public enum AnimationBlendMode
    {
        Blend = 0,
        Additive = 1,
    }
}
