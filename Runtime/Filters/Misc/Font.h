// Font (class 128): a bitmap-font asset: one atlas texture, the glyph records (or a uniform grid of
// cells), advances, kerning pairs, a line spacing and a default material. It answers the glyph
// queries of every text drawer. A dynamic font (m_ConvertCase -2) has no rasteriser here: it keeps
// an empty atlas and reports every glyph missing.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Filters/Misc/CharacterInfo.h"

#include <string>
#include <utility>
#include <vector>

class Texture;
namespace Talmar
{
class Material;
}

class Font : public NamedObject
{
    REGISTER_DERIVED_CLASS(Font, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Font)
public:
    // A kerning pair: ((first, second) character codes, offset in font units).
    typedef std::pair<std::pair<UInt16, UInt16>, float> KerningPair;
    typedef std::vector<KerningPair> KerningValues;
    typedef std::vector<CharacterInfo> CharacterInfos;

    static constexpr int kDynamicFont = -2;     // the m_ConvertCase value of a dynamic font
    static constexpr int kMaxAtlasSize = 4096;  // the largest dynamic atlas side

    Font(BaseAllocator* allocator, ObjectCreationMode mode);

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    int GetMemoryFootprint() const override { return (int)sizeof(*this); }

    // Told whenever a dynamic font's atlas is reset (the text-mesh cache flushes itself).
    typedef void (*AtlasResetHook)();
    static void SetAtlasResetHook(AtlasResetHook hook);

    // ---- Glyph queries (a character is a 16-bit code passed as int). ----
    int GlyphIndexOf(int character) const;
    bool HasGlyph(int character, int size, int style) const;
    // False for a dynamic font; HasGlyph otherwise.
    bool HasCharacter(int character, int size, int style) const;
    // The quad and texture rectangles and the flipped flag; zero rectangles for a missing glyph.
    void GetGlyphRects(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const;
    // The advance in font units with m_Kerning applied.
    float GetAdvance(int character, int size, int style) const;
    float GetTabAdvance() const;
    float GetLineStep(int size) const;
    float GetGridTexelScale() const;
    bool IsKerningListEmpty() const { return m_KerningValues.empty(); }
    // The offset of the pair, or null. Whole 16-bit codes are compared.
    const float* FindKerningPair(int first, int second) const;
    // Prepares glyphs for a text before layout; nothing to do unless the font is dynamic.
    bool RequestGlyphs(const UInt16* text, int length, int size, int style);

    bool IsDynamic() const { return m_ConvertCase == kDynamicFont; }
    bool IsGridFont() const { return m_GridFont; }

    // ---- Dynamic fonts. ----
    void SetFontNames(const std::vector<std::string>& names);
    const std::vector<std::string>& GetFontNames() const { return m_FontNames; }
    bool ResetDynamicAtlas();
    int GetAtlasWidth() const { return m_AtlasWidth; }
    int GetAtlasHeight() const { return m_AtlasHeight; }
    void SetAtlasSize(int width, int height) { m_AtlasWidth = width, m_AtlasHeight = height; }

    // ---- Tables. ----
    void RebuildGlyphTables();
    void RebuildPerCharacterKerning();
    // Rebuilds the mesh of every loaded TextMesh.
    static void RefreshAllTextMeshes();

    // ---- Fields. ----
    PPtr<Talmar::Material> GetMaterial() const { return m_DefaultMaterial; }
    void SetMaterial(PPtr<Talmar::Material> material) { m_DefaultMaterial = material; }
    PPtr<Texture> GetTexture() const { return m_Texture; }
    void SetTexture(PPtr<Texture> texture) { m_Texture = texture; }
    // m_Texture, else the "_MainTex" of the default material; null when neither.
    Texture* ResolveTexture() const;

    int GetAsciiStartOffset() const { return m_AsciiStartOffset; }
    void SetAsciiStartOffset(int offset) { m_AsciiStartOffset = offset; }
    void SetGridSize(int columns, int rows) { m_FontCountX = columns, m_FontCountY = rows; }
    void SetGridFont(bool grid) { m_GridFont = grid; }
    float GetKerning() const { return m_Kerning; }
    void SetKerning(float kerning) { m_Kerning = kerning; }
    float GetLineSpacing() const { return m_LineSpacing; }
    void SetLineSpacing(float spacing) { m_LineSpacing = spacing; }
    int GetConvertCase() const { return m_ConvertCase; }
    void SetConvertCase(int convertCase) { m_ConvertCase = convertCase; }
    int GetFontSize() const { return m_FontSize; }
    void SetFontSize(int size) { m_FontSize = size; }
    CharacterInfos& GetCharacterRects() { return m_CharacterRects; }
    std::vector<std::pair<int, float>>& GetPerCharacterKerning() { return m_PerCharacterKerning; }
    KerningValues& GetKerningValues() { return m_KerningValues; }

private:
    // The record of a glyph of a font that is not a grid font, or null (size and style normalised).
    const CharacterInfo* FindGlyph(int character, int size, int style) const;
    void NormalizeSizeAndStyle(int& size, int& style) const;
    // The kerning pairs sorted by whole codes, the first of equal pairs kept.
    void SortKerningValues();

    int m_AsciiStartOffset = 0;
    int m_FontCountX = 16;
    int m_FontCountY = 16;
    float m_Kerning = 1.0F;
    float m_LineSpacing = 0.1F;
    std::vector<std::pair<int, float>> m_PerCharacterKerning;
    int m_ConvertCase = 0;
    PPtr<Talmar::Material> m_DefaultMaterial;
    CharacterInfos m_CharacterRects;
    PPtr<Texture> m_Texture;
    KerningValues m_KerningValues;
    bool m_GridFont = true;
    std::vector<char> m_FontData;
    int m_FontSize = 0;
    float m_Ascent = 0.0F;
    unsigned int m_DefaultStyle = 0;
    std::vector<std::string> m_FontNames;

    CharacterInfo m_AsciiTable[256];
    CharacterInfos m_ExtendedGlyphs; // sorted by (index, size, style)
    std::vector<std::pair<int, float>> m_PerCharacterFactors; // sorted by glyph index
    int m_AtlasWidth = 256;
    int m_AtlasHeight = 256;
};
