#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainData.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Geometry/Intersection.h"

#include <algorithm>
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

TreeDistances ComputeTreeDistances(float meshDistance, float treeDistance, float fadeLength, bool billboardsSupported)
{
    TreeDistances d;
    if (billboardsSupported)
    {
        d.meshDistance = std::min(meshDistance, treeDistance);
        d.fade = fadeLength < 0.0F ? 0.0F : std::min(fadeLength, treeDistance - d.meshDistance);
    }
    else
    {
        d.meshDistance = meshDistance;
        treeDistance = meshDistance;
        d.fade = 0.0F;
    }
    d.treeDistanceSqr = treeDistance * treeDistance;
    d.meshDistanceSqr = (d.meshDistance + d.fade) * (d.meshDistance + d.fade);
    return d;
}

TreeFade ComputeTreeFade(const TreeDistances& distances, float sortDistance)
{
    TreeFade f;
    if (std::fabs(distances.fade) >= 1e-6F)
    {
        const float t = std::clamp((distances.meshDistance + distances.fade - std::sqrt(sortDistance)) / distances.fade,
                                   0.0F, 1.0F);
        f.fadeAmount = t * t * (3.0F - 2.0F * t);
    }
    f.squashAmount = f.fadeAmount + (1.0F - f.fadeAmount) * 0.04F;
    f.shadows = f.fadeAmount >= 1.0F;
    return f;
}

namespace
{
// Squared horizontal distance from a point to a box's x-z rectangle (0 inside).
float HorizontalDistanceSqr(const Vector3f& p, const AABB& box)
{
    const Vector3f lo = box.GetMin();
    const Vector3f hi = box.GetMax();
    const float dx = p.x < lo.x ? lo.x - p.x : (p.x > hi.x ? p.x - hi.x : 0.0F);
    const float dz = p.z < lo.z ? lo.z - p.z : (p.z > hi.z ? p.z - hi.z : 0.0F);
    return dx * dx + dz * dz;
}

// The camera's region around a cell, 0 ... 8 (4: above it).
int SortModeOf(const Vector3f& camera, const AABB& box)
{
    const Vector3f lo = box.GetMin();
    const Vector3f hi = box.GetMax();
    const int xPart = camera.x > hi.x ? 2 : (camera.x > lo.x ? 1 : 0);
    const int zPart = camera.z > hi.z ? 0 : (camera.z > lo.z ? 3 : 6);
    return xPart + zPart;
}
} // namespace

void CullTreePartition(TreePartitionNode* node, const TreePlacement& placement, const Vector3f& cameraPosition,
                       const Plane* frustum, float treeDistanceSqr, float meshDistanceSqr, TreeCullResult& result)
{
    if (node == nullptr)
        return;
    const float d2 = HorizontalDistanceSqr(cameraPosition, node->bounds);
    if (d2 > treeDistanceSqr || !IntersectAABBFrustum(node->bounds, frustum))
        return;
    if (!node->IsLeaf())
    {
        // The far side first, so that cells come back to front.
        const bool positive = Dot(node->normal, cameraPosition) + node->distance > 0.0F;
        CullTreePartition(positive ? node->right.get() : node->left.get(), placement, cameraPosition, frustum,
                          treeDistanceSqr, meshDistanceSqr, result);
        CullTreePartition(positive ? node->left.get() : node->right.get(), placement, cameraPosition, frustum,
                          treeDistanceSqr, meshDistanceSqr, result);
        return;
    }
    if (d2 > meshDistanceSqr)
    {
        node->sortMode = SortModeOf(cameraPosition, node->bounds);
        if (node->inUse == 0)
            node->lastSortMode = -1;
        node->inUse = 1;
        result.cells.push_back(node);
        if (node->sortMode != node->lastSortMode)
        {
            node->lastSortMode = node->sortMode;
            result.resortedCells.push_back(node);
        }
        return;
    }
    for (TreeInstance& tree : node->instances)
    {
        if (!IntersectAABBFrustum(placement.Box(tree), frustum))
            continue;
        const Vector3f w = placement.WorldPosition(tree);
        tree.sortDistance = (w.x - cameraPosition.x) * (w.x - cameraPosition.x) +
                            (w.z - cameraPosition.z) * (w.z - cameraPosition.z);
        if (tree.sortDistance < meshDistanceSqr)
            result.meshTrees.push_back(tree);
        else if (tree.sortDistance < treeDistanceSqr)
            result.billboardTrees.push_back(tree);
    }
}

void LimitMeshTrees(TreeCullResult& result, int maxMeshTrees)
{
    const auto farthestFirst = [](const TreeInstance& a, const TreeInstance& b) { return a.sortDistance > b.sortDistance; };
    std::sort(result.meshTrees.begin(), result.meshTrees.end(), farthestFirst);
    const size_t limit = (size_t)(unsigned)maxMeshTrees;
    if (result.meshTrees.size() > limit)
    {
        const size_t excess = result.meshTrees.size() - limit;
        result.billboardTrees.insert(result.billboardTrees.end(), result.meshTrees.begin(),
                                     result.meshTrees.begin() + (std::ptrdiff_t)excess);
        result.meshTrees.erase(result.meshTrees.begin(), result.meshTrees.begin() + (std::ptrdiff_t)excess);
    }
    std::sort(result.billboardTrees.begin(), result.billboardTrees.end(), farthestFirst);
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

void SetTreeLightValues(const std::vector<Light*>& lights)
{
    static const FastPropertyName directions[4] = {
        FastPropertyName("_TerrainTreeLightDirections0"), FastPropertyName("_TerrainTreeLightDirections1"),
        FastPropertyName("_TerrainTreeLightDirections2"), FastPropertyName("_TerrainTreeLightDirections3")};
    static const FastPropertyName colors[4] = {
        FastPropertyName("_TerrainTreeLightColors0"), FastPropertyName("_TerrainTreeLightColors1"),
        FastPropertyName("_TerrainTreeLightColors2"), FastPropertyName("_TerrainTreeLightColors3")};
    Lumenform::PropertySheet& globals = Lumenform::GetGlobalProperties();
    const size_t n = std::min<size_t>(lights.size(), 4);
    for (size_t i = 0; i < 4; ++i)
    {
        // A light that no longer resolves lights nothing.
        Light* light = i < n ? lights[i] : nullptr;
        if (light == nullptr)
        {
            globals.SetVector(colors[i], Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
            continue;
        }
        Transform* transform = light->GetTransformPtr();
        const Vector3f f = transform != nullptr ? transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F))
                                                : Vector3f(0.0F, 0.0F, 1.0F);
        globals.SetVector(directions[i], Vector4f(-f.x, -f.y, -f.z, 0.0F));
        const ColorRGBAf c = light->GetColor();
        const float k = light->GetIntensity();
        globals.SetVector(colors[i], Vector4f(c.r * k, c.g * k, c.b * k, c.a * k));
    }
}

// Only the lights of the trees are set so far: no tree is drawn yet.
void TreeRenderer::Render(Camera&, const std::vector<Light*>& lights, float, float, float, int, int)
{
    if (!m_Active || m_Root == nullptr)
        return;
    SetTreeLightValues(lights);
}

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
