// TreeRenderer: a terrain's trees for one camera. A plain object owned by the terrain component, not
// an engine object. It keeps the terrain data's trees in a partition of vertical planes whose leaves
// hold at most 500 trees after a build and 1000 after insertions. Drawing (meshes, billboards and
// their imposter texture) is not built yet: Render and RenderShadowCasters draw nothing.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <memory>
#include <vector>

class Camera;
class Light;
class TerrainData;

// Where trees stand: the terrain's world position and size, and each prototype's bounds.
struct TreePlacement
{
    Vector3f position{0.0F, 0.0F, 0.0F};
    Vector3f terrainSize{0.0F, 0.0F, 0.0F};
    std::vector<AABB> prototypeBounds;

    Vector3f WorldPosition(const TreeInstance& tree) const;
    // The prototype's bounds scaled by (width, height, width) around the world position; a point
    // box for an index without a prototype.
    AABB Box(const TreeInstance& tree) const;
};

// One node of the partition: a leaf holds trees; an inner node splits by its plane, the left child
// on the plane's positive side.
struct TreePartitionNode
{
    std::vector<TreeInstance> instances;
    AABB bounds;
    int lastSortMode = 0;
    int sortMode = 0;
    int inUse = 0;
    Vector3f normal{0.0F, 0.0F, 0.0F};
    float distance = 0.0F;
    std::unique_ptr<TreePartitionNode> left;
    std::unique_ptr<TreePartitionNode> right;

    bool IsLeaf() const { return left == nullptr; }
};

// A partition of copies of the trees with at most maxPerLeaf trees a leaf, except where trees cannot
// be told apart by a plane (all at one place): such a node stays one leaf.
std::unique_ptr<TreePartitionNode> BuildTreePartition(const std::vector<TreeInstance>& trees,
                                                      const TreePlacement& placement, int maxPerLeaf);
// Adds one tree to its leaf; false (nothing changed below the bounds) when the leaf already holds
// 2 x maxPerLeaf trees.
bool InsertIntoTreePartition(TreePartitionNode& node, const TreeInstance& tree, const TreePlacement& placement,
                             int maxPerLeaf);

// The distances of one Render. Without billboard support nothing lies beyond the mesh distance.
struct TreeDistances
{
    float meshDistance = 0.0F;    // trees nearer are meshes ...
    float fade = 0.0F;            // ... fading into billboards across this band beyond it
    float treeDistanceSqr = 0.0F; // no trees beyond
    float meshDistanceSqr = 0.0F; // (meshDistance + fade) squared
};
TreeDistances ComputeTreeDistances(float meshDistance, float treeDistance, float fadeLength, bool billboardsSupported);

// How a mesh tree at a squared horizontal distance blends into its billboard.
struct TreeFade
{
    float fadeAmount = 1.0F;   // 1: a full mesh; 0: flat as its billboard
    float squashAmount = 1.0F; // the mesh's depth kept towards the camera
    bool shadows = true;       // only full meshes cast and receive shadows
};
TreeFade ComputeTreeFade(const TreeDistances& distances, float sortDistance);

// What one Render's cull of the partition found: the billboard cells back to front, and the single
// trees of the nearer leaves sorted into meshes and loose billboards (sortDistance set).
struct TreeCullResult
{
    std::vector<TreePartitionNode*> cells;
    std::vector<TreePartitionNode*> resortedCells; // cells whose camera region changed
    std::vector<TreeInstance> meshTrees;
    std::vector<TreeInstance> billboardTrees;
};
void CullTreePartition(TreePartitionNode* node, const TreePlacement& placement, const Vector3f& cameraPosition,
                       const Plane* frustum, float treeDistanceSqr, float meshDistanceSqr, TreeCullResult& result);
// Sorts the mesh trees farthest first and moves all but the nearest maxMeshTrees (no limit when
// negative) to the loose billboards, which are then sorted farthest first.
void LimitMeshTrees(TreeCullResult& result, int maxMeshTrees);

// The trees' lights as global shader values: "_TerrainTreeLightDirections0" ... "3" (the way each
// of the first four lights shines, negated, w 0) and "_TerrainTreeLightColors0" ... "3" (colour times
// intensity); the colours of unused slots are zero, their directions keep their old values.
void SetTreeLightValues(const std::vector<Light*>& lights);

class TreeRenderer
{
public:
    TreeRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);

    void Render(Camera& camera, const std::vector<Light*>& lights, float meshTreeDistance, float billboardTreeDistance,
                float crossFadeLength, int maxMeshTrees, int layer);
    void RenderShadowCasters(Light& light, Camera& camera, float meshTreeDistance, int maxMeshTrees, int layer);
    void InjectTree(const TreeInstance& tree);
    void RemoveTrees(const Vector3f& position, float radius, int prototypeIndex);
    void ReloadTrees();
    // Makes the imposter redraw on the next render; the renderer has no imposter yet.
    void InvalidateImposters() {}
    void Cleanup();

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    // Inactive (drawing nothing, ignoring reloads and insertions) when no prototype had a material
    // at construction.
    bool IsActive() const { return m_Active; }
    const TreePartitionNode* GetRoot() const { return m_Root.get(); }

    static constexpr int kMaxTreesPerLeaf = 500;

private:
    void Rebuild();

    PPtr<TerrainData> m_TerrainData;
    bool m_Active = false;
    TreePlacement m_Placement;
    int m_LightmapIndex;
    std::unique_ptr<TreePartitionNode> m_Root;
};
