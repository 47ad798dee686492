// Runs a piece of OnGUI code inside a GUI frame for one event, as the script host does around a
// behaviour's OnGUI, on the headless device's 64 x 64 screen.
using System;
using TalmarEngine;

namespace TalmarTests
{
    internal static class GUIFrame
    {
        public const int MouseDown = 0, MouseUp = 1, MouseMove = 2, MouseDrag = 3, KeyDown = 4, Repaint = 7, Layout = 8, Ignore = 11, Used = 12;

        private static IDList s_List;

        public static IDList list
        {
            get
            {
                SetUp();
                if (s_List == null)
                    s_List = new IDList(GUINative.NewIDList());
                return s_List;
            }
        }

        public static void SetUp()
        {
            GraphicsNative.SetUp();
            GUIHostNative.SetUp();
        }

        public static Event Make(int type, float x, float y)
        {
            Event e = Event.FromKeyDescription(null);
            e.storedType = type;
            e.pointerPosition = new Vector2(x, y);
            return e;
        }

        // The event after the frame.
        public static Event Run(int type, float x, float y, Action body)
        {
            return Run(Make(type, x, y), body);
        }

        public static Event Run(Event e, Action body)
        {
            IDList ids = list;
            GUIUtility.BeginGUI(e, 0, 1, false, ids);
            try
            {
                body();
            }
            finally
            {
                GUIUtility.EndGUI(false, false, ids);
            }
            return e;
        }
    }
}
