// The managed halves of the controls benchmark: a frame of 200 push buttons at fixed rectangles (an
// input event, then a repaint), and the same 200 style draws in a repaint frame without control
// logic.
using System;
using System.Reflection;
using TalmarEngine;

namespace Bench
{
    public static class GUIControlsLoops
    {
        const int kControls = 200;
        static IDList s_List;
        static GUIStyle s_Style;
        static ControlContent s_Content;
        static Rect[] s_Rects;
        // The GUI frame as the script host opens and closes it (internal to the engine).
        static Action<Event, int, int, bool, IDList> s_BeginGUI;
        static Action<bool, bool, IDList> s_EndGUI;

        public static void SetUp(IntPtr nativeList)
        {
            const BindingFlags kInternal = BindingFlags.NonPublic | BindingFlags.Static;
            s_BeginGUI = (Action<Event, int, int, bool, IDList>)Delegate.CreateDelegate(
                typeof(Action<Event, int, int, bool, IDList>), typeof(GUIUtility).GetMethod("BeginGUI", kInternal));
            s_EndGUI = (Action<bool, bool, IDList>)Delegate.CreateDelegate(
                typeof(Action<bool, bool, IDList>), typeof(GUIUtility).GetMethod("EndGUI", kInternal));
            s_List = new IDList(nativeList);
            s_Style = new GUIStyle();
            s_Style.innerPadding = new EdgeOffsets(2, 2, 2, 2);
            s_Content = new ControlContent("OK");
            s_Rects = new Rect[kControls];
            for (int i = 0; i < kControls; i++)
                s_Rects[i] = new Rect((i % 20) * 12, (i / 20) * 12, 11, 11);
        }

        static Event Make(int type, float x, float y)
        {
            Event e = Event.FromKeyDescription(null);
            e.storedType = type;
            e.pointerPosition = new Vector2(x, y);
            return e;
        }

        // Controls clicked over the frame (0: the mouse moves over them).
        public static int ControlsFrame()
        {
            int clicked = 0;
            foreach (int type in new[] { 2, 7 })
            {
                Event e = Make(type, 30, 30);
                s_BeginGUI(e, 0, 1, false, s_List);
                for (int i = 0; i < kControls; i++)
                    if (GUI.PushButton(s_Rects[i], s_Content, s_Style))
                        clicked++;
                s_EndGUI(false, false, s_List);
            }
            return clicked;
        }

        public static int DrawsOnly()
        {
            Event e = Make(7, 30, 30);
            s_BeginGUI(e, 0, 1, false, s_List);
            for (int i = 0; i < kControls; i++)
                s_Style.Draw(s_Rects[i], s_Content, false, false, false, false);
            s_EndGUI(false, false, s_List);
            return kControls;
        }
    }
}
