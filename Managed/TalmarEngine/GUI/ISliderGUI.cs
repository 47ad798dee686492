// The immediate-mode GUI state a slider works through: the current event, the hot control, the
// changed flag, the per-control state store, the trough-repeat state shared by all sliders, the
// page-scrolling setting and repaint requests. The GUI installs its implementation in
// SliderGUI.current.
using System;

namespace TalmarEngine
{
    internal interface ISliderGUI
    {
        // The current event's type as the control sees it: 0 mouse down, 1 mouse up, 3 mouse
        // drag, 7 repaint, 12 used.
        int GetEventTypeForControl(int controlID);

        // The current event's mouse position in GUI pixels.
        Vector2 mousePosition { get; }

        // Marks the current event used (type 12).
        void UseEvent();

        // The control that owns the mouse; 0 for none.
        int hotControl { get; set; }

        bool changed { get; set; }

        // The state object of the given class for the control, created on first request.
        object GetStateObject(Type type, int controlID);

        // When the held trough click repeats next, and on which side of the thumb it was
        // (-1 before it, 1 after it, 0 none).
        DateTime nextScrollStepTime { get; set; }
        int scrollTroughSide { get; set; }

        // Whether clicking a scroll bar's trough pages instead of jumping to the mouse.
        bool usePageScrollbars { get; }

        // Asks for another repaint soon, so the held trough keeps repeating.
        void InternalRepaintEditorWindow();
    }
}
