// The data builder's "font" importer: a TrueType file rasterised with FreeType at one pixel size
// into a one-byte alpha atlas (a Texture2D companion), the glyph records of a character set, the
// face's kerning pairs within the set, the line spacing and size, and the font's default material
// (a Material companion, given the atlas as "_MainTex"); with "definition", a TextAsset companion
// holding the glyph table in the sprite kit's bitmap-font definition layout.
#pragma once

#include <string>
#include <vector>

namespace DataBuilder
{
// Registers the "font" importer.
void RegisterFontImporter();

// One glyph as baked: its code, the atlas rectangle in texels (rows from the top), the quad relative
// to the pen at the top of the line (y up) and the advance, in pixels.
struct BakedGlyph
{
    unsigned int code = 0;
    int x = 0, y = 0, width = 0, height = 0;
    float left = 0, top = 0, advance = 0;
};
struct BakedFont
{
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<unsigned char> atlas; // one alpha byte per texel, the top row first
    std::vector<BakedGlyph> glyphs;
    struct Kerning
    {
        unsigned int first, second;
        float offset;
    };
    std::vector<Kerning> kerning;
    float lineSpacing = 0, ascent = 0;
};

// Rasterises the characters (UTF-16 code units of the Basic Multilingual Plane) of the face at the
// pixel size. False with a message naming the file.
bool BakeFont(const std::string& path, const std::string& fontBytes, int pixelSize,
              const std::vector<unsigned int>& characters, BakedFont& out, std::string& error);
} // namespace DataBuilder
