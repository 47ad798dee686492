using System;
using System.Globalization;

// The game's reads of the TALMAR_* environment settings (the start level, the play log, the seed,
// the stand-ins' script, the web base, the reported platform, the pad script, the shots): their one
// table is in docs/player.md, and every game script reads them through here, never ad hoc. The
// player reports at start-up any TALMAR_ setting the table does not hold, so a name used here must
// be in it. A bad value is the caller's to report, with its own line; the reader only tells unset,
// read and bad apart.
public static class TestSettings
{
    // The value of the setting; null when it is not set.
    public static string Get(string name)
    {
        return Environment.GetEnvironmentVariable(name);
    }

    // The value of the setting, or the fallback when it is not set.
    public static string Get(string name, string fallback)
    {
        string value = Get(name);
        return value != null ? value : fallback;
    }

    public static bool IsSet(string name)
    {
        return Get(name) != null;
    }

    // A whole number (invariant culture, optional sign, surrounding blanks allowed): false when the
    // setting is not set or holds anything else (IsSet tells the two apart).
    public static bool TryGetInt(string name, out int value)
    {
        value = 0;
        string text = Get(name);
        return text != null && int.TryParse(text.Trim(), NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value);
    }

    // A finite number (invariant culture: "0.25", never "0,25"): false when the setting is not set or
    // holds anything else.
    public static bool TryGetFloat(string name, out float value)
    {
        value = 0;
        string text = Get(name);
        if (text == null || !float.TryParse(text.Trim(), NumberStyles.Float, CultureInfo.InvariantCulture, out value))
            return false;
        if (float.IsNaN(value) || float.IsInfinity(value))
        {
            value = 0;
            return false;
        }
        return true;
    }
}
