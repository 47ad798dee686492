// The text edits of the GUI. This device edits text only in its on-screen keyboard: pressing a field
// opens the keyboard with the field's text, every repaint takes the keyboard's text back, and the
// keyboard's done action raises the changed flag once and releases the keyboard.
namespace TalmarEngine
{
    public static partial class GUI
    {
        public static string TextEdit(Rect position, string text) { return TextEdit(position, text, -1, activeSkin.textFieldStyle); }
        public static string TextEdit(Rect position, string text, int maxLength) { return TextEdit(position, text, maxLength, activeSkin.textFieldStyle); }
        public static string TextEdit(Rect position, string text, GUIStyle style) { return TextEdit(position, text, -1, style); }

        public static string TextEdit(Rect position, string text, int maxLength, GUIStyle style)
        {
            ControlContent content = ControlContent.Scratch(text);
            int id = GUIUtility.AllocateControlID(1, position);
            EditFieldCore(position, id, content, false, maxLength, style, null, '\0');
            return content.text;
        }

        public static string SecretEdit(Rect position, string password, char maskChar) { return SecretEdit(position, password, maskChar, -1, activeSkin.textFieldStyle); }
        public static string SecretEdit(Rect position, string password, char maskChar, int maxLength) { return SecretEdit(position, password, maskChar, maxLength, activeSkin.textFieldStyle); }
        public static string SecretEdit(Rect position, string password, char maskChar, GUIStyle style) { return SecretEdit(position, password, maskChar, -1, style); }

        public static string SecretEdit(Rect position, string password, char maskChar, int maxLength, GUIStyle style)
        {
            ControlContent content = ControlContent.Scratch(MaskedText(password, maskChar));
            bool wasChanged = s_Changed;
            s_Changed = false;
            int id = GUIUtility.AllocateControlID(1);
            EditFieldCore(position, id, content, false, maxLength, style, password, maskChar);
            string result = s_Changed ? content.text : password;
            s_Changed = s_Changed || wasChanged;
            return result;
        }

        // The mask repeated over the password where it is seen (repaint) or pressed (mouse down).
        internal static string MaskedText(string password, char maskChar)
        {
            int t = Event.activeEvent.effectiveType;
            if (t == kRepaint || t == kMouseDown)
                return new string(maskChar, password.Length);
            return password;
        }

        public static string TextBlock(Rect position, string text) { return TextBlock(position, text, -1, activeSkin.textAreaStyle); }
        public static string TextBlock(Rect position, string text, int maxLength) { return TextBlock(position, text, maxLength, activeSkin.textAreaStyle); }
        public static string TextBlock(Rect position, string text, GUIStyle style) { return TextBlock(position, text, -1, style); }

        public static string TextBlock(Rect position, string text, int maxLength, GUIStyle style)
        {
            ControlContent content = ControlContent.Scratch(text);
            int id = GUIUtility.AllocateControlID(1, position);
            EditFieldCore(position, id, content, true, maxLength, style, null, '\0');
            return content.text;
        }

        // The form automatic layout uses: the content's text and image are edited in a scratch copy.
        internal static string TextBlock(Rect position, ControlContent content, int maxLength, GUIStyle style)
        {
            ControlContent scratch = ControlContent.Scratch(content.text, content.image);
            int id = GUIUtility.AllocateControlID(1, position);
            EditFieldCore(position, id, scratch, true, maxLength, style, null, '\0');
            return scratch.text;
        }

        private static string CutToLength(string text, int maxLength)
        {
            return maxLength >= 0 && text != null && text.Length > maxLength ? text.Substring(0, maxLength) : text;
        }

        internal static void EditFieldCore(Rect position, int id, ControlContent content, bool multiLine, int maxLength,
                                           GUIStyle style, string secureText, char maskChar)
        {
            content.text = CutToLength(content.text, maxLength);
            GUIUtility.EnsureInsideGUICall();
            TextFieldEditor editor = (TextFieldEditor)GUIUtility.ControlStateFor(typeof(TextFieldEditor), id);
            editor.content.text = content.text;
            editor.SaveState();
            editor.position = position;
            editor.style = style;
            editor.multiLine = multiLine;
            editor.controlID = id;
            editor.ClampIndices();
            Event current = Event.activeEvent;
            switch (current.effectiveType)
            {
            case kMouseDown:
                if (!position.Contains(current.pointerPosition))
                    break;
                GUIUtility.captureControl = id;
                if (keyboardEditID != -1 && keyboardEditID != id)
                    ((TextFieldEditor)GUIUtility.ControlStateFor(typeof(TextFieldEditor), keyboardEditID)).keyboard = null;
                keyboardEditID = id;
                if (GUIUtility.focusedControl != id)
                    GUIUtility.focusedControl = id;
                editor.keyboard = iPhoneKeyboard.Open(secureText ?? content.text, 0, true, multiLine, secureText != null);
                current.MarkUsed();
                break;
            case kRepaint:
                if (editor.keyboard != null)
                {
                    content.text = CutToLength(editor.keyboard.text, maxLength);
                    if (editor.keyboard.done)
                    {
                        editor.keyboard = null;
                        s_Changed = true;
                    }
                }
                // A password typed so far is drawn masked like the one it replaces.
                if (secureText != null)
                    style.Draw(position, ControlContent.Scratch(new string(maskChar, (content.text ?? "").Length), content.image), id, false);
                else
                    style.Draw(position, content, id, false);
                break;
            }
        }
    }
}
