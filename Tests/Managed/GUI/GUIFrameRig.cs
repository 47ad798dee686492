// Runs code as the script host runs an OnGUI call (one event inside BeginGUI and EndGUI, on the
// headless device) with a clock the test drives and a skin of its own; and the in-game window
// passes around such calls, as the GUI manager and EndGUI run them.
using System;
using TalmarEngine;

namespace TalmarTests
{
    internal sealed class GUIFrameRig
    {
        public const int kMouseDown = 0, kMouseUp = 1, kMouseMove = 2, kMouseDrag = 3, kScrollWheel = 6,
                         kRepaint = 7, kLayout = 8, kUsed = 12;

        public readonly IDList list = GUIFrame.list;
        public readonly IDList windowList = new IDList(GUINative.NewIDList());
        public readonly FakeClock clock = new FakeClock();
        // Every call draws with this skin, whatever the built-in skin is.
        public readonly GUISkin skin = new GUISkin();

        public GUIFrameRig()
        {
            SystemClock.current = clock;
            GUIUtility.captureControl = 0;
            GUIUtility.focusedControl = 0;
            GUI.heldScrollbarID = 0;
            GUI.focusedWindowID = -1;
            GUI.windowOrderDirty = false;
            GUI.inGameWindows = null;
            GUI.openScrollPanes.Clear();
        }

        public static Event NewEvent(int type, float x, float y)
        {
            Event e = Event.FromKeyDescription("");
            e.storedType = type;
            e.pointerPosition = new Vector2(x, y);
            return e;
        }

        // One OnGUI call for the event; answers the event, which the call may have used.
        public Event Run(Event e, Action body)
        {
            GUIUtility.BeginGUI(e, 0, 0, false, list);
            try
            {
                GUI.activeSkin = skin;
                body();
            }
            finally
            {
                GUIUtility.EndGUI(false, false, list);
            }
            return e;
        }

        public Event Run(int type, float x, float y, Action body)
        {
            return Run(NewEvent(type, x, y), body);
        }

        // The in-game window pass before the behaviours, then one behaviour whose OnGUI is body,
        // followed by the windows' layout and repaint pass, as the GUI manager and EndGUI do.
        public Event RunWithWindows(int type, float x, float y, Action body)
        {
            Event e = NewEvent(type, x, y);
            GUIUtility.BeginGUI(new Event(e), 0, 0, false, windowList);
            try
            {
                GUI.activeSkin = skin;
                GUI.BeginWindows(Event.activeEvent, 0, windowList, 0);
                if (Event.activeEvent.storedType == kUsed)
                    e.MarkUsed();
            }
            finally
            {
                GUIUtility.EndGUI(false, false, windowList);
            }
            if (e.storedType == kUsed)
                return e;
            return Run(e, delegate
            {
                body();
                GUI.EndWindows(windowList);
            });
        }

        public static void Restore()
        {
            SystemClock.current = null;
            GUIUtility.captureControl = 0;
            GUI.focusedWindowID = -1;
            GUI.inGameWindows = null;
            WindowSet.current = new WindowSet();
        }

        // A style with margins and a forced size, for arithmetic that needs no drawing.
        public static GUIStyle Style(int marginLeft, int marginRight, int marginTop, int marginBottom)
        {
            GUIStyle style = new GUIStyle();
            style.outerMargin = new EdgeOffsets(marginLeft, marginRight, marginTop, marginBottom);
            return style;
        }
    }
}
