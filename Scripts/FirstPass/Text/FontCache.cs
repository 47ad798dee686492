using TalmarEngine;

// Every bitmap font built so far, one per source asset, for the whole process. During play an
// asset is read once; while not playing every request reads it again, so edits show at once. A
// refused definition keeps its entry (it is not read and reported again during play) and answers
// null, which texts treat as no font.
public static class FontCache
{
    static BitmapFont[] fonts = new BitmapFont[0];

    public static BitmapFont Get(TextAsset asset)
    {
        if (asset == null)
            return null;
        for (int i = 0; i < fonts.Length; i++)
        {
            if (fonts[i].sourceAsset == asset)
            {
                if (!Application.isPlaying)
                    fonts[i] = new BitmapFont(asset);
                return Usable(fonts[i]);
            }
        }
        var font = new BitmapFont(asset);
        Add(font);
        return Usable(font);
    }

    public const string NullFontText = "FontCache: a null font is not added";

    // A null entry would break every later lookup: it is refused.
    public static void Add(BitmapFont font)
    {
        if (font == null)
        {
            Debug.LogError(NullFontText);
            return;
        }
        var grown = new BitmapFont[fonts.Length + 1];
        System.Array.Copy(fonts, grown, fonts.Length);
        grown[fonts.Length] = font;
        fonts = grown;
    }

    // The number of fonts held (one per asset asked for).
    public static int Count { get { return fonts.Length; } }

    static BitmapFont Usable(BitmapFont font) { return font.IsRefused ? null : font; }
}
