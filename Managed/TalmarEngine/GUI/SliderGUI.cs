// Where sliders find the GUI state and the clock. Without a GUI installed every event is ignored,
// so a slider answers its value unchanged.
using System;

namespace TalmarEngine
{
    internal static class SliderGUI
    {
        private static ISliderGUI s_Current = new NoGUI();

        // Never null: assigning null puts the empty state back.
        internal static ISliderGUI current
        {
            get { return s_Current; }
            set { s_Current = value ?? new NoGUI(); }
        }

        private sealed class NoGUI : ISliderGUI
        {
            private const int kIgnoreEvent = 11;

            public int GetEventTypeForControl(int controlID) { return kIgnoreEvent; }
            public Vector2 mousePosition { get { return new Vector2(0f, 0f); } }
            public void UseEvent() { }
            public int hotControl { get { return 0; } set { } }
            public bool changed { get { return false; } set { } }
            public object GetStateObject(Type type, int controlID) { return Activator.CreateInstance(type); }
            public DateTime nextScrollStepTime { get { return DateTime.MinValue; } set { } }
            public int scrollTroughSide { get { return 0; } set { } }
            public bool usePageScrollbars { get { return false; } }
            public void InternalRepaintEditorWindow() { }
        }
    }
}
