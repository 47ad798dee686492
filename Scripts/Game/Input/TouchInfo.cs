using TalmarEngine;

// The argument of the two touch-release messages: the ending touch and whether the finger moved.
public class TouchInfo
{
    public Touch touch;
    public bool moved;

    public TouchInfo(Touch touch, bool moved)
    {
        this.touch = touch;
        this.moved = moved;
    }
}
