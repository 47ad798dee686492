// GUI textures and DrawGUITexture on the recording device: the element's rectangle and colour, pixel
// insets, nine-slice columns and texture coordinates, quad and nine-slice chunks, the scale of padded
// textures, and a null texture.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Camera/RenderLayers/GUITestSupport.h"

#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"

namespace
{
// Checks GUI texture drawing by looking at the vertices, indices and call names that the device
// recorded, so no pixels are compared. The drawing code is reached in two ways: through an element
// that the camera's GUI layer draws, and through direct calls to DrawGUITexture. Either way the
// result is a chunk that Drawn reads back as GUITextureVertex values, while MainTexScaleOffset
// reads the texture scale from a property sheet. Where calls are counted, the recording is cleared
// before the draw, so that set-up calls do not add to the count.
class GUITextureTest : public GUITest
{
protected:
    std::vector<GUITextureVertex> Drawn() { return DrawnVertices<GUITextureVertex>(); }
    static Vector4f MainTexScaleOffset(const Lumenform::PropertySheet& sheet)
    {
        const Lumenform::PropertySheet::TextureProperty* p = sheet.GetTextureProperty(FastPropertyName("_MainTex"));
        // Minus ones stand for a missing property; no test expects a negative scale, so an absent
        // entry shows up as a failed comparison instead of a null dereference.
        return p != nullptr && p->scaleOffset != nullptr ? *p->scaleOffset : Vector4f(-1, -1, -1, -1);
    }
};

TEST_F(GUITextureTest, ADefaultElementAtTheCentreCoversTheCameraInHalfGrey)
{
    Camera& camera = MakeGUICamera(480, 320);
    GUITexture& element = MakeGUITexture("Image", Vector3f(0.5F, 0.5F, 0));
    element.SetTexture(&MakeTexture(32, 32));
    // The centre is 0.5 * 480 = 240 and 0.5 * 320 = 160; at the default scale the rectangle
    // reaches half a viewport to each side, so from 0 to 480 and 0 to 320.
    EXPECT_EQ(Rectf(0, 0, 480, 320), element.GetScreenRect(camera.GetPixelRect()));

    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    ASSERT_EQ(1u, m_Device->CountCalls("DrawChunk"));
    EXPECT_EQ(kGUITextureChannels, LastDrawnChunk().channelMask);
    // The element draws the 4 x 4 vertex grid although this test sets no borders: 9 cells of 2
    // triangles with 3 indices each make 54.
    EXPECT_EQ(54u, LastDrawnChunk().indexCount);
    const std::vector<GUITextureVertex> v = Drawn();
    ASSERT_EQ(16u, v.size());
    EXPECT_EQ(Vector3f(0, 0, 0), v[0].position);
    EXPECT_EQ(Vector3f(480, 320, 0), v[15].position);
    EXPECT_EQ(Vector2f(0, 0), v[0].uv);
    EXPECT_EQ(Vector2f(1, 1), v[15].uv);
    for (const GUITextureVertex& vertex : v)
        EXPECT_EQ(ColorRGBA32(128, 128, 128, 128), vertex.color);
    // The pixel projection is gone again after the draw.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(Matrix4x4f::identity[k], GetGfxDevice().GetProjectionMatrix()[k]) << k;
}

TEST_F(GUITextureTest, AZeroScaleElementIsItsPixelInsetAroundTheCentre)
{
    Camera& camera = MakeGUICamera(480, 320);
    GUITexture& element = MakeGUITexture("Button", Vector3f(0.5F, 0.5F, 0));
    // With x and y scaled to zero the viewport adds nothing to the size, which leaves the pixel
    // inset alone to give it.
    element.GetTransformPtr()->SetLocalScale(Vector3f(0, 0, 1));
    element.SetPixelInset(Rectf(-32, -32, 64, 64));
    // The inset is added to the centre: 240 - 32 = 208 and 160 - 32 = 128. For the 800 x 600
    // rectangle below, 400 - 32 = 368 and 300 - 32 = 268.
    EXPECT_EQ(Rectf(208, 128, 64, 64), element.GetScreenRect(camera.GetPixelRect()));
    // Its size does not follow the camera's; its place does.
    EXPECT_EQ(Rectf(368, 268, 64, 64), element.GetScreenRect(Rectf(0, 0, 800, 600)));
}

TEST_F(GUITextureTest, BordersKeepTheirPixelsWhileTheMiddleStretches)
{
    GUITestTexture& texture = MakeTexture(32, 32);
    m_Device->ClearCalls();
    // The four integers are the left, right, top and bottom borders; top and bottom differ, so
    // swapping them would fail the row checks.
    DrawGUITexture(Rectf(10, 20, 100, 40), &texture, 8, 8, 4, 2, ColorRGBA32(1, 2, 3, 4), nullptr);
    ASSERT_EQ(1u, m_Device->CountCalls("DrawChunk"));
    const std::vector<GUITextureVertex> v = Drawn();
    ASSERT_EQ(16u, v.size());
    // The left border ends at 10 + 8 = 18 and the right one starts at 110 - 8 = 102. In the 32
    // pixel texture the same borders lie at 8 / 32 = 0.25 and 1 - 0.25 = 0.75.
    const float xs[4] = {10, 18, 102, 110};
    const float us[4] = {0, 0.25F, 0.75F, 1};
    for (int c = 0; c < 4; ++c)
    {
        EXPECT_FLOAT_EQ(xs[c], v[static_cast<size_t>(c)].position.x) << c;
        EXPECT_FLOAT_EQ(us[c], v[static_cast<size_t>(c)].uv.x) << c;
    }
    // Rows run from the y + height edge, where the bottom border lies, to the y edge (y-down space).
    const float ys[4] = {60, 58, 24, 20};
    const float vs[4] = {0, 2.0F / 32, 1 - 4.0F / 32, 1};
    for (int r = 0; r < 4; ++r)
    {
        // Vertices are stored row by row, four to a row, so r * 4 is the first vertex of row r.
        EXPECT_FLOAT_EQ(ys[r], v[static_cast<size_t>(r * 4)].position.y) << r;
        EXPECT_FLOAT_EQ(vs[r], v[static_cast<size_t>(r * 4)].uv.y) << r;
    }
    EXPECT_EQ(ColorRGBA32(1, 2, 3, 4), v[5].color);

    // The element's own nine-slice counts its rows from the bottom, in viewport space.
    Camera& camera = MakeGUICamera(480, 320);
    GUITexture& element = MakeGUITexture("Panel", Vector3f(0.5F, 0.5F, 0));
    element.GetTransformPtr()->SetLocalScale(Vector3f(0, 0, 1));
    element.SetPixelInset(Rectf(-50, -20, 100, 40));
    element.SetBorders(8, 8, 4, 2);
    element.SetTexture(&texture);
    LayerOf(camera).DrawElements();
    const std::vector<GUITextureVertex> e = Drawn();
    ASSERT_EQ(16u, e.size());
    // The inset puts the panel at 240 - 50 = 190 and 160 - 20 = 140, with its upper edge at 180.
    // The inner lines are then 190 + 8 = 198, 140 + 2 = 142 and 180 - 4 = 176.
    EXPECT_FLOAT_EQ(198.0F, e[1].position.x);
    EXPECT_FLOAT_EQ(0.25F, e[1].uv.x);
    EXPECT_FLOAT_EQ(142.0F, e[4].position.y);
    EXPECT_FLOAT_EQ(2.0F / 32, e[4].uv.y);
    EXPECT_FLOAT_EQ(176.0F, e[8].position.y);
}

TEST_F(GUITextureTest, NoBordersDrawAQuadAndAnyBorderTheNineSlice)
{
    GUITestTexture& texture = MakeTexture(16, 16);
    struct Case
    {
        int left, right, top, bottom;
        uint32_t vertices, indices;
        const char* triangles;
    };
    // A single border of one pixel on one side is enough to switch from 4 vertices to 16.
    const Case cases[] = {
        {0, 0, 0, 0, 4, 6, "2 triangles"},
        {1, 0, 0, 0, 16, 54, "18 triangles"},
        {0, 0, 0, 1, 16, 54, "18 triangles"},
    };
    for (const Case& c : cases)
    {
        m_Device->ClearCalls();
        DrawGUITexture(Rectf(0, 0, 10, 10), &texture, c.left, c.right, c.top, c.bottom, ColorRGBA32(), nullptr);
        const std::vector<GfxRecordedCall> draws = m_Device->GetCallsNamed("DrawChunk");
        ASSERT_EQ(1u, draws.size());
        EXPECT_NE(std::string::npos, draws[0].args.find(c.triangles)) << draws[0].args;
        EXPECT_EQ(c.vertices, LastDrawnChunk().vertexCount);
        EXPECT_EQ(c.indices, LastDrawnChunk().indexCount);
    }
    m_Device->ClearCalls();
    DrawGUITexture(Rectf(0, 0, 10, 10), &texture, ColorRGBA32(), nullptr);
    // The two triangles share the edge between vertices 1 and 2.
    EXPECT_EQ((std::vector<uint16_t>{0, 2, 1, 1, 2, 3}), LastDrawnChunk().indices);
}

TEST_F(GUITextureTest, APaddedImageIsScaledToItsPartOfTheDeviceTexture)
{
    MakeGUICamera(480, 320);
    GUITexture& element = MakeGUITexture("Padded", Vector3f(0.5F, 0.5F, 0));
    GUITestTexture& padded = MakeTexture(100, 50, 128, 64);
    element.SetTexture(&padded);
    ASSERT_NE(nullptr, element.GetSheet());
    // The image fills 100 of 128 texels across and 50 of 64 down, and both ratios are 0.78125.
    EXPECT_EQ(Vector4f(0.78125F, 0.78125F, 0, 0), MainTexScaleOffset(*element.GetSheet()));
    const FastPropertyName mainTex("_MainTex");
    EXPECT_EQ(padded.GetUnscaledTextureID(), element.GetSheet()->GetTexEnv(mainTex)->boundTextureID)
        << "the padded copy, not the stretched texture";

    // A power-of-two image keeps the element's scale 1, and DrawGUITexture uses the coordinate scale.
    GUITestTexture& square = MakeTexture(64, 64);
    // The two factors differ from each other and from 1, so a swapped or ignored scale would be
    // noticed.
    square.SetCoordinateScale(0.5F, 0.25F);
    element.SetTexture(&square);
    EXPECT_EQ(Vector4f(1, 1, 0, 0), MainTexScaleOffset(*element.GetSheet()));
    DrawGUITexture(Rectf(0, 0, 10, 10), &square, ColorRGBA32(), nullptr);
    // Both draws write to the one shared material, so this must be read before the next draw
    // replaces the scale.
    EXPECT_EQ(Vector4f(0.5F, 0.25F, 0, 0), MainTexScaleOffset(GetGUITextureMaterial()->GetProperties()));
    DrawGUITexture(Rectf(0, 0, 10, 10), &padded, ColorRGBA32(), nullptr);
    EXPECT_EQ(Vector4f(0.78125F, 0.78125F, 0, 0), MainTexScaleOffset(GetGUITextureMaterial()->GetProperties()));
}

TEST_F(GUITextureTest, TheSheetFollowsTheTextureAndItsSizeButNotEveryFrame)
{
    Camera& camera = MakeGUICamera(480, 320);
    GUITexture& element = MakeGUITexture("Image", Vector3f(0.5F, 0.5F, 0));
    GUITestTexture& texture = MakeTexture(64, 64);
    element.SetTexture(&texture);
    // Comparing the address, not the contents, shows whether the sheet was rebuilt.
    const Lumenform::PropertySheet* first = element.GetSheet();
    LayerOf(camera).DrawElements();
    EXPECT_EQ(first, element.GetSheet()) << "an unchanged texture keeps the sheet";
    // The sizes change behind the element's back, without another SetTexture, so the following
    // draw has to notice them.
    texture.SetSizes(100, 50, 128, 64);
    LayerOf(camera).DrawElements();
    ASSERT_NE(nullptr, element.GetSheet());
    EXPECT_EQ(Vector4f(0.78125F, 0.78125F, 0, 0), MainTexScaleOffset(*element.GetSheet()));
    // Without a texture the element draws nothing and keeps its sheet.
    const Lumenform::PropertySheet* kept = element.GetSheet();
    element.SetTexture(nullptr);
    EXPECT_EQ(kept, element.GetSheet());
    m_Device->ClearCalls();
    LayerOf(camera).DrawElements();
    EXPECT_EQ(0u, m_Device->CountCalls("AcquireChunk"));
}

TEST_F(GUITextureTest, ANullTextureIsAnErrorAndDrawsNothing)
{
    m_Device->ClearCalls();
    LogCapture log;
    DrawGUITexture(Rectf(0, 0, 10, 10), nullptr, ColorRGBA32(), nullptr);
    // (Loading the shared material may also report the test's missing resources file.)
    int found = 0;
    for (const CapturedLogEntry& entry : log.Entries())
        if (entry.message == "DrawGUITexture: texture is null")
        {
            ++found;
            // The mode is a set of flags, so the error bit is masked out before it is compared.
            EXPECT_EQ(kError, entry.mode & kError) << "an error";
        }
    EXPECT_EQ(1, found);
    EXPECT_EQ(0u, m_Device->CountCalls("AcquireChunk"));
}

TEST_F(GUITextureTest, PixelsRoundHalfUpAlsoBelowZero)
{
    // The results match floor(x + 0.5): -1.5 gives floor(-1.0) = -1 and -2.7 gives floor(-2.2) =
    // -3. Rounding halves away from zero would turn -0.5 into -1 and fail here.
    const float cases[][2] = {{0.5F, 1}, {0.49F, 0}, {-0.5F, 0}, {-0.51F, -1}, {-1.5F, -1}, {-2.7F, -3}, {2.5F, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(c[1], RoundGUIPixel(c[0])) << c[0];
}
} // namespace
