// Clip panes, which move the origin of the following controls into a rectangle and clip them to
// it, and scroll panes, which show a larger content rectangle through a smaller one with
// scrollbars and mouse-wheel scrolling.
using System.Collections.Generic;

namespace TalmarEngine
{
    public static partial class GUI
    {
        // Scroll panes opened and not yet closed; the innermost on top.
        internal static readonly Stack<ScrollPaneState> openScrollPanes = new Stack<ScrollPaneState>();

        // Content pixels one wheel step moves a scroll pane.
        private const float kWheelStep = 20f;

        // ---- clip panes ---------------------------------------------------------------------

        public static void BeginPane(Rect position)
        {
            BeginPane(position, ControlContent.none, GUIStyle.emptyStyle);
        }

        public static void BeginPane(Rect position, string text)
        {
            BeginPane(position, ControlContent.Scratch(text), GUIStyle.emptyStyle);
        }

        public static void BeginPane(Rect position, Texture image)
        {
            BeginPane(position, ControlContent.Scratch(image), GUIStyle.emptyStyle);
        }

        public static void BeginPane(Rect position, ControlContent content)
        {
            BeginPane(position, content, GUIStyle.emptyStyle);
        }

        public static void BeginPane(Rect position, GUIStyle style)
        {
            BeginPane(position, ControlContent.none, style);
        }

        public static void BeginPane(Rect position, string text, GUIStyle style)
        {
            BeginPane(position, ControlContent.Scratch(text), style);
        }

        public static void BeginPane(Rect position, Texture image, GUIStyle style)
        {
            BeginPane(position, ControlContent.Scratch(image), style);
        }

        public static void BeginPane(Rect position, ControlContent content, GUIStyle style)
        {
            GUIUtility.EnsureInsideGUICall();
            int id = GUIUtility.AllocateControlID(paneHint, kFocusSkip);
            if (content != ControlContent.none || style != GUIStyle.emptyStyle)
            {
                Event current = Event.activeEvent;
                if (current.effectiveType == (int)EventType.Repaint)
                    style.Draw(position, content, id);
                else if (position.Contains(current.pointerPosition))
                    GUIUtility.mouseUsed = true;
            }
            GUIClip.Push(position);
        }

        public static void EndPane()
        {
            Event current = Event.activeEvent;
            GUIClip.Pop(current, current.effectiveType);
        }

        // ---- scroll panes -------------------------------------------------------------------

        public static Vector2 BeginScrollPane(Rect position, Vector2 scrollPosition, Rect viewRect)
        {
            return BeginScrollPane(position, scrollPosition, viewRect, false, false);
        }

        public static Vector2 BeginScrollPane(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical)
        {
            GUISkin skin = activeSkin;
            return BeginScrollPane(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   skin.horizontalScrollbarStyle, skin.verticalScrollbarStyle, skin.scrollViewStyle);
        }

        public static Vector2 BeginScrollPane(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollPane(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar);
        }

        public static Vector2 BeginScrollPane(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background)
        {
            return BeginScrollPane(position, scrollPosition, viewRect, false, false, horizontalScrollbar, verticalScrollbar, background);
        }

        public static Vector2 BeginScrollPane(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar)
        {
            return BeginScrollPane(position, scrollPosition, viewRect, alwaysShowHorizontal, alwaysShowVertical,
                                   horizontalScrollbar, verticalScrollbar, activeSkin.scrollViewStyle);
        }

        public static Vector2 BeginScrollPane(Rect position, Vector2 scrollPosition, Rect viewRect,
                                              bool alwaysShowHorizontal, bool alwaysShowVertical,
                                              GUIStyle horizontalScrollbar, GUIStyle verticalScrollbar, GUIStyle background)
        {
            GUIUtility.EnsureInsideGUICall();
            int id = GUIUtility.AllocateControlID(scrollPaneHint, kFocusSkip);
            ScrollPaneState state = (ScrollPaneState)GUIUtility.ControlStateFor(typeof(ScrollPaneState), id);
            if (state.applyScroll)
            {
                scrollPosition = state.scrollPosition;
                state.applyScroll = false;
            }

            state.position = position;
            state.scrollPosition = scrollPosition;
            state.visibleRect = new Rect(viewRect.x, viewRect.y,
                                         position.width - verticalScrollbar.forcedWidth + verticalScrollbar.outerMargin.left,
                                         position.height - horizontalScrollbar.forcedHeight + horizontalScrollbar.outerMargin.top);
            openScrollPanes.Push(state);

            Rect clip = position;
            Event current = Event.activeEvent;
            switch (current.effectiveType)
            {
                case (int)EventType.Layout:
                    // The scrollbars' IDs, so the ID sequence matches the other events.
                    TakeScrollbarIDs();
                    TakeScrollbarIDs();
                    break;
                case (int)EventType.Used:
                    break;
                default:
                    bool needsHorizontal = alwaysShowHorizontal || clip.width < viewRect.width;
                    if (needsHorizontal)
                        clip.height -= horizontalScrollbar.forcedHeight + horizontalScrollbar.outerMargin.top;
                    bool needsVertical = alwaysShowVertical || clip.height < viewRect.height;
                    if (needsVertical)
                    {
                        clip.width -= verticalScrollbar.forcedWidth + verticalScrollbar.outerMargin.left;
                        if (!needsHorizontal && clip.width < viewRect.width)
                        {
                            needsHorizontal = true;
                            clip.height -= horizontalScrollbar.forcedHeight + horizontalScrollbar.outerMargin.top;
                        }
                    }

                    if (current.effectiveType == (int)EventType.Repaint && background != GUIStyle.emptyStyle)
                        background.Draw(position, position.Contains(current.pointerPosition), false,
                                        needsHorizontal && needsVertical, false);

                    if (!needsHorizontal || horizontalScrollbar == GUIStyle.emptyStyle)
                    {
                        TakeScrollbarIDs();
                        scrollPosition.x = 0f;
                    }
                    else
                    {
                        scrollPosition.x = ScrollbarH(new Rect(position.x, position.y + position.height - horizontalScrollbar.forcedHeight,
                                                               clip.width, horizontalScrollbar.forcedHeight),
                                                      scrollPosition.x, clip.width, 0f, viewRect.width, horizontalScrollbar);
                    }

                    // The vertical bar is drawn even with the empty style.
                    if (!needsVertical)
                    {
                        scrollPosition.y = 0f;
                        TakeScrollbarIDs();
                    }
                    else
                    {
                        scrollPosition.y = ScrollbarV(new Rect(clip.x + clip.width + verticalScrollbar.outerMargin.left, clip.y,
                                                               verticalScrollbar.forcedWidth, clip.height),
                                                      scrollPosition.y, clip.height, 0f, viewRect.height, verticalScrollbar);
                    }
                    break;
            }

            GUIClip.Push(clip, new Vector2(Mathf.Round(-scrollPosition.x - viewRect.x),
                                           Mathf.Round(-scrollPosition.y - viewRect.y)));
            return scrollPosition;
        }

        // The three IDs one scrollbar takes: its slider and its two arrows.
        private static void TakeScrollbarIDs()
        {
            GUIUtility.AllocateControlID(sliderHint, kFocusSkip);
            GUIUtility.AllocateControlID(holdButtonHint, kFocusSkip);
            GUIUtility.AllocateControlID(holdButtonHint, kFocusSkip);
        }

        // Closes the innermost scroll pane; a wheel event over it moves its scroll position, which
        // the pane's next BeginScrollPane answers.
        public static void EndScrollPane()
        {
            // An empty stack throws the runtime's invalid-operation error to the script.
            ScrollPaneState state = openScrollPanes.Peek();
            GUIUtility.EnsureInsideGUICall();
            Event current = Event.activeEvent;
            GUIClip.Pop(current, current.effectiveType);
            openScrollPanes.Pop();
            if (current.effectiveType == (int)EventType.ScrollWheel && state.position.Contains(current.pointerPosition))
            {
                state.scrollPosition += current.pointerDelta * kWheelStep;
                state.applyScroll = true;
                current.MarkUsed();
            }
        }

        // The innermost open scroll pane; null when none is open.
        public static ScrollPaneState TopScrollPane()
        {
            return openScrollPanes.Count > 0 ? openScrollPanes.Peek() : null;
        }

        // Scrolls the innermost scroll pane so that the rectangle (in the current clip's
        // coordinates) becomes visible.
        public static void RevealRect(Rect r)
        {
            ShowRect(TopScrollPane(), GUIClip.UnclipRect(r));
        }

        public static void ShowRect(ScrollPaneState state, Rect r)
        {
            state.revealing = true;
            state.revealRect = r;
            Rect visible = state.visibleRect;
            float vx = visible.x + state.scrollPosition.x;
            float vy = visible.y + state.scrollPosition.y;
            if (visible.width + vx < r.xMax)
                state.scrollPosition.x += r.xMax - (visible.width + vx);
            if (r.x < vx)
                state.scrollPosition.x -= vx - r.x;
            if (visible.height + vy < r.yMax)
                state.scrollPosition.y += r.yMax - (visible.height + vy);
            if (r.y < vy)
                state.scrollPosition.y -= vy - r.y;
            state.applyScroll = true;
            state.revealing = false;
        }
    }
}
