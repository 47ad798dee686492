// The tree renderer's partition: leaves of at most 500 trees after a build, insertions up to 1000,
// and trees that no plane can part staying one leaf.
#include "Runtime/Terrain/TreeRenderer.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// A tree at x stands at world x 10 + 100 * x, so the expected bounds below can be worked out by
// hand. The AABB takes centre and half-size: centre y 3 with half-height 3 spans 0 to 6.
TreePlacement Placement()
{
    TreePlacement placement;
    placement.position = Vector3f(10.0F, 0.0F, 0.0F);
    placement.terrainSize = Vector3f(100.0F, 20.0F, 100.0F);
    // Prototype 0: a 2 x 6 x 2 box standing on its root.
    placement.prototypeBounds.push_back(AABB(Vector3f(0.0F, 3.0F, 0.0F), Vector3f(1.0F, 3.0F, 1.0F)));
    return placement;
}

// Only the position is set; the other fields keep the defaults of TreeInstance.
TreeInstance TreeAt(float x, float z)
{
    TreeInstance tree;
    tree.position = Vector3f(x, 0.0F, z);
    return tree;
}

// Forty trees to a row, 1/40 apart, which is 2.5 world units under Placement(). 1600 trees fill a
// 40 x 40 square whose largest coordinate is 39/40, not 1.
std::vector<TreeInstance> Grid(int count)
{
    std::vector<TreeInstance> trees;
    for (int i = 0; i < count; ++i)
        trees.push_back(TreeAt((i % 40) / 40.0F, (i / 40) / 40.0F));
    return trees;
}

// Visits the left side before the right. A node that is not a leaf must have both children, since
// both are followed without a check.
void ForEachLeaf(const TreePartitionNode& node, const std::function<void(const TreePartitionNode&)>& f)
{
    if (node.IsLeaf())
        f(node);
    else
    {
        ForEachLeaf(*node.left, f);
        ForEachLeaf(*node.right, f);
    }
}

size_t TreeCount(const TreePartitionNode& node)
{
    size_t count = 0;
    ForEachLeaf(node, [&](const TreePartitionNode& leaf) { count += leaf.instances.size(); });
    return count;
}
} // namespace

TEST(TreePartitionTest, BuildKeepsEveryTreeInLeavesOfAtMost500WithinTheirBounds)
{
    const TreePlacement placement = Placement();
    const std::vector<TreeInstance> trees = Grid(1600);
    auto root = BuildTreePartition(trees, placement, 500);
    // Only leaves are counted, so a tree lost in a split or stored on both sides would change the
    // sum.
    EXPECT_EQ(1600U, TreeCount(*root));
    ForEachLeaf(*root, [&](const TreePartitionNode& leaf) {
        EXPECT_LE(leaf.instances.size(), 500U);
        // A leaf's box has to enclose whole trees and not just their roots, because culling by the
        // box would otherwise drop crowns that are still in view. The small tolerance absorbs
        // float rounding.
        MinMaxAABB bounds(leaf.bounds);
        for (const TreeInstance& tree : leaf.instances)
        {
            const AABB box = placement.Box(tree);
            EXPECT_LE(bounds.m_Min.x, box.GetMin().x + 1e-4F);
            EXPECT_GE(bounds.m_Max.y, box.GetMax().y - 1e-4F);
        }
    });
    EXPECT_FALSE(root->IsLeaf());
    // The root's box spans the world positions: x from 10 to 10 + 39/40 * 100, plus the crown.
    EXPECT_NEAR(9.0F, MinMaxAABB(root->bounds).m_Min.x, 1e-3F);
    // The roots stand at y 0 and the prototype is 6 high, so the top of the box is 6.
    EXPECT_NEAR(6.0F, MinMaxAABB(root->bounds).m_Max.y, 1e-3F);
    // Position, terrain size and prototype box combined: x is 10 + 0.5 * 100 = 60, z is 0 + 0.25 *
    // 100 = 25.
    const AABB w = placement.Box(TreeAt(0.5F, 0.25F));
    EXPECT_NEAR(60.0F, w.GetCenter().x, 1e-4F);
    EXPECT_NEAR(25.0F, w.GetCenter().z, 1e-4F);
}

TEST(TreePartitionTest, TreesAtOnePlaceStayOneLeaf)
{
    const TreePlacement placement = Placement();
    // 1,000 trees at one spot: no plane parts them, and the build must still end.
    std::vector<TreeInstance> trees(1000, TreeAt(0.3F, 0.7F));
    auto root = BuildTreePartition(trees, placement, 500);
    // The limit of 500 gives way here: a split would leave all 1000 trees on one side and repeat
    // without end.
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(1000U, root->instances.size());
    // A column along z of 600 trees at one x splits along z.
    std::vector<TreeInstance> column;
    for (int i = 0; i < 600; ++i)
        column.push_back(TreeAt(0.5F, i / 600.0F));
    auto split = BuildTreePartition(column, placement, 500);
    ASSERT_FALSE(split->IsLeaf());
    // All x are equal, so only a plane across z, where the trees spread from 0 to 599/600, can
    // divide them.
    EXPECT_EQ(Vector3f(0.0F, 0.0F, 1.0F), split->normal);
}

TEST(TreePartitionTest, ALeafTakesInsertionsUpToTwiceItsBuildSize)
{
    const TreePlacement placement = Placement();
    auto root = BuildTreePartition(std::vector<TreeInstance>(500, TreeAt(0.2F, 0.2F)), placement, 500);
    ASSERT_TRUE(root->IsLeaf());
    // Values a sorted cell with a mesh could hold, set by hand so that the resets made by the
    // insertion can be seen.
    root->lastSortMode = 3;
    root->inUse = 1;
    ASSERT_TRUE(InsertIntoTreePartition(*root, TreeAt(0.9F, 0.9F), placement, 500));
    EXPECT_EQ(-1, root->lastSortMode) << "an insertion asks for a new sort";
    EXPECT_EQ(0, root->inUse) << "and a new cell mesh";
    // The new tree stands at 10 + 90 = 100 and its crown reaches 1 further.
    EXPECT_NEAR(101.0F, MinMaxAABB(root->bounds).m_Max.x, 1e-3F) << "the bounds grew to the new tree";
    // The root already holds 501 trees; the 499 added here bring it to exactly 1000, twice the
    // build size of 500.
    for (int i = 501; i < 1000; ++i)
        ASSERT_TRUE(InsertIntoTreePartition(*root, TreeAt(0.2F, 0.2F), placement, 500)) << i;
    EXPECT_EQ(1000U, root->instances.size());
    // Copied before the refused insertion. The tree at (0, 0) would pull the smallest x from 29
    // down to 9, so an unchanged box proves that the limit is checked before the bounds grow.
    const AABB before = root->bounds;
    EXPECT_FALSE(InsertIntoTreePartition(*root, TreeAt(0.0F, 0.0F), placement, 500)) << "the 1001st is refused";
    EXPECT_EQ(1000U, root->instances.size());
    EXPECT_TRUE(before == root->bounds) << "a refusal changes nothing";

    // Inner nodes route the tree by their plane and grow on the way.
    auto parted = BuildTreePartition(Grid(1600), placement, 500);
    ASSERT_FALSE(parted->IsLeaf());
    ASSERT_TRUE(InsertIntoTreePartition(*parted, TreeAt(1.0F, 1.0F), placement, 500));
    EXPECT_EQ(1601U, TreeCount(*parted));
    // The grid alone reaches 10 + 97.5 + 1 = 108.5. The tree at 1.0 reaches 10 + 100 + 1 = 111,
    // and the root must grow to that although the tree is stored in a leaf below it.
    EXPECT_NEAR(111.0F, MinMaxAABB(parted->bounds).m_Max.x, 1e-3F);
}

namespace
{
// Six planes that hold everything.
struct OpenFrustum
{
    Plane planes[6];
    OpenFrustum()
    {
        // With a zero normal the signed distance to the plane is 1 at every point, so no box can
        // fall on its outer side.
        for (Plane& p : planes)
            p = Plane(Vector3f(0.0F, 0.0F, 0.0F), 1.0F);
    }
};
} // namespace

TEST(TreeCullTest, MeshTreesFadeIntoBillboardsAcrossTheBand)
{
    const TreeDistances d = ComputeTreeDistances(50.0F, 5000.0F, 5.0F, true);
    // Meshes are drawn through the whole fade band, so their range is 50 + 5 = 55. Ranges are kept
    // squared to compare them with squared distances without a root.
    EXPECT_FLOAT_EQ(55.0F * 55.0F, d.meshDistanceSqr);
    EXPECT_FLOAT_EQ(5000.0F * 5000.0F, d.treeDistanceSqr);
    const struct
    {
        float distance;
        float fade;
        float squash;
        bool shadows;
    } cases[] = {{52.5F, 0.5F, 0.52F, false}, {50.0F, 1.0F, 1.0F, true}, {10.0F, 1.0F, 1.0F, true},
                 {55.0F, 0.0F, 0.04F, false}};
    for (const auto& c : cases)
    {
        // The fade falls linearly over the band: at 52.5 it is (55 - 52.5) / 5 = 0.5. The squash
        // runs from 1 down to 0.04 rather than 0, here 0.04 + 0.96 * 0.5 = 0.52. Shadows are
        // dropped as soon as the fade is below 1.
        const TreeFade f = ComputeTreeFade(d, c.distance * c.distance);
        EXPECT_NEAR(c.fade, f.fadeAmount, 1e-4F) << c.distance;
        EXPECT_NEAR(c.squash, f.squashAmount, 1e-4F) << c.distance;
        EXPECT_EQ(c.shadows, f.shadows) << c.distance;
    }

    const TreeDistances negative = ComputeTreeDistances(50.0F, 5000.0F, -3.0F, true);
    EXPECT_EQ(0.0F, negative.fade) << "a negative fade length acts as 0";
    // A band of length 0 must still give a full mesh with shadows inside the range of 50.
    EXPECT_TRUE(ComputeTreeFade(negative, 49.0F * 49.0F).shadows);
    const TreeDistances beyond = ComputeTreeDistances(6000.0F, 5000.0F, 5.0F, true);
    // Meshes cannot reach further than trees are drawn: 6000 is cut to 5000, and no room is left
    // for a fade band.
    EXPECT_EQ(5000.0F, beyond.meshDistance);
    EXPECT_EQ(0.0F, beyond.fade);
    const TreeDistances unsupported = ComputeTreeDistances(50.0F, 5000.0F, 5.0F, false);
    EXPECT_FLOAT_EQ(2500.0F, unsupported.treeDistanceSqr) << "without billboards nothing beyond the meshes";
    // Without billboards there is nothing to fade into, so the fade length of 5 is not added: both
    // ranges stay at 50, squared 2500.
    EXPECT_FLOAT_EQ(2500.0F, unsupported.meshDistanceSqr);
}

TEST(TreeCullTest, NearTreesBeyondTheMeshLimitBecomeLooseBillboards)
{
    TreePlacement placement;
    placement.terrainSize = Vector3f(100.0F, 10.0F, 100.0F);
    placement.prototypeBounds.push_back(AABB(Vector3f(0.0F, 1.0F, 0.0F), Vector3f(1.0F, 1.0F, 1.0F)));
    std::vector<TreeInstance> trees;
    for (int i = 1; i <= 5; ++i)
        trees.push_back(TreeAt(i / 100.0F, 0.0F)); // 1 ... 5 m from the camera
    trees.push_back(TreeAt(0.9F, 0.0F));           // 90 m: beyond the tree distance
    auto root = BuildTreePartition(trees, placement, 500);
    const OpenFrustum frustum;
    const struct
    {
        // Zero turns all five near trees into billboards, while -1 means no limit. A limit of 10
        // exceeds the five trees and changes nothing.
        int maxMeshTrees;
        size_t meshes;
        size_t billboards;
    } cases[] = {{2, 2, 3}, {0, 0, 5}, {-1, 5, 0}, {10, 5, 0}};
    for (const auto& c : cases)
    {
        TreeCullResult result;
        // The two ranges go in squared: trees up to 80 m, meshes up to 20 m. The five near trees
        // become mesh trees and the one at 90 m is left out, although it shares their leaf.
        CullTreePartition(root.get(), placement, Vector3f(0.0F, 0.0F, 0.0F), frustum.planes, 80.0F * 80.0F,
                          20.0F * 20.0F, result);
        ASSERT_EQ(5U, result.meshTrees.size());
        LimitMeshTrees(result, c.maxMeshTrees);
        ASSERT_EQ(c.meshes, result.meshTrees.size()) << c.maxMeshTrees;
        ASSERT_EQ(c.billboards, result.billboardTrees.size()) << c.maxMeshTrees;
        // Starting at 1 compares neighbours and skips the loop when the limit leaves no mesh or a
        // single one.
        for (size_t i = 1; i < result.meshTrees.size(); ++i)
            EXPECT_GE(result.meshTrees[i - 1].sortDistance, result.meshTrees[i].sortDistance) << "farthest first";
        if (c.maxMeshTrees == 2)
        {
            // Sort distances are squared: the meshes kept stand 2 m and 1 m away, giving 4 and 1,
            // and the first billboard is the tree at 5 m, giving 25.
            EXPECT_FLOAT_EQ(4.0F, result.meshTrees[0].sortDistance) << "the two nearest stay meshes";
            EXPECT_FLOAT_EQ(1.0F, result.meshTrees[1].sortDistance);
            EXPECT_FLOAT_EQ(25.0F, result.billboardTrees[0].sortDistance);
        }
    }
    // A plane facing away from every tree culls them all.
    OpenFrustum closed;
    // The signed distance is -x - 500, negative for all these trees, whose x lies between 0 and
    // 100. One plane with a box wholly behind it is enough to cull.
    closed.planes[0] = Plane(Vector3f(-1.0F, 0.0F, 0.0F), -500.0F);
    TreeCullResult none;
    CullTreePartition(root.get(), placement, Vector3f(0.0F, 0.0F, 0.0F), closed.planes, 80.0F * 80.0F, 400.0F, none);
    EXPECT_TRUE(none.meshTrees.empty());
}

TEST(TreeCullTest, BillboardCellsResortOnlyWhenTheCameraChangesRegion)
{
    TreePlacement placement;
    placement.terrainSize = Vector3f(100.0F, 10.0F, 100.0F);
    placement.prototypeBounds.push_back(AABB(Vector3f(0.0F, 1.0F, 0.0F), Vector3f(1.0F, 1.0F, 1.0F)));
    std::vector<TreeInstance> trees = {TreeAt(0.4F, 0.4F), TreeAt(0.6F, 0.6F)};
    auto root = BuildTreePartition(trees, placement, 500);
    const OpenFrustum frustum;
    // A negative mesh range makes even the cell under the camera a billboard cell.
    TreeCullResult above;
    // The culls of this test share one root, which remembers its sort mode between them. The cell
    // covers x and z from 39 to 61, so a camera at (50, 50) is over it.
    CullTreePartition(root.get(), placement, Vector3f(50.0F, 100.0F, 50.0F), frustum.planes, 1e8F, -1.0F, above);
    ASSERT_EQ(1U, above.cells.size());
    EXPECT_EQ(4, root->sortMode) << "above the cell";
    EXPECT_EQ(1U, above.resortedCells.size()) << "a new cell is sorted";
    EXPECT_EQ(1, root->inUse);

    TreeCullResult east;
    // The mesh range of 100 is squared, so 10 m; the camera at x 500 is far beyond that and the
    // cell stays a billboard cell. Its mode goes from 4 to 5, which calls for a new sort.
    CullTreePartition(root.get(), placement, Vector3f(500.0F, 0.0F, 50.0F), frustum.planes, 1e8F, 100.0F, east);
    EXPECT_EQ(5, root->sortMode) << "on its +x side";
    EXPECT_EQ(1U, east.resortedCells.size());
    TreeCullResult again;
    // The camera has moved, but x 600 is still past the cell and z 55 still within 39..61, so the
    // mode stays 5 and the indices already sorted are kept.
    CullTreePartition(root.get(), placement, Vector3f(600.0F, 0.0F, 55.0F), frustum.planes, 1e8F, 100.0F, again);
    EXPECT_EQ(1U, again.cells.size());
    EXPECT_TRUE(again.resortedCells.empty()) << "the same region sorts nothing";
}

// Sorting changes only the index order. The vertices of tree t stay at 4 * t to 4 * t + 3 whatever
// the mode, which is what lets a cell be sorted again without a new vertex buffer.
TEST(TreeCullTest, CellIndicesPutTheTreesFarthestFromTheCameraSideFirst)
{
    // Trees at x 0.3, 0.1, 0.2 (z the other way round): each mode's order, six indices a tree.
    const std::vector<TreeInstance> trees = {TreeAt(0.3F, 0.1F), TreeAt(0.1F, 0.3F), TreeAt(0.2F, 0.2F)};
    const struct
    {
        int mode;
        std::vector<int> order;
    } cases[] = {
        {4, {0, 1, 2}}, // above the cell: the stored order
        {5, {1, 2, 0}}, // on the +x side: smallest x first
        {3, {0, 2, 1}}, // on the -x side: largest x first
        {1, {0, 2, 1}}, // beyond +z: smallest z first
    };
    for (const auto& c : cases)
    {
        std::vector<UInt16> indices;
        SortCellIndices(trees, c.mode, indices);
        ASSERT_EQ(18U, indices.size()) << c.mode;
        for (size_t k = 0; k < 3; ++k)
        {
            // First vertex of the tree expected at place k. In mode 5 place 1 holds tree 2, so v
            // is 8 and its six indices are 8, 9, 10, 10, 9, 11: two triangles sharing the edge
            // 9-10.
            const UInt16 v = (UInt16)(4 * c.order[k]);
            const std::vector<UInt16> quad(indices.begin() + (std::ptrdiff_t)(6 * k), indices.begin() + (std::ptrdiff_t)(6 * k + 6));
            EXPECT_EQ((std::vector<UInt16>{v, (UInt16)(v + 1), (UInt16)(v + 2), (UInt16)(v + 2), (UInt16)(v + 1), (UInt16)(v + 3)}), quad)
                << "mode " << c.mode << " place " << k;
        }
    }
}
