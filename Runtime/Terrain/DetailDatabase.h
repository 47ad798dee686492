// DetailDatabase: a terrain's grass and detail objects (prototypes, density patches, waving-grass
// settings) as the terrain data stores them; its record also carries the tree database's arrays.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <vector>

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
};

class DetailDatabase
{
public:
    DECLARE_SERIALIZE(DetailDatabase)

    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_TreeDatabase(trees) {}
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    // The load steps of the terrain data. The database holds its data only: prototype meshes and
    // the texture atlas are not built here, so these only keep the dirty mark.
    void SetDetailPrototypesDirty() { m_PrototypesDirty = true; }
    void UpdateDetailPrototypesIfDirty() { m_PrototypesDirty = false; }
    void GenerateTextureAtlasThreaded() {}
    bool GetDetailPrototypesDirty() const { return m_PrototypesDirty; }

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetDetailPrototypes() { return m_DetailPrototypes; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }

private:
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
    bool m_PrototypesDirty = false;
};
