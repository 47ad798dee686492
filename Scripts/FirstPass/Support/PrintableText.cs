using System.Text;

// Texts that come from outside (a peer's name or chat line, a server's reply) as they may be shown
// or logged: without control characters, which could start a forged line in a log or a label (line
// feeds, carriage returns, escapes, the C0 and C1 ranges, the line and paragraph separators and the
// direction overrides that turn text around) or halves of surrogate pairs (which no log line can
// hold), and cut to a bounded length (never inside a surrogate pair).
public static class PrintableText
{
    public static bool IsPrintable(char c)
    {
        if (char.IsControl(c))
            return false;
        if (c == '\u2028' || c == '\u2029')
            return false;
        if ((c >= '\u202a' && c <= '\u202e') || (c >= '\u2066' && c <= '\u2069') || c == '\u200e' || c == '\u200f')
            return false;
        return true;
    }

    // The text without its control characters, at most maxLength characters long ("" for null).
    public static string Of(string text, int maxLength)
    {
        if (string.IsNullOrEmpty(text) || maxLength <= 0)
            return "";
        // Surrogates take the careful path, which keeps pairs and drops halves.
        bool clean = text.Length <= maxLength;
        for (int i = 0; clean && i < text.Length; i++)
            clean = IsPrintable(text[i]) && !char.IsSurrogate(text[i]);
        if (clean)
            return text;
        var kept = new StringBuilder(System.Math.Min(text.Length, maxLength));
        for (int i = 0; i < text.Length && kept.Length < maxLength; i++)
        {
            char c = text[i];
            if (!IsPrintable(c))
                continue;
            if (char.IsHighSurrogate(c))
            {
                // A pair is kept whole or not at all.
                if (i + 1 >= text.Length || !char.IsLowSurrogate(text[i + 1]) || kept.Length + 2 > maxLength)
                    continue;
                kept.Append(c).Append(text[i + 1]);
                i++;
                continue;
            }
            if (char.IsLowSurrogate(c))
                continue; // without its first half
            kept.Append(c);
        }
        return kept.ToString();
    }
}
