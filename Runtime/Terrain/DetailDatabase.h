// DetailDatabase: a terrain's grass and detail objects (prototypes, density patches, waving-grass
// settings, the texture atlas of the prototypes) and the meshes that draw a patch's instances; its
// stored record also carries the tree database's arrays.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Random.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <vector>

class Mesh;
class TerrainData;
class Texture2D;
class TreeDatabase;
namespace Talmar
{
class GameObject;
}

struct DetailPatch
{
    DECLARE_SERIALIZE_NO_PPTR(DetailPatch)
    AABB bounds;
    // Changed since the last notification of the users; not stored.
    bool dirty = false;
    // The prototypes that occur in the patch, in order of first use; slot k holds s x s counts at
    // numberOfObjects[k * s * s + sy * s + sx].
    std::vector<UInt8> layerIndices;
    std::vector<UInt8> numberOfObjects;
};

struct DetailPrototype
{
    DECLARE_SERIALIZE(DetailPrototype)
    PPtr<Talmar::GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0F;
    float maxWidth = 2.0F;
    float minHeight = 1.0F;
    float maxHeight = 2.0F;
    float noiseSpread = 10.0F;
    float bendFactor = 1.0F;
    ColorRGBAf healthyColor{67.0F / 255.0F, 249.0F / 255.0F, 42.0F / 255.0F, 1.0F};
    ColorRGBAf dryColor{205.0F / 255.0F, 188.0F / 255.0F, 26.0F / 255.0F, 1.0F};
    float lightmapFactor = 1.0F;
    int renderMode = 2;
    int usePrototypeMesh = 0;

    // The mesh of one instance, built by RefreshPrototypes (uvs already in the atlas); not stored.
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<UInt16> triangles;
};

// How a detail prototype's instances are drawn.
enum DetailRenderMode
{
    kDetailBillboard = 0,     // camera-facing quads
    kDetailMeshLit = 1,       // the prototype mesh, vertex-lit with its own normals
    kDetailMeshGrass = 2,     // the prototype mesh, waving, with the terrain's normal
    kDetailRenderModeCount = 3,
};

class DetailDatabase
{
public:
    DECLARE_SERIALIZE(DetailDatabase)

    static constexpr int kMaxPatchCount = 10000;
    static constexpr int kMinPatchSamples = 8;
    static constexpr int kMaxPatchSamples = 1000;

    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}
    // Destroys the atlas.
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    // After reading: patches that do not match the patch count, or counts that do not match their
    // slots, are logged naming the terrain data and the detail data is emptied. False then.
    bool CheckConsistency();

    // ---- Density layers: detail cell (x, y) lies in patch (x / s, y / s), s = patch samples. ----
    // patchCount = resolution / resolutionPerPatch (0 ... 10000), samples = resolutionPerPatch held
    // within 8 ... 1000 (below 1 it counts as 8); every patch is made empty.
    void SetDetailResolution(int resolution, int resolutionPerPatch);
    // Writes map[(y - yBase) * width + (x - xBase)] (clamped to 0 ... 255) as the density of the
    // prototype over the block's cells inside the grid; tells the users (DetailData) afterwards.
    void SetLayer(int xBase, int yBase, int width, int height, int layer, const int* map);
    // The stored densities of the prototype over the block's cells inside the grid (others untouched).
    void GetLayer(int xBase, int yBase, int width, int height, int layer, int* map) const;
    // The prototypes that occur in the patches the block touches, ascending; out may be null.
    int GetSupportedLayers(int xBase, int yBase, int width, int height, int* out) const;
    void ResetDirtyDetails();
    bool IsPatchDirty(int x, int z) const;
    bool IsPatchEmpty(int x, int z) const;
    int GetResolution() const { return m_PatchCount * m_PatchSamples; }

    // ---- Prototype meshes, the atlas and patch meshes. ----
    void SetDetailPrototypes(const std::vector<DetailPrototype>& prototypes);
    void RemoveDetailPrototype(int index);
    // Builds every prototype's instance mesh (a quad for a texture, or the prototype object's mesh)
    // and packs their textures into the atlas.
    void RefreshPrototypes();
    void SetDetailPrototypesDirty() { m_PrototypesDirty = true; }
    void UpdateDetailPrototypesIfDirty()
    {
        if (m_PrototypesDirty)
            RefreshPrototypes();
    }
    // The atlas is packed on the main thread, the first time the prototypes are refreshed.
    void GenerateTextureAtlasThreaded() {}
    bool GetDetailPrototypesDirty() const { return m_PrototypesDirty; }
    Texture2D* GetAtlasTexture() const { return m_Atlas; }
    // The instances of the patch's prototypes of the render mode, thinned by the density (0 ... 1),
    // as one new mesh in the terrain's space; null when none. Rebuilding gives the same mesh.
    Mesh* CreatePatchMesh(int x, int z, const Vector3f& terrainSize, int renderMode, float density);

    const ColorRGBAf& GetWavingGrassTint() const { return m_WavingGrassTint; }
    float GetWavingGrassStrength() const { return m_WavingGrassStrength; }
    float GetWavingGrassAmount() const { return m_WavingGrassAmount; }
    float GetWavingGrassSpeed() const { return m_WavingGrassSpeed; }
    // Plain field writes from scripts: the renderers read them each frame.
    void SetWavingGrassTint(const ColorRGBAf& tint) { m_WavingGrassTint = tint; }
    void SetWavingGrassStrength(float value) { m_WavingGrassStrength = value; }
    void SetWavingGrassAmount(float value) { m_WavingGrassAmount = value; }
    void SetWavingGrassSpeed(float value) { m_WavingGrassSpeed = value; }

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }

private:
    // Calls f(patch, px, pz, x0, x1, y0, y1) for every patch the block touches with the cells
    // [x0, x1) x [y0, y1) of it that lie inside the block (patch-local).
    template <class F> void ForEachPatchInBlock(int xBase, int yBase, int width, int height, F f) const;
    // True with patches; else the zero-resolution error.
    bool CheckDetailResolution() const;
    DetailPatch* PatchAt(int x, int z);
    const DetailPatch* PatchAt(int x, int z) const;

    TerrainData* m_Owner;
    TreeDatabase* m_TreeDatabase;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint{0.7F, 0.6F, 0.5F, 0.0F};
    float m_WavingGrassStrength = 0.5F;
    float m_WavingGrassAmount = 0.5F;
    float m_WavingGrassSpeed = 0.5F;
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    bool m_PrototypesDirty = true;
    Texture2D* m_Atlas = nullptr;
    Rand m_Random{0};
};
