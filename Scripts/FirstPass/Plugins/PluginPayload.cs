using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using TalmarEngine;

// Reads the JSON payloads of the plug-ins' answers into records. A payload that is not the JSON it
// should be, or an element with a value of the wrong kind, is refused as a whole: the reader logs
// one line naming the payload's source (the callback or builder that read it) and the element, and
// answers null; the line shows the payload's text near a failure without control characters. A key
// that is absent leaves its field at its default; a text key whose value is not text reads as null.
public static class PluginPayload
{
    static readonly DateTime Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
    // At most what JsonText.ErrorExcerpt gives.
    const int ExcerptLength = 21;

    // One record per object of a JSON array, in order.
    public static List<T> ReadList<T>(string json, string source, Func<Hashtable, T> build)
    {
        ArrayList items = JsonShortcuts.DecodeList(json);
        if (items == null)
        {
            Refuse(source, DecodeFailure(json, "a JSON array"));
            return null;
        }
        var list = new List<T>(items.Count);
        for (int i = 0; i < items.Count; i++)
        {
            Hashtable table = items[i] as Hashtable;
            if (table == null)
            {
                Refuse(source, "element " + i + " is not a JSON object");
                return null;
            }
            try
            {
                list.Add(build(table));
            }
            catch (PayloadException e)
            {
                Refuse(source, "element " + i + ": " + e.Message);
                return null;
            }
        }
        return list;
    }

    // The table of a payload that is one JSON object, or null with one log line.
    public static Hashtable ReadTable(string json, string source)
    {
        Hashtable table = JsonShortcuts.DecodeTable(json);
        if (table == null)
            Refuse(source, DecodeFailure(json, "a JSON object"));
        return table;
    }

    public static void Refuse(string source, string reason)
    {
        Debug.Log(source + ": payload refused: " + reason);
    }

    static string DecodeFailure(string json, string expected)
    {
        if (json == null)
            return "no text";
        if (!JsonText.DecodeSucceeded())
            // The excerpt is the payload's own text: shown as a log line may hold it.
            return "not valid JSON at index " + JsonText.ErrorPosition() + " (near \"" +
                   PrintableText.Of(JsonText.ErrorExcerpt(), ExcerptLength) + "\")";
        return "not " + expected;
    }

    public static string Text(Hashtable table, string key, string current)
    {
        if (!table.ContainsKey(key))
            return current;
        return table[key] as string;
    }

    public static bool Flag(Hashtable table, string key, bool current)
    {
        if (!table.ContainsKey(key))
            return current;
        object value = table[key];
        if (!(value is bool))
            throw new PayloadException("\"" + key + "\" is not true or false");
        return (bool)value;
    }

    // A whole number from min to max.
    public static long Whole(Hashtable table, string key, long min, long max, long current)
    {
        if (!table.ContainsKey(key))
            return current;
        // A whole number beyond what a double holds exactly arrives as a long.
        if (table[key] is long)
        {
            long whole = (long)table[key];
            if (whole < min || whole > max)
                throw new PayloadException("\"" + key + "\" is not a whole number from " + min + " to " + max);
            return whole;
        }
        double value = Number(table, key);
        // 2^63 is the first double above the 64-bit range; the range test runs in doubles.
        if (value != Math.Floor(value) || value < min || value > max || value >= 9223372036854775808.0)
            throw new PayloadException("\"" + key + "\" is not a whole number from " + min + " to " + max);
        return (long)value;
    }

    public static float Real(Hashtable table, string key, float current)
    {
        if (!table.ContainsKey(key))
            return current;
        double value = Number(table, key);
        if (Math.Abs(value) > float.MaxValue)
            throw new PayloadException("\"" + key + "\" is out of range");
        return (float)value;
    }

    // Seconds since 1970-01-01 00:00:00 UTC, with fractions, to the tick.
    public static DateTime Date(Hashtable table, string key, DateTime current)
    {
        if (!table.ContainsKey(key))
            return current;
        double seconds = Number(table, key);
        double ticks = Math.Round(seconds * TimeSpan.TicksPerSecond);
        // The range is tested on whole ticks: near its ends the doubles are 512 ticks apart, and the
        // last date (or the first) rounds to a double beyond it.
        long whole = 0;
        bool inLong = ticks > -9223372036854775808.0 && ticks < 9223372036854775808.0;
        if (inLong)
            whole = (long)ticks;
        if (!inLong || whole < DateTime.MinValue.Ticks - Epoch.Ticks || whole > DateTime.MaxValue.Ticks - Epoch.Ticks)
            throw new PayloadException("\"" + key + "\" is not a date");
        return Epoch.AddTicks(whole);
    }

    static double Number(Hashtable table, string key)
    {
        object value = table[key];
        if (value is long)
            return (long)value;
        if (!(value is double))
            throw new PayloadException("\"" + key + "\" is not a number");
        return (double)value;
    }

    // The text form of a record's date in descriptions.
    public static string DateText(DateTime date)
    {
        return date.ToString("yyyy-MM-dd HH:mm:ss.FFF", CultureInfo.InvariantCulture) + " UTC";
    }
}
