// TerrainRenderer: draws one terrain's height field as a quadtree of 17 x 17-vertex patches: per
// camera a level of detail from a screen-space error bound, at most one level between drawn
// neighbours (across linked terrains too), patch meshes kept while drawn, and near patches drawn
// with the splat materials, far ones with the base map. A plain object owned by the terrain
// component, not an engine object.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"

#include <memory>
#include <vector>

class Camera;
namespace Talmar
{
class Material;
} // namespace Talmar
class Mesh;
class SplatMaterials;
class TerrainData;

struct TerrainPatch
{
    enum State
    {
        kNotDrawn = 0,
        kSplit = 1,
        kDrawn = 2,
    };
    PPtr<Mesh> mesh;
    int mask = -1;
    float maxError = 1.0F;
    int state = kNotDrawn;
    int previousState = kNotDrawn;
    int x = 0, y = 0, level = 0;
    AABB bounds;
    bool useSplat = false;
};

class TerrainRenderer
{
public:
    // Directions of the neighbour lookups and the bits of the neighbour mask.
    enum Direction
    {
        kLeft = 0,   // -x
        kRight = 1,  // +x
        kTop = 2,    // +z
        kBottom = 3, // -z
    };

    TerrainRenderer(int instanceID, PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    ~TerrainRenderer();
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;

    void SetNeighbors(TerrainRenderer* left, TerrainRenderer* top, TerrainRenderer* right, TerrainRenderer* bottom);
    TerrainRenderer* GetNeighbor(int direction) const { return m_Neighbors[direction]; }

    // Level-of-detail selection for the camera; maxLodLevel is held within 0 ... levels.
    void RenderStep1(Camera& camera, int maxLodLevel, float pixelError, float basemapDistance);
    // Splits coarse patches so that drawn neighbours differ by at most one level.
    void RenderStep2();
    // Creates, updates and drops patch meshes, then submits the drawn ones to the camera.
    void RenderStep3(Camera& camera, int layer, bool castShadows);

    void ReloadAll();
    void ReloadBounds();
    void ReloadPrecomputedError();
    // Drops every patch mesh and the splat materials; the owner then deletes the renderer.
    void Dispose();

    PPtr<TerrainData> GetTerrainData() const { return m_TerrainData; }
    void SetTerrainData(PPtr<TerrainData> data) { m_TerrainData = data; }
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    void SetLightmapSize(int size) { (void)size; }
    int GetLevels() const { return m_Levels; }
    float GetLodScale() const { return m_LodScale; }
    // The squared base-map distance of the last RenderStep1.
    float GetBasemapDistanceSqr() const { return m_BasemapDistanceSqr; }

    // The patch (x, y, level), stepping into linked terrains past the borders; null when none.
    // owner (when given) receives the terrain the patch belongs to.
    TerrainPatch* GetPatch(int x, int y, int level, TerrainRenderer** owner = nullptr);
    // The mask the patch's edges are drawn with after the last step 2 (bit set: full edge).
    int NeighbourMask(const TerrainPatch& patch);
    const std::vector<TerrainPatch>& GetPatches() const { return m_Patches; }

private:
    int PatchIndex(int x, int y, int level) const;
    TerrainPatch& Root() { return m_Patches.back(); }
    TerrainPatch* Child(TerrainPatch& p, int c);
    void BuildPatches();
    void Reset();
    void Select(TerrainPatch& p);
    void Decide(TerrainPatch& p);
    void ClearDescendants(TerrainPatch& p);
    void Enforce(TerrainPatch& p);
    void ForceSplitAbove(TerrainPatch& q);
    void Sync(TerrainPatch& p);
    void Release(TerrainPatch& p);
    void CreatePatchMesh(TerrainPatch& p);
    void DestroyPatchMesh(TerrainPatch& p);
    void Draw(TerrainPatch& p);

    TerrainRenderer* m_Neighbors[4] = {};
    std::vector<TerrainPatch> m_Patches;
    int m_Levels = 0;
    std::unique_ptr<SplatMaterials> m_SplatMaterials;
    Vector3f m_Position;
    bool m_CastShadows = false;
    Vector3f m_CameraPosition{0.0F, 0.0F, 0.0F};
    int m_MaxLodLevel = 0;
    float m_LodScale = 1.0F;
    float m_BasemapDistanceSqr = 0.0F;
    int m_Layer = 0;
    Camera* m_Camera = nullptr;
    Talmar::Material* m_BaseMaterial = nullptr;
    int m_SplatMaterialCount = 0;
    Talmar::Material** m_SplatMaterialArray = nullptr;
    PPtr<TerrainData> m_TerrainData;
    int m_LightmapIndex = 255;
};
