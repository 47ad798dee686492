// The GUI layer on the recording device: draw order by local z, the culling mask, the hit test's
// winner between overlapping elements, layer 2, rectangle edges, the camera's viewport, and the
// pending records that reach the registry only at a layer draw.
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Tests/Runtime/Camera/RenderLayers/GUITestSupport.h"

namespace
{
class GUILayerTest : public GUITest
{
protected:
    // A textured element at the viewport position with its own colour, a size in pixels.
    GUITexture& Element(const std::string& name, const Vector3f& position, const Rectf& inset, float red,
                        int layer = 0)
    {
        GUITexture& element = MakeGUITexture(name, position, layer);
        element.GetTransformPtr()->SetLocalScale(Vector3f(0, 0, 1));
        element.SetPixelInset(inset);
        element.SetColor(ColorRGBAf(red, 0, 0, 1));
        element.SetTexture(&MakeTexture(16, 16));
        return element;
    }
    // The red byte of each chunk drawn by a layer draw, in order.
    std::vector<int> DrawnReds(GUILayer& layer)
    {
        std::vector<int> reds;
        m_Device->ClearCalls();
        layer.DrawElements();
        // Each element commits and draws its own chunk; the recorder keeps the last, so draw one by
        // one through the calls: count them, and read the last one's colour.
        const size_t draws = m_Device->CountCalls("DrawChunk");
        if (draws > 0)
            reds.push_back(DrawnVertices<GUITextureVertex>()[0].color.r);
        reds.insert(reds.begin(), static_cast<int>(draws));
        return reds;
    }
};

TEST_F(GUILayerTest, HigherZDrawsLastAndWinsTheHitTest)
{
    Camera& camera = MakeGUICamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& far = Element("Far", Vector3f(0.5F, 0.5F, 1), Rectf(-40, -40, 80, 80), 1.0F / 255);
    GUITexture& near = Element("Near", Vector3f(0.5F, 0.5F, 2), Rectf(-20, -20, 40, 40), 2.0F / 255);
    // The later-made element has the lower ID; z, not the ID, orders them.
    ASSERT_LT(near.GetInstanceID(), far.GetInstanceID());
    EXPECT_EQ((std::vector<int>{2, 2}), DrawnReds(layer));
    EXPECT_EQ(&near, layer.HitTest(Vector2f(240, 160)));
    EXPECT_EQ(&far, layer.HitTest(Vector2f(205, 160))) << "only the far one is there";

    near.GetTransformPtr()->SetLocalPosition(Vector3f(0.5F, 0.5F, 0));
    EXPECT_EQ((std::vector<int>{2, 1}), DrawnReds(layer));
    EXPECT_EQ(&far, layer.HitTest(Vector2f(240, 160)));
}

TEST_F(GUILayerTest, BetweenEqualZTheLowerInstanceIDWins)
{
    Camera& camera = MakeGUICamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& a = Element("A", Vector3f(0.5F, 0.5F, 1), Rectf(-20, -20, 40, 40), 1.0F / 255);
    GUITexture& b = Element("B", Vector3f(0.5F, 0.5F, 1), Rectf(-20, -20, 40, 40), 2.0F / 255);
    layer.DrawElements();
    GUIElement* lower = a.GetInstanceID() < b.GetInstanceID() ? static_cast<GUIElement*>(&a) : &b;
    EXPECT_EQ(lower, layer.HitTest(Vector2f(240, 160)));
}

TEST_F(GUILayerTest, LayerTwoIsDrawnButNeverHit)
{
    Camera& camera = MakeGUICamera();
    GUILayer& layer = LayerOf(camera);
    Element("Ignored", Vector3f(0.5F, 0.5F, 5), Rectf(-20, -20, 40, 40), 7.0F / 255, 2);
    EXPECT_EQ((std::vector<int>{1, 7}), DrawnReds(layer));
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(240, 160)));
    GUITexture& below = Element("Below", Vector3f(0.5F, 0.5F, 0), Rectf(-20, -20, 40, 40), 8.0F / 255);
    layer.DrawElements();
    EXPECT_EQ(&below, layer.HitTest(Vector2f(240, 160)));
}

TEST_F(GUILayerTest, LowerEdgesHitUpperEdgesMiss)
{
    Camera& camera = MakeGUICamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& e = Element("Box", Vector3f(0.5F, 0.5F, 0), Rectf(-32, -32, 64, 64), 1); // (208, 128, 64, 64)
    layer.DrawElements();
    const struct
    {
        Vector2f point;
        bool hit;
    } cases[] = {
        {Vector2f(208, 128), true},   {Vector2f(271.9F, 191.9F), true}, {Vector2f(272, 150), false},
        {Vector2f(220, 192), false},  {Vector2f(207.9F, 150), false},   {Vector2f(220, 127.9F), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.hit ? &e : nullptr, layer.HitTest(c.point)) << c.point.x << ", " << c.point.y;
}

TEST_F(GUILayerTest, PointsOutsideTheCamerasViewportHitNothing)
{
    Camera& camera = MakeGUICamera();
    camera.SetNormalizedViewportRect(Rectf(0, 0, 0.5F, 1));
    GUILayer& layer = LayerOf(camera);
    // Wider than the camera's half of the screen.
    GUITexture& wide = Element("Wide", Vector3f(0.5F, 0.5F, 0), Rectf(-240, -20, 480, 40), 1);
    layer.DrawElements();
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(300, 160)));
    EXPECT_EQ(&wide, layer.HitTest(Vector2f(100, 160)));
}

TEST_F(GUILayerTest, RegistrationReachesTheLayerOnlyAtItsNextDraw)
{
    Camera& camera = MakeGUICamera();
    GUILayer& layer = LayerOf(camera);
    GUITexture& e = Element("Late", Vector3f(0.5F, 0.5F, 0), Rectf(-20, -20, 40, 40), 1);
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(240, 160))) << "enabled after the last draw";
    layer.DrawElements();
    EXPECT_EQ(&e, layer.HitTest(Vector2f(240, 160)));

    // Disabled: still hit until the next draw; disable then enable in one frame leaves it registered.
    e.SetEnabled(false);
    EXPECT_EQ(&e, layer.HitTest(Vector2f(240, 160)));
    layer.DrawElements();
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(240, 160)));
    e.SetEnabled(true);
    e.SetEnabled(false);
    e.SetEnabled(true);
    layer.DrawElements();
    EXPECT_EQ(&e, layer.HitTest(Vector2f(240, 160)));
    e.SetEnabled(false);
    e.SetEnabled(true);
    e.SetEnabled(false);
    layer.DrawElements();
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(240, 160)));

    // A destroyed element drops out at once: its ID no longer resolves.
    e.SetEnabled(true);
    layer.DrawElements();
    DestroyObjectImmediate(&e.GetGameObject());
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(240, 160)));
    EXPECT_EQ((std::vector<int>{0}), DrawnReds(layer));
}

TEST_F(GUILayerTest, TheCullingMaskLeavesOutElementsOfOtherLayers)
{
    Camera& camera = MakeGUICamera();
    camera.SetCullingMask(~(1u << 5));
    GUILayer& layer = LayerOf(camera);
    Element("Hidden", Vector3f(0.5F, 0.5F, 0), Rectf(-20, -20, 40, 40), 1, 5);
    EXPECT_EQ((std::vector<int>{0}), DrawnReds(layer));
    EXPECT_EQ(nullptr, layer.HitTest(Vector2f(240, 160)));
}

TEST_F(GUILayerTest, TheCameraDrawsAnEnabledLayerThroughItsHook)
{
    Camera& camera = MakeGUICamera();
    Element("Shown", Vector3f(0.5F, 0.5F, 0), Rectf(-20, -20, 40, 40), 1);
    CameraRenderHooks& hooks = GetCameraRenderHooks();
    ASSERT_NE(nullptr, hooks.renderGUILayer);
    m_Device->ClearCalls();
    hooks.renderGUILayer(camera);
    EXPECT_EQ(1u, m_Device->CountCalls("DrawChunk"));
    LayerOf(camera).SetEnabled(false);
    m_Device->ClearCalls();
    hooks.renderGUILayer(camera);
    EXPECT_EQ(0u, m_Device->CountCalls("DrawChunk"));
}
} // namespace
