// Cameras: defaults, consistency, user-set matrices, rectangles, conversions, the rendering path, old
// clear flags, the render manager's lists, and the cull through the camera.
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Checks Camera and RenderManager against worked values, from a camera's settings and matrices to
// the lists it is kept in and the renderers it sees. The fixture gives each test a fresh scene and
// a 320 by 480 window, and the expected pixel sizes and aspects follow from that size. Tests make
// their objects through the shared helpers and read results from the camera, the manager, the
// visibility event log or a log capture. The render manager outlives a test, so its window and
// current camera carry over unless they are set again.
class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Scene = &ResetTestScene();
        m_Manager = &TestRenderManager(320, 480);
    }
    void TearDown() override { DestroyCameraTestObjects(); }

    // Turns a camera list into names in list order. An entry whose camera no longer exists
    // resolves to null and is left out, so the size of the result counts live cameras.
    std::vector<std::string> Order(const RenderManager::CameraContainer& cameras)
    {
        std::vector<std::string> names;
        for (const PPtr<Camera>& entry : cameras)
            if (Camera* camera = entry)
                names.push_back(camera->GetName());
        return names;
    }

    Talmar::Scene* m_Scene = nullptr;
    RenderManager* m_Manager = nullptr;
};

// Compares by the distance between the points, with an absolute tolerance, because the converted
// points pass through several float matrices.
bool Near(const Vector3f& a, const Vector3f& b, float tolerance = 1e-3F)
{
    return Magnitude(a - b) <= tolerance;
}
} // namespace

TEST_F(CameraTest, ANewCameraHasTheDefaults)
{
    Camera& camera = MakeCamera("Main", Vector3f::zero);
    EXPECT_EQ(camera.GetClearFlags(), 1);
    const ColorRGBAf background = camera.GetBackgroundColor();
    EXPECT_FLOAT_EQ(background.r, 49.0F / 255.0F);
    EXPECT_FLOAT_EQ(background.g, 77.0F / 255.0F);
    EXPECT_FLOAT_EQ(background.b, 121.0F / 255.0F);
    EXPECT_FLOAT_EQ(background.a, 5.0F / 255.0F);
    EXPECT_EQ(camera.GetFov(), 60.0F);
    EXPECT_FLOAT_EQ(camera.GetNear(), 0.3F);
    EXPECT_EQ(camera.GetFar(), 1000.0F);
    EXPECT_EQ(camera.GetDepth(), 0.0F);
    EXPECT_EQ(camera.GetOrthographicSize(), 100.0F);
    EXPECT_EQ(camera.GetCullingMask(), 0xFFFFFFFFu);
    EXPECT_EQ(camera.GetRenderingPathSetting(), -1);
    EXPECT_FALSE(camera.GetOrthographic());
    EXPECT_TRUE(camera.GetNormalizedViewportRect() == Rectf(0, 0, 1, 1));
    // 320 / 480 is about 0.667; no aspect has been set, so it comes from the window.
    EXPECT_FLOAT_EQ(camera.GetAspect(), 320.0F / 480.0F) << "implicit: the pixel rect's";
}

TEST_F(CameraTest, ConsistencyRaisesNearAndFar)
{
    Camera& camera = MakeCamera("C", Vector3f::zero);
    const struct
    {
        // Each case gives the values set and the values expected after the check. Far is kept at
        // least 0.01 above near: 0.3 with 0.1 gives 0.31, and -5 with -10 gives -4.99. Near is
        // raised to 0.01 in perspective only; an orthographic camera keeps -5 or 0. The path is
        // clamped to -1 through 2, so 7 becomes 2 and -4 becomes -1.
        bool orthographic;
        float nearIn, farIn;
        int pathIn;
        float nearOut, farOut;
        int pathOut;
    } cases[] = {{false, 0.3F, 0.1F, 1, 0.3F, 0.31F, 1}, {false, -1, 100, 7, 0.01F, 100, 2},
                 {true, -5, -10, -4, -5, -4.99F, -1}, {true, 0, 50, 0, 0, 50, 0}};
    for (const auto& c : cases)
    {
        // The same camera serves all the cases, so the projection kind is set each time; it
        // decides whether a near plane of zero or less is allowed.
        camera.SetOrthographic(c.orthographic);
        camera.SetNear(c.nearIn);
        camera.SetFar(c.farIn);
        camera.SetRenderingPath(c.pathIn);
        camera.CheckConsistency();
        EXPECT_FLOAT_EQ(camera.GetNear(), c.nearOut) << c.nearIn << " " << c.farIn;
        EXPECT_FLOAT_EQ(camera.GetFar(), c.farOut) << c.nearIn << " " << c.farIn;
        EXPECT_EQ(camera.GetRenderingPathSetting(), c.pathOut);
    }
}

TEST_F(CameraTest, UserSetMatricesStayUntilReset)
{
    Camera& camera = MakeCamera("C", Vector3f::zero);
    Matrix4x4f custom;
    custom.SetOrtho(-1, 1, -1, 1, 0, 10);
    camera.SetProjectionMatrix(custom);
    // The new field of view does not disturb the custom matrix, but it is stored: after the reset
    // the expected projection is built with 20 degrees.
    camera.SetFov(20);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), custom));
    camera.ResetProjectionMatrix();
    Matrix4x4f expected;
    expected.SetPerspective(20, camera.GetAspect(), 0.3F, 1000);
    EXPECT_TRUE(CompareApproximately(camera.GetProjectionMatrix(), expected));

    // The view follows the transform (scale (1, 1, -1) times world-to-local) unless set.
    Transform& t = *camera.GetGameObject().QueryComponent<Transform>();
    // From z = 5 the point at z = 7 is two units ahead, and view space looks down -z, hence -2.
    t.SetPosition(Vector3f(0, 0, 5));
    EXPECT_TRUE(Near(camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(0, 0, 7)), Vector3f(0, 0, -2)));
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    camera.SetWorldToCameraMatrix(view);
    // Moved while the view is fixed by hand. The matrix must not follow now, but the reset below
    // must pick up this position: from z = 9 the point at z = 10 lands at -1.
    t.SetPosition(Vector3f(0, 0, 9));
    EXPECT_TRUE(CompareApproximately(camera.GetWorldToCameraMatrix(), view));
    EXPECT_TRUE(CompareApproximately(camera.GetWorldToClipMatrix(), camera.GetProjectionMatrix() * view));
    camera.ResetWorldToCameraMatrix();
    EXPECT_TRUE(Near(camera.GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(0, 0, 10)), Vector3f(0, 0, -1)));
}

TEST_F(CameraTest, PixelRectsOfTheWindow)
{
    Camera& camera = MakeCamera("C", Vector3f::zero);
    const struct
    {
        // The viewport is scaled by the window and cut at its edges. A start of 0.5 with width 1
        // covers 160 to 480 and is cut at 320, leaving 160. A start of -0.5 covers -160 to 160 and
        // keeps 0 to 160. A start of 1.5 lies wholly to the right, so x stays 480 and the width
        // becomes 0.
        Rectf viewport;
        Rectf pixels;
    } cases[] = {
        {{0.5F, 0.5F, 1, 1}, {160, 240, 160, 240}},
        {{0, 0, 1, 1}, {0, 0, 320, 480}},
        {{-0.5F, 0.25F, 1, 0.5F}, {0, 120, 160, 240}},
        {{1.5F, 0, 1, 1}, {480, 0, 0, 480}},
    };
    for (const auto& c : cases)
    {
        camera.SetNormalizedViewportRect(c.viewport);
        EXPECT_TRUE(camera.GetScreenViewportRect() == c.pixels)
            << c.viewport.x << " " << c.viewport.y << " -> " << camera.GetScreenViewportRect().x << " "
            << camera.GetScreenViewportRect().y << " " << camera.GetScreenViewportRect().width << " "
            << camera.GetScreenViewportRect().height;
    }
    camera.SetNormalizedViewportRect(Rectf(0, 0, 1, 1));
    // Divided by the window size: 32 / 320 and 48 / 480 give 0.1, and 160 / 320 and 240 / 480 give
    // 0.5.
    camera.SetPixelRect(Rectf(32, 48, 160, 240));
    EXPECT_TRUE(camera.GetNormalizedViewportRect() == Rectf(0.1F, 0.1F, 0.5F, 0.5F));
    EXPECT_FLOAT_EQ(camera.GetAspect(), 160.0F / 240.0F);
    // With an empty window there is no size to divide by; the normalised rectangle must become all
    // zeros, not infinities.
    m_Manager->SetWindowRect(Rectf(0, 0, 0, 0));
    camera.SetPixelRect(Rectf(32, 48, 160, 240));
    EXPECT_TRUE(camera.GetNormalizedViewportRect() == Rectf(0, 0, 0, 0));
}

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays)
{
    for (bool orthographic : {false, true})
    {
        Camera& camera = MakeCamera(orthographic ? "Ortho" : "Persp", Vector3f(1, 2, -3));
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(10);
        // The sine and cosine of 22.5 degrees, which make a turn of 45 degrees about y. With a
        // turned and shifted camera, a mistake in rotation or translation cannot cancel out as it
        // might at the origin.
        camera.GetGameObject().QueryComponent<Transform>()->SetRotation(Quaternionf(0, 0.3826834F, 0, 0.9238795F));
        // All three points lie in front of the turned camera, at depths of about 7.07, 7.07 and
        // 2.12 along its view direction, so the conversion to the screen must report success.
        for (const Vector3f& world : {Vector3f(3, 2, 5), Vector3f(-2, 4, 10), Vector3f(1, 2, 0)})
        {
            bool ok = false;
            const Vector3f screen = camera.WorldToScreenPoint(world, &ok);
            ASSERT_TRUE(ok);
            EXPECT_TRUE(Near(camera.ScreenToWorldPoint(screen), world, 2e-3F))
                << (orthographic ? "orthographic " : "perspective ") << world.x << " " << world.y << " " << world.z;
            const Vector3f viewport = camera.WorldToViewportPoint(world);
            EXPECT_TRUE(Near(camera.ViewportToWorldPoint(viewport), world, 2e-3F));
        }
        // The centre of the screen lies on the view axis.
        const Ray ray = camera.ScreenPointToRay(160, 240);
        // Pixel (160, 240) is the middle of the window. View space looks down -z, so the camera's
        // forward direction is its z axis negated.
        const Vector3f forward = camera.GetCameraToWorldMatrix().GetAxisZ() * -1.0F;
        EXPECT_TRUE(Near(ray.GetDirection(), Normalize(forward * -1.0F)) || Near(ray.GetDirection(), Normalize(forward)));
    }

    // A projection that cannot be inverted: the ray starts at the camera along (0, 0, 1).
    Camera& broken = MakeCamera("Broken", Vector3f(4, 5, 6));
    Matrix4x4f zero;
    zero.SetZero();
    broken.SetProjectionMatrix(zero);
    const Ray ray = broken.ScreenPointToRay(10, 10);
    EXPECT_EQ(ray.GetOrigin(), Vector3f(4, 5, 6));
    EXPECT_EQ(ray.GetDirection(), Vector3f(0, 0, 1));
    // The point conversion has a fallback of its own: the zero vector, not the camera's position.
    EXPECT_EQ(broken.ScreenToWorldPoint(Vector3f(10, 10, 5)), Vector3f::zero);
}

TEST_F(CameraTest, CopyFromTakesTheSettingsButNotThePathOrDistances)
{
    Camera& source = MakeCamera("Source", Vector3f(1, 2, 3));
    source.GetGameObject().SetLayer(4);
    source.SetFov(33);
    source.SetClearFlags(3);
    source.SetCullingMask(0x0F);
    // Path 0 and distance 70 differ from a new camera's -1 and 0, so a value copied by mistake
    // would show in the checks below.
    source.SetRenderingPath(0);
    float distances[32] = {};
    distances[2] = 70;
    source.SetLayerCullDistances(distances);
    Matrix4x4f custom;
    custom.SetOrtho(-2, 2, -2, 2, 0, 5);
    source.SetProjectionMatrix(custom);

    Camera& copy = MakeCamera("Copy", Vector3f::zero);
    copy.CopyFrom(source);
    // The position and the layer belong to the game object, yet CopyFrom carries them over as
    // well.
    EXPECT_EQ(copy.GetGameObject().QueryComponent<Transform>()->GetPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(copy.GetGameObject().GetLayer(), 4);
    EXPECT_EQ(copy.GetFov(), 33.0F);
    EXPECT_EQ(copy.GetClearFlags(), 3);
    EXPECT_EQ(copy.GetCullingMask(), 0x0Fu);
    EXPECT_EQ(copy.GetRenderingPathSetting(), -1) << "the rendering path is not copied";
    EXPECT_EQ(copy.GetLayerCullDistances()[2], 0.0F) << "the layer distances are not copied";
    // The source has a projection set by hand, so its own projection is not implicit; the copy
    // keeps the flag it was made with.
    EXPECT_TRUE(copy.IsImplicitProjection()) << "the implicit-projection flag is not copied";
}

TEST_F(CameraTest, RenderingPathFollowsTheDevice)
{
    Camera& camera = MakeCamera("C", Vector3f::zero);
    // The capabilities are shared by the whole program, so the level is put back at the end. The
    // loop uses EXPECT, which carries on after a mismatch and so still reaches that line.
    const int savedLevel = GetGraphicsCaps().shaderLevel;
    const struct
    {
        // The path asked for is lowered to what the shader level allows: 2 gives 1 at level 20 and
        // 0 at level 5, while 1 holds at level 20 but drops to 0 at level 6. Path 0 stays 0.
        int path;
        int shaderLevel;
        int actual;
    } cases[] = {{2, 20, 1}, {2, 5, 0}, {1, 20, 1}, {1, 6, 0}, {0, 20, 0}};
    for (const auto& c : cases)
    {
        GetGraphicsCaps().shaderLevel = c.shaderLevel;
        camera.SetRenderingPath(c.path);
        EXPECT_EQ(camera.GetRenderingPath(), c.actual) << c.path << " at level " << c.shaderLevel;
    }
    GetGraphicsCaps().shaderLevel = savedLevel;
}

TEST_F(CameraTest, OldClearFlagsAreUpgradedAtLoad)
{
    const struct
    {
        // 16640 is 16384 + 256. Stored values with the 16384 part become 2, and 256 alone becomes
        // 3. With a skybox, 16640 becomes 1 instead. The values 3 and 4 pass through unchanged,
        // and 77, which matches none of these, falls back to 1.
        UInt32 stored;
        bool skybox;
        int upgraded;
    } cases[] = {{16640, false, 2}, {16384, false, 2}, {256, false, 3}, {0, false, 4},
                 {77, false, 1},    {16640, true, 1},  {3, true, 3},    {4, false, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(Camera::UpgradeOldClearFlags(c.stored, c.skybox), c.upgraded) << c.stored;

    // Through the stored form: 16640 written, read back and awoken as from a file.
    Camera& camera = MakeCamera("Old", Vector3f::zero);
    // The setter keeps the old value as it is, which lets the test write it out; the upgrade
    // happens in AwakeAfterLoad.
    camera.SetClearFlags(16640);
    camera.SetFov(45);
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    camera.VirtualRedirectTransfer(writer);
    // Flushed before the reader takes its pointers, so that the vector holds the complete data and
    // no longer changes.
    writer.Flush();
    Camera* loaded = NewObject<Camera>();
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    loaded->VirtualRedirectTransfer(reader);
    ASSERT_FALSE(reader.HasError());
    loaded->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(loaded->GetClearFlags(), 2);
    // A second field that survives the round trip shows that the object was really read, and not
    // just left at its defaults.
    EXPECT_EQ(loaded->GetFov(), 45.0F);
    // This camera was never attached to a game object, and the teardown looks for game objects
    // only, so it is destroyed here.
    DestroyObject(loaded);
}

TEST_F(CameraTest, TheRenderManagerKeepsCamerasByDepth)
{
    Camera& a = MakeCamera("A", Vector3f::zero, 1);
    Camera& b = MakeCamera("B", Vector3f::zero, -1);
    Camera& c = MakeCamera("C", Vector3f::zero, 0);
    Camera& d = MakeCamera("D", Vector3f::zero, 0);
    // Lower depth comes first: B at -1, then C and D at 0, then A at 1. C and D tie and stay in
    // the order they were made.
    EXPECT_EQ(Order(m_Manager->GetOnscreenCameras()), (std::vector<std::string>{"B", "C", "D", "A"}));

    // Enabled while a stage runs: listed after the stage.
    a.SetEnabled(false);
    // Starts false and is set only inside the hook, so the later check also fails if the message
    // never arrives.
    bool enabledDuringStage = false;
    RecorderOf(MakeTestRenderer("Box", Vector3f(0, 0, 10))).m_OnBecameVisible = [&] {
        // The box becomes visible during the cull inside RenderCameras, so A is enabled in the
        // middle of a stage. The list must still hold three cameras here, and A appears in its
        // place by depth once the stage is over.
        a.SetEnabled(true);
        enabledDuringStage = Order(m_Manager->GetOnscreenCameras()).size() == 3;
    };
    m_Manager->RenderCameras();
    EXPECT_TRUE(enabledDuringStage);
    EXPECT_EQ(Order(m_Manager->GetOnscreenCameras()), (std::vector<std::string>{"B", "C", "D", "A"}));

    // A current camera destroyed: the first on-screen camera becomes current.
    m_Manager->SetCurrentCamera(&c);
    // With C gone the list is B, D, A, so B takes over as the current camera.
    DestroyObjectImmediate(&c.GetGameObject());
    EXPECT_EQ(m_Manager->GetCurrentCamera(), &b);
    (void)d;
}

// A temporary render texture of the camera's size (-1) takes the pixel rectangle of the camera being
// rendered; outside camera rendering there is none to take.
TEST_F(CameraTest, TemporaryRenderTexturesTakeTheCurrentCamerasSize)
{
    RegisterRenderingPlayerSteps();
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    // Half of 320 and a quarter of 480: the texture is expected to be 160 by 120.
    camera.SetNormalizedViewportRect(Rectf(0.0F, 0.0F, 0.5F, 0.25F));
    RenderBufferManager& pool = GetRenderBufferManager();
    m_Manager->SetCurrentCamera(nullptr);
    EXPECT_EQ(pool.GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, false, false), nullptr);

    m_Manager->SetCurrentCamera(&camera);
    RenderTexture* texture = pool.GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, false, false);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 160);
    EXPECT_EQ(texture->GetHeight(), 120);
    // The manager outlives this test, so the camera is taken out of it before the teardown
    // destroys it.
    m_Manager->SetCurrentCamera(nullptr);
    ReleaseRenderBufferManager();
}

TEST_F(CameraTest, CullingThroughTheCamera)
{
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    // A camera made with MakeCamera looks along +z of its transform, so these renderers sit at
    // positive z, unlike those for CullFrom, which looks down -z.
    TestRenderer& near8 = MakeTestRenderer("Near8", Vector3f(0, 0, 40), 8);
    TestRenderer& far8 = MakeTestRenderer("Far8", Vector3f(0, 0, 60), 8);
    TestRenderer& far0 = MakeTestRenderer("Far0", Vector3f(0, 0, 900), 0);
    float distances[32] = {};
    // Layer 8 is cut at 50, so Near8 at 40 is seen and Far8 at 60 is not. Layer 0 keeps distance
    // 0, which leaves the far plane of 1000 in force, and Far0 at 900 is seen.
    distances[8] = 50;
    camera.SetLayerCullDistances(distances);
    camera.CullFromCameraPosition();
    EXPECT_EQ(camera.GetVisibleList().size(), 2u);
    EXPECT_TRUE(near8.IsVisibleInScene());
    EXPECT_FALSE(far8.IsVisibleInScene());
    EXPECT_TRUE(far0.IsVisibleInScene());

    // A second camera seeing the same renderers: no new records, no second message.
    Camera& other = MakeCamera("Other", Vector3f(0, 0, -10));
    // Drops the messages of the first cull, so that only those caused by the second camera are
    // compared.
    VisibilityEvents().clear();
    other.CullFromCameraPosition();
    // This camera has no layer distances, so it sees Far8 too, 70 units away. Near8 and Far0 reuse
    // the records they have, which makes three records in all and one new message, for Far8.
    EXPECT_EQ(other.GetVisibleList().size(), 3u);
    EXPECT_EQ(GetLiveTransformInfoCount(), 3);
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Visible:Far8"});

    // Culling mask 0: an empty list.
    camera.SetCullingMask(0);
    camera.CullFromCameraPosition();
    EXPECT_TRUE(camera.GetVisibleList().empty());

    // Recursion from "OnWillRenderObject" refused once; the outer list stands.
    camera.SetCullingMask(0xFFFFFFFFu);
    RecorderOf(near8).m_WantsWillRender = true;
    // GetSupportedMessages now gives another answer, so the game object must be told to ask again
    // before the renderer's record is refreshed.
    near8.GetGameObject().SetSupportedMessagesDirty();
    near8.BoundsChanged(); // the record re-reads the game object's messages
    RecorderOf(near8).m_OnWillRender = [&] { camera.CullFromCameraPosition(); };
    // Capturing starts just before the cull, so the count covers this run alone.
    LogCapture log;
    camera.CullFromCameraPosition();
    // An ASSERT, because the next line reads the first message and must not run on an empty log.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Messages()[0], "Recursive culling with the same camera is not possible");
    // Near8 and Far0 again: the layer distances still hold, and the refused inner cull has not
    // emptied the list.
    EXPECT_EQ(camera.GetVisibleList().size(), 2u);
}
