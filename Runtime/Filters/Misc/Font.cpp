// Font: the glyph tables, the glyph queries, the stored form and the dynamic-font path.
#include "Runtime/Filters/Misc/Font.h"

#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <tuple>

// Answers the glyph queries (presence, rectangles, advance, kerning) either from a uniform grid of
// cells or from glyph records. The stored lists are the source; AwakeAfterLoad derives
// m_AsciiTable, m_ExtendedGlyphs and m_PerCharacterFactors from them. A query turns the character
// into a glyph index with GlyphIndexOf, then computes a cell or looks the index up. The binary
// searches rely on sorted lists, so a change to records, kerning pairs, factors or the start
// offset needs the matching rebuild before the queries agree with it.
IMPLEMENT_CLASS(Font)
IMPLEMENT_OBJECT_SERIALIZE(Font)

namespace
{
const char kOverrideError[] = "Font size and style overrides are only supported for dynamic fonts.";
const char kNoDynamicFonts[] = "Dynamic Font Rendering is not supported on this platform!";

// One slot shared by all fonts: setting a hook replaces the previous one, and null means nobody is
// told.
Font::AtlasResetHook gAtlasResetHook = nullptr;

// Orders by index, then size, then style. The style is compared as unsigned, so a negative one
// sorts after the positive ones. The sort in RebuildGlyphTables and the search in FindGlyph must
// share this order.
bool GlyphKeyLess(const CharacterInfo& a, const CharacterInfo& b)
{
    return std::make_tuple(a.index, a.size, (unsigned)a.style) < std::make_tuple(b.index, b.size, (unsigned)b.style);
}

// The stored size is a float; the font holds it as an int truncated toward zero (0 for values no
// int can hold).
int TruncatedFontSize(float value)
{
    // Converting NaN or a float outside the int range is undefined, so both are caught before the
    // cast. 2147483520 is the largest float below 2^31; it and its negative give 0 too. Within the
    // range 12.9 gives 12 and -3.7 gives -3.
    if (!std::isfinite(value) || value >= 2147483520.0F || value <= -2147483520.0F)
        return 0;
    return (int)value;
}

// A character's glyph index: the code less the font's start offset, wrapping as the unsigned
// glyph keys do, so that a stored offset far from the codes cannot overflow.
int OffsetCharacter(int character, int startOffset)
{
    // Code 65 with offset 32 gives 33. Code 10 with offset 32 gives -22, which callers see as
    // 4294967274 once cast to unsigned, and so as far beyond the ASCII table.
    return (int)((unsigned int)character - (unsigned int)startOffset);
}
} // namespace

Font::Font(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

void Font::SetAtlasResetHook(AtlasResetHook hook) { gAtlasResetHook = hook; }

// Sets the grid, spacing and case fields only. The glyph records, references, m_GridFont and the
// derived tables keep what they hold.
void Font::Reset()
{
    Super::Reset();
    m_AsciiStartOffset = 0;
    m_FontCountX = 16;
    m_FontCountY = 16;
    m_Kerning = 1.0F;
    m_LineSpacing = 0.1F;
    m_ConvertCase = 0;
}

template <class TransferFunction> void Font::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    TRANSFER(m_AsciiStartOffset);
    TRANSFER(m_FontCountX);
    TRANSFER(m_FontCountY);
    TRANSFER(m_Kerning);
    TRANSFER(m_LineSpacing);
    transfer.Transfer(m_PerCharacterKerning, "m_PerCharacterKerning", kStoredOnlyFlag18);
    // Has to be transferred before the glyph list: on reading, the IsDynamic() test below judges
    // by the value just read here.
    TRANSFER(m_ConvertCase);
    TRANSFER(m_DefaultMaterial);
    // A dynamic font's glyphs are made at run time: its stored list is written empty and dropped
    // when read.
    if (IsDynamic() && !transfer.IsTypeTreeTransfer())
    {
        // The empty list is still transferred so that m_CharacterRects keeps its place among the
        // stored fields. On reading, whatever was stored lands in this local and goes away with
        // it.
        CharacterInfos none;
        transfer.Transfer(none, "m_CharacterRects", kHideInEditorMask);
        if (transfer.IsReading())
            m_CharacterRects.clear();
    }
    else
        transfer.Transfer(m_CharacterRects, "m_CharacterRects", kHideInEditorMask);
    transfer.Transfer(m_Texture, "m_Texture", kHideInEditorMask);
    transfer.TransferWithTypeString(m_KerningValues, "m_KerningValues", "map", kHideInEditorMask);
    transfer.Transfer(m_GridFont, "m_GridFont", kHideInEditorMask);
    // m_GridFont is a bool, which can leave the stream unaligned before the byte array. Reading
    // and writing must pad at the same point.
    transfer.Align();
    transfer.Transfer(m_FontData, "m_FontData", kHideInEditorMask);
    // A local float stands in for the int field; only a read copies it back, so writing leaves
    // m_FontSize untouched.
    float fontSize = (float)m_FontSize;
    transfer.Transfer(fontSize, "m_FontSize", kHideInEditorMask);
    if (transfer.IsReading())
        m_FontSize = TruncatedFontSize(fontSize);
    transfer.Transfer(m_Ascent, "m_Ascent", kHideInEditorMask);
    transfer.Transfer(m_DefaultStyle, "m_DefaultStyle", kHideInEditorMask);
    transfer.Transfer(m_FontNames, "m_FontNames", kHideInEditorMask);
}

void Font::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The derived tables come before the text meshes, because a text mesh queries this font's
    // glyphs while it is rebuilt.
    RebuildPerCharacterKerning();
    SortKerningValues();
    RebuildGlyphTables();
    // Skipped for a load from disk. Any other mode rebuilds all loaded text meshes, including
    // those that use another font.
    if ((mode & kDidLoadFromDisk) == 0)
        RefreshAllTextMeshes();
    if (IsDynamic())
    {
        // Ensures that a dynamic font leaves here with at least one name.
        if (m_FontNames.empty())
        {
            ErrorStringObject("Font does not contain font names!", this);
            m_FontNames.push_back("Arial");
        }
        ErrorStringObject(kNoDynamicFonts, this);
        ResetDynamicAtlas();
    }
}

// ---- Tables ----

void Font::RebuildGlyphTables()
{
    // Blanked first, so that a record removed from the list since the last rebuild does not linger
    // in its slot.
    std::fill(std::begin(m_AsciiTable), std::end(m_AsciiTable), CharacterInfo());
    m_ExtendedGlyphs.clear();
    for (size_t p = 0; p < m_CharacterRects.size(); ++p)
    {
        CharacterInfo& record = m_CharacterRects[p];
        // 0xFFFFFFFF marks a record without an index; it takes its position in the list, so the
        // fourth record gets 3. The number is written back to m_CharacterRects, so it stays fixed
        // if the list is reordered later.
        if (record.index == 0xFFFFFFFFu)
            record.index = (unsigned int)p;
        // Index 65 with size 0 and style 0 goes to slot 65 for direct access; index 65 with size
        // 20, or index 300, goes to the searched list.
        if (record.index <= 255 && record.size == 0 && record.style == 0)
            m_AsciiTable[record.index] = record; // a later record replaces an earlier one
        else
            m_ExtendedGlyphs.push_back(record);
    }
    // Sorted by key; of records with one key the earliest stays.
    std::stable_sort(m_ExtendedGlyphs.begin(), m_ExtendedGlyphs.end(), GlyphKeyLess);
    // unique removes only neighbours, so it depends on the sort before it. Two records match when
    // neither key is less than the other.
    m_ExtendedGlyphs.erase(std::unique(m_ExtendedGlyphs.begin(), m_ExtendedGlyphs.end(),
                                       [](const CharacterInfo& a, const CharacterInfo& b) {
                                           return !GlyphKeyLess(a, b) && !GlyphKeyLess(b, a);
                                       }),
                           m_ExtendedGlyphs.end());
}

// Keys the factors as GlyphIndexOf keys a query: character 65 with start offset 32 is stored under
// 33. Case conversion is not applied here, so a font that folds case needs its factors listed
// under the folded letter. Run it again after changing the start offset.
void Font::RebuildPerCharacterKerning()
{
    m_PerCharacterFactors.clear();
    for (const auto& [character, factor] : m_PerCharacterKerning)
        m_PerCharacterFactors.push_back({OffsetCharacter(character, m_AsciiStartOffset), factor});
    // Sorted by glyph index; the first pair of an index wins.
    std::stable_sort(m_PerCharacterFactors.begin(), m_PerCharacterFactors.end(),
                     [](const std::pair<int, float>& a, const std::pair<int, float>& b) { return a.first < b.first; });
    m_PerCharacterFactors.erase(std::unique(m_PerCharacterFactors.begin(), m_PerCharacterFactors.end(),
                                            [](const std::pair<int, float>& a, const std::pair<int, float>& b) {
                                                return a.first == b.first;
                                            }),
                                m_PerCharacterFactors.end());
}

// Gives the (first, second) order that FindKerningPair's binary search needs. It runs in
// AwakeAfterLoad, so pairs added later through GetKerningValues() stay unsorted until the next
// awake.
void Font::SortKerningValues()
{
    std::stable_sort(m_KerningValues.begin(), m_KerningValues.end(),
                     [](const KerningPair& a, const KerningPair& b) { return a.first < b.first; });
    m_KerningValues.erase(std::unique(m_KerningValues.begin(), m_KerningValues.end(),
                                      [](const KerningPair& a, const KerningPair& b) { return a.first == b.first; }),
                          m_KerningValues.end());
}

void Font::RefreshAllTextMeshes()
{
    std::vector<TextMesh*> meshes;
    Object::FindObjectsOfType(&meshes, false);
    std::vector<int> ids;
    for (TextMesh* mesh : meshes)
        ids.push_back(mesh->GetInstanceID());
    // A rebuild may reach a renderer's handlers; every text mesh is found again by its ID.
    for (int id : ids)
        if (TextMesh* mesh = dynamic_pptr_cast<TextMesh>(Object::IDToPointer(id)))
            mesh->RebuildMesh();
}

// ---- Glyph queries ----

int Font::GlyphIndexOf(int character) const
{
    // Modes 1 and 2 fold case, to upper and lower; other values pass the code on unchanged, the
    // dynamic marker -2 included.
    int c = character;
    if (m_ConvertCase == 1 || m_ConvertCase == 2)
    {
        // When folding, only the low byte counts, and it is read as signed: 'b' (98) becomes 'B'
        // (66) in mode 1, while 0xE9 becomes -23 and matches no letter.
        c = (int)(signed char)(character & 0xFF);
        if (m_ConvertCase == 1 && c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        else if (m_ConvertCase == 2 && c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return OffsetCharacter(c, m_AsciiStartOffset);
}

// Size 0 stands for the font's own size. With m_FontSize 16, a request for 16 quietly becomes 0; a
// request for 20 on a font that is not dynamic logs an error and falls back to size 0 and style 0.
// A dynamic font keeps the override as a lookup key.
void Font::NormalizeSizeAndStyle(int& size, int& style) const
{
    if (size == m_FontSize)
        size = 0;
    if (!IsDynamic() && (size != 0 || style != 0))
    {
        ErrorStringObject(kOverrideError, this);
        size = 0;
        style = 0;
    }
}

// The pointer leads into the tables and must not be kept across RebuildGlyphTables.
const CharacterInfo* Font::FindGlyph(int character, int size, int style) const
{
    NormalizeSizeAndStyle(size, style);
    const unsigned int index = (unsigned int)GlyphIndexOf(character);
    // This path does not return null: an unused slot comes back as a blank record, so a caller
    // that needs to know must check the width as HasGlyph does.
    if (index <= 255 && size == 0 && style == 0)
        return &m_AsciiTable[index];
    CharacterInfo key;
    key.index = index;
    key.size = size;
    key.style = style;
    auto at = std::lower_bound(m_ExtendedGlyphs.begin(), m_ExtendedGlyphs.end(), key, GlyphKeyLess);
    // lower_bound stops at the first record not below the key; if the key is still less than that
    // record, the exact glyph is absent. No other size or style is tried instead.
    if (at == m_ExtendedGlyphs.end() || GlyphKeyLess(key, *at))
        return nullptr;
    return &*at;
}

bool Font::HasGlyph(int character, int size, int style) const
{
    if (m_GridFont)
    {
        if (m_FontCountX <= 0 || m_FontCountY <= 0)
            return false;
        // The unsigned comparison also rejects indices below the start offset. A 16 by 16 grid
        // accepts 0 to 255; size and style play no part.
        return (unsigned int)GlyphIndexOf(character) < (unsigned int)m_FontCountX * (unsigned int)m_FontCountY;
    }
    // The width test concerns the ASCII table alone: a record found in the sorted list counts as
    // present even with width 0.
    const CharacterInfo* glyph = FindGlyph(character, size, style);
    if (glyph == nullptr)
        return false;
    // An empty slot of the ASCII table is a fresh record of width 0.
    return !(glyph >= std::begin(m_AsciiTable) && glyph < std::end(m_AsciiTable) && glyph->width == 0.0F);
}

bool Font::HasCharacter(int character, int size, int style) const
{
    return !IsDynamic() && HasGlyph(character, size, style);
}

void Font::GetGlyphRects(int character, int size, int style, Rectf& vert, Rectf& uv, bool& flipped) const
{
    // Cleared up front, because an empty grid and a missing glyph both leave without writing the
    // outputs.
    vert = Rectf();
    uv = Rectf();
    flipped = false;
    if (m_GridFont)
    {
        // A grid without columns or rows has no cells.
        if (m_FontCountX <= 0 || m_FontCountY <= 0)
            return;
        // In a 16 by 16 grid index 65 is column 1, row 4: left is 0.0625, top is 1 - 4/16 = 0.75
        // and uv.y is 0.6875. Rows count down from the top edge of the texture, where v is 1. An
        // index past the last cell is not rejected here; HasGlyph makes that test.
        const unsigned int index = (unsigned int)GlyphIndexOf(character);
        const short column = (short)(index % (unsigned int)m_FontCountX);
        const short row = (short)(index / (unsigned int)m_FontCountX);
        const float countX = (float)m_FontCountX;
        const float countY = (float)m_FontCountY;
        const float left = (float)column / countX;
        const float top = 1.0F - (float)row / countY;
        vert = Rectf(0.0F, 0.0F, 1.0F, -1.0F);
        uv.x = left;
        uv.y = top - 1.0F / countY;
        // Taken as the difference of the rounded edges, so it may differ from 1 / countX in the
        // last bits.
        uv.width = (1.0F / countX + left) - left;
        uv.height = top - uv.y;
        return;
    }
    if (const CharacterInfo* glyph = FindGlyph(character, size, style))
    {
        vert = glyph->vert;
        uv = glyph->uv;
        flipped = glyph->flipped;
    }
}

// A grid cell advances by its factor, or by 1 if none is listed, times m_Kerning: factor 0.5 with
// kerning 1.2 gives 0.6. Other fonts use the record's width, and a missing glyph advances by 0.
float Font::GetAdvance(int character, int size, int style) const
{
    if (m_GridFont)
    {
        const int index = GlyphIndexOf(character);
        auto at = std::lower_bound(m_PerCharacterFactors.begin(), m_PerCharacterFactors.end(), index,
                                   [](const std::pair<int, float>& e, int key) { return e.first < key; });
        if (at != m_PerCharacterFactors.end() && at->first == index)
            return at->second * m_Kerning;
        return m_Kerning;
    }
    const CharacterInfo* glyph = FindGlyph(character, size, style);
    return glyph != nullptr ? glyph->width * m_Kerning : 0.0F;
}

// A grid font measures the tab character itself (9), which takes a full cell unless a factor is
// listed; other fonts measure a space (32).
float Font::GetTabAdvance() const { return GetAdvance(m_GridFont ? 9 : 32, 0, 0); }

float Font::GetLineStep(int size) const
{
    // Size 0 means the font's own size, and a font size of 0 would divide by zero, so both give
    // the plain spacing. Otherwise the step scales: spacing 20 at font size 16 becomes 40 for size
    // 32.
    if (size == 0 || m_FontSize == 0)
        return m_LineSpacing;
    return m_LineSpacing * (float)size / (float)m_FontSize;
}

Texture* Font::ResolveTexture() const
{
    if (Texture* texture = m_Texture.Deref())
        return texture;
    // Built once, on the first call that gets this far, and then shared by all fonts.
    static FastPropertyName mainTex("_MainTex");
    if (Talmar::Material* material = m_DefaultMaterial.Deref())
        return material->GetTexture(mainTex);
    return nullptr;
}

float Font::GetGridTexelScale() const
{
    if (!m_GridFont)
        return 1.0F;
    Texture* texture = ResolveTexture();
    if (texture == nullptr)
    {
        ErrorStringObject("Unable to find texture for font", this);
        return 1.0F;
    }
    // Texture data narrower than the column count has no whole texel per cell.
    if (m_FontCountX <= 0 || texture->GetDataWidth() / m_FontCountX <= 0)
        return 1.0F;
    // The division is in whole texels: a 256 texel wide texture with 16 columns has 16 per cell
    // and gives 0.0625.
    return 1.0F / (float)(texture->GetDataWidth() / m_FontCountX);
}

const float* Font::FindKerningPair(int first, int second) const
{
    // The codes are narrowed to the 16 bits the stored pairs have, so higher bits of the arguments
    // are ignored.
    const std::pair<UInt16, UInt16> key((UInt16)first, (UInt16)second);
    auto at = std::lower_bound(m_KerningValues.begin(), m_KerningValues.end(), key,
                               [](const KerningPair& e, const std::pair<UInt16, UInt16>& k) { return e.first < k; });
    if (at == m_KerningValues.end() || at->first != key)
        return nullptr;
    // Points into m_KerningValues and is valid only until that list changes.
    return &at->second;
}

bool Font::RequestGlyphs(const UInt16* text, int length, int size, int style)
{
    (void)text, (void)length, (void)size, (void)style;
    if (!IsDynamic())
        return true;
    if (m_Texture.Deref() == nullptr)
        return ResetDynamicAtlas();
    return true;
}

// ---- Dynamic fonts ----

void Font::SetFontNames(const std::vector<std::string>& names)
{
    if (!IsDynamic())
    {
        ErrorStringObject("Font.names can only be set for dynamic fonts.", this);
        return;
    }
    m_FontNames = names;
    ErrorStringObject(kNoDynamicFonts, this);
    ResetDynamicAtlas();
}

bool Font::ResetDynamicAtlas()
{
    // Emptied before any check, so every failure return below also leaves the font without glyph
    // records.
    m_CharacterRects.clear();
    RebuildGlyphTables();
    if (m_AtlasWidth > kMaxAtlasSize || m_AtlasHeight > kMaxAtlasSize)
    {
        ErrorStringObject("Failed to generate dynamic font texture, because all the needed characters do not fit "
                          "onto a single texture. Try using less text or a smaller font size.",
                          this);
        // The clamp lets the next call pass the size check instead of logging the same error
        // again.
        m_AtlasWidth = kMaxAtlasSize;
        m_AtlasHeight = kMaxAtlasSize;
        return false;
    }
    Texture2D* texture = dynamic_pptr_cast<Texture2D>(m_Texture.Deref());
    if (texture == nullptr || m_AtlasWidth <= 0 || m_AtlasHeight <= 0)
        return false;
    // The texture is set up again only when its size differs; otherwise its contents are just
    // cleared below.
    if (texture->GetDataWidth() != m_AtlasWidth || texture->GetDataHeight() != m_AtlasHeight)
    {
        if (!texture->InitTexture(m_AtlasWidth, m_AtlasHeight, kTexFormatAlpha8, 0, 1))
            return false;
        if (GetGfxDevicePtr() != nullptr)
            texture->UploadTexture(false);
    }
    if (GfxDevice* device = GetGfxDevicePtr())
    {
        // Alpha8 takes one byte per texel, so a 256 by 256 atlas needs 65536 zeros. The sides are
        // widened before they are multiplied.
        std::vector<uint8_t> zeros((size_t)m_AtlasWidth * (size_t)m_AtlasHeight, 0);
        device->UploadTextureSubData2D(texture->GetTextureID(), zeros.data(), 0, 0, 0, m_AtlasWidth, m_AtlasHeight,
                                       kTexFormatAlpha8);
    }
    // Comes last, so the hook runs with records and atlas already cleared. It is not called on the
    // failure returns.
    if (gAtlasResetHook != nullptr)
        gAtlasResetHook();
    return true;
}
