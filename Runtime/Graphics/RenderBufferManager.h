// RenderBufferManager: the pool of temporary render textures. A request gets a free texture of
// exactly its description when there is one, else a new hidden "TempBuffer %d"; textures given back
// and not asked for again within 15 collections are destroyed.
#pragma once

#include "Runtime/Utilities/MemoryPool.h"

#include <cstddef>
#include <list>
#include <set>

class RenderTexture;

class RenderBufferManager
{
public:
    RenderBufferManager() = default;
    RenderBufferManager(const RenderBufferManager&) = delete;
    RenderBufferManager& operator=(const RenderBufferManager&) = delete;

    // A width or height of -1 takes the current camera's pixel size (no camera: null); a size that
    // stays below 1, and a cube map that is not square with power-of-two sides, give null. Colour
    // format 7 is the device's default. Script temporaries pass surfaceFlagRequest.
    RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat, bool isCubemap,
                                 bool surfaceFlagRequest);
    // Gives a texture back to the pool; one that was not lent out is reported and left alone.
    void ReleaseTempBuffer(RenderTexture* texture);
    // The same by instance ID, for holders that call scripts while they hold a texture: one that was
    // destroyed while lent out is only forgotten.
    void ReleaseTempBufferID(int instanceID);
    // Once per frame: advances the frame counter and destroys the free textures given back more than
    // 15 collections ago.
    void GarbageCollect();
    // Destroys every pooled texture, lent or free.
    void Cleanup();

    int GetFrameCounter() const { return m_FrameCounter; }
    size_t GetFreeCount() const { return m_FreeTextures.size(); }
    size_t GetTakenCount() const { return m_TakenTextures.size(); }
    // Textures the pool has made since it started (a request it met from its free textures makes none).
    int GetCreatedCount() const { return m_CreatedCount; }

private:
    struct FreeEntry
    {
        int frame;     // the frame counter when it was given back
        int textureID; // instance ID of the texture
    };
    // Lending and giving back take their nodes from fixed-size pools, not from the general heap.
    std::list<FreeEntry, memory_pool<FreeEntry>> m_FreeTextures; // oldest first
    std::set<int, std::less<int>, memory_pool<int>> m_TakenTextures;
    int m_CreatedCount = 0;
    int m_FrameCounter = 0;
};

// The pool, made by InitializeRenderBufferManager (at engine start) or on first use.
RenderBufferManager& GetRenderBufferManager();
// Null until it is made and after ReleaseRenderBufferManager.
RenderBufferManager* GetRenderBufferManagerPtr();
void InitializeRenderBufferManager();
// Cleans the pool up and deletes it (engine shutdown).
void ReleaseRenderBufferManager();
