/*
 * Draws the trees of a terrain, near ones as meshes and far ones as billboards textured from
 * prerendered pictures. Trees are kept in a binary partition of x-z planes, built when the
 * renderer is constructed and updated when a tree is added or trees are removed. Each render
 * updates the pictures, culls the partition into whole cells, loose billboards and mesh trees,
 * refreshes the cells' cached meshes and then submits the draws. The cells carry state from one
 * render to the next (inUse, lastSortMode, cellMesh), so the list of cells drawn last must be
 * emptied before the partition is freed. One property block serves both billboards and mesh trees,
 * which fixes the order in which they are submitted.
 */
#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/ImposterRenderTexture.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainDrawSubmit.h"
#include "Runtime/Terrain/Wind.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

// A node owns its cached billboard mesh, so freeing the root of a partition also destroys the
// meshes of the cells below it.
TreePartitionNode::~TreePartitionNode() { DestroyObject(cellMesh.Deref()); }

// Tree positions are fractions of the terrain's size, so they scale per axis before the terrain's
// own position is added. With a size of (200, 50, 100), a tree at (0.5, 0.1, 0.25) stands at an
// offset of (100, 5, 25).
Vector3f TreePlacement::WorldPosition(const TreeInstance& tree) const
{
    return position + Vector3f(tree.position.x * terrainSize.x, tree.position.y * terrainSize.y,
                               tree.position.z * terrainSize.z);
}

// The prototype's bounds are relative to the tree's position, so the centre is scaled along with
// the extent. An index outside the prototype list gives a box of no size at the tree's position,
// which keeps such a tree usable in the bounds and in culling.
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
    // front() needs at least one tree: Split returns early on an empty list, and
    // InsertIntoTreePartition adds its tree before asking for the bounds.
    box.Encapsulate(placement.WorldPosition(trees.front()));
    for (const TreeInstance& tree : trees)
        Encapsulate(box, placement.Box(tree));
    return AABB(box);
}

// Turns a node holding trees into an inner node with two children, and repeats this until a leaf
// holds at most maxPerLeaf trees or its trees cannot be parted. The bounds are set before either
// exit, so inner nodes have them too and culling can reject a whole subtree at once.
void Split(TreePartitionNode& node, const TreePlacement& placement, int maxPerLeaf)
{
    if (node.instances.empty())
        return;
    node.bounds = LeafBounds(node.instances, placement);
    if ((int)node.instances.size() <= maxPerLeaf)
        return;
    // The plane is chosen from the trees' positions, not from their boxes, because the positions
    // decide the side a tree goes to. A box may therefore reach across the plane, and the bounds
    // of two children may overlap.
    MinMaxAABB positions;
    for (const TreeInstance& tree : node.instances)
        positions.Encapsulate(placement.WorldPosition(tree));
    const AABB spread(positions);
    const Vector3f normal = spread.GetExtent().x > spread.GetExtent().z ? Vector3f(1.0F, 0.0F, 0.0F)
                                                                        : Vector3f(0.0F, 0.0F, 1.0F);
    // The plane stands upright through the middle of the longer side. For positions with x from 10
    // to 30 and z from 0 to 5, the normal is (1, 0, 0) and the distance -20, so a tree at x = 25
    // gives 5 and goes left, while one at x = 20 gives 0 and goes right.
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
    // Only leaves hold trees. An inner node that kept its list would hold each tree twice.
    node.instances.clear();
    node.left = std::make_unique<TreePartitionNode>();
    node.left->instances = std::move(left);
    node.right = std::make_unique<TreePartitionNode>();
    node.right->instances = std::move(right);
    Split(*node.left, placement, maxPerLeaf);
    Split(*node.right, placement, maxPerLeaf);
}
} // namespace

// The partition works on its own copy of the trees, so later changes to the caller's list reach it
// only through an insertion or a new build. An empty list still returns a root, which is then an
// empty leaf.
std::unique_ptr<TreePartitionNode> BuildTreePartition(const std::vector<TreeInstance>& trees,
                                                      const TreePlacement& placement, int maxPerLeaf)
{
    auto root = std::make_unique<TreePartitionNode>();
    root->instances = trees;
    Split(*root, placement, maxPerLeaf);
    return root;
}

// Adds one tree without splitting anything. A leaf may grow to twice maxPerLeaf: with a maximum of
// 10, a leaf of 19 takes a twentieth tree, and a leaf of 20 refuses the next. On false the caller
// has to build the partition again.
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
        // This must be the same test as in Split, with zero going right, or the tree would land in
        // a leaf on the wrong side of the plane.
        at = Dot(at->normal, w) + at->distance > 0.0F ? at->left.get() : at->right.get();
    }
    if ((int)at->instances.size() >= 2 * maxPerLeaf)
        return false;
    // Each node above the leaf has to hold the new tree's box as well, since culling drops a
    // subtree as soon as its bounds fail, without looking at the children.
    for (TreePartitionNode* inner : path)
    {
        MinMaxAABB grown(inner->bounds);
        Encapsulate(grown, box);
        inner->bounds = AABB(grown);
    }
    // The cached mesh was made from the old list of trees. Dropping it and marking the cell as not
    // in use makes the next render that shows it fill a new mesh. The value -1 equals none of the
    // sort modes 0 to 8, so the indices are sorted again too.
    at->lastSortMode = -1;
    DestroyObject(at->cellMesh.Deref());
    at->cellMesh = PPtr<Mesh>();
    at->inUse = 0;
    // The bounds of an empty leaf come from no tree, so they are computed afresh here. Growing
    // them would draw an unrelated box into the result.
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

// Works out the squared limits that culling compares with, the fade zone being added to the mesh
// distance. Mesh distance 50, tree distance 200 and fade 10 give limits of 60 * 60 = 3600 and 200
// * 200 = 40000. Without billboards both limits are the same, so trees past the mesh distance are
// dropped.
TreeDistances ComputeTreeDistances(float meshDistance, float treeDistance, float fadeLength, bool billboardsSupported)
{
    TreeDistances d;
    if (billboardsSupported)
    {
        // Taking the smaller value here keeps treeDistance - meshDistance from going negative on
        // the next line. The fade is cut to the room left: with mesh distance 195, tree distance
        // 200 and fade 10 it becomes 5.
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

// Tells how much of a tree is still shown as a full mesh within the fade zone. sortDistance is a
// squared distance, hence the root. With mesh distance 50 and fade 10, a tree at distance 55 has t
// = 0.5, a fadeAmount of 0.5 and a squashAmount of 0.5 + 0.5 * 0.04 = 0.52.
TreeFade ComputeTreeFade(const TreeDistances& distances, float sortDistance)
{
    TreeFade f;
    // Keeps a fade of zero out of the division. In that case fadeAmount stays at the value
    // TreeFade starts with.
    if (std::fabs(distances.fade) >= 1e-6F)
    {
        const float t = std::clamp((distances.meshDistance + distances.fade - std::sqrt(sortDistance)) / distances.fade,
                                   0.0F, 1.0F);
        f.fadeAmount = t * t * (3.0F - 2.0F * t);
    }
    f.squashAmount = f.fadeAmount + (1.0F - f.fadeAmount) * 0.04F;
    // Shadows go as soon as a tree starts to fade, not at the end of the fade.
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
    // The two parts add up to an index into kTreeSortDirections. A camera past the high x side and
    // within the z range gives 2 + 3 = 5, whose direction is (1, 0, 0).
    const int xPart = camera.x > hi.x ? 2 : (camera.x > lo.x ? 1 : 0);
    const int zPart = camera.z > hi.z ? 0 : (camera.z > lo.z ? 3 : 6);
    return xPart + zPart;
}
} // namespace

// Walks the partition and sorts what is visible into whole cells, mesh trees and loose billboards.
// It also writes to the nodes: the sort mode and inUse of the cells it takes whole, and
// sortDistance on trees in the nearer leaves. Render must mark the cells of the last render before
// calling it.
void CullTreePartition(TreePartitionNode* node, const TreePlacement& placement, const Vector3f& cameraPosition,
                       const Plane* frustum, float treeDistanceSqr, float meshDistanceSqr, TreeCullResult& result)
{
    if (node == nullptr)
        return;
    // The distance ignores height, so a camera high above the terrain still counts as close to the
    // trees below it.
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
    // Even the nearest edge of this cell is past the mesh distance, so the cell is taken whole as
    // billboards, and its trees are tested neither against the frustum nor against the tree
    // distance one by one.
    if (d2 > meshDistanceSqr)
    {
        node->sortMode = SortModeOf(cameraPosition, node->bounds);
        // A value of 0 means the cell was not drawn last and has no order worth keeping, so it is
        // forced into resortedCells. A cell that was drawn last arrives here as -1 and is sorted
        // again only if the camera has moved to another region around it.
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
        // When billboards are not supported both limits are equal, so the second branch is not
        // reached and no loose billboards arise here.
        if (tree.sortDistance < meshDistanceSqr)
            result.meshTrees.push_back(tree);
        else if (tree.sortDistance < treeDistanceSqr)
            result.billboardTrees.push_back(tree);
    }
}

// Moves the farthest mesh trees over to the billboards once there are more than maxMeshTrees. With
// five trees and a limit of three, the first two after sorting are the farthest and are moved.
// Both lists end up farthest first, the order in which they are drawn.
void LimitMeshTrees(TreeCullResult& result, int maxMeshTrees)
{
    const auto farthestFirst = [](const TreeInstance& a, const TreeInstance& b) { return a.sortDistance > b.sortDistance; };
    std::sort(result.meshTrees.begin(), result.meshTrees.end(), farthestFirst);
    // The cast through unsigned turns a negative limit into a huge one, so -1 means no limit.
    const size_t limit = (size_t)(unsigned)maxMeshTrees;
    if (result.meshTrees.size() > limit)
    {
        const size_t excess = result.meshTrees.size() - limit;
        result.billboardTrees.insert(result.billboardTrees.end(), result.meshTrees.begin(),
                                     result.meshTrees.begin() + (std::ptrdiff_t)excess);
        result.meshTrees.erase(result.meshTrees.begin(), result.meshTrees.begin() + (std::ptrdiff_t)excess);
    }
    // Sorted only after the move, so that the moved trees and those found by culling share one
    // order.
    std::sort(result.billboardTrees.begin(), result.billboardTrees.end(), farthestFirst);
}

// Passes the first four lights to the shaders as global properties. Further lights are left out.
void SetTreeLightValues(const std::vector<Light*>& lights)
{
    // Interned on every call: the names' table may be reset between worlds (tests make many).
    const FastPropertyName directions[4] = {
        FastPropertyName("_TerrainTreeLightDirections0"), FastPropertyName("_TerrainTreeLightDirections1"),
        FastPropertyName("_TerrainTreeLightDirections2"), FastPropertyName("_TerrainTreeLightDirections3")};
    const FastPropertyName colors[4] = {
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
            // The global values outlast a render, so an unused slot has to be set to black, or a
            // light from an earlier call would go on shining. Its direction is left as it was.
            globals.SetVector(colors[i], Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
            continue;
        }
        Transform* transform = light->GetTransformPtr();
        const Vector3f f = transform != nullptr ? transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F))
                                                : Vector3f(0.0F, 0.0F, 1.0F);
        // The light shines along its own forward axis. The negated vector points from the tree
        // towards the light.
        globals.SetVector(directions[i], Vector4f(-f.x, -f.y, -f.z, 0.0F));
        const ColorRGBAf c = light->GetColor();
        const float k = light->GetIntensity();
        globals.SetVector(colors[i], Vector4f(c.r * k, c.g * k, c.b * k, c.a * k));
    }
}

// Indexed by the value of SortModeOf, each entry points from the cell towards the camera's region.
// Sorting by the rising dot product thus puts the farthest trees first. The diagonals need no
// normalizing because only the order counts, and entry 4, with the camera above the cell, has no
// direction.
const Vector3f kTreeSortDirections[9] = {
    Vector3f(-1.0F, 0.0F, 1.0F), Vector3f(0.0F, 0.0F, 1.0F),  Vector3f(1.0F, 0.0F, 1.0F),
    Vector3f(-1.0F, 0.0F, 0.0F), Vector3f(0.0F, 0.0F, 0.0F),  Vector3f(1.0F, 0.0F, 0.0F),
    Vector3f(-1.0F, 0.0F, -1.0F), Vector3f(0.0F, 0.0F, -1.0F), Vector3f(1.0F, 0.0F, -1.0F)};

namespace
{
// Two triangles for quad i: for i = 2 the indices are 8, 9, 10 and 10, 9, 11. The highest quad
// that 16 bits reach is 16383, whose last index is 65535. Past that the cast would wrap round to
// the first trees.
void AppendQuadIndices(std::vector<UInt16>& indices, size_t i)
{
    const UInt16 v = (UInt16)(4 * i);
    const UInt16 quad[6] = {v, (UInt16)(v + 1), (UInt16)(v + 2), (UInt16)(v + 2), (UInt16)(v + 1), (UInt16)(v + 3)};
    indices.insert(indices.end(), quad, quad + 6);
}

// The indices on the mesh's one submesh, which keeps the mesh's bounds.
void SetQuadIndices(Mesh& mesh, const std::vector<UInt16>& indices)
{
    if (mesh.GetSubMeshCount() != 1)
        mesh.SetSubMeshCount(1);
    mesh.SetIndices(indices.data(), (int)indices.size(), 0, kMeshIndices16Bit | kMeshIndicesWholeMesh);
}

// The caller owns the mesh and has to destroy it. It may also get null and must then go without a
// billboard.
Mesh* NewBillboardMesh()
{
    Mesh* mesh = NewObject<Mesh>();
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    mesh->SetHideFlags(kDontSave);
    mesh->SetName("tree billboard");
    return mesh;
}

// Multiplies the two tints in floating point, while DrawMeshTrees truncates the product to a whole
// byte step first. The same tree may therefore differ by a fraction of a step between mesh and
// billboard.
ColorRGBAf TintOf(const TreeInstance& tree)
{
    const ColorRGBAf a(tree.color.r / 255.0F, tree.color.g / 255.0F, tree.color.b / 255.0F, tree.color.a / 255.0F);
    const ColorRGBAf b(tree.lightmapColor.r / 255.0F, tree.lightmapColor.g / 255.0F, tree.lightmapColor.b / 255.0F,
                       tree.lightmapColor.a / 255.0F);
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}
} // namespace

// Orders the quads, not the vertices. The vertices stay in the order of the tree list, so when the
// camera moves to another region only the indices have to be replaced.
void SortCellIndices(const std::vector<TreeInstance>& trees, int sortMode, std::vector<UInt16>& indices)
{
    std::vector<size_t> order(trees.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Mode 4 keeps the order of the list. The range test keeps other values from reading outside
    // the table.
    if (sortMode != 4 && sortMode >= 0 && sortMode < 9)
    {
        const Vector3f& direction = kTreeSortDirections[sortMode];
        std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            return Dot(trees[a].position, direction) < Dot(trees[b].position, direction);
        });
    }
    indices.clear();
    indices.reserve(order.size() * 6);
    for (size_t i : order)
        AppendQuadIndices(indices, i);
}

// The renderer becomes active only if some prototype has materials. Otherwise it stays without a
// partition, and rendering or adding trees does nothing.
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
    // A heightmap has one sample more than it has steps along each side, hence the - 1. With 513
    // samples and a scale of 2, the terrain is 512 * 2 = 1024 wide.
    m_Placement.terrainSize = Vector3f((heightmap.GetHeightmapWidth() - 1) * scale.x, scale.y, (heightmap.GetHeightmapHeight() - 1) * scale.z);
    // A missing prototype still gets an entry, because trees find their bounds through their
    // prototype index and the later entries would otherwise shift.
    for (const auto& renderData : database.GetRenderData())
        m_Placement.prototypeBounds.push_back(renderData != nullptr ? renderData->bounds : AABB());
    m_Imposter = std::make_shared<ImposterRenderTexture>(m_TerrainData);

    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper != nullptr ? mapper->FindShader("Hidden/TerrainEngine/BillboardTree") : nullptr;
    // Without the shader no billboard is drawn: a material of no shader would draw the quads with
    // whatever the default shader makes of them.
    if (shader == nullptr)
        ErrorString("Unable to find Hidden/TerrainEngine/BillboardTree shader");
    else
        m_BillboardMaterial = Talmar::Material::CreateMaterial(*shader, kHideAndDontSave);
    BindImposterTexture();
    // With no trees m_Root stays null and Render returns early. The first tree added later leads
    // to Rebuild, which makes the partition.
    if (!database.GetInstances().empty() && !database.GetTreePrototypes().empty())
        m_Root = BuildTreePartition(database.GetInstances(), m_Placement, kMaxTreesPerLeaf);
}

// Render keeps its own reference to this flag while the pictures are drawn. Clearing the flag
// tells it, on return, that the renderer is gone and its members must not be touched.
TreeRenderer::~TreeRenderer()
{
    *m_Alive = false;
    Cleanup();
}

Talmar::Material* TreeRenderer::GetBillboardMaterial() const { return m_BillboardMaterial; }

// Has to run whenever m_Imposter is replaced, or the material would keep the texture of the old
// one.
void TreeRenderer::BindImposterTexture()
{
    const FastPropertyName mainTex("_MainTex");
    Talmar::Material* material = m_BillboardMaterial;
    if (material != nullptr && m_Imposter != nullptr && material->HasProperty(mainTex))
        material->SetTexture(mainTex, m_Imposter->GetTexture());
}

void TreeRenderer::InvalidateImposters()
{
    if (m_Imposter != nullptr)
        m_Imposter->Invalidate();
}

// Writes four vertices per tree, in list order, so that quad k belongs to trees[k], as
// SortCellIndices expects. All four lie at the tree's position, and the offsets of the corners
// travel in uv and uv1 for the shader to apply. withIndices suits lists already in drawing order,
// while cells get their sorted indices separately.
void TreeRenderer::FillBillboardMesh(Mesh& mesh, const TreeInstance* trees, size_t count, bool withIndices) const
{
    TerrainData* data = m_TerrainData;
    const std::vector<std::unique_ptr<TreePrototypeRenderData>>* prototypes =
        data != nullptr ? &data->GetTreeDatabase().GetRenderData() : nullptr;
    std::vector<Vector3f> vertices(count * 4);
    std::vector<Vector2f> uv(count * 4), uv1(count * 4);
    std::vector<ColorRGBAf> colors(count * 4);
    MinMaxAABB bounds;
    for (size_t k = 0; k < count; ++k)
    {
        const TreeInstance& tree = trees[k];
        // A tree without a prototype keeps its quad, with zero width and height. Leaving it out
        // would shift the quads of all trees after it.
        const TreePrototypeRenderData* r = nullptr;
        if (prototypes != nullptr && tree.index >= 0 && tree.index < (int)prototypes->size())
            r = (*prototypes)[(size_t)tree.index].get();
        const float height = r != nullptr ? r->height : 0.0F;
        const float top = r != nullptr ? r->top : 0.0F;
        const float width = r != nullptr ? r->width : 0.0F;
        const Rectf rect = m_Imposter != nullptr ? m_Imposter->GetRect(tree.index) : Rectf(0, 0, 0, 0);
        const Vector3f w = m_Placement.WorldPosition(tree);
        const float ws = tree.widthScale;
        const float hs = tree.heightScale;
        const float halfWidth = width * ws / 2.0F;
        const float radius = ws * std::max(width, height) / 2.0F;
        // A tree wider than it is tall has its quad stretched in height to match the width. For
        // width 10, height 6 and top 5 at scale 1, pad is 2, upper 7 and lower 3, which makes 10
        // in all. For width 4, height 10 and top 9, pad is 0, upper 9 and lower 1.
        const float pad = std::max(0.0F, (width - height) / 2.0F);
        const float upper = hs * (top + pad);
        const float lower = hs * (height - top + pad);
        const ColorRGBAf tint = TintOf(tree);
        for (size_t v = 0; v < 4; ++v)
        {
            vertices[4 * k + v] = w;
            colors[4 * k + v] = tint;
        }
        // The x value is the left or right edge of the tree's picture in the texture. The y value
        // is a signed radius in world units, not a texture coordinate.
        uv[4 * k + 0] = Vector2f(rect.x, -radius);
        uv[4 * k + 1] = Vector2f(rect.x + rect.width, -radius);
        uv[4 * k + 2] = Vector2f(rect.x, radius);
        uv[4 * k + 3] = Vector2f(rect.x + rect.width, radius);
        uv1[4 * k + 0] = Vector2f(-halfWidth, -lower);
        uv1[4 * k + 1] = Vector2f(halfWidth, -lower);
        uv1[4 * k + 2] = Vector2f(-halfWidth, upper);
        uv1[4 * k + 3] = Vector2f(halfWidth, upper);
        // The box spans the tree from its lowest point to its top: with height 10, top 9 and scale
        // 1 it reaches from -1 to 9 around the tree's position. The half width is used for z as
        // well, since the quad may face any way.
        const AABB box(Vector3f(w.x, w.y + hs * (top - height / 2.0F), w.z), Vector3f(halfWidth, hs * height / 2.0F, halfWidth));
        bounds.Encapsulate(box.GetMin());
        bounds.Encapsulate(box.GetMax());
    }
    // Chunk meshes are used again with other numbers of trees, so the old contents go first. Old
    // indices could otherwise point past the new vertices.
    mesh.Clear();
    mesh.SetVertices(vertices.data(), (int)vertices.size());
    mesh.SetUV(uv.data(), (int)uv.size());
    mesh.SetUV1(uv1.data(), (int)uv1.size());
    mesh.SetColors(colors.data(), (int)colors.size());
    // With no trees nothing was added to bounds, so an empty box is set in its place.
    mesh.SetBounds(count != 0 ? AABB(bounds) : AABB());
    if (withIndices)
    {
        std::vector<UInt16> indices;
        indices.reserve(count * 6);
        for (size_t k = 0; k < count; ++k)
            AppendQuadIndices(indices, k);
        SetQuadIndices(mesh, indices);
    }
}

// The vertices are already in world space, hence the identity matrix. Render must have filled
// m_Properties before this is called, since the draw only points to it.
void TreeRenderer::DrawBillboard(Camera& camera, Mesh* mesh, int layer)
{
    TerrainDraw draw;
    draw.matrix.SetIdentity();
    draw.mesh = mesh;
    draw.material = m_BillboardMaterial;
    draw.layer = layer;
    draw.castShadows = true;
    draw.receiveShadows = true;
    draw.subMesh = 0;
    draw.properties = &m_Properties;
    SubmitTerrainDraw(camera, draw);
}

// Works in a fixed order: pictures, culling, cell meshes, the mesh tree limit, billboards, mesh
// trees. m_VisibleCells and the inUse marks on the cells link one render to the next.
void TreeRenderer::Render(Camera& camera, const std::vector<Light*>& lights, float meshTreeDistance,
                          float billboardTreeDistance, float crossFadeLength, int maxMeshTrees, int layer)
{
    m_LastLightCount = lights.size();
    if (!m_Active || m_Root == nullptr)
        return;
    const bool supported = TreeImpostersSupported();
    // Support for the pictures may change between renders. New pictures need their texture bound
    // to the material again.
    if (m_Imposter == nullptr || supported != m_Imposter->IsSupported())
    {
        m_Imposter = std::make_shared<ImposterRenderTexture>(m_TerrainData);
        BindImposterTexture();
    }
    m_Distances = ComputeTreeDistances(meshTreeDistance, billboardTreeDistance, crossFadeLength, supported);
    SetTreeLightValues(lights);
    if (RenderSettings* settings = GetRenderSettingsPtr())
    {
        const ColorRGBAf& a = settings->GetAmbientLight();
        GetGfxDevice().SetAmbient(ColorRGBAf(a.r * 0.5F, a.g * 0.5F, a.b * 0.5F, a.a * 0.5F));
    }

    // The pictures first: drawing them renders a camera, and nothing culled may be held meanwhile.
    // Afterwards the renderer, the camera and the partition are looked up again.
    if (supported)
    {
        // Both local references outlive this renderer: the flag can still be read once the
        // renderer is destroyed, and the pictures stay alive until their own update returns.
        const std::shared_ptr<bool> alive = m_Alive;
        const int cameraID = camera.GetInstanceID();
        const std::shared_ptr<ImposterRenderTexture> imposter = m_Imposter;
        imposter->UpdateImposters(camera);
        // The flag is tested first because the members may be read only while the renderer exists.
        // The camera is looked up by its ID, so that one destroyed in the meantime is noticed
        // without being touched.
        if (!*alive || Object::IDToPointer(cameraID) != &camera || m_Root == nullptr || m_TerrainData.Deref() == nullptr)
            return;
    }

    Transform* transform = camera.GetGameObject().QueryComponent<Transform>();
    const Vector3f cameraPosition = transform != nullptr ? transform->GetPosition() : Vector3f(0.0F, 0.0F, 0.0F);
    m_CameraForward = transform != nullptr ? transform->TransformDirection(Vector3f(0.0F, 0.0F, 1.0F)) : Vector3f(0.0F, 0.0F, 1.0F);
    Plane frustum[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), frustum);

    // These pointers are valid because Rebuild and Cleanup empty m_VisibleCells before they free
    // the nodes. A cell marked -1 here is set back to 1 if culling takes it again. One still at -1
    // afterwards has left the view, and its mesh is destroyed.
    const std::vector<TreePartitionNode*> lastCells = m_VisibleCells;
    for (TreePartitionNode* cell : lastCells)
        if (cell->inUse == 1)
            cell->inUse = -1;
    m_VisibleCells.clear();
    TreeCullResult result;
    CullTreePartition(m_Root.get(), m_Placement, cameraPosition, frustum, m_Distances.treeDistanceSqr,
                      m_Distances.meshDistanceSqr, result);
    for (TreePartitionNode* cell : lastCells)
        if (cell->inUse == -1)
        {
            DestroyObject(cell->cellMesh.Deref());
            cell->cellMesh = PPtr<Mesh>();
            cell->inUse = 0;
        }
    // A leaf of trees that no plane parts may hold more trees than 16-bit indices reach: its trees
    // join the loose billboards, which are drawn in chunks.
    for (size_t i = 0; i < result.cells.size();)
    {
        TreePartitionNode* cell = result.cells[i];
        if (cell->instances.size() <= (size_t)kMaxTreesPerBillboardMesh)
        {
            ++i;
            continue;
        }
        // Culling took this cell whole and set no sortDistance on its trees, yet LimitMeshTrees
        // sorts by it. The loop works on copies, so the trees in the partition stay unchanged.
        for (TreeInstance tree : cell->instances)
        {
            const Vector3f w = m_Placement.WorldPosition(tree);
            tree.sortDistance = (w.x - cameraPosition.x) * (w.x - cameraPosition.x) +
                                (w.z - cameraPosition.z) * (w.z - cameraPosition.z);
            result.billboardTrees.push_back(tree);
        }
        // The cell will not be in m_VisibleCells, so the next render would not find its mesh to
        // free it. The index i stays put because erase moves the next cell into its place.
        DestroyObject(cell->cellMesh.Deref());
        cell->cellMesh = PPtr<Mesh>();
        cell->inUse = 0;
        result.cells.erase(result.cells.begin() + (std::ptrdiff_t)i);
    }
    // New cells get their mesh; cells whose camera region changed (new ones among them) are sorted.
    std::vector<UInt16> indices;
    for (TreePartitionNode* cell : result.cells)
    {
        const bool resort = std::find(result.resortedCells.begin(), result.resortedCells.end(), cell) != result.resortedCells.end();
        Mesh* mesh = cell->cellMesh;
        const bool fresh = mesh == nullptr;
        if (fresh)
        {
            mesh = NewBillboardMesh();
            cell->cellMesh = mesh;
            if (mesh == nullptr)
                continue;
            FillBillboardMesh(*mesh, cell->instances.data(), cell->instances.size(), false);
        }
        // A new mesh has no indices yet, so it needs them even if the cell's region has not
        // changed.
        if (fresh || resort)
        {
            cell->lastSortMode = cell->sortMode;
            SortCellIndices(cell->instances, cell->sortMode, indices);
            SetQuadIndices(*mesh, indices);
        }
    }
    m_VisibleCells = result.cells;
    // Has to come after the oversized cells were broken up, since this is where their trees are
    // sorted in among the other billboards.
    LimitMeshTrees(result, maxMeshTrees);

    const FastPropertyName cameraRight("_TreeBillboardCameraRight"), cameraUp("_TreeBillboardCameraUp"),
        cameraFront("_TreeBillboardCameraFront"), cameraPos("_TreeBillboardCameraPos"),
        distances("_TreeBillboardDistances");
    // The block still holds the values of the last mesh tree drawn in the previous render.
    m_Properties.Clear();
    float squashFloor = 1.0F;
    if (supported)
    {
        float planeOffset = 0.0F;
        m_Imposter->GetSquashValues(planeOffset, squashFloor);
        // The axes come from the camera that drew the pictures, while the position below is that
        // of the current camera. The free w components carry squashFloor and planeOffset.
        const Matrix4x4f& m = m_Imposter->GetCameraToWorld();
        const Vector3f right = m.GetAxisX();
        const Vector3f up = m.GetAxisY();
        const Vector3f front = m.GetAxisZ();
        m_Properties.AddVector(cameraRight, Vector4f(right.x, right.y, right.z, 0.0F));
        m_Properties.AddVector(cameraUp, Vector4f(up.x, up.y, up.z, squashFloor));
        m_Properties.AddVector(cameraFront, Vector4f(front.x, front.y, front.z, 0.0F));
        m_Properties.AddVector(cameraPos, Vector4f(cameraPosition.x, cameraPosition.y, cameraPosition.z, planeOffset));
        m_Properties.AddVector(distances, Vector4f(m_Distances.treeDistanceSqr, 0.0F, 0.0F, 0.0F));
    }
    for (TreePartitionNode* cell : m_VisibleCells)
        DrawBillboard(camera, cell->cellMesh, layer);

    // Loose billboards in meshes of fewer than 16,384 trees, so that 16-bit indices reach them all.
    size_t chunks = 0;
    if (supported)
    {
        const size_t total = result.billboardTrees.size();
        // The list is sorted farthest first, so the chunks also follow each other from back to
        // front. The count goes up even when no mesh could be made, which keeps each chunk tied to
        // its own slot.
        for (size_t first = 0; first < total; first += kMaxTreesPerBillboardMesh, ++chunks)
        {
            if (chunks >= m_BillboardMeshes.size())
                m_BillboardMeshes.push_back(PPtr<Mesh>());
            Mesh* mesh = m_BillboardMeshes[chunks];
            // The slot is empty on first use, and also when the mesh was destroyed elsewhere.
            if (mesh == nullptr)
            {
                mesh = NewBillboardMesh();
                m_BillboardMeshes[chunks] = mesh;
                if (mesh == nullptr)
                    continue;
            }
            const size_t n = std::min<size_t>(kMaxTreesPerBillboardMesh, total - first);
            FillBillboardMesh(*mesh, result.billboardTrees.data() + first, n, true);
            DrawBillboard(camera, mesh, layer);
        }
    }
    // Meshes of chunks this render did not need go; the first one stays for the next render.
    for (size_t i = std::max<size_t>(chunks, 1); i < m_BillboardMeshes.size(); ++i)
        DestroyObject(m_BillboardMeshes[i].Deref());
    // The test lets the list shrink only. With no chunks and an empty list, resizing to one would
    // add an empty slot.
    if (m_BillboardMeshes.size() > std::max<size_t>(chunks, 1))
        m_BillboardMeshes.resize(std::max<size_t>(chunks, 1));

    // Comes last because it clears and refills m_Properties, which the billboard draws above point
    // to.
    DrawMeshTrees(camera, result.meshTrees, layer);
}

// Submits one draw per submesh for each tree, with the bending, scale and fade passed as
// properties. It relies on m_Distances and m_CameraForward, which Render sets beforehand, and on
// the sortDistance stored with each tree.
void TreeRenderer::DrawMeshTrees(Camera& camera, const std::vector<TreeInstance>& trees, int layer)
{
    TerrainData* data = m_TerrainData;
    if (data == nullptr)
        return;
    const FastPropertyName bendTree("_TerrainEngineBendTree"), color("_Color"), cutoff("_Cutoff"),
        scale("_Scale"), squashPlaneNormal("_SquashPlaneNormal"), squashAmount("_SquashAmount"), windName("_Wind");
    const TimeManager* timeManager = GetTimeManagerPtr();
    const float time = timeManager != nullptr ? (float)timeManager->GetCurTime() : 0.0F;
    float squashFloor = 1.0F;
    if (m_Imposter != nullptr && m_Imposter->IsSupported())
    {
        float planeOffset = 0.0F;
        m_Imposter->GetSquashValues(planeOffset, squashFloor);
    }
    const auto& prototypes = data->GetTreeDatabase().GetRenderData();
    // Turns degrees into radians (pi / 180) for the angles below.
    const float k = 0.017453292F;
    for (const TreeInstance& tree : trees)
    {
        if (tree.index < 0 || tree.index >= (int)prototypes.size() || prototypes[(size_t)tree.index] == nullptr)
            continue;
        const TreePrototypeRenderData& r = *prototypes[(size_t)tree.index];
        Mesh* mesh = r.mesh;
        if (mesh == nullptr)
            continue;
        const Vector3f w = m_Placement.WorldPosition(tree);
        const float ws = tree.widthScale;
        const float hs = tree.heightScale;
        const TreeFade fade = ComputeTreeFade(m_Distances, tree.sortDistance);
        const Vector3f& e = r.bounds.GetExtent();
        const Vector4f wind = ComputeWindVector(GetWindZones(), AABB(w, Vector3f(ws * e.x, hs * e.y, ws * e.z)));

        // The bending shrinks along with the fade, so a tree at the end of its fade zone stands
        // quite still.
        const float bend = fade.fadeAmount * r.bendFactor;
        float windXZ = std::sqrt(wind.x * wind.x + wind.z * wind.z);
        Vector3f axis(0.0F, 0.0F, 0.0F);
        // The axis lies flat and at right angles to the wind, so the tree leans downwind: wind
        // along (1, 0, 0) gives the axis (0, 0, -1). Almost still air has no direction to
        // normalize, so the lean is then left out.
        if (windXZ > 1e-5F)
            axis = Normalize(Vector3f(wind.z, 0.0F, -wind.x));
        else
            windXZ = 0.0F;
        // The noise depends on the tree's position as well as on time, so trees at different
        // places do not sway in step.
        const float noise1 = PerlinNoiseNormalized(time * -4.7F + w.x * 0.22F, w.x * 9.005F);
        const float noise2 = PerlinNoiseNormalized(time * -4.3F + w.z * 0.22F, w.z * 9.005F);
        const float ax = noise1 * 0.7F * bend * k * wind.w;
        const float az = noise2 * 0.5F * bend * k * wind.w;
        const Quaternionf rot1 = EulerToQuaternion(Vector3f(ax, 0.0F, az));
        // The lean grows with the horizontal wind, while the sway above grows with wind.w. With
        // bend 1 and windXZ 0.5 the lean is 7 * 0.5 = 3.5 degrees.
        const Quaternionf rot2 = windXZ != 0.0F ? AxisAngleToQuaternion(axis, bend * 7.0F * k * windXZ) : Quaternionf::identity();
        Matrix4x4f bendMatrix;
        bendMatrix.SetTRS(Vector3f(0.0F, 0.0F, 0.0F), rot2 * rot1, Vector3f(1.0F, 1.0F, 1.0F));

        // The byte-wise product of the two tints, truncated.
        const ColorRGBAf tint((tree.color.r * tree.lightmapColor.r / 255) / 255.0F,
                              (tree.color.g * tree.lightmapColor.g / 255) / 255.0F,
                              (tree.color.b * tree.lightmapColor.b / 255) / 255.0F,
                              (tree.color.a * tree.lightmapColor.a / 255) / 255.0F);
        // The matrix only moves the tree to its place. Scale and bending reach the shader as
        // properties, so the draw needs the separately scaled bounds worked out below.
        Matrix4x4f world;
        world.SetTranslate(w);
        const Vector3f c = r.bounds.GetCenter();
        // The centre is raised so that the bottom stays where it was when the height is scaled.
        // With centre 5, extent 5 and heightScale 2, the box has centre 10 and extent 10, reaching
        // from 0 to 20 instead of from 0 to 10.
        const AABB stretched(Vector3f(w.x + c.x, w.y + c.y + (hs - 1.0F) * e.y, w.z + c.z),
                             Vector3f(e.x * ws, e.y * hs, e.z * ws));
        // A submesh without a material is not drawn, nor is a material without a submesh.
        const int subMeshes = std::min<int>(mesh->GetSubMeshCount(), (int)r.materials.size());
        for (int j = 0; j < subMeshes; ++j)
        {
            const ColorRGBAf base = (size_t)j < r.materialColors.size() ? r.materialColors[(size_t)j] : ColorRGBAf(1, 1, 1, 1);
            const float inverseCutoff = (size_t)j < r.inverseAlphaCutoff.size() ? r.inverseAlphaCutoff[(size_t)j] : 1.0F;
            m_Properties.Clear();
            m_Properties.AddMatrix(bendTree, bendMatrix);
            m_Properties.AddVector(color, Vector4f(base.r * tint.r, base.g * tint.g, base.b * tint.b, base.a * tint.a));
            // The threshold of 0.5 is divided by the material's inverse cutoff: a value of 2 gives
            // 0.25, and a missing entry counts as 1 and gives 0.5.
            m_Properties.AddFloat(cutoff, 0.5F / inverseCutoff);
            m_Properties.AddVector(scale, Vector4f(ws, hs, ws, 1.0F));
            m_Properties.AddVector(squashPlaneNormal, Vector4f(m_CameraForward.x, m_CameraForward.y, m_CameraForward.z,
                                                               squashFloor * r.width * ws / 2.0F));
            m_Properties.AddFloat(squashAmount, fade.squashAmount);
            m_Properties.AddVector(windName, wind);
            TerrainDraw draw;
            draw.matrix = world;
            draw.mesh = mesh;
            draw.material = r.materials[(size_t)j];
            draw.layer = layer;
            draw.castShadows = fade.shadows;
            draw.receiveShadows = fade.shadows;
            draw.subMesh = j;
            // -1 is passed on as it is. Any other index is replaced by 254, so trees do not use
            // the terrain's own lightmap index.
            draw.lightmapIndex = m_LightmapIndex == -1 ? -1 : 254;
            draw.properties = &m_Properties;
            draw.worldBounds = &stretched;
            SubmitTerrainDraw(camera, draw);
        }
    }
}

// Submits nothing here. The draws made in Render carry their own castShadows flag.
void TreeRenderer::RenderShadowCasters(Light&, Camera&, float, int, int) {}

// Builds the partition anew from the database, and the old nodes destroy their own meshes. The
// placement is still the one from the constructor, so a change of terrain size, position or
// prototypes is not picked up here. With no trees left m_Root stays null.
void TreeRenderer::Rebuild()
{
    // The cells drawn last are nodes of the partition that goes.
    m_VisibleCells.clear();
    m_Root.reset();
    TerrainData* data = m_TerrainData;
    if (data != nullptr && !data->GetTreeDatabase().GetInstances().empty())
        m_Root = BuildTreePartition(data->GetTreeDatabase().GetInstances(), m_Placement, kMaxTreesPerLeaf);
}

// Tries the cheap insertion first. A full rebuild is needed only if there is no partition yet or
// the leaf is full.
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

// Frees what the renderer owns. The cells are nodes of the partition, so their meshes are released
// and the list is emptied before m_Root goes. Pointers are reset on the way, so a second call
// finds nothing left to destroy.
void TreeRenderer::Cleanup()
{
    for (TreePartitionNode* cell : m_VisibleCells)
    {
        DestroyObject(cell->cellMesh.Deref());
        cell->cellMesh = PPtr<Mesh>();
    }
    m_VisibleCells.clear();
    for (PPtr<Mesh>& mesh : m_BillboardMeshes)
        DestroyObject(mesh.Deref());
    m_BillboardMeshes.clear();
    DestroyObject(m_BillboardMaterial.Deref());
    m_BillboardMaterial = PPtr<Talmar::Material>();
    m_Imposter.reset();
    m_Root.reset();
}
