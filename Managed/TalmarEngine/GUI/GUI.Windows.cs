// Floating windows: declaration, order and focus, the drag handle, and the two window passes (the
// input pass before the behaviours and the layout and repaint pass after them). A window's body
// is a callback run inside its own clip rectangle with the GUI state of its declaration.
using System.Collections;
using System.Collections.Generic;

namespace TalmarEngine
{
    public static partial class GUI
    {
        private const string kWindowNotFoundText = "GUI window not found: ";
        private const string kDragOutsideWindowText = "WindowDragHandle can only be used inside a window body";
        // The drag state of a handle is kept under its ID plus this, apart from other states.
        private const int kDragStateKeyOffset = 100;
        private static readonly Rect kWholeWindow = new Rect(0f, 0f, 10000f, 10000f);

        internal static WindowSet inGameWindows;

        // ---- declaration --------------------------------------------------------------------

        public static Rect FloatingWindow(int windowID, Rect clientRect, WindowBody body, string title)
        {
            return DoWindow(windowID, clientRect, body, ControlContent.Scratch(title), activeSkin.windowStyle, true);
        }

        public static Rect FloatingWindow(int windowID, Rect clientRect, WindowBody body, Texture image)
        {
            return DoWindow(windowID, clientRect, body, ControlContent.Scratch(image), activeSkin.windowStyle, true);
        }

        public static Rect FloatingWindow(int windowID, Rect clientRect, WindowBody body, ControlContent title)
        {
            return DoWindow(windowID, clientRect, body, title, activeSkin.windowStyle, true);
        }

        public static Rect FloatingWindow(int windowID, Rect clientRect, WindowBody body, string title, GUIStyle style)
        {
            return DoWindow(windowID, clientRect, body, ControlContent.Scratch(title), style, true);
        }

        public static Rect FloatingWindow(int windowID, Rect clientRect, WindowBody body, Texture image, GUIStyle style)
        {
            return DoWindow(windowID, clientRect, body, ControlContent.Scratch(image), style, true);
        }

        public static Rect FloatingWindow(int windowID, Rect clientRect, WindowBody body, ControlContent title, GUIStyle style)
        {
            return DoWindow(windowID, clientRect, body, title, style, true);
        }

        // The window worker: records the declaration and answers the window's rectangle, which is
        // the caller's unless a drag or the layout changed it since the last declaration.
        internal static Rect DoWindow(int windowID, Rect clientRect, WindowBody body, ControlContent title, GUIStyle style, bool forceRect)
        {
            GUIUtility.EnsureInsideGUICall();
            WindowSet set = WindowSet.current;
            WindowRecord w = (WindowRecord)set.windows[windowID];
            if (w == null)
            {
                w = new WindowRecord(windowID);
                // Behind every window already there.
                w.order = set.windows.Count;
                set.windows[windowID] = w;
                windowOrderDirty = true;
            }
            if (!w.rectChanged)
                w.rect = clientRect;
            w.rectChanged = false;

            w.style = style;
            w.title.text = title.text;
            w.title.image = title.image;
            w.title.tooltip = title.tooltip;
            w.body = body;
            w.used = true;
            w.enabled = guiEnabled;
            w.tintColor = tintColor;
            w.backgroundTint = backgroundTint;
            w.contentTint = contentTint;
            w.matrix = guiMatrix;
            w.skin = activeSkin;
            w.forceRect = forceRect;
            return w.rect;
        }

        // ---- focus and order ----------------------------------------------------------------

        public static void GiveWindowFocus(int windowID)
        {
            GUIUtility.EnsureInsideGUICall();
            focusedWindowID = windowID;
        }

        public static void ClearWindowFocus()
        {
            GUIUtility.EnsureInsideGUICall();
            focusedWindowID = -1;
        }

        // The ID of the window whose body runs; -1 outside window bodies.
        internal static int CurrentWindowID()
        {
            WindowRecord w = WindowRecord.currentWindow;
            return w != null ? w.windowID : -1;
        }

        public static void RaiseWindow(int windowID)
        {
            GUIUtility.EnsureInsideGUICall();
            WindowRecord w = FindWindow(WindowSet.current, windowID);
            if (w == null)
                return;
            int front = 0;
            foreach (WindowRecord other in WindowSet.current.windows.Values)
            {
                if (other.order < front)
                    front = other.order;
            }
            w.order = front - 1;
            windowOrderDirty = true;
        }

        public static void LowerWindow(int windowID)
        {
            GUIUtility.EnsureInsideGUICall();
            WindowRecord w = FindWindow(WindowSet.current, windowID);
            if (w == null)
                return;
            int back = 0;
            foreach (WindowRecord other in WindowSet.current.windows.Values)
            {
                if (other.order > back)
                    back = other.order;
            }
            w.order = back + 1;
            windowOrderDirty = true;
        }

        // The current set's windows front to back.
        internal static List<WindowRecord> SortedWindows()
        {
            List<WindowRecord> sorted = new List<WindowRecord>(WindowSet.current.windows.Count);
            foreach (WindowRecord w in WindowSet.current.windows.Values)
                sorted.Add(w);
            sorted.Sort(CompareOrder);
            return sorted;
        }

        private static int CompareOrder(WindowRecord a, WindowRecord b)
        {
            return a.order - b.order;
        }

        // The frontmost window under the current event's pointer; null for none. Each window is
        // tested in its own matrix, which stays set for the last one tested.
        internal static WindowRecord WindowUnderMouse()
        {
            foreach (WindowRecord w in SortedWindows())
            {
                guiMatrix = w.matrix;
                if (w.rect.Contains(Event.activeEvent.pointerPosition))
                    return w;
            }
            return null;
        }

        // The set's window of that ID; logs an error and answers null when there is none.
        internal static WindowRecord FindWindow(WindowSet set, int windowID)
        {
            WindowRecord w = (WindowRecord)set.windows[windowID];
            if (w == null)
                Debug.LogError(kWindowNotFoundText + windowID);
            return w;
        }

        // The current set's window of the focused ID, without the error of FindWindow.
        private static WindowRecord FocusedWindow()
        {
            return (WindowRecord)WindowSet.current.windows[focusedWindowID];
        }

        // ---- drag handle --------------------------------------------------------------------

        public static void WindowDragHandle()
        {
            WindowDragHandle(kWholeWindow);
        }

        // Inside a window body: dragging from the rectangle (window coordinates) moves the window.
        public static void WindowDragHandle(Rect r)
        {
            GUIUtility.EnsureInsideGUICall();
            WindowRecord w = WindowRecord.currentWindow;
            if (w == null)
            {
                Debug.LogError(kDragOutsideWindowText);
                return;
            }
            int id = GUIUtility.AllocateControlID(kFocusSkip);
            WindowDragState drag = (WindowDragState)GUIUtility.ControlStateFor(typeof(WindowDragState), id + kDragStateKeyOffset);
            Event current = Event.activeEvent;
            switch (current.TypeSeenBy(id))
            {
                case (int)EventType.MouseDown:
                    if (r.Contains(current.pointerPosition) && GUIUtility.captureControl == 0)
                    {
                        GUIUtility.captureControl = id;
                        current.MarkUsed();
                        Vector3 corner = w.matrix.MultiplyPoint(new Vector3(w.rect.x, w.rect.y, 0f));
                        drag.startOffset = GUIClip.GetAbsoluteMousePosition() - new Vector2(corner.x, corner.y);
                        drag.startRect = w.rect;
                    }
                    break;
                case (int)EventType.MouseDrag:
                    if (GUIUtility.captureControl == id)
                    {
                        Vector2 at = GUIClip.GetAbsoluteMousePosition() - drag.startOffset;
                        Vector3 p = w.matrix.inverse.MultiplyPoint(new Vector3(at.x, at.y, 0f));
                        w.rect = new Rect(p.x, p.y, drag.startRect.width, drag.startRect.height);
                        w.rectChanged = true;
                        current.MarkUsed();
                    }
                    break;
                case (int)EventType.MouseUp:
                    if (GUIUtility.captureControl == id)
                    {
                        GUIUtility.captureControl = 0;
                        current.MarkUsed();
                    }
                    break;
            }
        }

        // ---- passes -------------------------------------------------------------------------

        // Sets the tints, matrix, skin and enabled flag the window was declared with.
        internal static void ApplyStoredState(WindowRecord w)
        {
            tintColor = w.tintColor;
            backgroundTint = w.backgroundTint;
            contentTint = w.contentTint;
            guiMatrix = w.matrix;
            activeSkin = w.skin;
            guiEnabled = w.enabled;
        }

        // Runs the window's body inside its rectangle; the clip and the current window are put
        // back also when the body throws.
        internal static void InvokeBody(WindowRecord w)
        {
            GUIUtility.AllocateControlID(w.hint, kFocusSkip);
            WindowRecord.currentWindow = w;
            GUIClip.Push(w.rect);
            GUIStyle.showKeyboardFocus = focusedWindowID == w.windowID;
            try
            {
                if (w.body != null)
                    w.body(w.windowID);
            }
            finally
            {
                GUIStyle.showKeyboardFocus = true;
                Event current = Event.activeEvent;
                if (current != null)
                    GUIClip.Pop(current, current.effectiveType);
                WindowRecord.currentWindow = null;
            }
        }

        private static bool IsLayoutEvent()
        {
            return Event.activeEvent.effectiveType == (int)EventType.Layout;
        }

        private static void SelectWindowPass(IDList list, WindowRecord w)
        {
            GUIUtility.SelectPass(list, w.windowID, true, IsLayoutEvent(), true);
        }

        private static void SelectBack(IDList remembered)
        {
            GUIUtility.SelectPass(remembered, 0, false, IsLayoutEvent(), false);
        }

        // The input pass, invoked by the GUI manager before the behaviours: only the target window
        // (the one pressed, under the pointer, or focused, by event type) sees the event.
        internal static void BeginWindows(Event evt, int skinMode, IDList list, int ownerInstanceID)
        {
            object layoutState = SaveLayoutReferences();
            if (ownerInstanceID == 0)
            {
                if (inGameWindows == null)
                    inGameWindows = new WindowSet();
                WindowSet.current = inGameWindows;
            }
            else
            {
                WindowSet.current = WindowSet.ForOwner(ownerInstanceID);
            }
            Matrix4x4 savedMatrix = guiMatrix;

            Event current = Event.activeEvent;
            WindowRecord target = null;
            switch (current.effectiveType)
            {
                case (int)EventType.Repaint:
                    return;
                case (int)EventType.Layout:
                    foreach (WindowRecord w in WindowSet.current.windows.Values)
                        w.used = false;
                    break;
                case (int)EventType.MouseDown:
                    focusedWindowID = -1;
                    foreach (WindowRecord w in SortedWindows())
                    {
                        guiMatrix = w.matrix;
                        if (w.rect.Contains(current.pointerPosition))
                        {
                            target = w;
                            focusedWindowID = w.windowID;
                            w.order = -1;
                            break;
                        }
                    }
                    if (target != null || windowOrderDirty)
                    {
                        List<WindowRecord> sorted = SortedWindows();
                        for (int i = 0; i < sorted.Count; i++)
                            sorted[i].order = i;
                        windowOrderDirty = false;
                    }
                    break;
                case (int)EventType.MouseUp:
                case (int)EventType.MouseDrag:
                    target = GUIUtility.captureControl == 0 ? WindowUnderMouse() : FocusedWindow();
                    break;
                case (int)EventType.DragUpdated:
                case (int)EventType.DragPerform:
                case 15:
                    target = WindowUnderMouse();
                    break;
                default:
                    target = FocusedWindow();
                    break;
            }

            try
            {
                if (target != null)
                {
                    ApplyStoredState(target);
                    IDList remembered = GUIUtility.currentList;
                    SelectWindowPass(list, target);
                    try
                    {
                        InvokeBody(target);
                    }
                    finally
                    {
                        SelectBack(remembered);
                    }
                    GUIUtility.SetDidGUIWindowsEatLastEvent(true);
                }
            }
            finally
            {
                if (Event.activeEvent != null)
                    guiMatrix = savedMatrix;
                RestoreLayoutReferences(layoutState);
            }
        }

        // The layout and repaint pass, called by EndGUI after the behaviour that draws the windows.
        // Layout runs every declared window's body and drops the windows not declared since the
        // previous layout event; repaint draws them back to front.
        internal static void EndWindows(IDList list)
        {
            object layoutState = SaveLayoutReferences();
            try
            {
                ResetState();
                Event current = Event.activeEvent;
                WindowSet set = WindowSet.current;
                switch (current.effectiveType)
                {
                    case (int)EventType.Layout:
                        LayOutWindows(set, list);
                        break;
                    case (int)EventType.Repaint:
                        RepaintWindows(list);
                        break;
                }
            }
            finally
            {
                RestoreLayoutReferences(layoutState);
            }
        }

        // The second entry point of the pass.
        internal static void EndWindowsPass(IDList list)
        {
            EndWindows(list);
        }

        private static void LayOutWindows(WindowSet set, IDList list)
        {
            Hashtable kept = new Hashtable();
            IDList remembered = GUIUtility.currentList;
            // A body may declare or drop windows: walk a copy of the table.
            ArrayList declared = new ArrayList(set.windows.Values);
            try
            {
                foreach (WindowRecord w in declared)
                {
                    if (!w.used)
                        continue;
                    BeginWindowLayout(w);
                    ApplyStoredState(w);
                    SelectWindowPass(list, w);
                    InvokeBody(w);
                    GUILayoutSystem.RunLayout();
                    kept[w.windowID] = w;
                }
            }
            finally
            {
                SelectBack(remembered);
            }
            set.windows = kept;
        }

        private static void RepaintWindows(IDList list)
        {
            List<WindowRecord> backToFront = SortedWindows();
            backToFront.Reverse();
            IDList remembered = GUIUtility.currentList;
            try
            {
                foreach (WindowRecord w in backToFront)
                {
                    ApplyStoredState(w);
                    Event current = Event.activeEvent;
                    bool underMouse = w.rect.Contains(current.pointerPosition);
                    if (w.style != GUIStyle.emptyStyle)
                        w.style.Draw(w.rect, w.title, underMouse, false, focusedWindowID == w.windowID, false);
                    if (underMouse)
                        GUIUtility.mouseUsed = true;
                    SelectWindowPass(list, w);
                    InvokeBody(w);
                }
            }
            finally
            {
                SelectBack(remembered);
            }
        }
    }
}
