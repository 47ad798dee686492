// The loops the text-editing benchmark times: word moves and selections through the text field
// editor over a 10,000-character text, and a plain loop scanning the same text for separators.
using System.Text;
using TalmarEngine;

public static class TextEditingLoops
{
    private static string s_Text;

    // Words of 1 to 8 letters between spaces, with now and then a comma, a full stop or a line break.
    public static string Text()
    {
        if (s_Text != null)
            return s_Text;
        StringBuilder text = new StringBuilder(10000);
        uint seed = 12345;
        while (text.Length < 10000)
        {
            seed = seed * 1103515245 + 12345;
            int length = 1 + (int)((seed >> 16) % 8);
            for (int i = 0; i < length && text.Length < 10000; i++)
                text.Append((char)('a' + (seed >> (i + 3)) % 26));
            if (text.Length >= 10000)
                break;
            uint kind = (seed >> 24) % 16;
            text.Append(kind == 0 ? ',' : kind == 1 ? '.' : kind == 2 ? '\n' : ' ');
        }
        s_Text = text.ToString();
        return s_Text;
    }

    // count operations: word right, extend a word right, select the word at the caret, next word
    // start, in turn; back to the start at the end of the text. Answers a sum of cursor positions.
    public static int EditorLoop(int count)
    {
        TextFieldEditor editor = new TextFieldEditor();
        editor.content.text = Text();
        int length = editor.content.text.Length;
        int sum = 0;
        for (int i = 0; i < count; i++)
        {
            switch (i & 3)
            {
                case 0: editor.PerformAction((int)EditAction.CaretWordRight); break;
                case 1: editor.PerformAction((int)EditAction.ExtendWordRight); break;
                case 2: editor.SelectWordAtCaret(); break;
                default: editor.PerformAction((int)EditAction.CaretNextWordStart); break;
            }
            if (editor.cursor >= length - 1)
                editor.PerformAction((int)EditAction.CaretTextStart);
            sum += editor.cursor;
        }
        return sum;
    }

    // count steps, each to the next separator after a run of letters, over the same text.
    public static int PlainLoop(int count)
    {
        string text = Text();
        int length = text.Length;
        int p = 0;
        int sum = 0;
        for (int i = 0; i < count; i++)
        {
            while (p < length && !char.IsLetterOrDigit(text[p]))
                p++;
            while (p < length && char.IsLetterOrDigit(text[p]))
                p++;
            if (p >= length - 1)
                p = 0;
            sum += p;
        }
        return sum;
    }
}
