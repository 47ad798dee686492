// The managed halves of the controls benchmark: a frame of 200 push buttons at fixed rectangles (an
// input event, then a repaint), and the same 200 style draws in a repaint frame without control
// logic.
using System;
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

        public static void SetUp(IntPtr nativeList)
        {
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
                GUIUtility.BeginGUI(e, 0, 1, false, s_List);
                for (int i = 0; i < kControls; i++)
                    if (GUI.PushButton(s_Rects[i], s_Content, s_Style))
                        clicked++;
                GUIUtility.EndGUI(false, false, s_List);
            }
            return clicked;
        }

        public static int DrawsOnly()
        {
            Event e = Make(7, 30, 30);
            GUIUtility.BeginGUI(e, 0, 1, false, s_List);
            for (int i = 0; i < kControls; i++)
                s_Style.Draw(s_Rects[i], s_Content, false, false, false, false);
            GUIUtility.EndGUI(false, false, s_List);
            return kControls;
        }
    }
}
