// The scene registry: loading the visibility data (damaged streams refused with one error), the
// index-table rebuild with duplicates, scene indices across removal and across levels.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Camera/PVSStreamEncoder.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/PVSData.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Tests build renderers, describe their visibility in an encoded stream and pass both through
// Load, then look at the scene's index table and node counts.
class SceneTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Scene = &ResetTestScene(); }
    void TearDown() override { DestroyCameraTestObjects(); }

    // Lists the renderers as the visibility objects and loads the stream.
    void Load(const std::vector<TestRenderer*>& renderers, const std::vector<std::uint8_t>& stream)
    {
        // The list and the stream must both be in place before AwakeAfterLoad, which reads them
        // together. A renderer's position in the list is its visibility index, so the order
        // matters.
        m_Scene->GetPVSObjectsArray().clear();
        for (TestRenderer* r : renderers)
            m_Scene->GetPVSObjectsArray().push_back(PPtr<Renderer>(r));
        m_Scene->GetPVSStream() = stream;
        m_Scene->AwakeAfterLoad(kDidLoadFromDisk);
    }

    Talmar::Scene* m_Scene = nullptr;
    dynamic_array<TransformInfo*> m_Visible;
};
} // namespace

TEST_F(SceneTest, ADamagedStreamIsOneErrorAndCullingGoesOnWithoutIt)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(5, 0.5F, -5));
    TestRenderer& b = MakeTestRenderer("B", Vector3f(15, 0.5F, -5));
    PVSStreamDescription d = MakeStripPVS({{true, false}, {false, true}}, 10.0F);
    // Renderer numbers count from the value in objects[0], so this entry names renderer 7 while
    // only 0 and 1 are listed. The error text checked below must give both the object and that
    // number.
    d.objects[1] = d.objects[0] + 7; // beyond the two listed renderers
    LogCapture log;
    Load({&a, &b}, EncodePVSStream(d));
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_NE(log.Messages()[0].find("visibility data"), std::string::npos) << log.Messages()[0];
    EXPECT_NE(log.Messages()[0].find("object 1 names renderer 7"), std::string::npos) << log.Messages()[0];
    EXPECT_EQ(m_Scene->GetPVSData(), nullptr);

    Culler culler(m_Visible);
    // Both renderers stand at z -5, ahead of a viewpoint at z 20, and must both be found although
    // the visibility data was refused.
    CullFrom(culler, Vector3f(5, 0.5F, 20), 1);
    EXPECT_EQ(m_Visible.size(), 2u) << "no data: frustum and distance alone";
}

TEST_F(SceneTest, OtherVersionsMeanNoDataAndNoError)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(5, 0.5F, -5));
    for (int version : {4, 6})
    {
        PVSStreamDescription d = MakeStripPVS({{true}}, 10.0F);
        d.version = version;
        // A new capture for each version starts the count at zero. Unlike a damaged stream, one of
        // another version is passed over silently, and without data FindPVSCell answers -1.
        LogCapture log;
        Load({&a}, EncodePVSStream(d));
        EXPECT_EQ(log.Count(), 0u) << version;
        EXPECT_EQ(m_Scene->GetPVSData(), nullptr) << version;
        EXPECT_EQ(m_Scene->FindPVSCell(Vector3f(5, 0.5F, 0.5F)), -1) << version;
    }
}

TEST_F(SceneTest, RebuildPlacesListedRenderersOnceAndSkipsTheRest)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(5, 0.5F, 0.5F));
    TestRenderer& b = MakeTestRenderer("B", Vector3f(15, 0.5F, 0.5F));
    TestRenderer& dynamic = MakeTestRenderer("Dynamic", Vector3f(0, 0, 0));
    b.SetEnabled(false); // listed but not in the scene
    // The list gives A the positions 0 and 1 and B the position 2. Only position 0 may be filled
    // after the rebuild: 1 repeats A, and B is disabled.
    Load({&a, &a, &b}, EncodePVSStream(MakeStripPVS({{true, true, true}}, 10.0F)));
    ASSERT_NE(m_Scene->GetPVSData(), nullptr);
    // Loading only marks the table stale. The nodes get their places in RebuildPVSIndexTable,
    // which the test therefore calls itself.
    EXPECT_TRUE(m_Scene->IsIndexTableStale());
    m_Scene->RebuildPVSIndexTable();

    EXPECT_EQ(m_Scene->GetNodeForVisibilityIndex(0), &a.GetSceneNode());
    EXPECT_EQ(m_Scene->GetNodeForVisibilityIndex(1), nullptr) << "a duplicate keeps the first position only";
    EXPECT_EQ(m_Scene->GetNodeForVisibilityIndex(2), nullptr) << "not in the scene";
    EXPECT_EQ(a.GetSceneNode().sceneIndex, 0);
    // Of the three renderers, A counts as a visibility node and the unlisted one as a dynamic
    // node, while the disabled B is in neither count.
    EXPECT_EQ(m_Scene->GetVisibilityNodeCount(), 1u);
    EXPECT_EQ(m_Scene->GetDynamicNodeCount(), 1u);

    // Destroying the placed renderer leaves no entry behind.
    DestroyObjectImmediate(&a.GetGameObject());
    // The table holds node pointers, so an entry that stayed behind would point into the destroyed
    // renderer.
    EXPECT_EQ(m_Scene->GetNodeForVisibilityIndex(0), nullptr);
    EXPECT_EQ(m_Scene->GetVisibilityNodeCount(), 0u);
    (void)dynamic;
}

TEST_F(SceneTest, ARendererThatLeavesAndComesBackIsDynamicUntilTheNextLoad)
{
    TestRenderer& a = MakeTestRenderer("A", Vector3f(5, 0.5F, 0.5F));
    const std::vector<std::uint8_t> stream = EncodePVSStream(MakeStripPVS({{true}}, 10.0F));
    Load({&a}, stream);
    m_Scene->RebuildPVSIndexTable();
    ASSERT_EQ(a.GetSceneNode().sceneIndex, 0);

    // Leaving must clear both sides of the link: the index kept in the node and the entry in the
    // table.
    a.SetEnabled(false);
    EXPECT_EQ(a.GetSceneNode().sceneIndex, -1);
    EXPECT_EQ(m_Scene->GetNodeForVisibilityIndex(0), nullptr);
    a.SetEnabled(true);
    Renderer::UpdateAllRenderers();
    // The renderer is still in the visibility list, yet coming back does not restore its old
    // index. It is counted as dynamic until a load and a rebuild place it again.
    EXPECT_EQ(a.GetSceneNode().sceneIndex, -1);
    EXPECT_EQ(m_Scene->GetDynamicNodeCount(), 1u);
    EXPECT_EQ(m_Scene->GetVisibilityNodeCount(), 0u);

    Load({&a}, stream);
    m_Scene->RebuildPVSIndexTable();
    EXPECT_EQ(m_Scene->GetVisibilityNodeCount(), 1u);
}

TEST_F(SceneTest, ARendererKeptAcrossLevelsClearsOnlyItsOwnEntry)
{
    // The old level placed the kept renderer at index 0; in the new level another renderer holds 0.
    TestRenderer& kept = MakeTestRenderer("Kept", Vector3f(5, 0.5F, 0.5F));
    Load({&kept}, EncodePVSStream(MakeStripPVS({{true}}, 10.0F)));
    m_Scene->RebuildPVSIndexTable();
    ASSERT_EQ(kept.GetSceneNode().sceneIndex, 0);

    // From here m_Scene is the new level's scene. The kept renderer has left the old one but still
    // exists, and is dirty so that the next update inserts it.
    m_Scene = &ResetTestScene();
    EXPECT_FALSE(kept.GetSceneNode().IsInScene());
    EXPECT_TRUE(kept.IsDirty()) << "waits to enter the next level's scene";
    // Creating this renderer also runs the pending update, so the kept one enters the new scene
    // along with it.
    TestRenderer& other = MakeTestRenderer("Other", Vector3f(5, 0.5F, 0.5F));
    EXPECT_TRUE(kept.GetSceneNode().IsInScene());
    Load({&other}, EncodePVSStream(MakeStripPVS({{true}}, 10.0F)));
    m_Scene->RebuildPVSIndexTable();
    ASSERT_EQ(m_Scene->GetNodeForVisibilityIndex(0), &other.GetSceneNode());

    // Only the other renderer is listed in this level. If the kept one still carried index 0 from
    // the old level, disabling it would wipe an entry that is not its own.
    kept.SetEnabled(false);
    EXPECT_EQ(m_Scene->GetNodeForVisibilityIndex(0), &other.GetSceneNode());
}
