using TalmarEngine;

// Five text settings and one number of the social bridge, set once; nothing reads them.
public static class FixedSettings
{
    public static readonly string Text1 = "";
    public static readonly string Text2 = "";
    public static readonly string Text3 = "";
    public static readonly string Text4 = "";
    public static readonly string Text5 = "";
    public static readonly int Number = 4;
}
