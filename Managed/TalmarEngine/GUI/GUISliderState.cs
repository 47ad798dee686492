// The GUI state a slider works through, over GUIUtility, the current event and the GUI's
// statics; GUI.SlideValue installs it in SliderGUI.current.
using System;

namespace TalmarEngine
{
    internal sealed class GUISliderState : ISliderGUI
    {
        internal static readonly GUISliderState instance = new GUISliderState();

        public int GetEventTypeForControl(int controlID)
        {
            Event current = Event.activeEvent;
            return current != null ? current.TypeSeenBy(controlID) : (int)EventType.Ignore;
        }

        public Vector2 mousePosition
        {
            get
            {
                Event current = Event.activeEvent;
                return current != null ? current.pointerPosition : new Vector2(0f, 0f);
            }
        }

        public void UseEvent()
        {
            Event current = Event.activeEvent;
            if (current != null)
                current.MarkUsed();
        }

        public int hotControl
        {
            get { return GUIUtility.captureControl; }
            set { GUIUtility.captureControl = value; }
        }

        public bool changed
        {
            get { return GUI.valueChanged; }
            set { GUI.valueChanged = value; }
        }

        public object GetStateObject(Type type, int controlID)
        {
            return GUIUtility.ControlStateFor(type, controlID);
        }

        public DateTime nextScrollStepTime
        {
            get { return GUI.nextRepeatTime; }
            set { GUI.nextRepeatTime = value; }
        }

        public int scrollTroughSide
        {
            get { return GUI.pageSide; }
            set { GUI.pageSide = value; }
        }

        public bool usePageScrollbars { get { return GUI.usePageScrollbars; } }

        public void InternalRepaintEditorWindow()
        {
            GUI.InternalRepaintEditorWindow();
        }
    }
}
