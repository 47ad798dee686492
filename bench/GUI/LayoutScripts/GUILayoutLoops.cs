// The managed halves of the layout benchmark: a frame (layout, input and repaint events, each in a
// GUI frame with layout and windows) of a window whose body lays out 200 buttons in 20 rows of a
// column with GUILayout, and the same frame of a window whose body draws the 200 buttons with GUI at
// fixed rectangles. Both frames send the same four events (layout, input, layout, repaint), as a
// player's frame does. Each frame answers the bytes it allocated on the calling thread.
using System;
using System.Reflection;
using TalmarEngine;

namespace Bench
{
    public static class GUILayoutLoops
    {
        const int kRows = 20, kColumns = 10;
        static readonly int[] kFrameEvents = { 8, 2, 8, 7 };
        static IDList s_List;
        static GUIStyle s_Style;
        static ControlContent s_Content;
        static Rect[] s_Rects;
        static Rect s_Window = new Rect(0, 0, 240, 240);
        static Func<long> s_AllocatedBytes;
        // The GUI frame the script host opens and closes around OnGUI; the engine keeps it to itself.
        static Action<Event, int, int, bool, IDList> s_BeginGUI;
        static Action<bool, bool, IDList> s_EndGUI;
        static int s_Clicked;

        public static void SetUp(IntPtr nativeList)
        {
            s_List = new IDList(nativeList);
            s_Style = new GUIStyle();
            s_Style.innerPadding = new EdgeOffsets(2, 2, 2, 2);
            s_Style.outerMargin = new EdgeOffsets(1, 1, 1, 1);
            s_Content = new ControlContent("OK");
            s_Rects = new Rect[kRows * kColumns];
            for (int i = 0; i < s_Rects.Length; i++)
                s_Rects[i] = new Rect((i % kColumns) * 12, (i / kColumns) * 12, 11, 11);
            // The runtime has the per-thread count; the profile the scripts build against does not name it.
            MethodInfo count = typeof(GC).GetMethod("GetAllocatedBytesForCurrentThread", BindingFlags.Public | BindingFlags.Static);
            s_AllocatedBytes = count != null ? (Func<long>)Delegate.CreateDelegate(typeof(Func<long>), count) : () => 0L;
            const BindingFlags kInternal = BindingFlags.NonPublic | BindingFlags.Static;
            s_BeginGUI = (Action<Event, int, int, bool, IDList>)Delegate.CreateDelegate(
                typeof(Action<Event, int, int, bool, IDList>), typeof(GUIUtility).GetMethod("BeginGUI", kInternal));
            s_EndGUI = (Action<bool, bool, IDList>)Delegate.CreateDelegate(
                typeof(Action<bool, bool, IDList>), typeof(GUIUtility).GetMethod("EndGUI", kInternal));
        }

        static Event Make(int type)
        {
            Event e = Event.FromKeyDescription(null);
            e.storedType = type;
            e.pointerPosition = new Vector2(30, 30);
            return e;
        }

        static long Frame(WindowBody body, bool layout)
        {
            long before = s_AllocatedBytes();
            foreach (int type in kFrameEvents)
            {
                s_BeginGUI(Make(type), 0, 1, layout, s_List);
                s_Window = layout ? GUILayout.AutoWindow(1, s_Window, body, s_Content, s_Style)
                                  : GUI.FloatingWindow(1, s_Window, body, s_Content, s_Style);
                s_EndGUI(layout, true, s_List);
            }
            return s_AllocatedBytes() - before;
        }

        static readonly WindowBody s_LaidOut = id =>
        {
            for (int row = 0; row < kRows; row++)
            {
                GUILayout.BeginRow();
                for (int column = 0; column < kColumns; column++)
                    if (GUILayout.AutoButton(s_Content, s_Style))
                        s_Clicked++;
                GUILayout.EndRow();
            }
        };

        static readonly WindowBody s_Fixed = id =>
        {
            for (int i = 0; i < s_Rects.Length; i++)
                if (GUI.PushButton(s_Rects[i], s_Content, s_Style))
                    s_Clicked++;
        };

        public static long LayoutFrame() { return Frame(s_LaidOut, true); }
        public static long FixedFrame() { return Frame(s_Fixed, false); }
    }
}
