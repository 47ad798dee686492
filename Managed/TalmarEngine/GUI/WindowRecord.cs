// One floating window of a window set: what its last declaration said and where it is.
namespace TalmarEngine
{
    public sealed class WindowRecord
    {
        private const string kHintPrefix = "TalmarEngine.FloatingWindow#";

        public GUIStyle style;
        // The record's own copy of the caller's title.
        public ControlContent title = new ControlContent();
        public WindowBody body;
        public GUISkin skin;
        public Rect rect;
        // Front to back; lower is in front.
        public int order;
        public int windowID;
        // Declared since the last layout event.
        public bool used;
        // Dragging or automatic layout changed the rectangle since the last declaration: the
        // next declaration answers the stored rectangle instead of the caller's.
        public bool rectChanged;
        // Automatic layout keeps the window's size.
        public bool forceRect;
        public Color tintColor;
        public Color backgroundTint;
        public Color contentTint;
        public Matrix4x4 matrix;
        // Control-ID hint of the window's body.
        public int hint;
        public bool enabled;

        // The window whose body is running; null otherwise.
        internal static WindowRecord currentWindow;

        public WindowRecord(int windowID)
        {
            this.windowID = windowID;
            hint = (kHintPrefix + windowID.ToString(System.Globalization.CultureInfo.InvariantCulture)).GetHashCode();
        }
    }
}
