using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using TalmarEngine;

// Reads and writes JSON text: objects as hash tables (keys are texts), arrays as lists, numbers as
// doubles, true, false and null as booleans and the null reference. A whole number beyond 2^53,
// which no double holds to the digit, is read as a long when it fits one, and whole numbers are
// written with all their digits, so 64-bit scores cross exactly. The reader is lenient in a
// few ways (commas are optional, text after the first value is ignored, an escape with an unknown
// letter vanishes), but any malformed part at any depth fails the whole decoding: the result is
// null, DecodeSucceeded is false and ErrorPosition is the index of the text where it failed.
// Decoding never throws. Numbers are read and written in the invariant culture.
public static class JsonText
{
    // -1 after a successful Decode; otherwise the index recorded by the last failed Decode.
    static int errorPosition = -1;
    // The text handed to the last Decode (null when that text was null).
    static string lastText = "";

    // Containers nested deeper than this fail the decoding, and the encoding, rather than the
    // stack. A container that holds itself (directly or further down) is nested without end, so it
    // is refused the same way.
    public const int MaxDepth = 512;

    const int ExcerptBefore = 5;
    const int ExcerptAfter = 15;
    const int InitialCapacity = 2000;
    const string Separator = ", ";
    // 2^53: every whole number up to it, and not every one beyond it, is held exactly by a double.
    const long DoubleWholeLimit = 9007199254740992L;

    public static object Decode(string text)
    {
        lastText = text;
        if (text == null)
            return null;
        var reader = new Reader(text);
        object value = reader.ParseValue(0);
        errorPosition = reader.failed ? reader.failIndex : -1;
        return reader.failed ? null : value;
    }

    // The text of the value, or null when some value in it cannot be written.
    public static string Encode(object value)
    {
        var builder = new StringBuilder(InitialCapacity);
        return WriteValue(value, builder, 0) ? builder.ToString() : null;
    }

    public static bool DecodeSucceeded() { return errorPosition == -1; }

    public static int ErrorPosition() { return errorPosition; }

    // Up to 21 characters of the last decoded text around the failure: from 5 before it to 15 after.
    public static string ErrorExcerpt()
    {
        if (errorPosition == -1 || lastText == null)
            return "";
        int first = Math.Max(0, errorPosition - ExcerptBefore);
        int last = Math.Min(errorPosition + ExcerptAfter, lastText.Length - 1);
        return last < first ? "" : lastText.Substring(first, last - first + 1);
    }

    // A hash table as an object, a list as an array; anything else gives false. On failure the
    // builder is left as it was.
    public static bool WriteContainer(object value, StringBuilder builder)
    {
        int start = builder.Length;
        bool written;
        if (value is Hashtable)
            written = WriteObject((Hashtable)value, builder, 1);
        else if (value is ArrayList)
            written = WriteArray((ArrayList)value, builder, 1);
        else
            return false;
        if (!written)
            builder.Length = start;
        return written;
    }

    // One pass over the text; failed and failIndex hold the first failure.
    sealed class Reader
    {
        readonly string json;
        int index;
        public bool failed;
        public int failIndex;

        public Reader(string json) { this.json = json; }

        object Fail(int at)
        {
            if (!failed)
            {
                failed = true;
                failIndex = at;
            }
            return null;
        }

        public object ParseValue(int depth)
        {
            switch (PeekToken())
            {
                case JsonToken.String: return ParseString();
                case JsonToken.Number: return ParseNumber();
                case JsonToken.ObjectOpen: return ParseObject(depth + 1);
                case JsonToken.ArrayOpen: return ParseArray(depth + 1);
                case JsonToken.True: NextToken(); return true;
                case JsonToken.False: NextToken(); return false;
                case JsonToken.Null: NextToken(); return null;
                default: return Fail(index);
            }
        }

        object ParseObject(int depth)
        {
            if (depth > MaxDepth)
                return Fail(index);
            var table = new Hashtable();
            NextToken();
            while (true)
            {
                int token = PeekAfterCommas();
                if (token == JsonToken.ObjectClose)
                {
                    NextToken();
                    return table;
                }
                // A key is a string; the text may not end inside the object.
                if (token != JsonToken.String)
                    return Fail(index);
                string key = ParseString();
                if (key == null)
                    return null;
                if (PeekToken() != JsonToken.Colon)
                    return Fail(index);
                NextToken();
                object value = ParseValue(depth);
                if (failed)
                    return null;
                table[key] = value;
            }
        }

        object ParseArray(int depth)
        {
            if (depth > MaxDepth)
                return Fail(index);
            var list = new ArrayList();
            NextToken();
            while (true)
            {
                int token = PeekAfterCommas();
                if (token == JsonToken.ArrayClose)
                {
                    NextToken();
                    return list;
                }
                if (token == JsonToken.None)
                    return Fail(index);
                object value = ParseValue(depth);
                if (failed)
                    return null;
                list.Add(value);
            }
        }

        // Commas between members and elements are optional and may repeat or trail.
        int PeekAfterCommas()
        {
            int token;
            while ((token = PeekToken()) == JsonToken.Comma)
                NextToken();
            return token;
        }

        // Called on the opening quote.
        string ParseString()
        {
            SkipWhitespace();
            int start = index;
            index++;
            // A string without escapes is one piece of the text.
            int plainEnd = index;
            while (plainEnd < json.Length && json[plainEnd] != '"' && json[plainEnd] != '\\')
                plainEnd++;
            if (plainEnd < json.Length && json[plainEnd] == '"')
            {
                string plain = json.Substring(index, plainEnd - index);
                index = plainEnd + 1;
                return plain;
            }
            var s = new StringBuilder();
            s.Append(json, index, plainEnd - index);
            index = plainEnd;
            while (index < json.Length)
            {
                char c = json[index++];
                if (c == '"')
                    return s.ToString();
                if (c != '\\')
                {
                    s.Append(c);
                    continue;
                }
                if (index >= json.Length)
                    break;
                char e = json[index++];
                switch (e)
                {
                    case '"': case '\\': case '/': s.Append(e); break;
                    case 'b': s.Append('\b'); break;
                    case 'f': s.Append('\f'); break;
                    case 'n': s.Append('\n'); break;
                    case 'r': s.Append('\r'); break;
                    case 't': s.Append('\t'); break;
                    case 'u':
                        int code;
                        if (json.Length - index < 4 ||
                            !int.TryParse(json.Substring(index, 4), NumberStyles.AllowHexSpecifier, CultureInfo.InvariantCulture, out code))
                        {
                            Fail(index - 2);
                            return null;
                        }
                        s.Append((char)code);
                        index += 4;
                        break;
                    default:
                        // An escape with another letter vanishes.
                        break;
                }
            }
            // The text ended inside the string.
            Fail(start);
            return null;
        }

        object ParseNumber()
        {
            SkipWhitespace();
            int start = index;
            while (index < json.Length && IsNumberChar(json[index]))
                index++;
            string text = json.Substring(start, index - start);
            long whole;
            if (IsWholeText(text) && long.TryParse(text, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out whole) &&
                (whole > DoubleWholeLimit || whole < -DoubleWholeLimit))
                return whole;
            double value;
            if (!double.TryParse(text, NumberStyles.Float, CultureInfo.InvariantCulture, out value) ||
                double.IsInfinity(value) || double.IsNaN(value))
            {
                index = start;
                return Fail(start);
            }
            return value;
        }

        // An optional minus sign and digits only.
        static bool IsWholeText(string text)
        {
            int first = text.Length > 0 && text[0] == '-' ? 1 : 0;
            if (first == text.Length)
                return false;
            for (int i = first; i < text.Length; i++)
                if (text[i] < '0' || text[i] > '9')
                    return false;
            return true;
        }

        static bool IsNumberChar(char c)
        {
            return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E';
        }

        static bool IsWhitespace(char c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\r';
        }

        void SkipWhitespace()
        {
            while (index < json.Length && IsWhitespace(json[index]))
                index++;
        }

        int PeekToken()
        {
            int saved = index;
            int token = NextToken();
            index = saved;
            return token;
        }

        int NextToken()
        {
            SkipWhitespace();
            if (index >= json.Length)
                return JsonToken.None;
            char c = json[index++];
            switch (c)
            {
                case '{': return JsonToken.ObjectOpen;
                case '}': return JsonToken.ObjectClose;
                case '[': return JsonToken.ArrayOpen;
                case ']': return JsonToken.ArrayClose;
                case ',': return JsonToken.Comma;
                case '"': return JsonToken.String;
                case ':': return JsonToken.Colon;
                case '-': return JsonToken.Number;
            }
            if (c >= '0' && c <= '9')
                return JsonToken.Number;
            index--;
            if (Matches("false")) { index += 5; return JsonToken.False; }
            if (Matches("true")) { index += 4; return JsonToken.True; }
            if (Matches("null")) { index += 4; return JsonToken.Null; }
            return JsonToken.None;
        }

        bool Matches(string word)
        {
            return json.Length - index >= word.Length && string.CompareOrdinal(json, index, word, 0, word.Length) == 0;
        }
    }

    // depth: the containers the value lies in.
    static bool WriteValue(object value, StringBuilder builder, int depth)
    {
        if (value == null)
        {
            builder.Append("null");
            return true;
        }
        if (value is Array)
            return WriteArray(new ArrayList((Array)value), builder, depth + 1);
        if (value is string)
        {
            WriteString((string)value, builder);
            return true;
        }
        if (value is char)
        {
            WriteString(value.ToString(), builder);
            return true;
        }
        if (value is Hashtable)
            return WriteObject((Hashtable)value, builder, depth + 1);
        if (value is IDictionary<string, string>)
        {
            WriteStringMap((IDictionary<string, string>)value, builder);
            return true;
        }
        if (value is ArrayList)
            return WriteArray((ArrayList)value, builder, depth + 1);
        if (value is bool)
        {
            builder.Append((bool)value ? "true" : "false");
            return true;
        }
        if (value is long || value is ulong || value is int || value is uint || value is short || value is ushort ||
            value is byte || value is sbyte)
        {
            builder.Append(((IFormattable)value).ToString(null, CultureInfo.InvariantCulture));
            return true;
        }
        if (value.GetType().IsPrimitive && !(value is IntPtr) && !(value is UIntPtr))
            return WriteNumber(Convert.ToDouble(value, CultureInfo.InvariantCulture), builder);
        // Decimals, enumerations and other objects have no JSON form here.
        return false;
    }

    static bool WriteObject(Hashtable table, StringBuilder builder, int depth)
    {
        if (depth > MaxDepth)
            return false;
        builder.Append('{');
        bool first = true;
        foreach (DictionaryEntry entry in table)
        {
            if (!first)
                builder.Append(Separator);
            first = false;
            WriteString(Convert.ToString(entry.Key, CultureInfo.InvariantCulture), builder);
            builder.Append(':');
            if (!WriteValue(entry.Value, builder, depth))
                return false;
        }
        builder.Append('}');
        return true;
    }

    // A null value of a text-to-text map is written as null.
    static void WriteStringMap(IDictionary<string, string> map, StringBuilder builder)
    {
        builder.Append('{');
        bool first = true;
        foreach (KeyValuePair<string, string> entry in map)
        {
            if (!first)
                builder.Append(Separator);
            first = false;
            WriteString(entry.Key, builder);
            builder.Append(':');
            if (entry.Value == null)
                builder.Append("null");
            else
                WriteString(entry.Value, builder);
        }
        builder.Append('}');
    }

    static bool WriteArray(ArrayList list, StringBuilder builder, int depth)
    {
        if (depth > MaxDepth)
            return false;
        builder.Append('[');
        for (int i = 0; i < list.Count; i++)
        {
            if (i > 0)
                builder.Append(Separator);
            if (!WriteValue(list[i], builder, depth))
                return false;
        }
        builder.Append(']');
        return true;
    }

    static void WriteString(string text, StringBuilder builder)
    {
        builder.Append('"');
        foreach (char c in text)
        {
            switch (c)
            {
                case '"': builder.Append("\\\""); break;
                case '\\': builder.Append("\\\\"); break;
                case '\b': builder.Append("\\b"); break;
                case '\f': builder.Append("\\f"); break;
                case '\n': builder.Append("\\n"); break;
                case '\r': builder.Append("\\r"); break;
                case '\t': builder.Append("\\t"); break;
                default:
                    if (c >= 32 && c <= 126)
                        builder.Append(c);
                    else
                        builder.Append("\\u").Append(((int)c).ToString("x4", CultureInfo.InvariantCulture));
                    break;
            }
        }
        builder.Append('"');
    }

    // Round-trip digits; JSON has no form for infinities and NaN, so they cannot be written.
    static bool WriteNumber(double number, StringBuilder builder)
    {
        if (double.IsInfinity(number) || double.IsNaN(number))
            return false;
        builder.Append(number.ToString("R", CultureInfo.InvariantCulture));
        return true;
    }
}
