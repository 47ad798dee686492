// A window drag in progress: where the pointer grabbed the window and the window's rectangle then.
namespace TalmarEngine
{
    internal sealed class WindowDragState
    {
        public Vector2 startOffset;
        public Rect startRect;
    }
}
