// Native GUI styles: state choice, content layout, drawing through the GUI materials on a recording
// device, and measuring, with monospace test fonts.
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/Word.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// The shipped GUI shader texts, parsed once and entered as built-in resources of their file names.
void RegisterGUIShaders()
{
    // The initialiser of a function's static runs once per process, so the first SetUp parses the
    // shaders and later tests reuse them. Unlike the golden test's fixture, this one doesn't call
    // CleanupShaders in its TearDown, which would take them away from the next test.
    static const bool registered = [] {
        static std::unique_ptr<PersistentManager> persistent;
        // Made when no manager exists yet, and static so that it outlives the lambda and keeps the
        // registered shaders reachable.
        if (GetPersistentManagerPtr() == nullptr)
            persistent = std::make_unique<PathNamePersistentManager>(0, 2);
        for (const char* name : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader", "Internal-GUITextureClipText.shader",
                                 "Internal-GUITextureBlit.shader"})
        {
            std::ifstream in(std::string(TALMAR_DEFAULT_RESOURCES_DIR) + "/" + name);
            std::stringstream text;
            text << in.rdbuf();
            Shader* shader = NewObject<Shader>();
            shader->Reset();
            shader->SetScript(text.str(), false);
            shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            // Both steps are needed: the first gives the shader an identifier under the default
            // resources path, the second ties the file name to that identifier.
            const SInt32 local =
                GetPersistentManager().MakeObjectPersistent(shader->GetInstanceID(), kDefaultResourcesPathName);
            GetBuiltinResourceManager().RegisterResource(name, CLASS_Shader, local);
        }
        // The first look-up tries the (absent) built-in resources file once.
        LogCapture quiet;
        GetBuiltinResourceManager().GetResource<Shader>("Internal-GUITexture.shader");
        return true;
    }();
    (void)registered;
}

// The log entries apart from the tests' missing built-in resources file, which every look-up of a
// built-in resource tries to read again.
std::vector<std::string> Messages(const LogCapture& log)
{
    // Returning the texts and not a count lets a failed comparison with an empty vector print the
    // unexpected messages.
    std::vector<std::string> out;
    for (const CapturedLogEntry& e : log.Entries())
        if (e.message.find("talmar default resources") == std::string::npos)
            out.push_back(e.message);
    return out;
}

// The tests run on a device that records calls and vertex chunks instead of rasterising. They draw
// a style, then read the last chunk's vertices or count the chunk draws. The enabled flag, the
// colours, the default font and the cached GUI resources are global, so SetUp sets the first three
// and TearDown clears the caches.
class GUIStyleTest : public TextTest
{
protected:
    void SetUp() override
    {
        auto device = std::make_unique<GfxDeviceRecording>();
        // The raw pointer is taken before ownership moves to SetGfxDevice. It stays usable until
        // TearDown replaces the device with null.
        m_Device = device.get();
        SetGfxDevice(std::move(device));
        m_Device->SetViewport(0, 0, 480, 320);
        InitializeBuiltinTextures();
        // The text-mesh cache stamps its generators with the current frame, so a time manager has
        // to be in place before text is laid out.
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        RegisterGUIShaders();
        m_Font = &MakeMonospaceFont(10.0F, 10.0F);
        GUIStyle::SetDefaultFont(m_Font);
        // Both settings are global and would otherwise carry over from an earlier test. White
        // tints leave a style's own colours unchanged, which the exact colour checks rely on.
        SetGUIEnabled(true);
        SetGUIColors(ColorRGBA(1, 1, 1, 1), ColorRGBA(1, 1, 1, 1), ColorRGBA(1, 1, 1, 1));
    }
    void TearDown() override
    {
        // Some tests end with the GUI disabled, so the flag is restored for whatever runs next.
        SetGUIEnabled(true);
        TextMeshGenerator2::DiscardAll();
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        DestroyObject(m_Time);
        // The cached style resources and the clip texture are dropped while the device is still
        // set. This is also why a test can expect no clip texture at its start.
        ForgetGUIStyleResources();
        CleanupGUIClipTexture();
        TextTest::TearDown();
        CleanupBuiltinTextures();
        SetGfxDevice(nullptr);
    }

    // The pixels are not filled in, as the tests use just the texture's size, address and texture
    // ID.
    Texture2D* MakeTexture(int width, int height)
    {
        Texture2D* texture = CreateTexture2DObject();
        texture->InitTexture(width, height, kTexFormatRGBA32, 0, 1);
        return &Keep(texture);
    }
    // Each text gets its own buffer in m_Wide. When the outer vector grows it moves the inner
    // vectors, whose heap buffers keep their addresses, so a WideText made earlier stays valid
    // until the fixture is destroyed.
    WideText Text(const std::string& utf8)
    {
        m_Wide.emplace_back();
        ConvertUTF8ToUTF16(utf8, m_Wide.back());
        return WideText{m_Wide.back().data(), (int)m_Wide.back().size(), false};
    }
    // Copies the vertices out, so a later draw can't change a result already taken. If the chunk
    // has another stride, nothing is copied: the result has the chunk's vertex count but not its
    // data, and value checks on it fail rather than read misaligned vertices.
    std::vector<GUITextureVertex> LastFill() const
    {
        const RecordedDynamicChunk& chunk =
            static_cast<RecordingDynamicVBO*>(m_Device->GetDynamicVBO())->GetLastDrawnChunk();
        std::vector<GUITextureVertex> out(chunk.vertexCount);
        if (chunk.stride == sizeof(GUITextureVertex) && !out.empty())
            std::memcpy(out.data(), chunk.vertices.data(), out.size() * sizeof(GUITextureVertex));
        return out;
    }
    // Counts from the last ClearCalls, or from the device's creation if there was none.
    size_t ChunkDraws() const { return m_Device->GetCallsNamed("DrawChunk").size(); }

    GfxDeviceRecording* m_Device = nullptr;
    TimeManager* m_Time = nullptr;
    Font* m_Font = nullptr;
    std::vector<std::vector<UInt16>> m_Wide;
};

TEST_F(GUIStyleTest, MaterialsComeFromTheBuiltinShadersAndMakeTheClipTexture)
{
    LogCapture log;
    // Has to come before the table below, because asking for the materials is what creates the
    // clip texture.
    EXPECT_EQ(GetGUIClipTexture(), nullptr);
    // Filling the table calls the three getters in order, so by the loop the materials have been
    // made.
    struct Case
    {
        Talmar::Material* material;
        const char* shader;
    } cases[] = {
        {GetGUITextMaterial(), "Hidden/Internal-GUITextureClipText"},
        {GUI::GetBlendMaterial(), "Hidden/Internal-GUITextureClip"},
        {GUI::GetBlitMaterial(), "Hidden/Internal-GUITextureBlit"},
    };
    for (const Case& c : cases)
    {
        ASSERT_NE(c.material, nullptr) << c.shader;
        EXPECT_EQ(c.material->GetHideFlags(), 13u) << c.shader;
        ASSERT_NE(c.material->GetShader(), nullptr);
        EXPECT_STREQ(c.material->GetShader()->GetName(), c.shader);
        EXPECT_TRUE(c.material->GetShader()->IsSupported()) << c.shader;
        EXPECT_EQ(c.material->GetPassCount(), 1) << c.shader;
    }
    // A second call has to return the same pointer, which shows that the material is cached.
    EXPECT_EQ(GUI::GetBlendMaterial(), cases[1].material) << "made once";
    EXPECT_NE(GetGUIClipTexture(), nullptr);
    EXPECT_EQ(Messages(log), std::vector<std::string>());
}

TEST_F(GUIStyleTest, StateChoiceNeedsABackground)
{
    Texture2D* a = MakeTexture(8, 8);
    Texture2D* b = MakeTexture(8, 8);
    Texture2D* c = MakeTexture(8, 8);
    GUIStyle style;
    style.normal.background = a;
    // A text colour alone doesn't make a state eligible, so focus skips this one until it gets a
    // background further down.
    style.focused.textColor = ColorRGBA(1, 0, 0, 1); // no background: never used
    style.active.background = b;
    style.onNormal.background = c;

    // The flags are, in order: mouse over, active, on, keyboard focus.
    EXPECT_EQ(&style.ChooseState(true, false, false, false), &style.normal) << "hover without a background";
    EXPECT_EQ(&style.ChooseState(true, true, false, false), &style.active);
    EXPECT_EQ(&style.ChooseState(false, true, false, false), &style.normal) << "active needs the mouse over it";
    // Neither focused nor hover has a background yet, so the choice falls through to normal.
    EXPECT_EQ(&style.ChooseState(false, false, false, true), &style.normal);
    // From here on the same focus flag gives hover, and once focused has a background too, focused
    // itself.
    style.hover.background = b;
    EXPECT_EQ(&style.ChooseState(false, false, false, true), &style.hover) << "focus falls back to hover";
    style.focused.background = c;
    EXPECT_EQ(&style.ChooseState(false, false, false, true), &style.focused);
    EXPECT_EQ(&style.ChooseState(false, false, true, false), &style.onNormal) << "on, nothing chosen";

    // While the GUI is disabled, mouse over, active and focus are ignored and just the on flag
    // counts. It picks onNormal if that has a background, otherwise normal, as the last check
    // shows.
    SetGUIEnabled(false);
    EXPECT_EQ(&style.ChooseState(true, true, false, true), &style.normal);
    EXPECT_EQ(&style.ChooseState(true, true, true, true), &style.onNormal);
    style.onNormal.background = nullptr;
    EXPECT_EQ(&style.ChooseState(true, true, true, true), &style.normal);
}

TEST_F(GUIStyleTest, ContentPlacementByAlignmentAndImagePosition)
{
    GUIStyle style;
    style.normal.textColor = ColorRGBA(0.5F, 1, 1, 1);
    const WideText text = Text("abcd"); // 40 x 10
    // The text is 40 x 10 in an area of 100 x 20 at (7, 9), which leaves 60 and 10 to share out.
    // Alignment 0 uses none of it, 4 uses half (7 + 30 = 37, 9 + 5 = 14) and 8 uses all of it (7 +
    // 60 = 67, 9 + 10 = 19).
    struct Case
    {
        // Values outside the known alignments are laid out like 0: 42 gives the same origin, (7,
        // 9).
        int alignment;
        // Added to the aligned position, which ends on a whole pixel: 37 + 2.4 = 39.4 gives 39,
        // and 14 + 0.6 = 14.6 gives 15.
        Vector2f offset;
        Vector2f origin;
    } cases[] = {
        {0, {0, 0}, {7, 9}},     {4, {0, 0}, {37, 14}},  {8, {0, 0}, {67, 19}},
        {4, {2.4F, 0}, {39, 14}}, {4, {0, 0.6F}, {37, 15}}, {42, {0, 0}, {7, 9}},
    };
    for (const Case& c : cases)
    {
        style.alignment = c.alignment;
        style.contentOffset = c.offset;
        const GUIContentLayout layout =
            style.LayoutContent(Rectf(7.0F, 9.0F, 100.0F, 20.0F), text, nullptr, style.normal);
        ASSERT_NE(layout.generator, nullptr);
        EXPECT_FLOAT_EQ(layout.textRect.x, c.origin.x) << c.alignment;
        EXPECT_FLOAT_EQ(layout.textRect.y, c.origin.y) << c.alignment;
        EXPECT_FLOAT_EQ(layout.textRect.width, 40.0F);
        EXPECT_FLOAT_EQ(layout.textRect.height, 10.0F);
        EXPECT_FLOAT_EQ(layout.textColor.r, 0.5F);
    }

    // A 64 x 64 image left of the text in a 32-high area is halved; the text starts 1 px right of it.
    style.alignment = 0;
    style.contentOffset = Vector2f(0.0F, 0.0F);
    // The edges are left, right, top, bottom. A 200 x 34 rectangle keeps a content area of 196 x
    // 32 at (2, 1).
    style.padding = GUIEdges{2, 2, 1, 1};
    Texture2D* image = MakeTexture(64, 64);
    const GUIContentLayout left = style.LayoutContent(Rectf(0.0F, 0.0F, 200.0F, 34.0F), text, image, style.normal);
    EXPECT_EQ(left.imageRect, Rectf(2.0F, 1.0F, 32.0F, 32.0F));
    EXPECT_FLOAT_EQ(left.textRect.x, 2.0F + 32.0F + 1.0F);
    // The text is centred on the image's height even though the alignment is 0: (32 - 10) / 2 = 11
    // below the content's top.
    EXPECT_FLOAT_EQ(left.textRect.y, 1.0F + 11.0F);

    // Image above the text, centred; image only; text only.
    style.imagePosition = 1;
    const GUIContentLayout above = style.LayoutContent(Rectf(0.0F, 0.0F, 200.0F, 200.0F), text, image, style.normal);
    EXPECT_EQ(above.imageRect, Rectf(2.0F, 1.0F, 64.0F, 64.0F));
    // The text is centred under the 64-wide image, 2 + (64 - 40) / 2 = 14, and starts right at its
    // lower edge, 1 + 64 = 65, without the 1-px gap of the side-by-side layout.
    EXPECT_EQ(above.textRect, Rectf(14.0F, 65.0F, 40.0F, 10.0F));
    style.imagePosition = 2;
    // The part that isn't shown is reported as a rectangle of zero width. The image is still
    // scaled to the 32-px content height.
    const GUIContentLayout only = style.LayoutContent(Rectf(0.0F, 0.0F, 200.0F, 34.0F), text, image, style.normal);
    EXPECT_EQ(only.imageRect.width, 32.0F);
    EXPECT_EQ(only.textRect.width, 0.0F);
    style.imagePosition = 3;
    const GUIContentLayout textOnly = style.LayoutContent(Rectf(0.0F, 0.0F, 200.0F, 34.0F), text, image, style.normal);
    EXPECT_EQ(textOnly.imageRect.width, 0.0F);
    // With the image left out, the text returns to the content area's corner, no longer centred on
    // the image.
    EXPECT_EQ(textOnly.textRect, Rectf(2.0F, 1.0F, 40.0F, 10.0F));
}

TEST_F(GUIStyleTest, Measuring)
{
    GUIStyle style;
    // Left 3 and right 4 add 7 to the widths below, top 5 and bottom 6 add 11 to the heights.
    style.padding = GUIEdges{3, 4, 5, 6};
    const WideText long200 = Text("abcdefghijklmnopqrst"); // 200 px
    float minWidth = 0, maxWidth = 0;
    style.CalcMinMaxWidth(long200, nullptr, minWidth, maxWidth);
    // Without word wrap the text can't get narrower, so minimum and maximum are both 200 + 7.
    EXPECT_FLOAT_EQ(minWidth, 207.0F);
    EXPECT_FLOAT_EQ(maxWidth, 207.0F);
    style.wordWrap = true;
    style.CalcMinMaxWidth(long200, nullptr, minWidth, maxWidth);
    // With wrapping on, the minimum drops to 32 px plus padding, while the maximum remains the
    // text on one line.
    EXPECT_FLOAT_EQ(minWidth, 32.0F + 7.0F);
    EXPECT_FLOAT_EQ(maxWidth, 200.0F + 7.0F);
    Texture2D* image = MakeTexture(64, 16);
    style.imagePosition = 0;
    style.CalcMinMaxWidth(long200, image, minWidth, maxWidth);
    // An image beside the text can't wrap, so its full 64 px are added to the minimum: 32 + 64 + 7
    // = 103.
    EXPECT_FLOAT_EQ(minWidth, 32.0F + 64.0F + 7.0F);
    // A fixed width replaces both results outright, with no padding added to it. Zero, set again
    // below, means not fixed.
    style.fixedWidth = 50.0F;
    style.CalcMinMaxWidth(long200, image, minWidth, maxWidth);
    EXPECT_FLOAT_EQ(minWidth, 50.0F);
    EXPECT_FLOAT_EQ(maxWidth, 50.0F);
    style.fixedWidth = 0.0F;
    style.wordWrap = false;

    // Empty text still takes the font's line height, so the result is 7 x 21 and not just the
    // padding.
    EXPECT_EQ(style.CalcSize(WideText{}, nullptr), Vector2f(7.0F, 10.0F + 11.0F)) << "empty: one line";
    // Side by side, the widths add up and the taller part gives the height: 64 + 40 + 7 = 111 and
    // max(16, 10) + 11 = 27.
    EXPECT_EQ(style.CalcSize(Text("abcd"), image), Vector2f(64.0F + 40.0F + 7.0F, 16.0F + 11.0F));
    style.imagePosition = 1;
    // Stacked, it is the other way round: the wider part gives the width, max(64, 40) + 7 = 71,
    // and the heights add up, 16 + 10 + 11 = 37.
    EXPECT_EQ(style.CalcSize(Text("abcd"), image), Vector2f(64.0F + 7.0F, 26.0F + 11.0F));
    // Replaces the computed 37, padding included, and leaves the width alone.
    style.fixedHeight = 30.0F;
    EXPECT_EQ(style.CalcSize(Text("abcd"), image), Vector2f(71.0F, 30.0F));
    style.fixedHeight = 0.0F;

    style.imagePosition = 0;
    style.wordWrap = true;
    // The given width includes the padding, so 57 - 7 = 50 px remain for a text of 90 px. It
    // breaks at the space into two lines of 10.
    EXPECT_FLOAT_EQ(style.CalcHeight(Text("abcd efgh"), nullptr, 57.0F), 20.0F + 11.0F) << "wrapped on two lines";
    EXPECT_FLOAT_EQ(style.GetLineHeight(), 10.0F);
}

TEST_F(GUIStyleTest, BackgroundIsANineSliceThroughTheBlendMaterialAndDisabledHalvesAlpha)
{
    LogCapture log;
    GUIStyle style;
    style.normal.background = MakeTexture(16, 16);
    style.border = GUIEdges{4, 4, 4, 4};
    // Overflow widens the drawn rectangle beyond the one passed in, here by 1 on the left and 2 on
    // the right.
    style.overflow = GUIEdges{1, 2, 0, 0};
    style.Draw(Rectf(10.2F, 20.0F, 50.0F, 30.0F), WideText{}, nullptr, false, false, false, false);
    ASSERT_EQ(ChunkDraws(), 1u);
    std::vector<GUITextureVertex> v = LastFill();
    // A nine-slice is a grid of 4 x 4 vertices, so v[0] and v[3] are the left and right ends of
    // the first row.
    ASSERT_EQ(v.size(), 16u);
    // The edges land on whole pixels: 10.2 - 1 = 9.2 gives 9, and 60.2 + 2 = 62.2 gives 62.
    EXPECT_FLOAT_EQ(v[0].position.x, 9.0F);
    EXPECT_FLOAT_EQ(v[3].position.x, 62.0F);
    EXPECT_EQ(v[0].color.a, 255);
    Talmar::Material* blend = GUI::GetBlendMaterial();
    ASSERT_NE(blend, nullptr);
    // Drawing sets the background on the shared blend material, so the texture can be read back
    // from its properties.
    Lumenform::TexEnv* env = blend->GetProperties().GetTexEnv(FastPropertyName("_MainTex"));
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->textureID, style.normal.background->GetTextureID());
    EXPECT_NE(GetGUIClipTexture(), nullptr) << "the material made the clip texture";

    SetGUIEnabled(false);
    style.Draw(Rectf(10.0F, 20.0F, 50.0F, 30.0F), WideText{}, nullptr, false, false, false, false);
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(LastFill()[0].color.a, 128);
    EXPECT_EQ(Messages(log), std::vector<std::string>());
}

TEST_F(GUIStyleTest, CursorAndSelection)
{
    GUIStyle style;
    const WideText text = Text("abcd");
    const Rectf rect(10.0F, 0.0F, 40.0F, 10.0F); // the text ends on the right edge
    const ColorRGBA cursor(1, 0, 0, 1), selection(0, 0, 1, 0.5F);

    // The text is drawn through its mesh; the last chunk drawn is the cursor or selection fill.
    // A cursor at the end is pulled back one pixel so that it stays inside.
    style.DrawWithTextSelection(rect, text, nullptr, false, false, false, true, false, 4, 4, cursor, selection);
    // The baseline for the later counts: the same draw without a cursor has to make one chunk
    // fewer.
    const size_t withCursor = ChunkDraws();
    std::vector<GUITextureVertex> v = LastFill();
    ASSERT_EQ(v.size(), 4u);
    // The position after the fourth character is 10 + 4 * 10 = 50, the right edge itself, so the
    // 1-px cursor is moved to cover 49 to 50.
    EXPECT_FLOAT_EQ(v[0].position.x, 49.0F);
    EXPECT_FLOAT_EQ(v[3].position.x, 50.0F);
    EXPECT_EQ(v[0].color, ColorRGBA32(255, 0, 0, 255));
    // Not at the end, or not touching the edge: no pull-back.
    style.DrawWithTextSelection(Rectf(10.0F, 0.0F, 41.0F, 10.0F), text, nullptr, false, false, false, true, false, 4,
                                4, cursor, selection);
    EXPECT_FLOAT_EQ(LastFill()[0].position.x, 50.0F);
    style.DrawWithTextSelection(rect, text, nullptr, false, false, false, true, false, 2, 2, cursor, selection);
    // Position 2 is 10 + 2 * 10 = 30, well inside the rectangle.
    EXPECT_FLOAT_EQ(LastFill()[0].position.x, 30.0F);
    style.DrawCursor(rect, text, nullptr, 4, cursor);
    EXPECT_FLOAT_EQ(LastFill()[0].position.x, 50.0F) << "DrawCursor does not pull back";

    // A selection on one line covers both ends' pixels.
    style.DrawWithTextSelection(Rectf(10.0F, 0.0F, 100.0F, 10.0F), text, nullptr, false, false, false, true, false, 3,
                                1, cursor, selection);
    v = LastFill();
    EXPECT_FLOAT_EQ(v[0].position.x, 20.0F);
    EXPECT_FLOAT_EQ(v[3].position.x, 41.0F);
    EXPECT_EQ(v[0].color.b, 255);
    EXPECT_EQ(v[0].color.a, 128);

    // Without keyboard focus, no cursor.
    m_Device->ClearCalls();
    style.DrawWithTextSelection(rect, text, nullptr, false, false, false, false, false, 4, 4, cursor, selection);
    EXPECT_EQ(ChunkDraws(), withCursor - 1);

    SetGUIEnabled(false);
    m_Device->ClearCalls();
    // Keyboard focus is on again here, so the disabled GUI alone accounts for the missing cursor.
    style.DrawWithTextSelection(rect, text, nullptr, false, false, false, true, false, 4, 4, cursor, selection);
    EXPECT_EQ(ChunkDraws(), withCursor - 1) << "no cursor while disabled";
    m_Device->ClearCalls();
    style.DrawCursor(rect, text, nullptr, 4, cursor);
    // DrawCursor adds no chunk at all while the GUI is disabled.
    EXPECT_EQ(ChunkDraws(), 0u);
}
} // namespace
