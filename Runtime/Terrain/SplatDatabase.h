// SplatDatabase: a terrain's texture layers (splat prototypes), their alpha-map textures and the
// resolutions of the alpha maps and the base map, as the terrain data stores them.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <vector>

class TerrainData;
class Texture2D;

struct SplatPrototype
{
    DECLARE_SERIALIZE(SplatPrototype)
    PPtr<Texture2D> texture;
    Vector2f tileSize{15.0F, 15.0F};
    Vector2f tileOffset{0.0F, 0.0F};
};

class SplatDatabase
{
public:
    DECLARE_SERIALIZE(SplatDatabase)

    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    // The load steps of the terrain data. The database holds its data only: alpha-map textures and
    // the base map are not made here, so these change nothing yet.
    void AwakeFromLoad(int mode) { (void)mode; }
    void RecalculateBasemap() {}
    void RecalculateBasemapIfDirty() {}
    void UploadBasemap() {}

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<PPtr<Texture2D>>& GetAlphaTextures() const { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }

private:
    TerrainData* m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
};
