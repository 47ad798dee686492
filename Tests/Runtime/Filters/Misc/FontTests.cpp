// Fonts: the glyph tables, grid cells, case conversion, line steps, kerning pairs, the size and
// style overrides, the stored form and the dynamic-font path.
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"

#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/LogCapture.h"

#include <cmath>
#include <limits>

namespace
{
// Pins down how a font turns character codes into glyphs, advances, kerning and line steps. Tests
// build a font in code, either from glyph records or as a bare grid font, and query it directly;
// those about the stored form write it to bytes and read them into a second font. Where a test
// edits a list through its getter and then queries the same font, it calls AwakeAfterLoad in
// between. A LogCapture sees what is logged during its lifetime, so its place in a test decides
// which calls are checked.
class FontTest : public TextTest
{
};

TEST_F(FontTest, RecordWithoutIndexServesItsPositionAndIsSavedSo)
{
    std::vector<CharacterInfo> glyphs;
    for (unsigned int i = 0; i < 6; ++i)
        glyphs.push_back(Glyph(100 + i, 3.0F));
    // An index of all ones means the record has none of its own, so the record at position 5
    // answers for code 5 instead of 105. Its width of 7 tells it apart from the others, which are
    // 3 wide.
    glyphs[5].index = 0xFFFFFFFFu;
    glyphs[5].width = 7.0F;
    Font& font = MakeFont(glyphs);
    EXPECT_TRUE(font.HasGlyph(5, 0, 0));
    EXPECT_FLOAT_EQ(font.GetAdvance(5, 0, 0), 7.0F);

    Font& again = Read<Font>(Write(font));
    ASSERT_EQ(again.GetCharacterRects().size(), 6u);
    // The position is written out as a real index, so the marker does not survive a save.
    EXPECT_EQ(again.GetCharacterRects()[5].index, 5u);
}

TEST_F(FontTest, LaterAsciiRecordWinsAndEarlierExtendedRecordStays)
{
    // Both codes are given twice. Code 65 takes the later record, with advance 5, while code 300,
    // beyond ASCII, keeps the first one, with advance 6.
    Font& font = MakeFont({Glyph(65, 4.0F), Glyph(300, 6.0F), Glyph(65, 5.0F), Glyph(300, 9.0F)});
    EXPECT_FLOAT_EQ(font.GetAdvance(65, 0, 0), 5.0F);
    EXPECT_FLOAT_EQ(font.GetAdvance(300, 0, 0), 6.0F);
    EXPECT_TRUE(font.HasGlyph(300, 0, 0));
    EXPECT_FALSE(font.HasGlyph(301, 0, 0));
    EXPECT_FALSE(font.HasGlyph(66, 0, 0)) << "an empty ASCII slot is missing";
    Rectf vert, uv;
    // Starts as true so that the check below proves the call writes false even for a missing
    // glyph.
    bool flipped = true;
    font.GetGlyphRects(66, 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, Rectf());
    EXPECT_FALSE(flipped);
}

TEST_F(FontTest, CaseConversionAndStartOffset)
{
    Font& font = MakeFont({});
    font.SetAsciiStartOffset(32);
    font.SetConvertCase(1);
    // Mode 1 converts to upper case before the offset is taken off: 'a' becomes 'A', 65 - 32 = 33,
    // the same as for 'A' itself.
    EXPECT_EQ(font.GlyphIndexOf('a'), 33);
    EXPECT_EQ(font.GlyphIndexOf('A'), 33);
    font.SetConvertCase(2);
    // Mode 2 converts to lower case. In the next check 0x141 is cut to 0x41, which is 'A', and so
    // gives the same index.
    EXPECT_EQ(font.GlyphIndexOf('A'), 'a' - 32);
    // Conversion reduces a code to its low byte; without it the whole code is used.
    EXPECT_EQ(font.GlyphIndexOf(0x141), 'a' - 32);
    font.SetConvertCase(0);
    EXPECT_EQ(font.GlyphIndexOf(0x141), 0x141 - 32);
    // A stored offset far from every code wraps like the glyph keys instead of overflowing, so
    // such a font finds no glyph for ordinary text.
    font.SetAsciiStartOffset(std::numeric_limits<int>::min());
    // 0 minus the smallest int does not fit an int; the wrapped result has the bit pattern
    // 0x80000000, so it is compared as unsigned.
    EXPECT_EQ((unsigned int)font.GlyphIndexOf(0), 0x80000000u);
    EXPECT_FALSE(font.HasGlyph('A', 0, 0));
}

TEST_F(FontTest, GridCells)
{
    Font& font = Keep(CreateObjectFromCode<Font>());
    EXPECT_TRUE(font.IsGridFont());
    EXPECT_TRUE(font.HasGlyph(255, 0, 0));
    EXPECT_FALSE(font.HasGlyph(256, 0, 0));
    Rectf vert, uv;
    bool flipped = true;
    font.GetGlyphRects(17, 0, 0, vert, uv, flipped);
    EXPECT_EQ(vert, Rectf(0.0F, 0.0F, 1.0F, -1.0F));
    // Code 17 in a grid of 16 by 16 is column 1, row 1. Its u is 1/16 = 0.0625, and as v counts
    // from the bottom while rows count from the top, its v is 1 - 2/16 = 0.875.
    EXPECT_FLOAT_EQ(uv.x, 0.0625F);
    EXPECT_FLOAT_EQ(uv.y, 0.875F);
    EXPECT_FLOAT_EQ(uv.width, 0.0625F);
    EXPECT_FLOAT_EQ(uv.height, 0.0625F);
    EXPECT_FALSE(flipped);

    // Per-character factors times m_Kerning; the first pair of a character wins.
    font.GetPerCharacterKerning() = {{'i', 0.5F}, {'i', 0.9F}};
    font.SetKerning(2.0F);
    font.AwakeAfterLoad(kDidLoadFromDisk);
    // 'i' uses its first factor, 0.5 * 2 = 1; 'm' has no factor and gets the plain 2.
    EXPECT_FLOAT_EQ(font.GetAdvance('i', 0, 0), 1.0F);
    EXPECT_FLOAT_EQ(font.GetAdvance('m', 0, 0), 2.0F);
}

TEST_F(FontTest, GridWithoutColumnsOrRowsHasNoGlyphs)
{
    // One zero side is enough to leave the grid without cells, so each side is tried alone and
    // then both together. The rectangles must come out empty instead of being divided by zero.
    for (auto [columns, rows] : {std::pair{0, 16}, std::pair{16, 0}, std::pair{0, 0}})
    {
        Font& font = Keep(CreateObjectFromCode<Font>());
        font.SetGridSize(columns, rows);
        EXPECT_FALSE(font.HasGlyph(0, 0, 0)) << columns << "x" << rows;
        Rectf vert, uv;
        bool flipped = false;
        font.GetGlyphRects(3, 0, 0, vert, uv, flipped);
        EXPECT_EQ(uv, Rectf());
        EXPECT_EQ(vert, Rectf());
        LogCapture log;
        // Without a texture there is no size to work from, so the scale falls back to 1 and the
        // failure is logged.
        EXPECT_EQ(font.GetGridTexelScale(), 1.0F);
        EXPECT_TRUE(log.Contains("Unable to find texture for font"));
    }
}

TEST_F(FontTest, LineStep)
{
    Font& font = MakeFont({}, 10.0F, 16);
    // The spacing scales with the requested size over the font's own: 10 * 20 / 16 = 12.5. A
    // requested size of 0 means no override, and a font whose own size is 0 has no ratio to scale
    // by, so both give the plain 10.
    EXPECT_FLOAT_EQ(font.GetLineStep(20), 12.5F);
    EXPECT_FLOAT_EQ(font.GetLineStep(0), 10.0F);
    font.SetFontSize(0);
    EXPECT_FLOAT_EQ(font.GetLineStep(20), 10.0F);
}

TEST_F(FontTest, SizeOverridesOnStaticFontsAreRefusedOnEveryCall)
{
    Font& font = MakeFont({Glyph('x', 8.0F)}, 10.0F, 16);
    {
        LogCapture log;
        // 16 is the font's own size, so this is not an override and nothing is logged.
        EXPECT_FLOAT_EQ(font.GetAdvance('x', 16, 0), 8.0F);
        EXPECT_TRUE(log.Entries().empty());
    }
    LogCapture log;
    // The refused size still returns the stored advance, 8, not one scaled to size 12. The style
    // override in the next call logs again, so the message is not limited to once per font.
    EXPECT_FLOAT_EQ(font.GetAdvance('x', 12, 0), 8.0F);
    EXPECT_TRUE(font.HasGlyph('x', 0, 1));
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Font size and style overrides are only supported for dynamic fonts.");
    EXPECT_EQ(log.Entries()[0].mode & kError, kError);
}

TEST_F(FontTest, KerningPairsMatchWholeCodes)
{
    Font& font = MakeFont({});
    EXPECT_TRUE(font.IsKerningListEmpty());
    // Stored out of order and with a repeated pair: sorted on awake, the first of equal pairs kept.
    font.GetKerningValues() = {{{'T', 'o'}, -2.0F}, {{'A', 'V'}, -1.5F}, {{'A', 'V'}, -9.0F}, {{0x141, 0x156}, -3.0F}};
    font.AwakeAfterLoad(kDidLoadFromDisk);
    ASSERT_NE(font.FindKerningPair('A', 'V'), nullptr);
    EXPECT_FLOAT_EQ(*font.FindKerningPair('A', 'V'), -1.5F);
    EXPECT_FLOAT_EQ(*font.FindKerningPair('T', 'o'), -2.0F);
    EXPECT_FLOAT_EQ(*font.FindKerningPair(0x141, 0x156), -3.0F);
    EXPECT_EQ(font.FindKerningPair('V', 'A'), nullptr);
    EXPECT_EQ(font.FindKerningPair(0x241, 0x156), nullptr) << "characters sharing a low byte are different";
}

TEST_F(FontTest, StoredForm)
{
    Font& font = MakeFont({Glyph('A', 10.0F)}, 11.0F, 16);
    font.GetKerningValues() = {{{'A', 'V'}, -1.0F}};
    TypeTree tree;
    BuildTypeTreeOf(font, tree);
    EXPECT_EQ(tree.m_Version, 3);
    const char* expected[] = {"m_Name", "m_AsciiStartOffset", "m_FontCountX", "m_FontCountY", "m_Kerning",
                              "m_LineSpacing", "m_PerCharacterKerning", "m_ConvertCase", "m_DefaultMaterial",
                              "m_CharacterRects", "m_Texture", "m_KerningValues", "m_GridFont", "m_FontData",
                              "m_FontSize", "m_Ascent", "m_DefaultStyle", "m_FontNames"};
    ASSERT_EQ(tree.m_Children.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(tree.m_Children[i].m_Name, expected[i]);
    // The positions follow the list above: 11 is m_KerningValues, 14 is m_FontSize, which is
    // stored as a float although the getter gives an int, 6 is m_PerCharacterKerning and 9 is
    // m_CharacterRects.
    EXPECT_EQ(tree.m_Children[11].m_Type, "map");
    EXPECT_EQ(tree.m_Children[14].m_Type, "float");
    EXPECT_EQ(tree.m_Children[6].m_MetaFlag & 0x40000, 0x40000);
    EXPECT_EQ(tree.m_Children[9].m_Children[0].m_Children[1].m_Version, 2) << "CharacterInfo version";

    Font& again = Read<Font>(Write(font));
    EXPECT_EQ(again.GetFontSize(), 16);
    EXPECT_FLOAT_EQ(again.GetLineSpacing(), 11.0F);
    EXPECT_FLOAT_EQ(again.GetAdvance('A', 0, 0), 10.0F);
    EXPECT_FLOAT_EQ(*again.FindKerningPair('A', 'V'), -1.0F);
}

TEST_F(FontTest, StoredSizeIsTruncatedTowardZero)
{
    const struct
    {
        float stored;
        int held;
    } cases[] = {{12.7F, 12}, {-3.9F, -3}, {std::numeric_limits<float>::quiet_NaN(), 0}, {1e20F, 0}};
    for (const auto& c : cases)
    {
        // The size is the float after m_Ascent's predecessor fields: write, patch, read.
        Font& font = MakeFont({});
        font.SetFontSize(77);
        std::vector<UInt8> bytes = Write(font);
        const float marker = 77.0F;
        // Finds the field by its bytes instead of a fixed offset. The first match is patched, so
        // 77 must not turn up as a float earlier in the record.
        auto at = std::search(bytes.begin(), bytes.end(), (const UInt8*)&marker, (const UInt8*)&marker + 4);
        ASSERT_NE(at, bytes.end());
        std::memcpy(&*at, &c.stored, 4);
        EXPECT_EQ(Read<Font>(bytes).GetFontSize(), c.held) << c.stored;
    }
}

TEST_F(FontTest, DynamicFontHasNoGlyphsAndGainsADefaultName)
{
    Font& font = MakeFont({Glyph('A', 10.0F)});
    // The mode is set before writing, so the copy is dynamic as soon as it is read and drops the
    // stored 'A' record.
    font.SetConvertCase(Font::kDynamicFont);
    std::vector<UInt8> bytes = Write(font);
    // Capturing starts before the read because the messages about names and platform are logged
    // while the font loads.
    LogCapture log;
    Font& loaded = Read<Font>(bytes);
    EXPECT_TRUE(loaded.GetCharacterRects().empty());
    EXPECT_FALSE(loaded.HasCharacter('A', 0, 0));
    EXPECT_FALSE(loaded.HasGlyph('A', 0, 0));
    EXPECT_EQ(loaded.GetAdvance('A', 0, 0), 0.0F);
    EXPECT_EQ(loaded.GetFontNames(), std::vector<std::string>{"Arial"});
    EXPECT_TRUE(log.Contains("Font does not contain font names!"));
    EXPECT_TRUE(log.Contains("Dynamic Font Rendering is not supported on this platform!"));
    // Without a texture the glyph request resets the atlas, which fails.
    EXPECT_FALSE(loaded.RequestGlyphs(nullptr, 0, 0, 0));
}

TEST_F(FontTest, FontNamesAndAtlasLimits)
{
    Font& font = MakeFont({});
    {
        LogCapture log;
        font.SetFontNames({"Helvetica"});
        EXPECT_TRUE(log.Contains("Font.names can only be set for dynamic fonts."));
        EXPECT_TRUE(font.GetFontNames().empty());
    }
    font.SetConvertCase(Font::kDynamicFont);
    font.SetAtlasSize(8192, 256);
    LogCapture log;
    EXPECT_FALSE(font.ResetDynamicAtlas());
    EXPECT_TRUE(log.Contains("Failed to generate dynamic font texture, because all the needed characters do not "
                             "fit onto a single texture. Try using less text or a smaller font size."));
    // After the failed reset both sides stand at 4096, the one asked for as 8192 as well as the
    // one asked for as 256.
    EXPECT_EQ(font.GetAtlasWidth(), 4096);
    EXPECT_EQ(font.GetAtlasHeight(), 4096);
    // The same call that was refused above is accepted now that the font is dynamic.
    font.SetFontNames({"Helvetica"});
    EXPECT_EQ(font.GetFontNames(), std::vector<std::string>{"Helvetica"});
}
} // namespace
