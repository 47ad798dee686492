using TalmarEngine;

// The pointer events a button of the game acts on: the finger let go over it (a release or a
// tap) or let go after sliding off it (a release-off). A press or a move does nothing.
public static class PointerEvents
{
    public static bool Acts(POINTER_INFO.EVENT_KIND kind)
    {
        return kind == POINTER_INFO.EVENT_KIND.Release || kind == POINTER_INFO.EVENT_KIND.Tap ||
               kind == POINTER_INFO.EVENT_KIND.ReleaseOff;
    }

    public static bool Acts(ref POINTER_INFO ptr) { return Acts(ptr.inputEvent); }
}
