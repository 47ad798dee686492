// The state of one scroll pane, kept as the state object of the pane's control ID.
namespace TalmarEngine
{
    public sealed class ScrollPaneState
    {
        // The pane's rectangle.
        public Rect position;
        // x and y of the content rectangle; width and height of the part of the pane left for it.
        public Rect visibleRect;
        public Vector2 scrollPosition;
        // Set when the pane moved itself (wheel, reveal): the next BeginScrollPane answers this
        // scroll position instead of the caller's.
        public bool applyScroll;
        // True while ShowRect runs.
        public bool revealing;
        public Rect revealRect;
    }
}
