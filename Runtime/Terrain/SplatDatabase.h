// SplatDatabase: a terrain's texture layers (splat prototypes), their alpha-map textures (four
// layers to a texture) and the base map that pre-blends every layer for far-away patches.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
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

    // Alpha-map and base-map sides lie in this range; other values are clamped.
    static constexpr int kMinResolution = 16;
    static constexpr int kMaxResolution = 2048;
    // The splat materials draw at most 32 groups of four layers.
    static constexpr int kMaxLayers = 128;

    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    // Destroys the base map (the alpha-map textures are assets of their own).
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    // After reading: the resolutions clamped; layers beyond kMaxLayers are logged and dropped.
    bool CheckConsistency();
    // After loading (nothing when read on the loading thread): the resolutions clamped, the missing
    // alpha-map textures made (the first one red, layer 0 everywhere), the base map marked dirty.
    void AwakeFromLoad(int mode);
    // Keeps ceil(n / 4) alpha-map textures (new ones empty, a first one red, surplus ones
    // destroyed), stores the prototypes and rebuilds the base map.
    void SetSplatPrototypes(const std::vector<SplatPrototype>& splats);
    // Weights of a block, element (y * width + x) * n + layer; written into the alpha maps as they
    // are (not normalised). Marks the base map dirty.
    void SetAlphamaps(int x, int y, int width, int height, const float* weights);
    void GetAlphamaps(int x, int y, int width, int height, float* weights);
    // Clamped to 16 ... 2048; the alpha maps are resized and reset to layer 0 everywhere.
    void SetAlphamapResolution(int resolution);
    void SetBaseMapResolution(int resolution);
    // The alpha-map texture of an index, null outside the list or when it does not exist.
    Texture2D* GetAlphamapTexture(int index) const;
    Texture2D* GetBasemap() const { return m_BaseMap; }

    // Blends the layers into the base map in 16.16 fixed point (safe on the loading thread without
    // upload: textures are looked up from any thread and nothing is registered).
    void RecalculateBasemap(bool upload);
    bool RecalculateBasemapIfDirty();
    // True from a recalculation without upload (while the data was read) until the next upload:
    // a main-thread load then uploads that base map rather than blending it again.
    bool IsBasemapPrepared() const { return m_BasemapPrepared; }
    // Gives the base map its instance ID when it has none yet, then uploads it (main thread).
    void UploadBasemap();
    // Every layer's weight bytes: buffer[(y * Ra + x) * n + layer], n * Ra * Ra bytes.
    void GetAlphamapPixels(UInt8* buffer) const;
    void SetBasemapDirty(bool dirty) { m_BasemapDirty = dirty; }
    bool IsBasemapDirty() const { return m_BasemapDirty; }

    std::vector<SplatPrototype>& GetSplatPrototypes() { return m_Splats; }
    const std::vector<PPtr<Texture2D>>& GetAlphaTextures() const { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    int GetDepth() const { return (int)m_Splats.size(); }

private:
    int AlphaTexturesNeeded() const { return ((int)m_Splats.size() + 3) / 4; }
    void ClampResolutions();
    Texture2D* CreateAlphamapTexture(const ColorRGBAf& color);
    void InitializeAlphamap(Texture2D& texture, const ColorRGBAf& color);

    TerrainData* m_Owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    // The instance IDs of the alpha maps this database made, destroyed with it (not stored).
    std::vector<int> m_MadeAlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    Texture2D* m_BaseMap = nullptr;
    bool m_BasemapDirty = true;
    bool m_BasemapPrepared = false;
};
