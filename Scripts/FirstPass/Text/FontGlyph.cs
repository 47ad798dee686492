using System.Collections.Generic;
using TalmarEngine;

// One character of a bitmap font: its atlas rectangle, offsets, advance and kerning.
[ContractShell]
public class FontGlyph
{
    public Dictionary<char, float> kerning;
    public Dictionary<char, float> kerningUnscaled;
    public int charCode;
    public Rect uvRect;
    public float xOffset;
    public float yOffset;
    public float advance;

    public float KerningAfter(char previous) { return ContractShellAttribute.NotBuilt<float>("FontGlyph.KerningAfter"); }
}
