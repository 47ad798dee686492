using TalmarEngine;

// Warps the picture around a centre.
public class WarpFilterA : WarpFilterBase
{
    public WarpFilterA() : base(new Vector2(0.3f, 0.3f)) { }
}
