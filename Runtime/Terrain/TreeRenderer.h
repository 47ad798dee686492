// TreeRenderer: a terrain's trees for one camera. A plain object owned by the terrain component, not
// an engine object. It keeps the terrain data's trees in a partition of vertical planes whose leaves
// hold at most 500 trees after a build and 1000 after insertions. A render draws the near trees with
// their prototypes' meshes, fading and flattening them across the fade band, the leaves beyond the mesh
// distance as billboard cells kept from frame to frame, and the other distant trees as loose
// billboards; the billboards show the prototypes' pictures from the imposter texture.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <memory>
#include <vector>

class Camera;
class ImposterRenderTexture;
class Light;
class Mesh;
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
    TreePartitionNode() = default;
    // Destroys the cell mesh.
    ~TreePartitionNode();
    TreePartitionNode(const TreePartitionNode&) = delete;
    TreePartitionNode& operator=(const TreePartitionNode&) = delete;

    std::vector<TreeInstance> instances;
    AABB bounds;
    PPtr<Mesh> cellMesh; // a leaf's billboard mesh while it is drawn as a cell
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
// Adds one tree to its leaf, whose cell mesh goes; false (nothing changed) when the leaf already
// holds 2 x maxPerLeaf trees.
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

// Sort directions of a cell's trees by the camera's region around it (4: above it, no sorting).
extern const Vector3f kTreeSortDirections[9];
// The cell's six indices per tree, (4i, 4i + 1, 4i + 2, 4i + 2, 4i + 1, 4i + 3), the trees ordered
// so that those farthest from the camera's side come first.
void SortCellIndices(const std::vector<TreeInstance>& trees, int sortMode, std::vector<UInt16>& indices);

class TreeRenderer
{
public:
    TreeRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    // Cleanup.
    ~TreeRenderer();
    TreeRenderer(const TreeRenderer&) = delete;
    TreeRenderer& operator=(const TreeRenderer&) = delete;

    void Render(Camera& camera, const std::vector<Light*>& lights, float meshTreeDistance, float billboardTreeDistance,
                float crossFadeLength, int maxMeshTrees, int layer);
    void RenderShadowCasters(Light& light, Camera& camera, float meshTreeDistance, int maxMeshTrees, int layer);
    void InjectTree(const TreeInstance& tree);
    void RemoveTrees(const Vector3f& position, float radius, int prototypeIndex);
    void ReloadTrees();
    // Makes the imposter redraw on the next render.
    void InvalidateImposters();
    // Destroys the cell and billboard meshes, the billboard material, the imposter and the partition.
    void Cleanup();

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    // Inactive (drawing nothing, ignoring reloads and insertions) when no prototype had a material
    // at construction.
    bool IsActive() const { return m_Active; }
    const TreePartitionNode* GetRoot() const { return m_Root.get(); }
    // The leaves drawn as billboard cells by the last render, back to front.
    const std::vector<TreePartitionNode*>& GetVisibleCells() const { return m_VisibleCells; }
    ImposterRenderTexture* GetImposter() const { return m_Imposter.get(); }
    // The meshes of the loose billboards, one per chunk of the last render that drew any.
    const std::vector<PPtr<Mesh>>& GetBillboardMeshes() const { return m_BillboardMeshes; }
    Talmar::Material* GetBillboardMaterial() const;
    // How many lights the last render was handed.
    size_t GetLastLightCount() const { return m_LastLightCount; }

    static constexpr int kMaxTreesPerLeaf = 500;
    // Four vertices a tree and 16-bit indices: a loose billboard mesh holds fewer than 16,384 trees.
    static constexpr int kMaxTreesPerBillboardMesh = 16383;

private:
    void Rebuild();
    // The billboard material's texture is the imposter's.
    void BindImposterTexture();
    // Four vertices per tree with its picture's strip and corner offsets; six indices per tree in
    // list order when asked.
    void FillBillboardMesh(Mesh& mesh, const TreeInstance* trees, size_t count, bool withIndices) const;
    void DrawBillboard(Camera& camera, Mesh* mesh, int layer);
    void DrawMeshTrees(Camera& camera, const std::vector<TreeInstance>& trees, int layer);

    PPtr<TerrainData> m_TerrainData;
    bool m_Active = false;
    TreePlacement m_Placement;
    int m_LightmapIndex;
    std::unique_ptr<TreePartitionNode> m_Root;
    MaterialPropertyBlock m_Properties;
    PPtr<Talmar::Material> m_BillboardMaterial;
    // Shared with a render drawing the pictures, so that it outlives a renderer that goes meanwhile.
    std::shared_ptr<ImposterRenderTexture> m_Imposter;
    std::vector<TreePartitionNode*> m_VisibleCells; // emptied whenever the partition is freed
    std::vector<PPtr<Mesh>> m_BillboardMeshes;
    TreeDistances m_Distances;
    Vector3f m_CameraForward{0.0F, 0.0F, 1.0F};
    size_t m_LastLightCount = 0;
    // Shared with a render in progress, which stops when the renderer went while it drew the pictures.
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);
};
