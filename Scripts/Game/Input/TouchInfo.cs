using TalmarEngine;

// The argument of the two touch-release messages: the ending touch and whether the finger moved.
[ContractShell]
public class TouchInfo
{
    public Touch touch;
    public bool moved;

    public TouchInfo(Touch touch, bool moved)
    {
        ContractShellAttribute.NotBuilt("TouchInfo..ctor");
    }
}
