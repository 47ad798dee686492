// The tree database's instances: clamping into the terrain and the prototypes, heights from the
// heightmap, removal by place and prototype, and the users told of each change.
#include "Tests/Runtime/Terrain/TerrainTestSupport.h"

#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Terrain/TerrainData.h"

namespace
{
// Fixture for the tree database tests. User() hands out a recorder whose flags list holds the
// changes told to it, so a test can check both how many notices came and which flag each carried.
class TreeDatabaseTest : public TerrainTest
{
protected:
    // The recorder hears only what happens after it is registered, so the tests call this once
    // their setup edits are done. The returned reference points at a component of the new object.
    TerrainChangeRecorder& User(TerrainData& data)
    {
        Talmar::GameObject& go = MakeObject("user");
        TerrainChangeRecorder& recorder = *AddComponent<TerrainChangeRecorder>(go);
        data.AddUser(&go);
        return recorder;
    }
};

TreeInstance Tree(float x, float z, int index)
{
    TreeInstance tree;
    tree.position = Vector3f(x, 0.5F, z);
    tree.index = index;
    return tree;
}
} // namespace

TEST_F(TreeDatabaseTest, ValidationClampsPlacesAndPrototypeIndices)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(32, 10, 32));
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetTreePrototypes().resize(3);
    // Out of range in every field: x below 0, z and y above 1, and index 7 with only three
    // prototypes.
    TreeInstance odd = Tree(-0.5F, 1.5F, 7);
    odd.position.y = 2.0F;
    trees.GetInstances() = {odd, Tree(0.5F, 0.5F, -4), Tree(0.25F, 0.75F, 1)};
    TerrainChangeRecorder& user = User(data);
    trees.UpdateTreeInstances();
    // Three instances are examined and two of them corrected, yet the user gets a single notice
    // with flag 2.
    EXPECT_EQ((std::vector<int>{2}), user.flags);
    const std::vector<TreeInstance>& list = trees.GetInstances();
    // Each axis is clamped to 0..1 by itself: (-0.5, 2, 1.5) becomes (0, 1, 1). Index 7 becomes 2,
    // the last of three prototypes, and -4 becomes 0.
    EXPECT_EQ(Vector3f(0, 1, 1), list[0].position);
    EXPECT_EQ(2, list[0].index);
    EXPECT_EQ(0, list[1].index);
    EXPECT_EQ(1, list[2].index);
    EXPECT_EQ(Vector3f(0.25F, 0.5F, 0.75F), list[2].position);
    // Without prototypes every index becomes 0.
    trees.GetTreePrototypes().clear();
    EXPECT_EQ(0, trees.ValidateTrees());
    // This entry still held 1 after the update above, so reading 0 shows that the call rewrites
    // the stored list.
    EXPECT_EQ(0, trees.GetInstances()[2].index);
}

TEST_F(TreeDatabaseTest, AddedTreesStandOnTheHeightmap)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(32, 10, 32));
    // A ramp along x: sample i holds i / 32 of the full height.
    std::vector<float> heights(33 * 33);
    // Rows follow z and columns x, so sample (i, j) sits at j * 33 + i. All rows are alike, which
    // makes the height depend on x alone.
    for (int j = 0; j < 33; ++j)
        for (int i = 0; i < 33; ++i)
            heights[(size_t)j * 33 + i] = (float)i / 32.0F;
    data.GetHeightmap().SetHeights(0, 0, 33, 33, heights.data(), false);
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetTreePrototypes().resize(1);
    TerrainChangeRecorder& user = User(data);
    trees.AddTree(Tree(0.25F, 0.5F, 0));
    ASSERT_EQ(1u, trees.GetInstances().size());
    // x = 0.25 falls on sample 8 of 0..32, which holds 8 / 32 = 0.25. Tree() had set y to 0.5, so
    // the value comes from the heightmap; it is a share of the terrain's height, not 2.5 world
    // units.
    EXPECT_NEAR(0.25F, trees.GetInstances()[0].position.y, 1e-4F);
    // Writing through GetInstances() moves the tree without touching its height and tells nobody;
    // the recalculation does both, hence two notices in all, one from AddTree and one from here.
    trees.GetInstances()[0].position.x = 0.75F;
    trees.RecalculateTreePositions();
    EXPECT_NEAR(0.75F, trees.GetInstances()[0].position.y, 1e-4F);
    EXPECT_EQ((std::vector<int>{2, 2}), user.flags);
}

TEST_F(TreeDatabaseTest, RemovalTakesTheTreesWithinTheRadiusOfOnePrototypeOrOfAny)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(32, 10, 32));
    TreeDatabase& trees = data.GetTreeDatabase();
    trees.GetTreePrototypes().resize(2);
    // Around (0.5, 0.5): two inside the radius 0.1 (one on its edge), one outside, per prototype.
    const std::vector<TreeInstance> planted = {Tree(0.5F, 0.5F, 0), Tree(0.5F, 0.625F, 0), Tree(0.75F, 0.5F, 0),
                                               Tree(0.5F, 0.5F, 1), Tree(0.5F, 0.375F, 1), Tree(0.25F, 0.5F, 1)};
    TerrainChangeRecorder& user = User(data);
    const struct
    {
        int prototype;
        int removed;
        // The survivors are listed in planting order, so the checks below also require removal to
        // keep the order of the rest.
        std::vector<int> keptIndices; // into planted
    } cases[] = {{-1, 4, {2, 5}}, {0, 2, {2, 3, 4, 5}}, {1, 2, {0, 1, 2, 5}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.prototype);
        trees.GetInstances() = planted;
        user.flags.clear();
        // The radius passed is 0.125, in the same 0..1 units as the positions. Trees at z 0.625
        // and 0.375 lie exactly that far away, values a float holds exactly, so the edge counts as
        // inside. Prototype -1 matches both kinds.
        EXPECT_EQ(c.removed, trees.RemoveTrees(Vector2f(0.5F, 0.5F), 0.125F, c.prototype));
        ASSERT_EQ(c.keptIndices.size(), trees.GetInstances().size());
        for (size_t k = 0; k < c.keptIndices.size(); ++k)
        {
            EXPECT_EQ(planted[(size_t)c.keptIndices[k]].position, trees.GetInstances()[k].position);
            EXPECT_EQ(planted[(size_t)c.keptIndices[k]].index, trees.GetInstances()[k].index);
        }
        EXPECT_EQ((std::vector<int>{2}), user.flags);
    }
    // Nothing within the radius: nothing changes and nobody is told, not even of the clamping.
    trees.GetInstances() = {Tree(0.5F, 0.5F, 9)};
    user.flags.clear();
    EXPECT_EQ(0, trees.RemoveTrees(Vector2f(0.1F, 0.1F), 0.125F, -1));
    // With two prototypes a validation would have turned 9 into 1.
    EXPECT_EQ(9, trees.GetInstances()[0].index);
    EXPECT_TRUE(user.flags.empty());
}

TEST_F(TreeDatabaseTest, RemovingAPrototypeIsRefused)
{
    TerrainData& data = MakeTerrainData(33, Vector3f(32, 10, 32));
    data.GetTreeDatabase().GetTreePrototypes().resize(2);
    data.GetTreeDatabase().RemoveTreePrototype(0);
    EXPECT_EQ(2u, data.GetTreeDatabase().GetTreePrototypes().size());
    ASSERT_EQ(1u, m_Log->Entries().size());
    EXPECT_EQ("only implemented in editor", m_Log->Entries()[0].message);
}
