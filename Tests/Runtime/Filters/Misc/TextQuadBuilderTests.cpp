// The text quad builder: quads and indices, line measuring and alignment, anchors, tabs, kerning,
// pixel snapping and the length limit.
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"

#include "Runtime/Filters/Misc/TextQuadBuilder.h"

namespace
{
// Checks laid-out text against numbers worked out by hand from fonts whose glyph widths are known.
// MakeBuilder sets up a builder with fixed spacing and tab settings, a test may change its public
// fields, and Build then runs the layout into buffers that ExpectBox and the direct comparisons
// read. The builder is given a pointer to the font, so the font has to outlive it; the base
// fixture destroys its fonts only at tear-down. Y runs downwards from 0, so a line of height 12
// covers 0 to -12.
class TextQuadBuilderTest : public TextTest
{
protected:
    struct Output
    {
        std::vector<TextVertex> vertices;
        std::vector<UInt16> indices;
        AABB bounds;
    };
    // Reserves the largest possible output, four vertices and six indices per character, and then
    // cuts both arrays to the counts reported. For "A B" that is 18 index slots, of which 12
    // remain because the space has no triangles.
    static Output Build(const TextQuadBuilder& builder)
    {
        Output out;
        out.vertices.resize((size_t)builder.GetLength() * 4);
        out.indices.resize((size_t)builder.GetLength() * 6);
        // Starting at -1 makes a count that was not filled in show up: converted to size_t it is
        // huge, and the resize below throws.
        int vertexCount = -1, indexCount = -1;
        builder.Build(out.vertices.data(), out.indices.data(), vertexCount, indexCount, out.bounds);
        out.vertices.resize((size_t)vertexCount);
        out.indices.resize((size_t)indexCount);
        return out;
    }
    TextQuadBuilder MakeBuilder(Font& font, const std::string& text)
    {
        TextQuadBuilder builder;
        builder.SetFont(&font);
        builder.SetText(text);
        builder.lineSpacing = 1.0F;
        builder.tabWidth = 4.0F;
        return builder;
    }
    static void ExpectBox(const AABB& box, Vector2f min, Vector2f max, float z = 0.0F)
    {
        EXPECT_FLOAT_EQ(box.GetMin().x, min.x);
        EXPECT_FLOAT_EQ(box.GetMin().y, min.y);
        EXPECT_FLOAT_EQ(box.GetMax().x, max.x);
        EXPECT_FLOAT_EQ(box.GetMax().y, max.y);
        EXPECT_FLOAT_EQ(box.GetMin().z, z);
        EXPECT_FLOAT_EQ(box.GetMax().z, z);
    }
};

TEST_F(TextQuadBuilderTest, TwoGlyphsGiveTwoQuads)
{
    Font& font = MakeMonospaceFont(10.0F);
    Output out = Build(MakeBuilder(font, "AB"));
    // Corners run top left, top right, bottom right, bottom left. The second quad starts at x =
    // 10, the advance of the first glyph.
    const Vector2f expected[] = {{0, 0}, {10, 0}, {10, -12}, {0, -12}, {10, 0}, {20, 0}, {20, -12}, {10, -12}};
    ASSERT_EQ(out.vertices.size(), 8u);
    for (size_t i = 0; i < 8; ++i)
    {
        EXPECT_FLOAT_EQ(out.vertices[i].position.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(out.vertices[i].position.y, expected[i].y) << i;
    }
    // Each quad is two triangles that share corners 0 and 2; the second quad repeats the pattern
    // with 4 added.
    EXPECT_EQ(out.indices, (std::vector<UInt16>{1, 2, 0, 2, 3, 0, 5, 6, 4, 6, 7, 4}));
    // Texture corners of glyph (0.25, 0.5, 0.125, 0.25): top left first, counter-clockwise to the bottom.
    EXPECT_FLOAT_EQ(out.vertices[0].uv.x, 0.25F);
    // The rectangle holds x, y, width and height, so its top is 0.5 + 0.25 = 0.75 and its right
    // edge 0.25 + 0.125 = 0.375.
    EXPECT_FLOAT_EQ(out.vertices[0].uv.y, 0.75F);
    EXPECT_FLOAT_EQ(out.vertices[2].uv.x, 0.375F);
    EXPECT_FLOAT_EQ(out.vertices[2].uv.y, 0.5F);
    ExpectBox(out.bounds, {0, -12}, {20, 0});
}

TEST_F(TextQuadBuilderTest, SpacesTakeVerticesButNoTriangles)
{
    Font& font = MakeMonospaceFont(10.0F);
    Output out = Build(MakeBuilder(font, "A B"));
    EXPECT_EQ(out.vertices.size(), 12u);
    ASSERT_EQ(out.indices.size(), 12u);
    // Vertices 4 to 7 belong to the space. They stay in the array so that character i starts at
    // vertex 4 * i, but no triangle may use them.
    for (UInt16 index : out.indices)
        EXPECT_TRUE(index < 4 || index >= 8) << index;
    EXPECT_FLOAT_EQ(out.vertices[8].position.x, 20.0F);
}

TEST_F(TextQuadBuilderTest, CentredSecondLine)
{
    Font& font = MakeMonospaceFont(10.0F);
    TextQuadBuilder builder = MakeBuilder(font, "AB\nC");
    // Alignment 1 centres each line in the widest one: "AB" is 20 wide and "C" 10, so "C" starts
    // at (20 - 10) / 2 = 5.
    builder.alignment = 1;
    Output out = Build(builder);
    ASSERT_EQ(out.vertices.size(), 16u);
    // Line feed's vertices at the next line's start; "C" (5 to the right) one line lower.
    EXPECT_FLOAT_EQ(out.vertices[8].position.y, -12.0F);
    EXPECT_FLOAT_EQ(out.vertices[12].position.x, 5.0F);
    EXPECT_FLOAT_EQ(out.vertices[12].position.y, -12.0F);
    ExpectBox(out.bounds, {0, -24}, {20, 0});
}

TEST_F(TextQuadBuilderTest, AnchorsPlaceTheBox)
{
    Font& font = MakeMonospaceFont(10.0F);
    // The text is 30 wide (three glyphs of 10) and 24 high (two lines of 12). Anchors 0 to 8 go
    // through columns left to right and rows top to bottom, so 4 centres the box on the origin.
    // The value 99 is outside that range and must behave like 0.
    const struct
    {
        SInt16 anchor;
        Vector2f min, max;
    } cases[] = {{0, {0, -24}, {30, 0}},  {4, {-15, -12}, {15, 12}}, {8, {-30, 0}, {0, 24}},
                 {2, {-30, -24}, {0, 0}}, {6, {0, 0}, {30, 24}},     {99, {0, -24}, {30, 0}}};
    for (const auto& c : cases)
    {
        TextQuadBuilder builder = MakeBuilder(font, "ABC\nD");
        builder.anchor = c.anchor;
        builder.offsetZ = 2.0F;
        SCOPED_TRACE(c.anchor);
        ExpectBox(builder.GetBounds(), c.min, c.max, 2.0F);
    }
}

TEST_F(TextQuadBuilderTest, TabsMoveToTheNextStop)
{
    Font& font = MakeMonospaceFont(5.0F);
    TextQuadBuilder builder = MakeBuilder(font, "A\tB");
    EXPECT_FLOAT_EQ(builder.NextTabStop(5.0F), 8.0F);
    // A pen already on a stop moves on to the following one, so a tab always has some width here.
    EXPECT_FLOAT_EQ(builder.NextTabStop(8.0F), 12.0F);
    EXPECT_FLOAT_EQ(builder.NextTabStop(-1.0F), 0.0F);
    builder.anchor = 1; // x0 = -M / 2
    Output out = Build(builder);
    ASSERT_EQ(out.vertices.size(), 12u);
    // The line measures 13, so x0 is -6.5 and the stop at 8 lands at 1.5. Stops count from the
    // line's start, not from the origin.
    const float x0 = -0.5F * builder.MeasureLine(0).first;
    EXPECT_FLOAT_EQ(out.vertices[4].position.x, x0 + 8.0F);
    EXPECT_FLOAT_EQ(out.vertices[8].position.x, x0 + 8.0F);
    // A tab is measured where layout puts the pen: "A", the tab to 8, "B" to 13.
    EXPECT_FLOAT_EQ(builder.MeasureLine(0).first, 13.0F);
}

TEST_F(TextQuadBuilderTest, MeasuringIgnoresTrailingSpacesAndKerning)
{
    Font& font = MakeMonospaceFont(10.0F);
    font.GetKerningValues() = {{{'A', 'V'}, -3.0F}};
    // MakeFont has already awakened the font, so it is awakened again after the kerning pair has
    // been added.
    font.AwakeAfterLoad(kDidLoadFromDisk);
    TextQuadBuilder builder = MakeBuilder(font, "AV  \nA");
    // The two trailing spaces (40 with them) and the kerning of -3 (17 with it) are left out. The
    // second value is the index after the line feed at 4.
    EXPECT_EQ(builder.MeasureLine(0), std::make_pair(20.0F, 5));
    // The last line has no line feed, yet the next start is still one past the end: the length is
    // 6 and the result 7. A start beyond the text gives width 0 and moves on by one, as the next
    // check shows.
    EXPECT_EQ(builder.MeasureLine(5), std::make_pair(10.0F, 7));
    EXPECT_EQ(builder.MeasureLine(7), std::make_pair(0.0F, 8));
    Output out = Build(builder);
    EXPECT_FLOAT_EQ(out.vertices[4].position.x, 7.0F) << "kerning moves the pen before the second glyph";
}

TEST_F(TextQuadBuilderTest, PixelSnapping)
{
    std::vector<CharacterInfo> glyphs = {Glyph('a', 3.5F)};
    // The left edge of -2.5 is a deliberate half: it must snap to -2, not away from zero to -3.
    glyphs[0].vert = Rectf(-2.5F, 0.0F, 3.0F, -3.0F);
    Font& font = MakeFont(glyphs);
    TextQuadBuilder builder = MakeBuilder(font, "aa");
    builder.pixelCorrect = true;
    Output out = Build(builder);
    EXPECT_FLOAT_EQ(out.vertices[0].position.x, -2.0F);
    // Pen and glyph offset are snapped separately: 4 + (-2) = 2. Snapping their sum, 3.5 - 2.5 =
    // 1, would give 1, the unsnapped position checked below.
    EXPECT_FLOAT_EQ(out.vertices[4].position.x, 4.0F - 2.0F) << "the pen 3.5 snaps to 4";
    builder.pixelCorrect = false;
    out = Build(builder);
    EXPECT_FLOAT_EQ(out.vertices[4].position.x, 1.0F);
}

TEST_F(TextQuadBuilderTest, OnlyLineFeedsAndEmptyText)
{
    Font& font = MakeMonospaceFont(10.0F);
    Output out = Build(MakeBuilder(font, "\n\n\n"));
    EXPECT_EQ(out.vertices.size(), 12u);
    EXPECT_TRUE(out.indices.empty());
    // Three line feeds make three lines of 12; the empty line after the last one adds no height.
    ExpectBox(out.bounds, {0, -36}, {0, 0});
    out = Build(MakeBuilder(font, ""));
    EXPECT_TRUE(out.vertices.empty());
    ExpectBox(out.bounds, {0, 0}, {0, 0});
    // An illegal UTF-8 sequence leaves the text empty.
    EXPECT_EQ(MakeBuilder(font, "A\xff" "B").GetLength(), 0);
}

TEST_F(TextQuadBuilderTest, LongTextsStopAtTheIndexLimit)
{
    Font& font = MakeMonospaceFont(1.0F);
    Output out = Build(MakeBuilder(font, std::string(20000, 'x')));
    EXPECT_EQ(out.vertices.size(), 4u * TextQuadBuilder::kMaxLength);
    ASSERT_EQ(out.indices.size(), 6u * TextQuadBuilder::kMaxLength);
    // The last triangle ends in corners 2, 3, 0, so the last index but one is the highest vertex
    // used. A wrapped 16-bit value would differ from this int result.
    EXPECT_EQ(out.indices[out.indices.size() - 2], 4 * TextQuadBuilder::kMaxLength - 1);
}
} // namespace
