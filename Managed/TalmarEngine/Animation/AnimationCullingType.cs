// When an animation component stops animating its hierarchy: never, when its renderers are not
// visible, or when its clips' bounds or its own bounds are outside every view.
namespace TalmarEngine
{
    public enum AnimationCullingType
    {
        AlwaysAnimate = 0,
        BasedOnRenderers = 1,
        BasedOnClipBounds = 2,
        BasedOnUserBounds = 3,
    }
}
