using System.Text;
using TalmarEngine;

// The UI manager's keyboard focus and text input from the emulated keyboard.
public partial class UIManager
{
    // ---- Keyboard focus and text input.

    public IUIObject FocusObject { get { return focus; } }

    public int InsertionPoint { get { return insertionPoint; } set { insertionPoint = value; } }

    public void SetFocus(IUIObject control)
    {
        control = Live(control);
        IUIObject next = control != null && control.GotFocus() ? Live(control) : null;
        IKeyFocusable previous = Live(focus) as IKeyFocusable;
        if (previous != null)
            previous.LostFocus();
        focus = next;
        if (next == null)
        {
            CloseKeyboard();
            return;
        }
        IKeyFocusable k = (IKeyFocusable)next;
        editText = k.GetInputText(ref keyboardRecord) ?? "";
        if (!Application.isEditor)
        {
            // The keyboard of the previous focus goes away before the next one opens.
            CloseKeyboard();
            iPhoneKeyboard.hideInput = keyboardRecord.hideInput;
            keyboard = iPhoneKeyboard.Open(editText, keyboardRecord.keyboardType, keyboardRecord.autocorrection,
                                           keyboardRecord.multiline, keyboardRecord.secure, keyboardRecord.alert, editText);
            keyboard.text = editText;
        }
        insertionPoint = keyboardRecord.insertionPoint;
        editBuffer.Length = 0;
        editBuffer.Append(editText);
    }

    void CloseKeyboard()
    {
        if (keyboard == null)
            return;
        keyboard.active = false;
        keyboard = null;
    }

    void PollKeyboard()
    {
        if (keyboard == null)
            return;
        IKeyFocusable k = (IKeyFocusable)focus;
        if (keyboard.done || !keyboard.active)
        {
            editText = keyboard.text;
            editText = k.SetInputText(editText, ref insertionPoint);
            k.Commit();
            SetFocus(null);
            return;
        }
        string text = keyboard.text;
        if (string.CompareOrdinal(text, editText) != 0)
        {
            string old = editText;
            editText = text;
            insertionPoint = InsertionAfterChange(old, text);
            string kept = k.SetInputText(editText, ref insertionPoint);
            // What the control kept (cut to its length, filtered) goes back into the keyboard, so
            // the next key edits the text on show: after a cut the keyboard would otherwise hold the
            // overflow, and backspaces would remove only what is not shown. The control's insertion
            // point is the same clamp of ours. The control may have let the focus go meanwhile.
            if (kept != null && keyboard != null && focus == k && string.CompareOrdinal(kept, editText) != 0)
            {
                editText = kept;
                keyboard.text = kept;
                insertionPoint = Mathf.Clamp(insertionPoint, 0, kept.Length);
            }
        }
    }

    void PollEditorKeyboard()
    {
        string typed = Input.inputString;
        bool delete = Input.GetKeyDown(DeleteKeyCode);
        if (string.IsNullOrEmpty(typed) && !delete)
            return;
        TypeIntoFocus(typed, delete);
    }

    // The desktop keyboard's characters of one frame applied to the focused control's text at the
    // insertion point: backspace (8) removes before it, the delete key after it.
    public void TypeIntoFocus(string typed, bool deleteKey)
    {
        IKeyFocusable k = (IKeyFocusable)focus;
        editText = k.Content ?? "";
        insertionPoint = Mathf.Clamp(insertionPoint, 0, editText.Length);
        editBuffer.Length = 0;
        editBuffer.Append(editText);
        if (typed != null)
            for (int i = 0; i < typed.Length; ++i)
            {
                char ch = typed[i];
                if (ch == '\b')
                {
                    if (insertionPoint > 0)
                    {
                        --insertionPoint;
                        editBuffer.Remove(insertionPoint, 1);
                    }
                }
                else
                {
                    editBuffer.Insert(insertionPoint, ch);
                    ++insertionPoint;
                }
            }
        if (deleteKey && insertionPoint < editBuffer.Length)
            editBuffer.Remove(insertionPoint, 1);
        editText = editBuffer.ToString();
        editText = k.SetInputText(editText, ref insertionPoint);
    }

    public static int InsertionAfterChange(string before, string after)
    {
        if (before == null || after == null)
            return 0;
        int common = Mathf.Min(before.Length, after.Length);
        for (int p = 0; p < common; ++p)
            if (before[p] != after[p])
                return p + 1;
        return after.Length;
    }
}
