// Renderers: the deferred scene membership through the update list, the enabled switch and its
// visibility messages, material and sub-mesh slots, lightmap indices, the static batch root and
// bounds refreshed on moves.
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// m_Visible receives the results of the cullers that the tests create locally. As a fixture member
// it outlives each of them.
class RendererTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Scene = &ResetTestScene(); }
    void TearDown() override { DestroyCameraTestObjects(); }

    std::vector<UInt32> Subsets(const Renderer& r) { return r.GetSubsetIndices(); }

    Talmar::Scene* m_Scene = nullptr;
    dynamic_array<TransformInfo*> m_Visible;
};
} // namespace

TEST_F(RendererTest, EnteringTheSceneWaitsForTheUpdate)
{
    // The renderer is added by hand because MakeTestRenderer hands back one that is already in the
    // scene, which would hide the waiting state checked here.
    Talmar::GameObject& go = CreateGameObject("Box", "Transform", nullptr);
    TestRenderer& r = *AddComponent<TestRenderer>(go);
    EXPECT_FALSE(r.GetSceneNode().IsInScene());
    EXPECT_TRUE(r.IsDirty());
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(r.GetSceneNode().IsInScene());
    EXPECT_FALSE(r.IsDirty());
    EXPECT_EQ(m_Scene->GetDynamicNodeCount(), 1u);
}

TEST_F(RendererTest, DisabledAndEnabledInOneFrameStaysInTheScene)
{
    // Not visible yet: no message either way.
    TestRenderer& hidden = MakeTestRenderer("Hidden", Vector3f(0, 0, -10));
    // Both switches happen before the update, so by then the renderer is enabled again and must
    // end up in the scene.
    hidden.SetEnabled(false);
    hidden.SetEnabled(true);
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(hidden.GetSceneNode().IsInScene());
    EXPECT_TRUE(VisibilityEvents().empty());

    // Visible: leaving the scene at once costs one "OnBecameInvisible"; it comes back at the update.
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f::zero, 1);
    ASSERT_TRUE(hidden.IsVisibleInScene());
    // Events recorded up to the cull are dropped, so the list holds only what disabling and
    // enabling send.
    VisibilityEvents().clear();
    hidden.SetEnabled(false);
    EXPECT_FALSE(hidden.GetSceneNode().IsInScene());
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Invisible:Hidden"});
    hidden.SetEnabled(true);
    EXPECT_FALSE(hidden.GetSceneNode().IsInScene()) << "insertion waits for the update";
    Renderer::UpdateAllRenderers();
    EXPECT_TRUE(hidden.GetSceneNode().IsInScene());
    EXPECT_EQ(VisibilityEvents().size(), 1u);
    // Leaving the scene gave up the visibility record. Coming back does not take a new one: that
    // needs another cull, which is also why no further message was sent.
    EXPECT_EQ(GetLiveTransformInfoCount(), 0);
}

TEST_F(RendererTest, DeactivationAndDestructionLeaveTheScene)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(0, 0, -10));
    TestRenderer& b = MakeTestRenderer("B", Vector3f(0, 0, -10));
    Culler culler(m_Visible);
    CullFrom(culler, Vector3f::zero, 1);
    ASSERT_EQ(GetLiveTransformInfoCount(), 2);
    VisibilityEvents().clear();

    // Nothing is updated between this call and the checks, so deactivation must take the renderer
    // out at once. It must not stay dirty either, or the next update would handle a renderer that
    // is inactive.
    a.GetGameObject().Deactivate();
    EXPECT_FALSE(a.GetSceneNode().IsInScene());
    EXPECT_FALSE(a.IsDirty());
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Invisible:A"});

    // A has already left, so destroying B must bring the node count to 0 and the live records from
    // 2 to 0.
    DestroyObjectImmediate(&b.GetGameObject());
    EXPECT_EQ(m_Scene->GetDynamicNodeCount(), 0u);
    EXPECT_EQ(GetLiveTransformInfoCount(), 0) << "a destroyed renderer's record goes back to the pool";
}

namespace
{
// A renderer's culling animation: counts its calls, and may destroy the renderer when it is woken.
struct FakeCullingAnimation : RendererVisibilityListener
{
    void SetVisibleFromRenderer() override
    {
        // The count is raised before the callback runs, because the callback may destroy the
        // renderer. That destruction calls RemoveContainedRenderer on this same object while this
        // call is still in progress.
        ++woken;
        if (onWoken)
            onWoken();
    }
    void CheckRendererVisibleState() override { ++checked; }
    void RemoveContainedRenderer(Renderer&) override { ++removed; }
    int woken = 0, checked = 0, removed = 0;
    std::function<void()> onWoken;
};
} // namespace

TEST_F(RendererTest, ACullingAnimationOrAnInvisibilityHandlerMayDestroyTheRenderer)
{
    // The animation's events destroy the renderer as it wakes: "OnBecameVisible" is not sent from the
    // dead one.
    FakeCullingAnimation animation;
    TestRenderer& woken = MakeTestRenderer("Woken", Vector3f(0, 0, -10));
    woken.SetCullingAnimation(&animation);
    const int wokenID = woken.GetGameObject().GetInstanceID();
    // The callback holds the instance ID and looks the object up when it runs, so it keeps no
    // reference to a renderer that may be gone.
    animation.onWoken = [wokenID] { DestroyObjectImmediate(Object::IDToPointer(wokenID)); };
    {
        Culler culler(m_Visible);
        CullFrom(culler, Vector3f::zero, 1);
    }
    // One wake and one removal: the cull wakes the animation, the callback destroys the renderer,
    // and the destruction reports the removal once.
    EXPECT_EQ(animation.woken, 1);
    EXPECT_EQ(animation.removed, 1);
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Invisible:Woken"}) << "its deactivation only";

    // "OnBecameInvisible" destroys its renderer: the animation is told by the destructor only.
    FakeCullingAnimation other;
    TestRenderer& unseen = MakeTestRenderer("Unseen", Vector3f(0, 0, -10));
    {
        Culler culler(m_Visible);
        CullFrom(culler, Vector3f::zero, 2);
    }
    // The animation is attached only after the cull, so becoming visible does not involve it and
    // its counters start from the visible state.
    unseen.SetCullingAnimation(&other);
    const int unseenID = unseen.GetGameObject().GetInstanceID();
    RecorderOf(unseen).m_OnBecameInvisible = [unseenID] { DestroyObjectImmediate(Object::IDToPointer(unseenID)); };
    VisibilityEvents().clear();
    // The node was last seen by the cull numbered 2, so releasing with 3 treats it as no longer
    // visible and sends the message whose handler destroys the renderer.
    m_Scene->ReleaseInvisibleNodes(3);
    EXPECT_EQ(VisibilityEvents(), std::vector<std::string>{"Invisible:Unseen"});
    EXPECT_EQ(Object::IDToPointer(unseenID), nullptr);
    EXPECT_EQ(other.removed, 1);
    // The visible-state check would come after the message. It must be skipped, since the handler
    // has already destroyed the renderer.
    EXPECT_EQ(other.checked, 0);
}

TEST_F(RendererTest, SubsetIndicesFollowTheMaterialCount)
{
    TestRenderer& r = MakeTestRenderer("R", Vector3f::zero);
    // With no index set by hand the list stays empty, and GetSubsetIndex falls back to the slot
    // number: 0, 1, 2.
    r.SetMaterialCount(3);
    EXPECT_TRUE(Subsets(r).empty());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(r.GetSubsetIndex(i), i);

    // One index that differs from its slot makes the whole list appear: slot 1 holds 4, while
    // slots 0 and 2 are filled with their own numbers.
    r.SetSubsetIndex(1, 4);
    EXPECT_EQ(Subsets(r), (std::vector<UInt32>{0, 4, 2}));
    // Shrinking to 2 cuts slot 2 off. Growing to 4 keeps the 4 in slot 1 and fills the new slots 2
    // and 3 with their own numbers.
    r.SetMaterialCount(2);
    EXPECT_EQ(Subsets(r), (std::vector<UInt32>{0, 4}));
    r.SetMaterialCount(4);
    EXPECT_EQ(Subsets(r), (std::vector<UInt32>{0, 4, 2, 3}));

    LogCapture log;
    // With four slots the valid range is 0 to 3, so -1 and 4 are the nearest values outside it.
    // Each logs one message and leaves the list as it was.
    r.SetSubsetIndex(-1, 7);
    r.SetSubsetIndex(4, 7);
    EXPECT_EQ(log.Count(), 2u) << "slots outside the material slots are refused";
    EXPECT_EQ(Subsets(r), (std::vector<UInt32>{0, 4, 2, 3}));
}

TEST_F(RendererTest, LightmapIndices)
{
    TestRenderer& r = MakeTestRenderer("R", Vector3f::zero);
    // The stored 255 means no lightmap and reads back as -1; -1 and 255 set it without a message.
    // 254 is kept as it is but does not count as lightmapped, so 253 is the highest index that
    // does. 300 and -5 are logged and stored as 255; merely cut to eight bits they would become 44
    // and 251, which look like real lightmaps.
    const struct
    {
        int set;
        int stored;
        int read;
        bool lightmapped;
        bool logs;
    } cases[] = {{-1, 255, -1, false, false}, {0, 0, 0, true, false},   {253, 253, 253, true, false},
                 {254, 254, 254, false, false}, {255, 255, -1, false, false}, {300, 255, -1, false, true},
                 {-5, 255, -1, false, true}};
    for (const auto& c : cases)
    {
        LogCapture log;
        r.SetLightmapIndexInt(c.set);
        EXPECT_EQ(r.GetLightmapIndex(), c.stored) << c.set;
        EXPECT_EQ(r.GetLightmapIndexInt(), c.read) << c.set;
        EXPECT_EQ(r.IsLightmappedForRendering(), c.lightmapped) << c.set;
        // This stops the test on a wrong count, so that Messages()[0] is read only when there is a
        // message.
        ASSERT_EQ(log.Count(), c.logs ? 1u : 0u) << c.set;
        if (c.logs)
        {
            EXPECT_EQ(log.Messages()[0], "Lightmap index must be less than 256");
        }
    }
}

TEST_F(RendererTest, StaticBatchRootMissingMeansTheIdentity)
{
    // The shared identity must exist before the root is destroyed, since GetTransform falls back
    // to it. The call at the end of the test is its counterpart.
    Renderer::CreateSharedIdentityTransform();
    TestRenderer& r = MakeTestRenderer("Batched", Vector3f(5, 0, 0));
    EXPECT_EQ(r.GetTransform(), r.GetTransformPtr()) << "not batched: its own transform";
    // The slot has to exist first: SetSubsetIndex refuses an index for a slot outside the material
    // count.
    r.SetMaterialCount(1);
    r.SetSubsetIndex(0, 0);
    Transform& root = *MakeTestRenderer("Root", Vector3f(0, 3, 0)).GetGameObject().QueryComponent<Transform>();
    r.SetStaticBatchRoot(&root);
    EXPECT_EQ(r.GetTransform(), &root);
    DestroyObjectImmediate(&root.GetGameObject());
    EXPECT_EQ(r.GetTransform(), Renderer::GetSharedIdentityTransform());
    // The position tells the three candidates apart: the renderer's own transform is at (5, 0, 0),
    // the lost root was at (0, 3, 0), and only the identity gives zero.
    EXPECT_EQ(r.GetLocalToWorldMatrix().GetPosition(), Vector3f::zero);
    Renderer::DestroySharedIdentityTransform();
}

TEST_F(RendererTest, MovingRefreshesBoundsInTheSceneAndMarksThemOutside)
{
    TestRenderer& r = MakeTestRenderer("Mover", Vector3f::zero);
    Transform& t = *r.GetGameObject().QueryComponent<Transform>();
    t.SetPosition(Vector3f(3, 0, 0));
    EXPECT_EQ(r.GetSceneNode().GetWorldAABB().GetCenter(), Vector3f(3, 0, 0)) << "in the scene: when next read";

    // While the renderer is disabled, the move to 7 leaves the old centre of 3 readable. The
    // update that puts it back in the scene must bring the bounds to 7.
    r.SetEnabled(false);
    t.SetPosition(Vector3f(7, 0, 0));
    EXPECT_EQ(r.GetSceneNode().GetWorldAABB().GetCenter(), Vector3f(3, 0, 0)) << "out of the scene: only marked";
    r.SetEnabled(true);
    Renderer::UpdateAllRenderers();
    EXPECT_EQ(r.GetSceneNode().GetWorldAABB().GetCenter(), Vector3f(7, 0, 0));

    // A visible node's record is marked stale and refreshed by the next cull.
    Culler culler(m_Visible);
    // The test culls look towards negative z, so a viewpoint at z 10 has the renderer ten units
    // ahead.
    CullFrom(culler, Vector3f(7, 0, 10), 1);
    ASSERT_TRUE(r.IsVisibleInScene());
    t.SetPosition(Vector3f(8, 0, 0));
    // The move itself only sets the stale flag in the record. The matrix is brought up to date by
    // the second cull, which must also clear the flags to 0.
    EXPECT_NE(r.GetSceneNode().transformInfo->flags & kTransformInfoMatrixStale, 0);
    CullFrom(culler, Vector3f(8, 0, 10), 2);
    EXPECT_EQ(r.GetSceneNode().transformInfo->worldMatrix.GetPosition(), Vector3f(8, 0, 0));
    EXPECT_EQ(r.GetSceneNode().transformInfo->flags, 0);
}
