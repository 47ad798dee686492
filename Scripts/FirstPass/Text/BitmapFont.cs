using System.Collections.Generic;
using System.Text;
using TalmarEngine;

// A bitmap font read from a text definition: glyphs by character, line metrics and measuring.
[ContractShell]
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

    public BitmapFont(TextAsset asset) { ContractShellAttribute.NotBuilt("BitmapFont.BitmapFont"); }
    public FontGlyph GetGlyph(char c) { return ContractShellAttribute.NotBuilt<FontGlyph>("BitmapFont.GetGlyph"); }
    public bool HasGlyph(char c) { return ContractShellAttribute.NotBuilt<bool>("BitmapFont.HasGlyph"); }
    public float Advance(char c) { return ContractShellAttribute.NotBuilt<float>("BitmapFont.Advance"); }
    public float AdvanceAfter(char previous, char c) { return ContractShellAttribute.NotBuilt<float>("BitmapFont.AdvanceAfter"); }
    public float MeasureWidth(string text) { return ContractShellAttribute.NotBuilt<float>("BitmapFont.MeasureWidth"); }
    public float MeasureWidth(string text, int first, int last) { return ContractShellAttribute.NotBuilt<float>("BitmapFont.MeasureWidth"); }
    public float MeasureWidth(StringBuilder text, int first, int last) { return ContractShellAttribute.NotBuilt<float>("BitmapFont.MeasureWidth"); }
    public string DropMissingGlyphs(string text) { return ContractShellAttribute.NotBuilt<string>("BitmapFont.DropMissingGlyphs"); }

    public int LineHeight
    {
        get { return ContractShellAttribute.NotBuilt<int>("BitmapFont.LineHeight"); }
        set { ContractShellAttribute.NotBuilt("BitmapFont.LineHeight"); }
    }

    public int Baseline { get { return ContractShellAttribute.NotBuilt<int>("BitmapFont.Baseline"); } }
    public int PixelSize { get { return ContractShellAttribute.NotBuilt<int>("BitmapFont.PixelSize"); } }
    public float Scale { get { return ContractShellAttribute.NotBuilt<float>("BitmapFont.Scale"); } }
}
