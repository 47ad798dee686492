using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// A bitmap font read from a text definition: glyphs by character, line metrics and measuring.
//
// The definition is the line-oriented bitmap-font text layout: a line starts with its keyword and
// carries key=value pairs separated by spaces, keys in this order:
//   info     face size [scale]
//   common   lineHeight base scaleW scaleH pages
//   chars    count
//   char     id x y width height xoffset yoffset xadvance      (one line per glyph, right after chars)
//   kernings count
//   kerning  first second amount
// Other keys may stand between these. "scale" (optional, a float) multiplies every advance and
// kerning amount once. Numbers are read with the invariant culture. A definition with a missing
// line or key, a number that does not parse, a count outside 0..65536, a size, texture size or
// line height that cannot lay out text, or more than one page is refused as a whole: one error
// names the asset and the line, and the font then holds no glyphs (IsRefused).
public class BitmapFont
{
    public TextAsset sourceAsset;
    public Dictionary<char, int> charIndex = new Dictionary<char, int>();
    public FontGlyph[] glyphs;
    public string faceName;
    public int lineHeight;
    public int baseline;
    public int textureWidth;
    public int textureHeight;
    public int pixelSize;
    public float fontScale = 1f;
    public int kerningLines;

    // Keywords and keys of the definition layout.
    const string InfoKeyword = "info";
    const string CommonKeyword = "common";
    const string CharCountKeyword = "chars";
    const string CharKeyword = "char";
    const string KerningCountKeyword = "kernings";
    const string KerningKeyword = "kerning";
    public const string ScaleKey = "scale";
    const int MaxCount = 65536;

    static readonly char[] TokenSeparators = { ' ', '=' };
    static readonly char[] CountSeparator = { '=' };
    static readonly char[] LineSeparator = { '\n' };

    // Raised inside Parse only: the definition is refused with this message.
    sealed class RefusedDefinition : System.Exception
    {
        public RefusedDefinition(string message) : base(message) {}
    }

    string refusal;
    string definitionName;
    int currentLine;

    public BitmapFont(TextAsset asset)
    {
        Parse(asset);
    }

    // A font read from definition text that no asset holds (generated or measured fonts); the name
    // stands for the asset in messages.
    public BitmapFont(string name, string definition)
    {
        definitionName = name;
        ParseText(definition ?? "");
    }

    // Why the definition was refused, or null when it was read.
    public string RefusalReason { get { return refusal; } }

    public bool IsRefused { get { return refusal != null; } }

    public FontGlyph GetGlyph(char c)
    {
        int index;
        if (!charIndex.TryGetValue(c, out index))
            return null;
        return glyphs[index];
    }

    public bool HasGlyph(char c) { return charIndex.ContainsKey(c); }

    public float Advance(char c)
    {
        FontGlyph glyph = GetGlyph(c);
        return glyph == null ? 0f : glyph.advance;
    }

    public float AdvanceAfter(char previous, char c)
    {
        FontGlyph glyph = GetGlyph(c);
        return glyph == null ? 0f : glyph.advance + glyph.KerningAfter(previous);
    }

    public float MeasureWidth(string text)
    {
        if (string.IsNullOrEmpty(text))
            return 0f;
        return MeasureWidth(text, 0, text.Length - 1);
    }

    // The width of characters first to last (cut to the text): the first one's advance, then each
    // next one's advance and kerning after the one before it.
    public float MeasureWidth(string text, int first, int last)
    {
        if (text == null || !CutRange(text.Length, ref first, ref last))
            return 0f;
        float width = Advance(text[first]);
        for (int i = first + 1; i <= last; i++)
            width += AdvanceAfter(text[i - 1], text[i]);
        return width;
    }

    public float MeasureWidth(StringBuilder text, int first, int last)
    {
        if (text == null || !CutRange(text.Length, ref first, ref last))
            return 0f;
        float width = Advance(text[first]);
        for (int i = first + 1; i <= last; i++)
            width += AdvanceAfter(text[i - 1], text[i]);
        return width;
    }

    // The range cut to a text of the length; false when no character of the text is in it.
    static bool CutRange(int length, ref int first, ref int last)
    {
        if (first < 0)
            first = 0;
        if (last > length - 1)
            last = length - 1;
        return first <= last;
    }

    // A copy with the characters the font has, plus newline, tab and the characters colour tags
    // are written with.
    public string DropMissingGlyphs(string text)
    {
        if (string.IsNullOrEmpty(text))
            return text;
        StringBuilder kept = null;
        for (int i = 0; i < text.Length; i++)
        {
            char c = text[i];
            bool keep = HasGlyph(c) || c == '\n' || c == '\t' || c == '#' || c == '[' || c == ']' ||
                        c == '(' || c == ')' || c == ',';
            if (keep)
            {
                if (kept != null)
                    kept.Append(c);
            }
            else if (kept == null)
            {
                kept = new StringBuilder(text.Length);
                kept.Append(text, 0, i);
            }
        }
        return kept == null ? text : kept.ToString();
    }

    public int LineHeight
    {
        get { return lineHeight; }
        set { lineHeight = value; }
    }

    public int Baseline { get { return baseline; } }
    public int PixelSize { get { return pixelSize; } }
    public float Scale { get { return fontScale; } }

    // ---- reading the definition ----

    // Reads the asset's definition. Refused data leaves a font without glyphs and logs one error;
    // no exception leaves this call.
    void Parse(TextAsset asset)
    {
        if (asset == null)
            return;
        sourceAsset = asset;
        definitionName = asset.name;
        ParseText(asset.text ?? "");
    }

    void ParseText(string content)
    {
        try
        {
            string[] lines = content.Split(LineSeparator);
            int p = FindLine(InfoKeyword, lines, ReadInfoLine, 0);
            p = FindLine(CommonKeyword, lines, ReadCommonLine, p);
            p = FindLine(CharCountKeyword, lines, ReadCharCountLine, p);

            int i = p, j = 0;
            while (i < lines.Length && j < glyphs.Length)
            {
                currentLine = i + 1;
                bool ok = ReadCharLine(lines[i], j);
                i++;
                j++;
                if (!ok)
                    break;
            }

            p = FindLine(KerningCountKeyword, lines, ReadKerningCountLine, i - 1, false);
            for (int n = 0; p < lines.Length && n < kerningLines; p++)
            {
                currentLine = p + 1;
                if (ReadKerningLine(lines[p]))
                    n++;
            }

            float s = fontScale;
            fontScale = 0f;
            ApplyScale(s);
        }
        catch (RefusedDefinition refused)
        {
            Refuse(refused.Message);
        }
        catch (System.Exception unexpected)
        {
            Refuse("line " + currentLine + " could not be read (" + unexpected.Message + ")");
        }
    }

    void Refuse(string why)
    {
        refusal = why;
        charIndex.Clear();
        glyphs = new FontGlyph[0];
        kerningLines = 0;
        Debug.LogError("Font definition \"" + definitionName + "\" is refused: " + why);
    }

    delegate void LineReader(string line);

    // The first line from start on that begins with the keyword goes to the reader; answers the
    // index after it, or the number of lines when there is none (an error when required).
    int FindLine(string keyword, string[] lines, LineReader reader, int start, bool required = true)
    {
        for (int i = start < 0 ? 0 : start; i < lines.Length; i++)
        {
            string line = lines[i].Trim();
            if (line.Length == 0 || !StartsWithKeyword(line, keyword))
                continue;
            currentLine = i + 1;
            reader(line);
            return i + 1;
        }
        if (required)
            throw new RefusedDefinition("no \"" + keyword + "\" line");
        return lines.Length;
    }

    static bool StartsWithKeyword(string line, string keyword)
    {
        return line.StartsWith(keyword, System.StringComparison.Ordinal) &&
               (line.Length == keyword.Length || line[keyword.Length] == ' ');
    }

    static string[] Tokens(string line) { return line.TrimEnd().Split(TokenSeparators); }

    // The index of the first token from start on that equals the key; -1 when there is none (a
    // refusal when the key is required). A key must have a value after it.
    int SeekToken(string[] tokens, string key, int start, bool report)
    {
        for (int i = start < 0 ? 0 : start; i < tokens.Length; i++)
        {
            if (tokens[i] == key)
            {
                if (i + 1 >= tokens.Length)
                    throw new RefusedDefinition(Where() + "key \"" + key + "\" has no value");
                return i;
            }
        }
        if (report)
            throw new RefusedDefinition(Where() + "key \"" + key + "\" is missing");
        return -1;
    }

    string Where() { return "line " + currentLine + ": "; }

    int IntValue(string[] tokens, int keyIndex)
    {
        int value;
        if (!int.TryParse(tokens[keyIndex + 1], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
            throw new RefusedDefinition(Where() + "key \"" + tokens[keyIndex] + "\" has no whole number (\"" + tokens[keyIndex + 1] + "\")");
        return value;
    }

    float FloatValue(string[] tokens, int keyIndex)
    {
        float value;
        if (!float.TryParse(tokens[keyIndex + 1], NumberStyles.Float, CultureInfo.InvariantCulture, out value) ||
            float.IsNaN(value) || float.IsInfinity(value))
            throw new RefusedDefinition(Where() + "key \"" + tokens[keyIndex] + "\" has no number (\"" + tokens[keyIndex + 1] + "\")");
        return value;
    }

    // Seeks the required key from start, reads its whole number and moves start onto it.
    int RequiredInt(string[] tokens, string key, ref int start)
    {
        start = SeekToken(tokens, key, start, true);
        return IntValue(tokens, start);
    }

    float RequiredFloat(string[] tokens, string key, ref int start)
    {
        start = SeekToken(tokens, key, start, true);
        return FloatValue(tokens, start);
    }

    void ReadInfoLine(string line)
    {
        string[] tokens = Tokens(line);
        int at = SeekToken(tokens, "face", 1, true);
        faceName = tokens[at + 1].Trim('"');
        int size = RequiredInt(tokens, "size", ref at);
        if (size == 0 || size == int.MinValue)
            throw new RefusedDefinition(Where() + "key \"size\" must be a size in pixels, not " + size);
        pixelSize = System.Math.Abs(size);
        int scaleAt = SeekToken(tokens, ScaleKey, at, false);
        if (scaleAt >= 0)
            fontScale = System.Math.Abs(FloatValue(tokens, scaleAt));
    }

    void ReadCommonLine(string line)
    {
        string[] tokens = Tokens(line);
        int at = 0;
        lineHeight = RequiredInt(tokens, "lineHeight", ref at);
        baseline = RequiredInt(tokens, "base", ref at);
        textureWidth = RequiredInt(tokens, "scaleW", ref at);
        textureHeight = RequiredInt(tokens, "scaleH", ref at);
        int pages = RequiredInt(tokens, "pages", ref at);
        if (textureWidth <= 0 || textureHeight <= 0)
            throw new RefusedDefinition(Where() + "the texture size " + textureWidth + " x " + textureHeight + " is empty");
        if (pages >= 2)
            throw new RefusedDefinition(Where() + "face \"" + faceName + "\" has " + pages + " pages; text draws from one page only");
    }

    // A count line ("keyword count=n"): the whole number after the first "=", within 0..65536.
    int ReadCount(string line, string keyword)
    {
        string[] parts = line.Split(CountSeparator);
        if (parts.Length < 2)
            throw new RefusedDefinition(Where() + "the \"" + keyword + "\" line has no count");
        string[] words = parts[1].Trim().Split(' ');
        int count;
        if (!int.TryParse(words[0], NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out count))
            throw new RefusedDefinition(Where() + "the \"" + keyword + "\" count \"" + words[0] + "\" is no whole number");
        if (count < 0 || count > MaxCount)
            throw new RefusedDefinition(Where() + "the \"" + keyword + "\" count " + count + " is outside 0.." + MaxCount);
        return count;
    }

    void ReadCharCountLine(string line)
    {
        glyphs = new FontGlyph[ReadCount(line, CharCountKeyword) + 1];
    }

    bool ReadCharLine(string line, int j)
    {
        string trimmed = line.TrimEnd();
        if (!StartsWithKeyword(trimmed, CharKeyword))
            return false;
        string[] tokens = Tokens(trimmed);
        int at = 0;
        int id = RequiredInt(tokens, "id", ref at);
        var glyph = new FontGlyph();
        glyph.charCode = id;
        float x = RequiredFloat(tokens, "x", ref at);
        float y = RequiredFloat(tokens, "y", ref at);
        float width = RequiredFloat(tokens, "width", ref at);
        float height = RequiredFloat(tokens, "height", ref at);
        glyph.xOffset = RequiredFloat(tokens, "xoffset", ref at);
        glyph.yOffset = -RequiredFloat(tokens, "yoffset", ref at);
        glyph.advance = RequiredInt(tokens, "xadvance", ref at);
        float w = textureWidth, h = textureHeight;
        glyph.uvRect = new Rect(x / w, 1f - (y + height) / h, width / w, height / h);
        glyphs[j] = glyph;
        // Codes beyond one text character (or below 0) stay out of the index: no text can ask for them.
        if (id >= 0 && id <= char.MaxValue)
            charIndex[(char)id] = j;
        return true;
    }

    void ReadKerningCountLine(string line)
    {
        kerningLines = ReadCount(line, KerningCountKeyword);
    }

    bool ReadKerningLine(string line)
    {
        string trimmed = line.Trim();
        if (!StartsWithKeyword(trimmed, KerningKeyword))
            return false;
        string[] tokens = Tokens(trimmed);
        int at = 0;
        int first = RequiredInt(tokens, "first", ref at);
        int second = RequiredInt(tokens, "second", ref at);
        int amount = RequiredInt(tokens, "amount", ref at);
        if (second < 0 || second > char.MaxValue || first < 0 || first > char.MaxValue)
            return true;
        FontGlyph glyph = GetGlyph((char)second);
        if (glyph == null)
            return true;
        if (glyph.kerning == null)
        {
            glyph.kerning = new Dictionary<char, float>();
            glyph.kerningUnscaled = new Dictionary<char, float>();
        }
        glyph.kerning[(char)first] = amount;
        glyph.kerningUnscaled[(char)first] = amount;
        return true;
    }

    // Scales advances and kerning by s; runs once, at the end of reading.
    void ApplyScale(float s)
    {
        float old = fontScale;
        fontScale = s;
        if (old == s || glyphs == null)
            return;
        foreach (FontGlyph glyph in glyphs)
        {
            if (glyph == null)
                continue;
            glyph.advance *= fontScale;
            if (glyph.kerning == null)
                continue;
            foreach (KeyValuePair<char, float> entry in glyph.kerningUnscaled)
                glyph.kerning[entry.Key] = entry.Value * fontScale;
        }
    }
}
