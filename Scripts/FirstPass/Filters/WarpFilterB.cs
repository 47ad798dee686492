using TalmarEngine;

// Warps the picture around a centre, with a wider default radius.
public class WarpFilterB : WarpFilterBase
{
    public WarpFilterB() : base(new Vector2(0.4f, 0.4f)) { }
}
