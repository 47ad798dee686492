// LightmapSettings: the level's baked lightmaps (class 157, manager-context slot 20), a list of
// lightmap and indirect-lightmap pairs indexed by the renderers' lightmap index, with a cache of the
// pairs' device texture IDs that the render loops read.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <utility>
#include <vector>

class Texture2D;

struct LightmapData
{
    DECLARE_SERIALIZE(LightmapData)
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap; // may be null
};

class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(LightmapSettings)
public:
    // Renderers index at most this many lightmaps (index 255 means none).
    static constexpr int kMaxLightmaps = 254;

    LightmapSettings(BaseAllocator* allocator, ObjectCreationMode mode) : LevelGameManager(allocator, mode) {}

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    // The list becomes a copy of lightmaps; the cache is rebuilt.
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Grows the list by all of lightmaps, copying only as many as stay within kMaxLightmaps (the
    // entries past the limit stay empty, with an error saying so); the cache is rebuilt.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    // One (lightmap ID, indirect ID) pair per entry, 0 for a missing texture (loading the textures
    // that are not loaded yet).
    void RebuildLightmapTextureIDs();

    // The cached pair of a lightmap index; (0, 0) for an index past the cache.
    std::pair<int, int> GetLightmapTextureIDs(int index) const
    {
        if (static_cast<unsigned>(index) < m_LightmapTextureIDs.size())
            return m_LightmapTextureIDs[static_cast<unsigned>(index)];
        return std::pair<int, int>(0, 0);
    }

    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    bool GetUseDualLightmapsInForward() const { return m_UseDualLightmapsInForward; }

private:
    std::vector<std::pair<int, int>> m_LightmapTextureIDs;
    std::vector<LightmapData> m_Lightmaps;
    int m_LightmapsMode = 1;
    bool m_UseDualLightmapsInForward = false;
};

// The scene's settings (manager-context slot 20); null before a level is loaded.
LightmapSettings* GetLightmapSettingsPtr();
LightmapSettings& GetLightmapSettings();
// The pair the render loops bind for a renderer's lightmap index: (0, 0) without settings.
std::pair<int, int> GetLightmapTextureIDs(const LightmapSettings* settings, int index);
// After an additive level load: the loaded level's own settings (if it holds one) append their
// lightmaps to the scene's.
void AppendLightmapsOfLoadedLevel(const std::vector<int>& loadedObjects);
