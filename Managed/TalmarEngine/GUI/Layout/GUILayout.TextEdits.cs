// Text fields laid out automatically. A field with keyboard focus is measured with the text the
// platform keyboard is still composing, so the field grows with it; the text returned is the
// field's own.
namespace TalmarEngine
{
    public static partial class GUILayout
    {
        private const int kKeyboardFocus = 1;

        public static string AutoTextEdit(string text, params LayoutHint[] hints) { return EditCore(text, -1, GUI.activeSkin.textFieldStyle, false, hints); }
        public static string AutoTextEdit(string text, int maxLength, params LayoutHint[] hints) { return EditCore(text, maxLength, GUI.activeSkin.textFieldStyle, false, hints); }
        public static string AutoTextEdit(string text, GUIStyle style, params LayoutHint[] hints) { return EditCore(text, -1, style, false, hints); }
        public static string AutoTextEdit(string text, int maxLength, GUIStyle style, params LayoutHint[] hints) { return EditCore(text, maxLength, style, false, hints); }

        public static string AutoTextBlock(string text, params LayoutHint[] hints) { return EditCore(text, -1, GUI.activeSkin.textAreaStyle, true, hints); }
        public static string AutoTextBlock(string text, int maxLength, params LayoutHint[] hints) { return EditCore(text, maxLength, GUI.activeSkin.textAreaStyle, true, hints); }
        public static string AutoTextBlock(string text, GUIStyle style, params LayoutHint[] hints) { return EditCore(text, -1, style, true, hints); }
        public static string AutoTextBlock(string text, int maxLength, GUIStyle style, params LayoutHint[] hints) { return EditCore(text, maxLength, style, true, hints); }

        private static string EditCore(string text, int maxLength, GUIStyle style, bool multiLine, LayoutHint[] hints)
        {
            int id = GUIUtility.AllocateControlID(kKeyboardFocus);
            bool focused = GUIUtility.focusedControl == id;
            ControlContent content = ControlContent.Scratch(focused ? text + Input.compositionString : text);
            Rect position = Request(content, style, hints);
            if (focused)
                content = ControlContent.Scratch(text);
            GUI.EditFieldCore(position, id, content, multiLine, maxLength, style, null, '\0');
            return content.text;
        }

        public static string AutoSecretEdit(string password, char maskChar, params LayoutHint[] hints) { return AutoSecretEdit(password, maskChar, -1, GUI.activeSkin.textFieldStyle, hints); }
        public static string AutoSecretEdit(string password, char maskChar, int maxLength, params LayoutHint[] hints) { return AutoSecretEdit(password, maskChar, maxLength, GUI.activeSkin.textFieldStyle, hints); }
        public static string AutoSecretEdit(string password, char maskChar, GUIStyle style, params LayoutHint[] hints) { return AutoSecretEdit(password, maskChar, -1, style, hints); }

        // Always measured with the skin's text field style, whatever style draws it.
        public static string AutoSecretEdit(string password, char maskChar, int maxLength, GUIStyle style, params LayoutHint[] hints)
        {
            string shown = GUI.MaskedText(password, maskChar);
            Rect position = Request(ControlContent.Scratch(shown), GUI.activeSkin.textFieldStyle, hints);
            return GUI.SecretEdit(position, password, maskChar, maxLength, style);
        }
    }
}
