// Heightmap: a terrain's square grid of 16-bit height samples with its scale, the patch hierarchy's
// precomputed errors and height ranges, the kit height field built from the samples and the list
// of terrain colliders built on that field.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"
#include "Runtime/Utilities/LinkedList.h"

#include <vector>

class NxHeightField;
struct NxHeightFieldDesc;
struct NxHeightFieldSample;
class Mesh;
class PhysicMaterial;
class TerrainCollider;
class TerrainData;
class TerrainRenderer;

class Heightmap
{
public:
    DECLARE_SERIALIZE(Heightmap)

    // Sample values run 0 ... kMaxHeight; kMaxHeight is the terrain's full height m_Scale.y.
    static const int kMaxHeight = 32766;
    // The largest grid: 16 x 2^8 + 1 samples a side.
    static const int kMaxResolution = 4097;
    static const int kMaxLevels = 8;

    explicit Heightmap(TerrainData* owner);
    virtual ~Heightmap();
    Heightmap(const Heightmap&) = delete;
    Heightmap& operator=(const Heightmap&) = delete;

    // ---- Heights. Sample (x, y) lies at (x * scale.x, height, y * scale.z) in the terrain. ----
    // The sample at (x, y) clamped into the grid, in metres.
    float GetHeight(int x, int y) const;
    // The height on the triangulated surface at normalized (u, v); cells are split along the
    // diagonal from (x0, y0) to (x0 + 1, y0 + 1).
    float GetInterpolatedHeight(float u, float v) const;
    // out[j * width + i] = sample(xBase + i, yBase + j) / kMaxHeight. A block that does not lie
    // inside the grid is refused with an error and out is left alone.
    void GetHeights(int xBase, int yBase, int width, int height, float* out) const;
    // Writes normalized heights (value (i, j) at j * width + i for sample (xBase + i, yBase + j)):
    // the samples, the kit field's block, the colliders, the touched patches (their errors marked
    // stale when delayed) and the users. A block outside the grid is refused with an error.
    void SetHeights(int xBase, int yBase, int width, int height, const float* heights, bool delayed);
    Vector3f GetNormal(int x, int y) const;
    Vector3f GetInterpolatedNormal(float u, float v) const;
    // The slope at normalized (u, v) in degrees.
    float GetSteepness(float u, float v) const;

    // ---- Size and resolution. ----
    // ((width - 1) * scale.x, scale.y, (height - 1) * scale.z): the terrain's extent in metres.
    Vector3f GetSize() const;
    void SetSize(const Vector3f& size);
    // The resolution SetResolution would choose for a request: 16 x 2^levels + 1, at most 4097.
    static int GetAdjustedSize(int size);
    // A flat grid of the adjusted size with zero errors and ranges; the scale stays.
    void SetResolution(int size);
    int GetHeightmapWidth() const { return m_Width; }
    int GetHeightmapHeight() const { return m_Height; }
    int GetLevels() const { return m_Levels; }
    const Vector3f& GetScale() const { return m_Scale; }
    const std::vector<SInt16>& GetRawHeights() const { return m_Heights; }

    // ---- Patches: 17 x 17 samples at every level, level 0 the finest. ----
    int GetPatchCount() const;
    int GetPatchIndex(int x, int y, int level) const;
    float GetPrecomputedError(int x, int y, int level) const;
    AABB GetPatchBounds(int x, int y, int level) const;
    // Recomputes every patch whose error is stale (+infinity) and lists them in index order.
    void RecomputeInvalidPatches(std::vector<int>& patches);
    const std::vector<float>& GetPrecomputedErrors() const { return m_PrecomputedError; }
    const std::vector<float>& GetMinMaxPatchHeights() const { return m_MinMaxPatchHeights; }
    // Recomputes the errors and ranges of every patch over the whole grid.
    void RecomputeAllPatches();
    // The 289 vertices, normals and texture coordinates of patch (px, py, level) in the terrain's
    // space; normals along the border read the renderer's linked terrains (the renderer may be null).
    void UpdatePatchMesh(Mesh& mesh, int px, int py, int level, TerrainRenderer* renderer) const;
    // Submesh 0 becomes the shared strip of the neighbour mask.
    static void UpdatePatchIndices(Mesh& mesh, int mask);

    // ---- Physics. ----
    PhysicMaterial* GetDefaultPhysicMaterial() const;
    void SetDefaultPhysicMaterial(PhysicMaterial* material);
    // The kit index of the default physic material, 0 without one.
    int GetMaterialIndex() const;
    // The kit height field, made on first use; null when the kit refused it.
    NxHeightField* GetNxHeightField();
    void CreateNxHeightField();
    void UpdateNxHeightField();
    void ReleaseNxHeightField();
    // After the owner loaded: the height field, then the colliders on it.
    void AwakeFromLoad();
    // Rebuilds every collider in the list (each moves itself to the front while it is rebuilt).
    void RecreateColliders();
    List<TerrainCollider>& GetTerrainColliders() { return m_TerrainColliders; }

    // After reading: a grid that is not 16 x 2^L + 1 samples a side (L = 1 ... 8), or arrays whose
    // lengths do not match it, is logged once naming the asset and replaced by a flat 33 x 33 map.
    // False when it had to be replaced.
    bool CheckConsistency();

private:
    // The surface normal at sample (x, y) from the heights h(i, j) of its eight neighbours.
    template <class HeightFunction> Vector3f NormalFromHeights(const HeightFunction& h, int x, int y) const;
    // The cell of normalized (u, v): its first sample (truncated toward zero) and the fractions.
    void LocateCell(float u, float v, int& x0, int& y0, float& a, float& b) const;
    void UpdatePatches(int xBase, int yBase, int width, int height, bool delayed);
    void ComputePatch(int x, int y, int level);
    bool BlockInside(int xBase, int yBase, int width, int height) const;
    // The kit's description of the grid over samples filled here.
    NxHeightFieldDesc DescribeKitField(std::vector<NxHeightFieldSample>& samples) const;
    void NotifyUsers(int flags);
    int SampleAt(int x, int y) const { return m_Heights[(size_t)y + (size_t)x * (size_t)m_Height]; }

    TerrainData* m_Owner;
    std::vector<SInt16> m_Heights;
    std::vector<float> m_PrecomputedError;
    std::vector<float> m_MinMaxPatchHeights;
    PPtr<PhysicMaterial> m_DefaultPhysicMaterial;
    int m_Width = 0;
    int m_Height = 0;
    int m_Levels = 0;
    Vector3f m_Scale{1.0F, 1.0F, 1.0F};
    NxHeightField* m_NxHeightField = nullptr;
    List<TerrainCollider> m_TerrainColliders;
};
