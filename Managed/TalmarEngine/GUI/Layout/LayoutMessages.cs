// The fixed texts of automatic layout's errors, and the names of the event types they quote.
// docs/gui-names.md lists them; scripts and tests may rely on them.
namespace TalmarEngine
{
    internal static class LayoutMessages
    {
        // Reading past the recorded items: text, cursor, text, item count, text, event type, text.
        public const string ReadPast1 = "GUI layout: request ";
        public const string ReadPast2 = " reads past the ";
        public const string ReadPast3 = " items the layout event recorded here, in a ";
        public const string ReadPast4 = " event. The GUI calls must be the same in the layout event and the event after it.";

        // A container opened where the layout event recorded a plain control: text, event type.
        public const string Mismatch = "GUI layout mismatch: a row, column, area or scroll region opens where the layout event recorded a control, in event ";

        public const string WrongContainerClass = "GUI layout: a layout container class must be LayoutContainer or derive from it.";

        public const string LastRectBeforeAnyRead = "GUI layout: LastRect is asked before any control of this group was laid out.";

        // LastRect with the cursor past the items: text, cursor, text, item count, text, event type.
        public const string LastRectPast1 = "GUI layout: LastRect reads item ";
        public const string LastRectPast2 = " of a group of ";
        public const string LastRectPast3 = " items, in event ";

        private static readonly string[] s_EventTypeNames =
        {
            "MouseDown", "MouseUp", "MouseMove", "MouseDrag", "KeyDown", "KeyUp", "ScrollWheel", "Repaint", "Layout",
            "DragUpdated", "DragPerform", "Ignore", "Used",
        };

        // The name of an event type; the number itself for a value outside the table.
        public static string EventTypeName(int type)
        {
            if (type >= 0 && type < s_EventTypeNames.Length)
                return s_EventTypeNames[type];
            return type.ToString();
        }
    }
}
