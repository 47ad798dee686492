using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// Sprite text's composition: the colour tags, wrapping, masking and the one-line cut that turn a
// text into the string drawn, and the lines and indices of what is shown.
public partial class SpriteText
{
    // ---- composition ----

    // Colour-tag openers: "RGBA(r,g,b,a)" with four numbers 0..1, and "[#RRGGBB]" or "[#RRGGBBAA]".
    public static readonly string CommaTagOpener;
    public static readonly string HexTagOpener;
    public const char CommaTagCloser = ')';
    public const char HexTagCloser = ']';
    // Appended to a text cut to one line.
    public const string OneLineSuffix = "...";
    static readonly char[] NewlineSeparator;
    static readonly char[] CommaSeparator;

    static SpriteText()
    {
        CommaTagOpener = "RGBA(";
        HexTagOpener = "[#";
        NewlineSeparator = new[] { '\n' };
        CommaSeparator = new[] { ',' };
    }

    // Working values of one composition.
    [System.NonSerialized] float room;
    [System.NonSerialized] int lastSpaceShown;
    [System.NonSerialized] int lastSpaceSource;
    [System.NonSerialized] int lastSpaceStripped;
    [System.NonSerialized] char maskChar;

    float WorldPerFontUnit { get { return worldPerFontPixel * advanceScale; } }

    public void ComposeText(string value)
    {
        colorStarts.Clear();
        tagStarts.Clear();
        tagColors.Clear();
        lineBreaks.Clear();
        room = wrapWidth;
        lastSpaceShown = -1;
        lastSpaceSource = -1;
        lastSpaceStripped = -1;
        text = value;
        if (string.IsNullOrEmpty(value) || bitmapFont == null)
        {
            strippedText = shownText = "";
            return;
        }
        string v = value.IndexOf('\t') >= 0 ? value.Replace("\t", tabSpaces) : value;
        if (colorTagsEnabled)
        {
            FindTags(v, CommaTagOpener);
            FindTags(v, HexTagOpener);
        }
        if (string.IsNullOrEmpty(passwordMask))
            passwordMask = DefaultMask;
        maskChar = passwordMask[0];
        if (tagStarts.Count == 0)
            ComposePlain(v);
        else
            ComposeTagged(v);
        colorDirty = true;
    }

    void FindTags(string v, string opener)
    {
        for (int at = v.IndexOf(opener, System.StringComparison.Ordinal); at >= 0;
             at = at + 1 < v.Length ? v.IndexOf(opener, at + 1, System.StringComparison.Ordinal) : -1)
            tagStarts.Add(at);
    }

    void ComposePlain(string v)
    {
        strippedText = v;
        shownBuilder.Length = 0;
        if (wrapWidth > 0f && multiline)
        {
            for (int i = 0; i < v.Length; i++)
                WrapStep(v, i, false);
            shownText = shownBuilder.ToString();
        }
        else if (maskMode)
        {
            shownBuilder.Append(maskChar, v.Length);
            shownText = shownBuilder.ToString();
        }
        else
        {
            shownBuilder.Append(v);
            shownText = v;
        }
        if (!multiline)
        {
            TruncateToOneLine();
            shownText = shownBuilder.ToString();
        }
        GrowCharColors();
        for (int j = 0; j < charColors.Length; j++)
            charColors[j] = tint;
    }

    void ComposeTagged(string v)
    {
        tagStarts.Sort();
        tagStarts.Add(-1);
        strippedBuilder.Length = 0;
        shownBuilder.Length = 0;
        int k = 0, i = 0;
        bool wrap = wrapWidth > 0f && multiline;
        while (i < v.Length)
        {
            // A tag that starts inside an earlier tag's payload was consumed with it.
            while (tagStarts[k] >= 0 && tagStarts[k] < i)
                k++;
            if (i == tagStarts[k])
            {
                if (string.CompareOrdinal(v, i, CommaTagOpener, 0, CommaTagOpener.Length) == 0)
                    i = ReadTag(v, i, CommaTagOpener.Length, CommaTagCloser, true);
                else if (string.CompareOrdinal(v, i, HexTagOpener, 0, HexTagOpener.Length) == 0)
                    i = ReadTag(v, i, HexTagOpener.Length, HexTagCloser, false);
                k++;
            }
            else if (wrap)
            {
                WrapStep(v, i, true);
                i++;
            }
            else
            {
                int end = tagStarts[k] < 0 ? v.Length : tagStarts[k];
                strippedBuilder.Append(v, i, end - i);
                if (maskMode)
                {
                    for (int c = i; c < end; c++)
                        if (bitmapFont.HasGlyph(v[c]))
                            shownBuilder.Append(maskChar);
                }
                else
                {
                    shownBuilder.Append(v, i, end - i);
                }
                i = end;
            }
        }
        if (colorStarts.Count == 0)
        {
            colorStarts.Add(0);
            tagColors.Add(tint);
        }
        if (!multiline)
            TruncateToOneLine();
        strippedText = strippedBuilder.ToString();
        shownText = shownBuilder.ToString();
        GrowCharColors();
        // Where several tags stand at one shown position, the last of them holds.
        Color current = tint;
        k = 0;
        for (int j = 0; j < shownText.Length; j++)
        {
            while (k < colorStarts.Count && colorStarts[k] == j)
                current = tagColors[k++];
            charColors[j] = current;
        }
    }

    // Reads the tag opened at start: its colour applies from the current shown position. Answers
    // the index after its closer (the end of v when it has none).
    int ReadTag(string v, int start, int openerLength, char closer, bool commaForm)
    {
        int i = start + openerLength;
        int close = v.IndexOf(closer, start);
        int n = close - i;
        if (close < 0 || n < 0)
            n = v.Length - i;
        colorStarts.Add(shownBuilder.Length);
        string payload = v.Substring(i, n);
        tagColors.Add(commaForm ? ParseCommaColor(payload) : ParseHexColor(payload));
        return i + n + 1;
    }

    void GrowCharColors()
    {
        if (charColors.Length < shownText.Length)
            charColors = new Color[shownText.Length];
    }

    // One character through word wrapping: appended (masked), its width spent, and the line broken
    // when it overflows.
    void WrapStep(string v, int i, bool tagged)
    {
        char c = v[i];
        if (char.IsWhiteSpace(c))
        {
            if (c == '\n')
                room = wrapWidth;
            lastSpaceShown = shownBuilder.Length;
            lastSpaceSource = i;
            lastSpaceStripped = tagged ? strippedBuilder.Length : i;
        }
        shownBuilder.Append(maskMode && c != '\n' ? maskChar : c);
        if (tagged)
            strippedBuilder.Append(c);
        if (i == lastSpaceSource + 1 || i <= 0)
            room -= bitmapFont.Advance(c) * WorldPerFontUnit;
        else
            room -= bitmapFont.AdvanceAfter(v[i - 1], c) * WorldPerFontUnit;
        if (room >= 0f)
            return;
        if (i == lastSpaceSource)
            room = wrapWidth;
        else
            room = wrapWidth - bitmapFont.MeasureWidth(shownBuilder, lastSpaceShown + 1, shownBuilder.Length - 1) * WorldPerFontUnit;
        if (room < 0f && shownBuilder.Length > 0)
        {
            // The word alone is wider than the line: c starts the next line.
            shownBuilder.Insert(shownBuilder.Length - 1, '\n');
            room = wrapWidth - bitmapFont.Advance(c) * WorldPerFontUnit;
            int position = tagged ? strippedBuilder.Length - 1 : i;
            lineBreaks.Add(new NewlineInsertInfo { position = position, insertedChars = 1 });
            if (tagged)
            {
                for (int k = colorStarts.Count - 1; k >= 0 && colorStarts[k] > position; k--)
                    colorStarts[k] += 1;
            }
        }
        else if (lastSpaceShown >= 0 && shownBuilder[lastSpaceShown] != '\n')
        {
            shownBuilder[lastSpaceShown] = '\n';
            lineBreaks.Add(new NewlineInsertInfo { position = lastSpaceStripped, insertedChars = 0 });
        }
    }

    public Color ParseCommaColor(string payload)
    {
        string[] parts = payload.Split(CommaSeparator);
        if (parts.Length != 4)
            return tint;
        var rgba = new float[4];
        for (int p = 0; p < 4; p++)
        {
            if (!float.TryParse(parts[p], NumberStyles.Float, CultureInfo.InvariantCulture, out rgba[p]))
                return tint;
        }
        return new Color(tint.r * rgba[0], tint.g * rgba[1], tint.b * rgba[2], tint.a * rgba[3]);
    }

    public Color ParseHexColor(string payload)
    {
        if (payload.Length < 6)
            return tint;
        int r, g, b, a = 255;
        if (!HexPair(payload, 0, out r) || !HexPair(payload, 2, out g) || !HexPair(payload, 4, out b))
            return tint;
        if (payload.Length == 8 && !HexPair(payload, 6, out a))
            return tint;
        return new Color(tint.r * r / 255f, tint.g * g / 255f, tint.b * b / 255f, tint.a * a / 255f);
    }

    static bool HexPair(string s, int at, out int value)
    {
        return int.TryParse(s.Substring(at, 2), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out value);
    }

    float BuilderWidth(int first, int last)
    {
        return bitmapFont.MeasureWidth(shownBuilder, first, last) * WorldPerFontUnit;
    }

    // Cuts the shown builder to its first line, and to wrapWidth with the suffix.
    public void TruncateToOneLine()
    {
        for (int i = 0; i < shownBuilder.Length; i++)
        {
            if (shownBuilder[i] == '\n')
            {
                shownBuilder.Length = i;
                shownBuilder.Append(OneLineSuffix);
                break;
            }
        }
        if (wrapWidth > 0f && BuilderWidth(0, shownBuilder.Length - 1) > wrapWidth)
        {
            float suffixWidth = bitmapFont.MeasureWidth(OneLineSuffix) * WorldPerFontUnit;
            int n = 0;
            float w;
            do
            {
                n++;
                w = BuilderWidth(0, shownBuilder.Length - 1 - n);
            } while (w + suffixWidth > wrapWidth && w != 0f);
            if (n > shownBuilder.Length)
                n = shownBuilder.Length;
            shownBuilder.Length -= n;
            shownBuilder.Append(OneLineSuffix);
        }
        if (maskMode)
        {
            for (int i = 0; i < shownBuilder.Length; i++)
                shownBuilder[i] = maskChar;
        }
    }

    public int CountLines()
    {
        int lines = 1;
        for (int i = 0; i < shownText.Length; i++)
            if (shownText[i] == '\n')
                lines++;
        return lines;
    }

    // The line (from 1) holding the shown index, its first and last index; answers the number of
    // lines. A newline belongs to the line after it; an index outside the text to the last line.
    public int LocateLine(int index, out int line, out int first, out int last)
    {
        int current = 1, found = -1, newlineAt = -1;
        bool lastSet = false;
        first = 0;
        last = 0;
        for (int p = 0; p < shownText.Length; p++)
        {
            if (shownText[p] == '\n')
            {
                if (current == found && !lastSet)
                {
                    last = System.Math.Max(0, p - 1);
                    lastSet = true;
                }
                newlineAt = p;
                current++;
            }
            if (p == index)
            {
                found = current;
                first = newlineAt + 1;
            }
        }
        if (!lastSet)
            last = shownText.Length - 1;
        if (found < 0)
        {
            found = current;
            first = System.Math.Max(0, System.Math.Min(newlineAt + 1, shownText.Length - 1));
        }
        line = found;
        return current;
    }

    public int StrippedToShownIndex(int index)
    {
        int r = index;
        for (int b = 0; b < lineBreaks.Count && lineBreaks[b].position <= index; b++)
            r += lineBreaks[b].insertedChars;
        return r;
    }

    public int ShownToStrippedIndex(int index)
    {
        int r = index;
        for (int b = 0; b < lineBreaks.Count && lineBreaks[b].position <= index; b++)
            r -= lineBreaks[b].insertedChars;
        return r;
    }

    public float MeasureWidth(string value)
    {
        if (bitmapFont == null)
            return 0f;
        return bitmapFont.MeasureWidth(value) * WorldPerFontUnit;
    }
}
