// Line and trail renderers: their ribbons in the camera's eye space, points and counts, bounds,
// recording, expiry and autodestruction of trails.
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Filters/Misc/CameraGeometryTestSupport.h"

namespace
{
// Checks the ribbons that line and trail renderers build, by rendering into the recording device
// and reading the strip back as StripVertex records in eye space. Both fixtures create one object
// with the renderer under test on top of CameraGeometryTest. Line tests set points directly, while
// trail tests move the object, advance the game time and call UpdateRenderer, which records and
// expires points. Tests that draw need MakeCurrentCamera first, since the ribbon is turned toward
// the current camera.
class LineRendererTest : public CameraGeometryTest
{
protected:
    void SetUp() override
    {
        CameraGeometryTest::SetUp();
        line = &Get<LineRenderer>(MakeObject("Line", {"LineRenderer"}));
    }
    std::vector<StripVertex> Draw()
    {
        // Clearing first makes the count below speak of this render alone. When nothing was drawn
        // the result is empty, so a chunk left from an earlier draw is not taken for a new one.
        m_Device->ClearCalls();
        line->Render(0, m_Channels);
        if (m_Device->CountCalls("DrawChunk") == 0)
            return {};
        return DrawnVertices<StripVertex>();
    }
    LineRenderer* line = nullptr;
};

TEST_F(LineRendererTest, TwoPointsOfWidthOneGiveAFourVertexStripOneUnitWideFacingTheCamera)
{
    MakeCurrentCamera();
    line->SetVertexCount(2);
    line->SetPosition(0, Vector3f(-5, 0, 10));
    line->SetPosition(1, Vector3f(5, 0, 10));
    line->SetColors(ColorRGBAf(1, 0, 0, 1), ColorRGBAf(0, 0, 1, 1));
    const std::vector<StripVertex> v = Draw();
    ASSERT_EQ(4u, v.size());
    EXPECT_EQ(static_cast<int>(kDynamicVBOTriangleStrip), LastDrawnChunk().primitive);
    EXPECT_EQ(13u, LastDrawnChunk().channelMask);
    // Eye space looks down -z, so the points at world z 10 end up at -10.
    for (const StripVertex& vertex : v)
        EXPECT_NEAR(-10.0F, vertex.position.z, 1e-4F); // all at the points' depth: facing the camera
    // Each point gives two neighbouring vertices, one on either edge: 0 and 1 lie a width of 1
    // apart, while 0 and 2 lie on the same edge, 10 units apart along the line.
    EXPECT_NEAR(1.0F, std::abs(v[1].position.y - v[0].position.y), 1e-5F);
    EXPECT_NEAR(10.0F, std::abs(v[2].position.x - v[0].position.x), 1e-4F);
    EXPECT_EQ(ColorRGBA32(255, 0, 0, 255), v[0].color);
    EXPECT_EQ(ColorRGBA32(0, 0, 255, 255), v[3].color);
    const Matrix4x4f& view = GetRenderManager().GetCurrentCamera()->GetWorldToCameraMatrix();
    // Drawing in eye space must not leave another view matrix on the device, or whatever is drawn
    // next would be misplaced.
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(view[k], GetGfxDevice().GetViewMatrix()[k]);
}

TEST_F(LineRendererTest, AnIndexOutsideTheListLogsAndKeepsIt)
{
    line->SetVertexCount(2);
    LogCapture log;
    line->SetPosition(2, Vector3f(1, 1, 1));
    // One past the end and a negative index are both refused, each with its own message, and the
    // default points stay as they were.
    line->SetPosition(-1, Vector3f(1, 1, 1));
    ASSERT_EQ(2u, log.Entries().size());
    EXPECT_EQ("LineRenderer.SetPosition index out of bounds!", log.Entries()[0].message);
    EXPECT_EQ((std::vector<Vector3f>{Vector3f(0, 0, 0), Vector3f(0, 0, 1)}), line->GetPositions());
}

TEST_F(LineRendererTest, ALineOfFewerThanTwoPointsIsInvisibleAndDrawsNothing)
{
    MakeCurrentCamera();
    // A negative count is taken as 0 instead of being used as a size.
    line->SetVertexCount(-3);
    EXPECT_EQ(0, line->GetVertexCount());
    EXPECT_FALSE(line->GetVisible());
    line->SetVertexCount(1);
    EXPECT_FALSE(line->GetVisible());
    EXPECT_TRUE(Draw().empty());
    line->SetVertexCount(2);
    EXPECT_TRUE(line->GetVisible());
}

TEST_F(LineRendererTest, ACountBeyondTheBoundIsRefusedNamingTheLineAndKeepsThePoints)
{
    line->GetGameObject().SetName("Rope");
    line->SetVertexCount(3);
    LogCapture log;
    // One past the bound and the largest int are tried. Each refusal logs once, and the three
    // existing points stay.
    for (int count : {LineRenderer::kMaxVertexCount + 1, 0x7fffffff})
        line->SetVertexCount(count);
    ASSERT_EQ(2u, log.Entries().size());
    EXPECT_NE(std::string::npos, log.Entries()[0].message.find("'Rope'"));
    EXPECT_EQ(line->GetInstanceID(), log.Entries()[1].instanceID);
    EXPECT_EQ(3, line->GetVertexCount());
    // The bound itself is still allowed and adds no message.
    line->SetVertexCount(LineRenderer::kMaxVertexCount);
    EXPECT_EQ(LineRenderer::kMaxVertexCount, line->GetVertexCount());
    EXPECT_EQ(2u, log.Entries().size());
}

TEST_F(LineRendererTest, ALocalLineFollowsItsTransformAndTheBoundsLeaveOutTheWidth)
{
    line->SetWidth(4, 4);
    line->SetVertexCount(2);
    line->SetPosition(1, Vector3f(0, 0, 2));
    line->GetTransformPtr()->SetPosition(Vector3f(10, 0, 0));
    AABB world;
    line->GetWorldAABB(world);
    // The points (0, 0, 0) and (0, 0, 2) give centre z 1 and half size 1; the width of 4 adds
    // nothing. The object's move to x 10 does not count while the points are in world space.
    EXPECT_EQ(Vector3f(0, 0, 1), world.GetCenter());
    EXPECT_EQ(Vector3f(0, 0, 1), world.GetExtent());
    line->SetUseWorldSpace(false);
    line->GetWorldAABB(world);
    // The same points are now relative to the transform, so the centre moves to x 10, while the
    // local bounds below stay at x 0.
    EXPECT_EQ(Vector3f(10, 0, 1), world.GetCenter());
    AABB local;
    line->GetLocalAABB(local);
    EXPECT_EQ(Vector3f(0, 0, 1), local.GetCenter());
}

TEST_F(LineRendererTest, ResetGivesAWhiteUnitLineInWorldSpace)
{
    line->Reset();
    EXPECT_EQ((std::vector<Vector3f>{Vector3f(0, 0, 0), Vector3f(0, 0, 1)}), line->GetPositions());
    EXPECT_TRUE(line->GetUseWorldSpace());
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), line->GetParameters().m_EndColor);
    EXPECT_TRUE(line->GetVisible());
}

// Keeps the object's id beside the trail pointer, because autodestruction can remove the object
// during a test and leave the pointer dangling. Reset gives the trail known defaults, and the
// minimum distance of 0.5 decides which moves record a point.
class TrailRendererTest : public CameraGeometryTest
{
protected:
    void SetUp() override
    {
        CameraGeometryTest::SetUp();
        Talmar::GameObject& go = MakeObject("Trail", {"TrailRenderer"});
        m_ObjectID = go.GetInstanceID();
        trail = &Get<TrailRenderer>(go);
        trail->Reset();
        trail->SetMinVertexDistance(0.5F);
    }
    void TearDown() override
    {
        // The playing flag is global and outlives the fixture, so it is cleared here for the tests
        // that follow.
        SetIsWorldPlaying(false);
        CameraGeometryTest::TearDown();
    }
    // Moves the object (when to is given) and runs the trail's update after dt seconds.
    void MoveAndUpdate(const Vector3f& to, float dt = 0.1F)
    {
        trail->GetTransformPtr()->SetPosition(to);
        AdvanceTime(dt);
        trail->UpdateRenderer();
    }
    bool TrailSurvivesDelayedCalls()
    {
        // Autodestruction is carried out by a delayed call, so the queue has to run before the
        // object can be seen to be gone. Looking it up by id works even after it was destroyed.
        GetDelayedCallManager().Update(DelayedCallManager::kRunDynamicFrameRate);
        return Object::IDToPointer(m_ObjectID) != nullptr;
    }
    TrailRenderer* trail = nullptr;
    int m_ObjectID = 0;
};

TEST_F(TrailRendererTest, AnObjectThatNeverMovesRecordsOnePointAndStaysInvisible)
{
    for (int i = 0; i < 5; ++i)
    {
        AdvanceTime(0.1F);
        trail->UpdateRenderer();
    }
    // The first update records the starting point and the later ones find no movement. One point
    // spans no ribbon, so the trail stays invisible.
    EXPECT_EQ(1, trail->GetPositionCount());
    EXPECT_FALSE(trail->GetVisible());
}

TEST_F(TrailRendererTest, OnlyMovesLongerThanTheMinimumDistanceRecordAPoint)
{
    trail->UpdateRenderer();
    MoveAndUpdate(Vector3f(0.5F, 0, 0)); // exactly the distance: nothing
    EXPECT_EQ(1, trail->GetPositionCount());
    MoveAndUpdate(Vector3f(1.25F, 0, 0));
    EXPECT_EQ(2, trail->GetPositionCount());
    // The newest point stands at the front of the list.
    EXPECT_EQ(Vector3f(1.25F, 0, 0), trail->GetPositions().front());
}

TEST_F(TrailRendererTest, PointsExpireAndASeenTrailDestroysItsObjectWhenItShrinksAway)
{
    SetIsWorldPlaying(true);
    trail->SetAutodestruct(true);
    trail->SetTime(1.0F);
    // Records the point at the origin, so the three moves below leave four points in all.
    trail->UpdateRenderer();
    for (int i = 1; i <= 3; ++i)
        MoveAndUpdate(Vector3f(static_cast<float>(i), 0, 0));
    EXPECT_TRUE(trail->GetVisible());
    EXPECT_TRUE(TrailSurvivesDelayedCalls());
    // Points live for 1 second here, so a step of 2 seconds outdates all of them at once. The
    // trail was visible before, and this shrinking to nothing is what sets off the destruction.
    AdvanceTime(2.0F);
    trail->UpdateRenderer();
    EXPECT_EQ(0, trail->GetPositionCount());
    EXPECT_FALSE(TrailSurvivesDelayedCalls());
}

TEST_F(TrailRendererTest, ResetColoursFadeFromOpaqueWhiteToTransparent)
{
    const Gradient& g = trail->GetColors();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), g.keys[i]);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 0), g.keys[4]);
    EXPECT_FLOAT_EQ(5.0F, trail->GetTime());
}

TEST_F(TrailRendererTest, TheDrawnRibbonStartsAtTheObjectAndTheBoundsAddTheLargerWidth)
{
    MakeCurrentCamera();
    trail->SetStartWidth(1.0F);
    trail->SetEndWidth(3.0F);
    trail->GetTransformPtr()->SetPosition(Vector3f(0, 0, 10));
    trail->UpdateRenderer();
    for (int i = 1; i <= 3; ++i)
        MoveAndUpdate(Vector3f(static_cast<float>(i), 0, 10));
    trail->GetTransformPtr()->SetPosition(Vector3f(3.25F, 0, 10)); // not recorded yet
    m_Device->ClearCalls();
    trail->Render(0, m_Channels);
    const std::vector<StripVertex> v = DrawnVertices<StripVertex>();
    // Four recorded points with two vertices each. The object's present place adds no extra pair,
    // though the strip starts there.
    ASSERT_EQ(8u, v.size());
    // The middle of the first pair is the ribbon's centre line: 3.25, where the object is, not 3,
    // the last recorded point.
    EXPECT_NEAR(3.25F, 0.5F * (v[0].position.x + v[1].position.x), 1e-4F);
    EXPECT_EQ(ColorRGBA32(255, 255, 255, 255), v[0].color);
    EXPECT_LT(v[7].color.a, 255); // fading toward the tail
    AABB bounds;
    trail->GetWorldAABB(bounds);
    EXPECT_NEAR(0.5F * 3.25F, bounds.GetCenter().x, 1e-4F);
    // The points span x 0 to 3.25, so half the span is 1.625. The larger width, 3, is added in
    // full on each side, giving 4.625; y has no span and gets just the 3.
    EXPECT_NEAR(0.5F * 3.25F + 3.0F, bounds.GetExtent().x, 1e-4F);
    EXPECT_NEAR(3.0F, bounds.GetExtent().y, 1e-4F);
}
} // namespace
