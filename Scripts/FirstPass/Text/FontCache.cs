using TalmarEngine;

// Every bitmap font built so far, one per source asset, for the whole process.
[ContractShell]
public static class FontCache
{
    static BitmapFont[] fonts = new BitmapFont[0];

    public static BitmapFont Get(TextAsset asset) { return ContractShellAttribute.NotBuilt<BitmapFont>("FontCache.Get"); }
    public static void Add(BitmapFont font) { ContractShellAttribute.NotBuilt("FontCache.Add"); }
}
