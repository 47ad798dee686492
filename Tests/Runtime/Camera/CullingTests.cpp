// Culling: frustum and per-layer far distances, the visibility data, one record per renderer over
// cameras, became-visible and became-invisible over frames, "OnWillRenderObject" with recursion
// refused, scripts that destroy what is being culled, renderers gone and added between culls, and
// flushing.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Camera/PVSStreamEncoder.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class CullingTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Scene = &ResetTestScene(); }
    void TearDown() override { DestroyCameraTestObjects(); }

    bool Sees(const dynamic_array<TransformInfo*>& list, const Renderer& r) const
    {
        return std::find(list.begin(), list.end(), r.GetSceneNode().transformInfo) != list.end() &&
               r.GetSceneNode().transformInfo != nullptr;
    }

    Talmar::Scene* m_Scene = nullptr;
    dynamic_array<TransformInfo*> m_Visible;
};
} // namespace

TEST_F(CullingTest, LayerDistancesPullTheFarPlaneIn)
{
    TestRenderer& near8 = MakeTestRenderer("Near8", Vector3f(0, 0, -40), 8);
    TestRenderer& far8 = MakeTestRenderer("Far8", Vector3f(0, 0, -60), 8);
    TestRenderer& far0 = MakeTestRenderer("Far0", Vector3f(0, 0, -900), 0);
    TestRenderer& beyond = MakeTestRenderer("Beyond", Vector3f(0, 0, -1100), 0);
    TestRenderer& behind = MakeTestRenderer("Behind", Vector3f(0, 0, 10), 0);
    float offsets[32] = {};
    offsets[8] = 50.0F - 1000.0F; // layer 8 at distance 50 with the far clip plane at 1000
    Culler culler(m_Visible);
    culler.Run(0, Vector3f::zero, LookDownNegativeZ(Vector3f::zero), 0xFFFFFFFFu, offsets, true, 1);
    EXPECT_TRUE(Sees(m_Visible, near8));
    EXPECT_FALSE(Sees(m_Visible, far8));
    EXPECT_TRUE(Sees(m_Visible, far0)) << "distance 0 keeps the far clip plane";
    EXPECT_FALSE(Sees(m_Visible, beyond));
    EXPECT_FALSE(Sees(m_Visible, behind));
    EXPECT_EQ(m_Visible.size(), 2u);

    // The mask: layer 8 left out; mask 0 gives an empty list.
    culler.Run(0, Vector3f::zero, LookDownNegativeZ(Vector3f::zero), ~(1u << 8), offsets, true, 1);
    EXPECT_FALSE(Sees(m_Visible, near8));
    EXPECT_TRUE(Sees(m_Visible, far0));
    CullFrom(culler, Vector3f::zero, 1, 0);
    EXPECT_TRUE(m_Visible.empty());
}

TEST_F(CullingTest, TwoCamerasShareOneRecordAndOneMessage)
{
    TestRenderer& r = MakeTestRenderer("Box", Vector3f(0, 0, -10));
    dynamic_array<TransformInfo*> other;
    Culler first(m_Visible);
    Culler second(other);
    CullFrom(first, Vector3f::zero, 1);
    CullFrom(second, Vector3f(0, 0, 5), 1);
    EXPECT_EQ(GetLiveTransformInfoCount(), 1);
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Visible:Box"});
    ASSERT_EQ(m_Visible.size(), 1u);
    ASSERT_EQ(other.size(), 1u);
    EXPECT_EQ(m_Visible[0], other[0]);
    EXPECT_EQ(m_Visible[0]->worldMatrix.GetPosition(), Vector3f(0, 0, -10));
    (void)r;
}

TEST_F(CullingTest, AnUnseenRendererBecomesInvisibleAtTheStartOfTheNextFrame)
{
    TestRenderer& seen = MakeTestRenderer("Seen", Vector3f(0, 0, -10));
    TestRenderer& left = MakeTestRenderer("Left", Vector3f(-30, 0, -10));
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f(-15, 0, 30), 1);
    ASSERT_TRUE(seen.IsVisibleInScene());
    ASSERT_TRUE(left.IsVisibleInScene());
    VisibilityEvents().clear();

    // Frame 2: the start-of-frame pass keeps what frame 1 saw; the camera turns away from Left.
    m_Scene->ReleaseInvisibleNodes(1);
    EXPECT_TRUE(VisibilityEvents().empty());
    CullFrom(culler, Vector3f(0, 0, 10), 2);
    m_Scene->ReleaseInvisibleNodes(2);
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Invisible:Left"});
    EXPECT_FALSE(left.IsVisibleInScene());
    EXPECT_TRUE(seen.IsVisibleInScene());

    // Frame numbers compare as 16-bit values.
    CullFrom(culler, Vector3f(0, 0, 10), 0x10003);
    VisibilityEvents().clear();
    m_Scene->ReleaseInvisibleNodes(3);
    EXPECT_TRUE(VisibilityEvents().empty());
}

TEST_F(CullingTest, WillRenderMessagesAndRecursionRefused)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(0, 0, -10));
    TestRenderer& b = MakeTestRenderer("B", Vector3f(1, 0, -10));
    RecorderOf(a).m_WantsWillRender = true;
    a.GetGameObject().SetSupportedMessagesDirty();
    Culler culler(m_Visible);
    int nested = 0;
    RecorderOf(a).m_OnWillRender = [&] {
        ++nested;
        CullFrom(culler, Vector3f(100, 100, 100), 1);
    };
    LogCapture log;
    CullFrom(culler, Vector3f::zero, 1);
    EXPECT_EQ(nested, 1);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Messages()[0], "Recursive culling with the same camera is not possible");
    EXPECT_EQ(m_Visible.size(), 2u) << "the outer result stands";
    EXPECT_TRUE(Sees(m_Visible, a));
    EXPECT_TRUE(Sees(m_Visible, b));
    EXPECT_EQ(VisibilityEvents(), (std::vector<std::string>{"Visible:A", "Visible:B", "WillRender:A"}));
    EXPECT_FALSE(culler.IsBusy());
    EXPECT_EQ(GetRenderDepth(), 0);
}

TEST_F(CullingTest, RenderersDestroyedByScriptsLeaveTheVisibleList)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(0, 0, -10));
    TestRenderer& b = MakeTestRenderer("B", Vector3f(1, 0, -10));
    TestRenderer& c = MakeTestRenderer("C", Vector3f(2, 0, -10));
    const int cID = c.GetGameObject().GetInstanceID();
    RecorderOf(a).m_OnBecameVisible = [cID] { DestroyObjectImmediate(Object::IDToPointer(cID)); };
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f::zero, 1);
    EXPECT_EQ(m_Visible.size(), 2u);
    EXPECT_TRUE(Sees(m_Visible, a));
    EXPECT_TRUE(Sees(m_Visible, b));
    EXPECT_EQ(GetLiveTransformInfoCount(), 2);
}

// The walks over the scene's lists ask for the nodes in the order the last walk met them: renderers
// destroyed and added between two culls leave that order stale, and each cull, over the stale order
// and over the one taken again, sees the renderers as they stand.
TEST_F(CullingTest, RenderersDestroyedAndAddedBetweenCullsAreSeenAsTheyStand)
{
    std::vector<TestRenderer*> made;
    for (int i = 0; i < 24; ++i)
        made.push_back(&MakeTestRenderer("R" + std::to_string(i), Vector3f(i % 6 - 2.5F, i / 6 - 1.5F, -20)));
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f::zero, 1);
    EXPECT_EQ(m_Visible.size(), made.size());

    std::vector<TestRenderer*> live;
    for (size_t i = 0; i < made.size(); ++i)
    {
        if (i % 3 == 0)
            DestroyObjectImmediate(&made[i]->GetGameObject());
        else
            live.push_back(made[i]);
    }
    for (int i = 0; i < 4; ++i)
        live.push_back(&MakeTestRenderer("N" + std::to_string(i), Vector3f(i - 1.5F, 3, -20)));
    TestRenderer& behind = MakeTestRenderer("Behind", Vector3f(0, 0, 10));
    for (int frame = 2; frame <= 3; ++frame)
    {
        CullFrom(culler, Vector3f::zero, frame);
        EXPECT_EQ(m_Visible.size(), live.size()) << "frame " << frame;
        for (const TestRenderer* r : live)
            EXPECT_TRUE(Sees(m_Visible, *r)) << r->GetName() << ", frame " << frame;
        EXPECT_FALSE(Sees(m_Visible, behind)) << "frame " << frame;
    }
    EXPECT_EQ(GetLiveTransformInfoCount(), static_cast<int>(live.size()));
}

TEST_F(CullingTest, ACameraDestroyedByItsOwnCullStopsIt)
{
    // The owner of the culler goes from a script: nothing of the culler may be touched afterwards.
    TestRenderer& a = MakeTestRenderer("A", Vector3f(0, 0, -10));
    MakeTestRenderer("B", Vector3f(1, 0, -10));
    Talmar::GameObject& owner = CreateGameObject("Owner", "Transform", nullptr);
    const int ownerID = owner.GetInstanceID();
    LogCapture log; // the culler flushed in the middle of its run says so
    auto list = std::make_unique<dynamic_array<TransformInfo*>>();
    auto culler = std::make_unique<Culler>(*list);
    RecorderOf(a).m_OnBecameVisible = [&] {
        DestroyObjectImmediate(Object::IDToPointer(ownerID));
        culler.reset();
        list.reset();
    };
    CullFrom(*culler, Vector3f::zero, 1, 0xFFFFFFFFu, true, ownerID);
    EXPECT_EQ(culler, nullptr);
    EXPECT_EQ(GetRenderDepth(), 0);
}

TEST_F(CullingTest, VisibilityDataRestrictsWhatACellSees)
{
    // Cells and targets 0 and 1 along x, 10 wide; cell 0 sees target 0 only, cell 1 both.
    TestRenderer& listed0 = MakeTestRenderer("Listed0", Vector3f(5, 0.5F, 0.5F));
    TestRenderer& listed1 = MakeTestRenderer("Listed1", Vector3f(15, 0.5F, 0.5F));
    TestRenderer& dynamicHidden = MakeTestRenderer("DynamicHidden", Vector3f(15, 0.5F, 0.5F));
    TestRenderer& dynamicOutside = MakeTestRenderer("DynamicOutside", Vector3f(15, 0.9F, 0.5F));
    dynamicHidden.m_LocalBounds = AABB(Vector3f::zero, Vector3f(0.2F, 0.2F, 0.2F));
    dynamicHidden.BoundsChanged();
    m_Scene->GetPVSObjectsArray() = {PPtr<Renderer>(&listed0), PPtr<Renderer>(&listed1)};
    m_Scene->GetPVSStream() = EncodePVSStream(MakeStripPVS({{true, false}, {true, true}}, 10.0F));
    m_Scene->AwakeAfterLoad(kDidLoadFromDisk);
    ASSERT_NE(m_Scene->GetPVSData(), nullptr);

    // The camera stands in cell 0 and looks along +x (down -z turned by the matrix below).
    Matrix4x4f projection;
    projection.SetPerspective(90.0F, 1.0F, 0.1F, 100.0F);
    Matrix4x4f view;
    view.SetBasisRows(Vector3f(0, 0, 1), Vector3f(0, 1, 0), Vector3f(-1, 0, 0));
    Matrix4x4f translate;
    const Vector3f inCell0(1, 0.5F, 0.5F);
    translate.SetTranslate(-inCell0);
    const float offsets[32] = {};
    Culler culler(m_Visible);
    culler.Run(0, inCell0, projection * view * translate, 0xFFFFFFFFu, offsets, true, 1);
    EXPECT_TRUE(Sees(m_Visible, listed0));
    EXPECT_FALSE(Sees(m_Visible, listed1));
    EXPECT_FALSE(Sees(m_Visible, dynamicHidden));
    EXPECT_TRUE(Sees(m_Visible, dynamicOutside)) << "its box reaches outside the data's bounds";
    EXPECT_EQ(m_Scene->GetVisibilityNodeCount(), 2u);

    // Without the data (or from outside its bounds) the frustum alone decides.
    culler.Run(0, inCell0, projection * view * translate, 0xFFFFFFFFu, offsets, false, 1);
    EXPECT_EQ(m_Visible.size(), 4u);
    const Vector3f outside(-1, 0.5F, 0.5F);
    translate.SetTranslate(-outside);
    culler.Run(0, outside, projection * view * translate, 0xFFFFFFFFu, offsets, true, 1);
    EXPECT_EQ(m_Visible.size(), 4u);
}

TEST_F(CullingTest, FlushingAllCullersReleasesEveryRecord)
{
    TestRenderer& r = MakeTestRenderer("Box", Vector3f(0, 0, -10));
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f::zero, 1);
    ASSERT_EQ(m_Visible.size(), 1u);
    VisibilityEvents().clear();
    LogCapture log;
    Culler::FlushAllCullers();
    EXPECT_TRUE(m_Visible.empty());
    EXPECT_FALSE(r.IsVisibleInScene());
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Invisible:Box"});
    EXPECT_EQ(GetLiveTransformInfoCount(), 0);
    EXPECT_EQ(log.Count(), 0u);

    // While a render is under way the flush is logged, then done.
    CullFrom(culler, Vector3f::zero, 1);
    IncrementRenderDepth();
    culler.Flush();
    DecrementRenderDepth();
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Messages()[0], "Flushing Culler but we havent completed rendering. Are you setting "
                                 "material.shader inside of a Render call?");
    EXPECT_TRUE(m_Visible.empty());
}

// Moved several times between two culls (a parent carried by a script and then by its animation), a
// child's bounds are worked out when the cull reads them, from where the child is at that moment.
TEST_F(CullingTest, BoundsMovedBetweenCullsAreReadWhereTheRendererIsAtTheCull)
{
    TestRenderer& carrier = MakeTestRenderer("Carrier", Vector3f::zero);
    TestRenderer& carried = MakeTestRenderer("Carried", Vector3f(0, 0, -10));
    Transform& parent = *carrier.GetGameObject().QueryComponent<Transform>();
    carried.GetGameObject().QueryComponent<Transform>()->SetParent(&parent);
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f(0, 0, 10), 1);
    ASSERT_TRUE(Sees(m_Visible, carried));

    for (float x : {50.0F, -50.0F, 200.0F})
        parent.SetPosition(Vector3f(x, 0, 0));
    EXPECT_TRUE(carried.GetSceneNode().worldAABBStale) << "a move only marks the bounds";
    CullFrom(culler, Vector3f(0, 0, 10), 2);
    EXPECT_FALSE(Sees(m_Visible, carried)) << "out of view where the last move left it";
    EXPECT_FALSE(Sees(m_Visible, carrier));
    EXPECT_FALSE(carried.GetSceneNode().worldAABBStale);
    EXPECT_EQ(carried.GetSceneNode().worldAABB.GetCenter(), Vector3f(200, 0, -10));

    parent.SetPosition(Vector3f(-50, 0, 0));
    parent.SetPosition(Vector3f::zero);
    CullFrom(culler, Vector3f(0, 0, 10), 3);
    ASSERT_TRUE(Sees(m_Visible, carried)) << "back in view by the last move";
    EXPECT_EQ(carried.GetSceneNode().transformInfo->worldMatrix.GetPosition(), Vector3f(0, 0, -10));
}
