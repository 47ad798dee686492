// TreeDatabase: a terrain's tree prototypes (prefabs), placed tree instances, and per prototype the
// render data taken from its prefab. Both arrays are stored inside the detail database's record of
// the terrain data.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <memory>
#include <vector>

class Mesh;
class TerrainData;
namespace Talmar
{
class GameObject;
class Material;
} // namespace Talmar

struct TreeInstance
{
    DECLARE_SERIALIZE_NO_PPTR(TreeInstance)
    Vector3f position{0.0F, 0.0F, 0.0F}; // normalized 0 ... 1 inside the terrain's box
    float widthScale = 1.0F;
    float heightScale = 1.0F;
    ColorRGBA32 color{255, 255, 255, 255};
    ColorRGBA32 lightmapColor{255, 255, 255, 255};
    int index = 0;             // the tree prototype
    float sortDistance = 0.0F; // set by the tree renderer; not stored
};
static_assert(sizeof(TreeInstance) == 36, "scripts copy tree instances byte for byte");

struct TreePrototype
{
    DECLARE_SERIALIZE(TreePrototype)
    PPtr<Talmar::GameObject> prefab;
    float bendFactor = 1.0F;
};

// What drawing a prototype needs, taken from its prefab. The material copies belong to it.
class TreePrototypeRenderData
{
public:
    TreePrototypeRenderData() = default;
    ~TreePrototypeRenderData() { DestroyMaterials(); }
    TreePrototypeRenderData(const TreePrototypeRenderData&) = delete;
    TreePrototypeRenderData& operator=(const TreePrototypeRenderData&) = delete;

    // Takes the mesh, material copies and size figures from the prefab; a missing prefab, mesh,
    // renderer or material is logged (naming the prefab) and leaves the entry empty or partial.
    void Set(const PPtr<Talmar::GameObject>& prefab, float bendFactor);
    // The copies, colour and alpha cutoff of material slot j from the prefab's material.
    void UpdateMaterial(int j, Talmar::Material& source, const char* prefabName);

    PPtr<Talmar::GameObject> prefab;
    PPtr<Mesh> mesh;
    std::vector<float> inverseAlphaCutoff;
    std::vector<PPtr<Talmar::Material>> materials;
    std::vector<ColorRGBAf> materialColors;
    std::vector<PPtr<Talmar::Material>> imposterMaterials;
    float height = 0.0F;
    float top = 0.0F;
    float width = 0.0F;
    float aspect = 0.0F;
    AABB bounds;
    float bendFactor = 0.0F;

private:
    void DestroyMaterials();
};

class TreeDatabase
{
public:
    explicit TreeDatabase(TerrainData* owner) : m_Owner(owner) {}
    TreeDatabase(const TreeDatabase&) = delete;
    TreeDatabase& operator=(const TreeDatabase&) = delete;

    std::vector<TreePrototype>& GetTreePrototypes() { return m_TreePrototypes; }
    std::vector<TreeInstance>& GetInstances() { return m_TreeInstances; }
    // One entry per prototype, rebuilt by RefreshPrototypes.
    const std::vector<std::unique_ptr<TreePrototypeRenderData>>& GetRenderData() const { return m_RenderData; }

    // Clamps every instance's position to 0 ... 1 and its index to the prototypes; answers their count.
    int ValidateTrees();
    // ValidateTrees, then tells the users (TreeInstances).
    void UpdateTreeInstances();
    // Every instance's height set from the heightmap at its place, then UpdateTreeInstances.
    void RecalculateTreePositions();
    void AddTree(const TreeInstance& tree);
    // Removes the trees within the normalized radius of (x, z), of one prototype or of any (-1);
    // answers how many were removed. Nothing removed: nothing changes and nobody is told.
    int RemoveTrees(const Vector2f& position, float radius, int prototype);
    void SetTreePrototypes(const std::vector<TreePrototype>& prototypes);
    // Rebuilds every prototype's render data, then tells the users (TreePrototypes).
    void RefreshPrototypes();
    void RemoveTreePrototype(int index);

private:
    // The instance's height over the terrain, normalized by the terrain's height.
    float NormalizedHeightAt(const TreeInstance& tree) const;

    TerrainData* m_Owner;
    std::vector<TreePrototype> m_TreePrototypes;
    std::vector<TreeInstance> m_TreeInstances;
    std::vector<std::unique_ptr<TreePrototypeRenderData>> m_RenderData;
};
