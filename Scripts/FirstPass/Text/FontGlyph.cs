using System.Collections.Generic;
using TalmarEngine;

// One character of a bitmap font: its atlas rectangle, offsets, advance and kerning.
public class FontGlyph
{
    public Dictionary<char, float> kerning;
    public Dictionary<char, float> kerningUnscaled;
    public int charCode;
    public Rect uvRect;
    public float xOffset;
    public float yOffset;
    public float advance;

    // The kerning amount (font pixels, scaled) when this glyph follows the previous character.
    public float KerningAfter(char previous)
    {
        float amount;
        if (kerning == null || !kerning.TryGetValue(previous, out amount))
            return 0f;
        return amount;
    }
}
