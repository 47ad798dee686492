#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>

Vector3f TreePlacement::WorldPosition(const TreeInstance& tree) const
{
    return position + Vector3f(tree.position.x * terrainSize.x, tree.position.y * terrainSize.y,
                               tree.position.z * terrainSize.z);
}

AABB TreePlacement::Box(const TreeInstance& tree) const
{
    const Vector3f w = WorldPosition(tree);
    if (tree.index < 0 || tree.index >= (int)prototypeBounds.size())
        return AABB(w, Vector3f(0.0F, 0.0F, 0.0F));
    const AABB& b = prototypeBounds[tree.index];
    const float ws = tree.widthScale;
    const float hs = tree.heightScale;
    const Vector3f& c = b.GetCenter();
    const Vector3f& e = b.GetExtent();
    return AABB(w + Vector3f(ws * c.x, hs * c.y, ws * c.z), Vector3f(ws * e.x, hs * e.y, ws * e.z));
}

namespace
{
void Encapsulate(MinMaxAABB& box, const AABB& add)
{
    box.Encapsulate(add.GetMin());
    box.Encapsulate(add.GetMax());
}

// The smallest box holding the first tree's world position and every tree's box.
AABB LeafBounds(const std::vector<TreeInstance>& trees, const TreePlacement& placement)
{
    MinMaxAABB box;
    box.Encapsulate(placement.WorldPosition(trees.front()));
    for (const TreeInstance& tree : trees)
        Encapsulate(box, placement.Box(tree));
    return AABB(box);
}

void Split(TreePartitionNode& node, const TreePlacement& placement, int maxPerLeaf)
{
    if (node.instances.empty())
        return;
    node.bounds = LeafBounds(node.instances, placement);
    if ((int)node.instances.size() <= maxPerLeaf)
        return;
    MinMaxAABB positions;
    for (const TreeInstance& tree : node.instances)
        positions.Encapsulate(placement.WorldPosition(tree));
    const AABB spread(positions);
    const Vector3f normal = spread.GetExtent().x > spread.GetExtent().z ? Vector3f(1.0F, 0.0F, 0.0F)
                                                                        : Vector3f(0.0F, 0.0F, 1.0F);
    const float distance = -Dot(normal, spread.GetCenter());
    std::vector<TreeInstance> left;
    std::vector<TreeInstance> right;
    for (const TreeInstance& tree : node.instances)
        (Dot(normal, placement.WorldPosition(tree)) + distance > 0.0F ? left : right).push_back(tree);
    // Trees at one place (or all on the plane) cannot be parted: splitting again would never end.
    if (left.empty() || right.empty())
        return;
    node.normal = normal;
    node.distance = distance;
    node.instances.clear();
    node.left = std::make_unique<TreePartitionNode>();
    node.left->instances = std::move(left);
    node.right = std::make_unique<TreePartitionNode>();
    node.right->instances = std::move(right);
    Split(*node.left, placement, maxPerLeaf);
    Split(*node.right, placement, maxPerLeaf);
}
} // namespace

std::unique_ptr<TreePartitionNode> BuildTreePartition(const std::vector<TreeInstance>& trees,
                                                      const TreePlacement& placement, int maxPerLeaf)
{
    auto root = std::make_unique<TreePartitionNode>();
    root->instances = trees;
    Split(*root, placement, maxPerLeaf);
    return root;
}

bool InsertIntoTreePartition(TreePartitionNode& node, const TreeInstance& tree, const TreePlacement& placement,
                             int maxPerLeaf)
{
    TreePartitionNode* at = &node;
    const Vector3f w = placement.WorldPosition(tree);
    const AABB box = placement.Box(tree);
    // Find the leaf first so that a refusal leaves every node as it was.
    std::vector<TreePartitionNode*> path;
    while (!at->IsLeaf())
    {
        path.push_back(at);
        at = Dot(at->normal, w) + at->distance > 0.0F ? at->left.get() : at->right.get();
    }
    if ((int)at->instances.size() >= 2 * maxPerLeaf)
        return false;
    for (TreePartitionNode* inner : path)
    {
        MinMaxAABB grown(inner->bounds);
        Encapsulate(grown, box);
        inner->bounds = AABB(grown);
    }
    at->lastSortMode = -1;
    at->inUse = 0;
    if (at->instances.empty())
    {
        at->instances.push_back(tree);
        at->bounds = LeafBounds(at->instances, placement);
        return true;
    }
    MinMaxAABB grown(at->bounds);
    Encapsulate(grown, box);
    at->bounds = AABB(grown);
    at->instances.push_back(tree);
    return true;
}

TreeRenderer::TreeRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainData), m_LightmapIndex(lightmapIndex)
{
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    TreeDatabase& database = data->GetTreeDatabase();
    for (const auto& renderData : database.GetRenderData())
        if (renderData != nullptr && !renderData->materials.empty())
            m_Active = true;
    if (!m_Active)
        return;
    const Heightmap& heightmap = data->GetHeightmap();
    const Vector3f scale = heightmap.GetScale();
    m_Placement.position = position;
    m_Placement.terrainSize = Vector3f((heightmap.GetHeightmapWidth() - 1) * scale.x, scale.y, (heightmap.GetHeightmapHeight() - 1) * scale.z);
    for (const auto& renderData : database.GetRenderData())
        m_Placement.prototypeBounds.push_back(renderData != nullptr ? renderData->bounds : AABB());
    if (!database.GetInstances().empty() && !database.GetTreePrototypes().empty())
        m_Root = BuildTreePartition(database.GetInstances(), m_Placement, kMaxTreesPerLeaf);
}

void TreeRenderer::Render(Camera&, const std::vector<Light*>&, float, float, float, int, int) {}

void TreeRenderer::RenderShadowCasters(Light&, Camera&, float, int, int) {}

void TreeRenderer::Rebuild()
{
    m_Root.reset();
    TerrainData* data = m_TerrainData;
    if (data != nullptr && !data->GetTreeDatabase().GetInstances().empty())
        m_Root = BuildTreePartition(data->GetTreeDatabase().GetInstances(), m_Placement, kMaxTreesPerLeaf);
}

void TreeRenderer::InjectTree(const TreeInstance& tree)
{
    if (!m_Active)
        return;
    if (m_Root != nullptr && InsertIntoTreePartition(*m_Root, tree, m_Placement, kMaxTreesPerLeaf))
        return;
    // The database already holds the new tree.
    Rebuild();
}

// The terrain data has already dropped the trees; the partition follows it.
void TreeRenderer::RemoveTrees(const Vector3f&, float, int) { ReloadTrees(); }

void TreeRenderer::ReloadTrees()
{
    if (m_Active)
        Rebuild();
}

void TreeRenderer::Cleanup() { m_Root.reset(); }
