// The text-mesh cache: keys and reuse, layout (lines, alignment, word wrap, tabs, kerning), the
// extents, cursor queries, the per-frame collection and the length limit.
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/Word.h"

namespace
{
// Each test looks texts up in the cache, which is static and shared by the whole process, and
// checks the generator it gets back. TearDown empties the cache; otherwise the size checks would
// count an earlier test's generators.
class TextMeshGeneratorTest : public TextTest
{
protected:
    void SetUp() override
    {
        // The cache ages its generators by this manager's frame count, which NextFrame moves on by
        // one.
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
    }
    void TearDown() override
    {
        // Comes before the base class's TearDown, so no generator is left in the cache when the
        // fixture's fonts are cleaned up.
        TextMeshGenerator2::DiscardAll();
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        DestroyObject(m_Time);
        TextTest::TearDown();
    }
    static std::vector<UInt16> Wide(const std::string& text)
    {
        std::vector<UInt16> out;
        ConvertUTF8ToUTF16(text, out);
        return out;
    }
    // The wide text lives just for this call, so a later hit has to come from equal characters and
    // not from an equal address. By default there is no wrapping (0) and a tab stop at each 16 px.
    static TextMeshGenerator2& Get(Font& font, const std::string& text, int alignment = 0, float wrap = 0.0F,
                                   float tab = 16.0F, int size = 0, int style = 0)
    {
        std::vector<UInt16> wide = Wide(text);
        return TextMeshGenerator2::Lookup(wide.data(), (int)wide.size(), &font, alignment, wrap, tab, size, style);
    }
    void NextFrame() { m_Time->Update(); }

    TimeManager* m_Time = nullptr;
};

TEST_F(TextMeshGeneratorTest, SameKeySameGenerator)
{
    Font& font = MakeMonospaceFont(10.0F);
    // The reference is compared after more look-ups have added generators, so a generator's
    // address must not change as the cache grows.
    TextMeshGenerator2& first = Get(font, "Play");
    EXPECT_EQ(&Get(font, "Play"), &first);
    EXPECT_NE(&Get(font, "Play", 0, 0.0F, 8.0F), &first) << "another tab width";
    EXPECT_NE(&Get(font, "Plays"), &first);
    TextMeshGenerator2& right = Get(font, "Play", 2);
    EXPECT_NE(&right, &first);
    // Both the alignment 0 and the alignment 2 generator would match, and the earlier one is
    // returned.
    EXPECT_EQ(&Get(font, "Play", 9), &first) << "alignment 9 matches any";
    TextMeshGenerator2& any = Get(font, "Quit", 9);
    // When nothing matches, 9 isn't kept as an alignment: the new generator gets 0.
    EXPECT_EQ(any.GetAlignment(), 0);
    // The five are "Play", "Play" with tab width 8, "Plays", the right-aligned "Play" and "Quit".
    EXPECT_EQ(TextMeshGenerator2::GetCacheSize(), 5);
}

TEST_F(TextMeshGeneratorTest, EmptyTextIsOneLine)
{
    Font& font = MakeMonospaceFont(10.0F, 11.6F);
    TextMeshGenerator2& g = Get(font, "");
    // The font's line height of 11.6 is rounded to a whole pixel.
    EXPECT_FLOAT_EQ(g.GetExtentsHeight(), 12.0F);
    EXPECT_FLOAT_EQ(g.GetExtentsWidth(), 0.0F);
    ASSERT_EQ(g.GetCursorPositions().size(), 1u);
    // A text has one slot more than it has characters, for the cursor at its end. That slot has
    // four vertices but no indices, so nothing is drawn for it.
    EXPECT_EQ(g.GetMesh()->GetVertexCount(), 4);
    EXPECT_EQ(g.GetMesh()->GetTotalIndexCount(), 0);
    EXPECT_EQ(g.GetMesh()->GetHideFlags(), kHideAndDontSave);
}

TEST_F(TextMeshGeneratorTest, LinesAndCursors)
{
    Font& font = MakeMonospaceFont(10.0F);
    TextMeshGenerator2& g = Get(font, "ab\ncd");
    const std::vector<Vector2f>& c = g.GetCursorPositions();
    // Five characters and the end give six positions. The line break has a slot too: position 2 is
    // the end of the first line and position 3 the start of the second.
    ASSERT_EQ(c.size(), 6u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(c[(size_t)i], Vector2f(10.0F * (float)i, 0.0F)) << i;
    for (int i = 3; i < 6; ++i)
        EXPECT_EQ(c[(size_t)i], Vector2f(10.0F * (float)(i - 3), 12.0F)) << i;
    EXPECT_FLOAT_EQ(g.GetExtentsHeight(), 24.0F);
    // Four visible glyphs with 6 indices each. The line break adds none.
    EXPECT_EQ(g.GetMesh()->GetTotalIndexCount(), 24);
    // Glyph quads hang below the pen: y grows downwards.
    EXPECT_FLOAT_EQ(g.GetMesh()->GetVertices()[2].y, 12.0F);

    const Rectf rect(100.0F, 50.0F, 200.0F, 40.0F);
    EXPECT_EQ(g.GetTextOffset(rect), Vector2f(100.0F, 50.0F));
    EXPECT_EQ(g.GetCursorPosition(rect, 4), Vector2f(110.0F, 62.0F));
    // Indices outside the text are clamped, 99 to the last position and -3 to the first.
    EXPECT_EQ(g.GetCursorPosition(rect, 99), Vector2f(120.0F, 62.0F));
    EXPECT_EQ(g.GetCursorPosition(rect, -3), Vector2f(100.0F, 50.0F));
    // The nearest position on the line wins: 112 - 100 = 12 is closer to 10 than to 20.
    EXPECT_EQ(g.GetCursorIndexAtPosition(rect, Vector2f(112.0F, 55.0F)), 1);
    EXPECT_EQ(g.GetCursorIndexAtPosition(rect, Vector2f(190.0F, 55.0F)), 2) << "right of the first line's end";
    // Local y is 20, so this is the second line, which starts at index 3. Local x is 16, nearer to
    // 20 than to 10, which gives 3 + 2 = 5.
    EXPECT_EQ(g.GetCursorIndexAtPosition(rect, Vector2f(116.0F, 70.0F)), 5);
}

TEST_F(TextMeshGeneratorTest, RightAndCentreAlignment)
{
    Font& font = MakeMonospaceFont(10.0F);
    TextMeshGenerator2& right = Get(font, "abc\nd", 2);
    EXPECT_EQ(right.GetCursorPositions()[3], Vector2f(0.0F, 0.0F)) << "every line ends at 0";
    EXPECT_EQ(right.GetCursorPositions()[5], Vector2f(0.0F, 12.0F));
    // Right-aligned lines run leftwards from 0, so the widest, 30 px, puts the extents' left edge
    // at -30.
    EXPECT_EQ(right.GetExtents(), Rectf(-30.0F, 0.0F, 30.0F, 24.0F));
    TextMeshGenerator2& centre = Get(font, "abc\nd", 4);
    EXPECT_EQ(centre.GetCursorPositions()[0], Vector2f(-15.0F, 0.0F));
    EXPECT_EQ(centre.GetExtents(), Rectf(-15.0F, 0.0F, 30.0F, 24.0F));
    // The lines are centred around x 0, so the offset's x is the rectangle's middle, 50. Its y
    // centres the 24-px block: (100 - 24) / 2 = 38.
    EXPECT_EQ(centre.GetTextOffset(Rectf(0.0F, 0.0F, 100.0F, 100.0F)), Vector2f(50.0F, 38.0F));
}

TEST_F(TextMeshGeneratorTest, WordWrap)
{
    Font& font = MakeMonospaceFont(10.0F);
    TextMeshGenerator2& g = Get(font, "abc defg", 0, 50.0F);
    const std::vector<Vector2f>& c = g.GetCursorPositions();
    // "abc d" is exactly 50 wide and still fits. The "e" would make it 60, so the break goes back
    // to the space and "d" moves down with its word.
    EXPECT_EQ(c[4], Vector2f(0.0F, 12.0F)) << "the second word starts the next line";
    EXPECT_EQ(c[8], Vector2f(40.0F, 12.0F));
    // The widest line is measured up to the break: "abc d", the space and the "d" laid out before
    // the "e" passed the wrap width, is 50 wide.
    EXPECT_EQ(g.GetExtents(), Rectf(0.0F, 0.0F, 50.0F, 24.0F));
    // Right aligned, the first line is aligned by its width before the space, the extents by 50.
    TextMeshGenerator2& right = Get(font, "abc defg", 2, 50.0F);
    EXPECT_EQ(right.GetCursorPositions()[0], Vector2f(-30.0F, 0.0F));
    EXPECT_EQ(right.GetCursorPositions()[4], Vector2f(-40.0F, 12.0F));
    EXPECT_EQ(right.GetExtents(), Rectf(-50.0F, 0.0F, 50.0F, 24.0F));
    // A word wider than the wrap width breaks before the character that would pass it.
    TextMeshGenerator2& word = Get(font, "abcdefgh", 0, 50.0F);
    // Five characters fill the 50 px exactly, so the sixth, index 5, is the first to pass the
    // width.
    EXPECT_EQ(word.GetCursorPositions()[5], Vector2f(0.0F, 12.0F));
    EXPECT_FLOAT_EQ(word.GetExtentsHeight(), 24.0F);
}

TEST_F(TextMeshGeneratorTest, AGlyphWiderThanTheWrapWidthBreaksEvenBeforeALinesFirstCharacter)
{
    // Each 60-wide glyph passes the wrap width of 50, so the break goes right before it, the first
    // one included: an empty first line, then one glyph a line.
    Font& font = MakeMonospaceFont(60.0F);
    TextMeshGenerator2& g = Get(font, "ab", 0, 50.0F);
    const std::vector<Vector2f>& c = g.GetCursorPositions();
    EXPECT_EQ(c[0], Vector2f(0.0F, 12.0F));
    EXPECT_EQ(c[1], Vector2f(0.0F, 24.0F));
    EXPECT_EQ(c[2], Vector2f(60.0F, 24.0F));
    // Three lines of 12 px, the empty first one included, and one glyph's width.
    EXPECT_EQ(g.GetExtents(), Rectf(0.0F, 0.0F, 60.0F, 36.0F));
}

TEST_F(TextMeshGeneratorTest, TabsAndKerning)
{
    Font& font = MakeMonospaceFont(10.0F);
    TextMeshGenerator2& tab = Get(font, "ab\tc");
    // The tab moves the pen from 20 to the next multiple of 16, which is 32.
    EXPECT_EQ(tab.GetCursorPositions()[3], Vector2f(32.0F, 0.0F));
    font.GetKerningValues() = {{{'A', 'V'}, -2.4F}};
    // The pair list is changed directly, so the font is awakened again before the text is laid
    // out.
    font.AwakeAfterLoad(kDidLoadFromDisk);
    TextMeshGenerator2& kerned = Get(font, "AVA");
    // Vertex 4 is the first of the second glyph, pulled left to 10 - 2.4 = 7.6. The pair "VA" has
    // no entry, so the next position is a full advance on, 17.6.
    EXPECT_FLOAT_EQ(kerned.GetMesh()->GetVertices()[4].x, 7.6F);
    EXPECT_FLOAT_EQ(kerned.GetCursorPositions()[2].x, 17.6F);
}

TEST_F(TextMeshGeneratorTest, UnusedGeneratorsAreDroppedAfterSixFrames)
{
    Font& font = MakeMonospaceFont(10.0F);
    TextMeshGenerator2& kept = Get(font, "kept");
    Get(font, "dropped");
    Get(font, "dropped"); // stamped with frame 0
    // The ID is kept instead of the pointer, because the mesh is gone when it is checked at the
    // end.
    const int meshID = kept.GetMesh()->GetInstanceID();
    for (int frame = 1; frame <= 5; ++frame)
    {
        NextFrame();
        Get(font, "kept");
        TextMeshGenerator2::DropUnused();
    }
    // "dropped" is five frames old here and still cached. The sixth frame removes it, while "kept"
    // was used a frame earlier.
    EXPECT_EQ(TextMeshGenerator2::GetCacheSize(), 2);
    NextFrame();
    TextMeshGenerator2::DropUnused();
    EXPECT_EQ(TextMeshGenerator2::GetCacheSize(), 1);
    // Dropping one generator must leave the address of the others unchanged.
    EXPECT_EQ(&Get(font, "kept"), &kept);
    TextMeshGenerator2::DiscardAll();
    EXPECT_EQ(TextMeshGenerator2::GetCacheSize(), 0);
    EXPECT_EQ(Object::IDToPointer(meshID), nullptr) << "the mesh goes with its generator";
}

TEST_F(TextMeshGeneratorTest, LongTextStopsAtTheSlotLimit)
{
    Font& font = MakeMonospaceFont(1.0F);
    TextMeshGenerator2& g = Get(font, std::string(20000, 'x'));
    EXPECT_EQ(g.GetCursorPositions().size(), (size_t)TextMeshGenerator2::kMaxSlots);
    EXPECT_EQ(g.GetMesh()->GetVertexCount(), 4 * TextMeshGenerator2::kMaxSlots);
    // The last slot is the end cursor's and has no quad, so one slot fewer is indexed than has
    // vertices.
    EXPECT_EQ(g.GetMesh()->GetTotalIndexCount(), 6 * (TextMeshGenerator2::kMaxSlots - 1));
}

TEST_F(TextMeshGeneratorTest, OverridesOnStaticFontsWarnOncePerMiss)
{
    Font& font = MakeMonospaceFont(10.0F);
    LogCapture log;
    TextMeshGenerator2& plain = Get(font, "size");
    EXPECT_TRUE(log.Entries().empty());
    TextMeshGenerator2& sized = Get(font, "size", 0, 0.0F, 16.0F, 24, 1);
    // The overrides are dropped before the key is compared, so this look-up hits the plain
    // generator.
    EXPECT_EQ(&sized, &plain) << "overrides are taken as 0";
    EXPECT_TRUE(log.Entries().empty()) << "a hit logs nothing";
    // A text not seen before is a miss, and the override on a font that isn't dynamic is then
    // reported once.
    Get(font, "other", 0, 0.0F, 16.0F, 24, 0);
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Font size and style overrides are only supported for dynamic fonts.");
    // The mode is a set of bits, so the error bit is tested on its own.
    EXPECT_EQ(log.Entries()[0].mode & kError, 0) << "a warning, not an error";
}
} // namespace
