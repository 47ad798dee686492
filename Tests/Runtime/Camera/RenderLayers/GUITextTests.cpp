// GUI text on the recording device: pixel-correct placement, viewport-scaled glyphs, the text's own
// material instance, the built-in font's absence, empty and overlong texts.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Filters/Misc/TextQuadBuilder.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Camera/RenderLayers/GUITestSupport.h"
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"

#include <cstdlib>

namespace
{
// Draws GUI texts through a camera's GUI layer and checks the recorded device calls, the screen
// rectangles and the hit tests. Each test gets a fresh font of 10-unit monospace glyphs whose
// material uses the GUI texture shader. A test clears the recorded calls, draws the layer, then
// reads the matrix with LastDrawView or the vertices and indices from the last chunk. The layer
// learns of a new text only when it draws, so a hit test needs a draw before it.
class GUITextTest : public GUITest
{
protected:
    void SetUp() override
    {
        GUITest::SetUp();
        m_Font = MakeTestFont(MonospaceGlyphs(10.0F));
        m_Material = Talmar::Material::CreateMaterial(*GetGUITextureShader(), 0);
        m_Font->SetMaterial(m_Material);
    }
    void TearDown() override
    {
        // The base fixture is torn down before the font and materials its texts refer to. The
        // sweep by class then catches m_Material as well as the instances that texts made for
        // themselves; the shared GUI texture material is spared because it outlives a single test.
        GUITest::TearDown();
        DestroyObject(m_Font);
        std::vector<int> materials;
        Object::FindAllDerivedObjects(CLASS_Material, &materials, true);
        for (int id : materials)
            if (Object* material = Object::IDToPointer(id))
                if (material != GetGUITextureMaterial())
                    DestroyObject(material);
    }
    GUIText& Text(const std::string& text, const Vector3f& position = Vector3f(0.5F, 0.5F, 0))
    {
        GUIText& element = MakeGUIText("Text", position, text);
        element.Reset();
        // Set again after Reset, so the element ends up with this text whatever Reset does to its
        // fields.
        element.SetText(text);
        element.SetFont(m_Font);
        return element;
    }
    // The view matrix loaded for the last text draw (column-major), from the recorded calls.
    std::vector<float> LastDrawView() const
    {
        const std::vector<GfxRecordedCall> calls = m_Device->GetCalls();
        std::vector<float> view;
        for (const GfxRecordedCall& call : calls)
        {
            // Stops at the first draw in the record, so the result is the last view matrix set
            // before that draw, or empty if there was none. Call ClearCalls before drawing, or an
            // earlier draw is found instead.
            if (call.name == "DrawChunk")
                break;
            if (call.name != "SetViewMatrix")
                continue;
            view.clear();
            // Skips the opening character of the argument string. strtof passes over leading white
            // space and leaves end behind the number, which walks p through the 16 values.
            const char* p = call.args.c_str() + 1;
            for (int i = 0; i < 16; ++i)
            {
                char* end = nullptr;
                view.push_back(std::strtof(p, &end));
                p = end;
            }
        }
        return view;
    }
    Font* m_Font = nullptr;
    Talmar::Material* m_Material = nullptr;
};

TEST_F(GUITextTest, PixelCorrectTextSitsOnWholePixelsAtItsViewportPlace)
{
    Camera& camera = MakeGUICamera(480, 320);
    GUIText& text = Text("Hi");
    // The anchor is at (0.5 * 480, 0.5 * 320) = (240, 160). The offset makes it (240.4, 159.6),
    // which has to round back to (240, 160); cutting off the fraction would give 159 for y.
    text.SetPixelOffset(Vector2f(0.4F, -0.4F));
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    ASSERT_EQ(1u, m_Device->CountCalls("DrawChunk"));
    EXPECT_EQ(9u, LastDrawnChunk().channelMask);
    // Two glyphs with four vertices each.
    EXPECT_EQ(8u, LastDrawnChunk().vertexCount);
    const std::vector<float> view = LastDrawView();
    ASSERT_EQ(16u, view.size());
    EXPECT_FLOAT_EQ(240.0F, view[12]);
    EXPECT_FLOAT_EQ(160.0F, view[13]);
    EXPECT_FLOAT_EQ(1.0F, view[0]) << "a non-grid font draws at its stored pixel size";
    // Upper-left anchor: the box hangs right and down from the origin.
    const Rectf r = text.GetScreenRect(camera.GetPixelRect());
    EXPECT_FLOAT_EQ(240.0F, r.x);
    EXPECT_FLOAT_EQ(20.0F, r.width);
    EXPECT_FLOAT_EQ(160.0F, r.y + r.height);
}

TEST_F(GUITextTest, ScaledTextGivesASixteenUnitGlyphEightHundredthsOfTheViewport)
{
    Font* tall = MakeTestFont({Glyph('A', 16.0F, 16.0F)}, 16.0F);
    tall->SetMaterial(m_Material);
    Camera& camera = MakeGUICamera(480, 320);
    GUIText& text = Text("A", Vector3f(0.25F, 0.5F, 0));
    text.SetFont(tall);
    text.SetPixelCorrect(false);
    const Rectf r = text.GetScreenRect(camera.GetPixelRect());
    // 0.08 * 320 = 25.6 pixels for the 16-unit glyph.
    EXPECT_NEAR(0.08F * 320.0F, r.height, 1e-3F);
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    const std::vector<float> view = LastDrawView();
    ASSERT_EQ(16u, view.size());
    EXPECT_FLOAT_EQ(0.05F, view[5]);
    // Without pixel correction the translation is in viewport units, 0.25 here, not in pixels as
    // in the test above.
    EXPECT_FLOAT_EQ(0.25F, view[12]);
    // A pixel offset moves both by the offset over the camera size (the rectangle then in pixels).
    text.SetPixelOffset(Vector2f(48, 0));
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    // 48 / 480 = 0.1 of the width, so 0.25 becomes 0.35, while the rectangle moves by the full 48
    // pixels.
    EXPECT_FLOAT_EQ(0.35F, LastDrawView()[12]);
    EXPECT_NEAR(r.x + 48.0F, text.GetScreenRect(camera.GetPixelRect()).x, 1e-3F);
    // TearDown destroys only m_Font, so a font made inside a test has to be destroyed there.
    DestroyObject(tall);
}

TEST_F(GUITextTest, TheMaterialReadTwiceIsTheSameOwnInstance)
{
    GUIText& text = Text("Hi");
    Talmar::Material* first = text.GetMaterial();
    ASSERT_NE(nullptr, first);
    EXPECT_NE(m_Material, first) << "the font's material is copied for the text";
    EXPECT_EQ(first, text.GetMaterial());
    // Drawing has to use the same instance, or changes made through GetMaterial would not show on
    // screen.
    EXPECT_EQ(first, text.GetDrawMaterial());
}

TEST_F(GUITextTest, WithoutTheBuiltInFontATextWithoutFontLogsAndDrawsNothing)
{
    ASSERT_EQ(nullptr, TextQuadBuilder::GetDefaultFont()) << "the test has no built-in resources file";
    Camera& camera = MakeGUICamera(480, 320);
    GUIText& text = Text("Hi");
    text.SetFont(nullptr);
    LogCapture log;
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    // (The missing resources file is reported by the file reader besides.)
    int found = 0;
    // Counted before GetScreenRect and ResolveFontAndMaterial run below, so the single entry
    // belongs to the draw alone.
    for (const CapturedLogEntry& entry : log.Entries())
        if (entry.message == "Couldn't load default font!")
        {
            ++found;
            EXPECT_EQ(kLog, entry.mode) << "a plain log entry";
        }
    EXPECT_EQ(1, found);
    EXPECT_EQ(0u, m_Device->CountCalls("AcquireChunk"));
    EXPECT_EQ(Rectf(), text.GetScreenRect(camera.GetPixelRect()));
    // A font of its own but no material anywhere needs the built-in font too.
    Font* bare = MakeTestFont(MonospaceGlyphs(10.0F));
    // Neither this font nor the text has been given a material, so the text's own font is not
    // enough and the lookup yields no font at all.
    text.SetFont(bare);
    EXPECT_EQ(nullptr, text.ResolveFontAndMaterial().first);
    DestroyObject(bare);
}

TEST_F(GUITextTest, AnEmptyTextIsNotDrawnNorHitAndALongOneIsCut)
{
    Camera& camera = MakeGUICamera(480, 320);
    GUIText& text = Text("");
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    EXPECT_EQ(0u, m_Device->CountCalls("AcquireChunk"));
    EXPECT_EQ(Rectf(), text.GetScreenRect(camera.GetPixelRect()));
    EXPECT_EQ(nullptr, LayerOf(camera).HitTest(Vector2f(240, 160)));

    text.SetText(std::string(20000, 'x'));
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    const std::vector<GfxRecordedCall> acquired = m_Device->GetCallsNamed("AcquireChunk");
    ASSERT_EQ(1u, acquired.size());
    // 65532 vertices are 16383 glyphs of four, and 16383 * 6 = 98298 indices. One more glyph would
    // make 65536 vertices, which a 16-bit count cannot hold.
    EXPECT_EQ("9, 65532, 98298, 0", acquired[0].args);
    for (uint16_t index : LastDrawnChunk().indices)
        ASSERT_LT(index, LastDrawnChunk().vertexCount);
}

TEST_F(GUITextTest, ATextIsHitInsideItsBox)
{
    Camera& camera = MakeGUICamera(480, 320);
    GUIText& text = Text("Hi");
    LayerOf(camera).DrawElements();
    // The box starts at x = 240, is 20 wide and hangs down from y = 160. (245, 155) lies 5 pixels
    // inside its left and top edges; (235, 155) lies 5 pixels left of it.
    EXPECT_EQ(&text, LayerOf(camera).HitTest(Vector2f(245, 155)));
    EXPECT_EQ(nullptr, LayerOf(camera).HitTest(Vector2f(235, 155)));
}
} // namespace
