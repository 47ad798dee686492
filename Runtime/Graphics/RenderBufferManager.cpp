// RenderBufferManager: lending, giving back, collecting and clean-up of temporary render textures.
#include "Runtime/Graphics/RenderBufferManager.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <memory>

namespace
{
// The process's one pool, owned here and empty until first use. It tracks textures by instance ID,
// and each ID moves from the taken set to the free list and back. Lookups go through the object
// table, so a texture destroyed elsewhere turns up as null instead of a dangling pointer.
std::unique_ptr<RenderBufferManager> gRenderBufferManager;

// How many collections a given-back texture survives.
const int64_t kCollectionsKept = 15;

RenderTexture* FindRenderTexture(int instanceID)
{
    return dynamic_pptr_cast<RenderTexture>(Object::IDToPointer(instanceID));
}

// A pixel size from the camera's rectangle: rounded, and 0 for a negative one.
int PixelSize(float value) { return value > 0.0F ? static_cast<int>(static_cast<unsigned>(value + 0.5F)) : 0; }
} // namespace

RenderTexture* RenderBufferManager::GetTempBuffer(int width, int height, int depthFormat, int colorFormat,
                                                  bool isCubemap, bool surfaceFlagRequest)
{
    // The default is resolved before the search, because pooled textures store the actual format
    // and would never match the placeholder.
    if (colorFormat == kRTFormatDefault)
    {
        GfxDevice* device = GetGfxDevicePtr();
        colorFormat = device ? device->GetDefaultRenderTextureFormat() : kRTFormatARGB32;
    }
    // The camera is asked only when a side is not positive, and only a side of exactly -1 is
    // replaced. With a camera 1280 pixels wide, -1 x 256 becomes 1280 x 256, while 0 x 256 is
    // refused.
    if (width <= 0 || height <= 0)
    {
        if (isCubemap)
            return nullptr;
        Rectf camera;
        const RenderTextureRenderingQueries& queries = RenderTexture::GetRenderingQueries();
        if (queries.getCurrentCameraPixelRect == nullptr || !queries.getCurrentCameraPixelRect(camera))
            return nullptr;
        if (width == -1)
            width = PixelSize(camera.width);
        if (height == -1)
            height = PixelSize(camera.height);
        // Any other size below 1 (or a camera without pixels) asks for nothing a texture can be.
        if (width <= 0 || height <= 0)
            return nullptr;
    }
    else if (isCubemap && (width != height || !IsPowerOfTwo(static_cast<uint32_t>(width))))
        return nullptr;

    // Takes the first exact match, starting with the texture given back longest ago. Entries whose
    // texture no longer exists are skipped here and stay until GarbageCollect drops them.
    for (auto entry = m_FreeTextures.begin(); entry != m_FreeTextures.end(); ++entry)
    {
        RenderTexture* texture = FindRenderTexture(entry->textureID);
        if (texture == nullptr || texture->GetDepthFormat() != depthFormat || texture->GetColorFormat() != colorFormat ||
            texture->GetIsCubemap() != isCubemap || texture->GetWidth() != width || texture->GetHeight() != height)
            continue;
        // The ID is copied before the erase, which invalidates the entry. The loop is left right
        // after, so the dead iterator is not advanced.
        m_TakenTextures.insert(entry->textureID);
        m_FreeTextures.erase(entry);
        texture->GetSettings() = TextureSettings();
        texture->GetSettings().m_WrapMode = kTexWrapClamp;
        texture->SetSurfaceFlagRequest(surfaceFlagRequest);
        return texture; // its surfaces stay
    }

    ++m_CreatedCount;
    RenderTexture* texture = NewObject<RenderTexture>();
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kDontSave);
    texture->SetName(FormatString("TempBuffer %d", m_CreatedCount).c_str());
    // These setters refuse changes once surfaces exist, so the whole description is set while the
    // texture has none.
    texture->SetWidth(width);
    texture->SetHeight(height);
    texture->SetColorFormat(colorFormat);
    texture->SetDepthFormat(depthFormat);
    texture->SetIsCubemap(isCubemap);
    texture->SetSurfaceFlagRequest(surfaceFlagRequest);
    // Comes after the setters because it corrects the size and wrap mode from them, and it links
    // the texture into the list that ReleaseAll walks.
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    m_TakenTextures.insert(texture->GetInstanceID());
    return texture; // the surfaces are made on first activation
}

// Moves the ID from taken to free without destroying anything, so the next matching request can
// reuse the surfaces. A second release of the same texture no longer finds it in the taken set and
// is reported.
void RenderBufferManager::ReleaseTempBuffer(RenderTexture* texture)
{
    if (texture == nullptr)
        return;
    auto taken = m_TakenTextures.find(texture->GetInstanceID());
    if (taken == m_TakenTextures.end())
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer", texture);
        return;
    }
    m_TakenTextures.erase(taken);
    m_FreeTextures.push_back(FreeEntry{m_FrameCounter, texture->GetInstanceID()});
}

void RenderBufferManager::ReleaseTempBufferID(int instanceID)
{
    if (instanceID == 0)
        return;
    if (RenderTexture* texture = FindRenderTexture(instanceID))
    {
        ReleaseTempBuffer(texture);
        return;
    }
    // The texture is already gone, so its ID is dropped without a free entry, as there is nothing
    // to lend again.
    m_TakenTextures.erase(instanceID);
}

void RenderBufferManager::GarbageCollect()
{
    // The counter wraps around instead of overflowing; a stamp ahead of it is then collected.
    m_FrameCounter = static_cast<int>(static_cast<uint32_t>(m_FrameCounter) + 1u);
    for (auto entry = m_FreeTextures.begin(); entry != m_FreeTextures.end();)
    {
        // Widened to 64 bits so the subtraction cannot overflow after the counter wraps. A texture
        // given back at 10 has age 15 at 25 and stays; at 26 its age is 16 and it goes.
        const int64_t age = static_cast<int64_t>(m_FrameCounter) - entry->frame;
        if (age > kCollectionsKept || age < 0)
        {
            DestroyObject(FindRenderTexture(entry->textureID));
            entry = m_FreeTextures.erase(entry);
        }
        else
            ++entry;
    }
}

// Textures still lent out are destroyed as well, so borrowers must not use their pointers
// afterwards. The frame and creation counters keep their values.
void RenderBufferManager::Cleanup()
{
    // The sets are emptied before anything is destroyed, so a texture's destruction finds nothing
    // of the pool half-walked.
    std::set<int, std::less<int>, memory_pool<int>> taken;
    taken.swap(m_TakenTextures);
    std::list<FreeEntry, memory_pool<FreeEntry>> free;
    free.swap(m_FreeTextures);
    for (int id : taken)
        DestroyObject(FindRenderTexture(id));
    for (const FreeEntry& entry : free)
        DestroyObject(FindRenderTexture(entry.textureID));
}

// Creates the pool when there is none, so a call after ReleaseRenderBufferManager starts a new,
// empty one. Code that must not do that uses GetRenderBufferManagerPtr.
RenderBufferManager& GetRenderBufferManager()
{
    InitializeRenderBufferManager();
    return *gRenderBufferManager;
}

RenderBufferManager* GetRenderBufferManagerPtr() { return gRenderBufferManager.get(); }

void InitializeRenderBufferManager()
{
    if (!gRenderBufferManager)
        gRenderBufferManager = std::make_unique<RenderBufferManager>();
}

void ReleaseRenderBufferManager()
{
    if (!gRenderBufferManager)
        return;
    // The pool holds only IDs, so deleting it would not destroy the textures; they have to go
    // first, while the pool can still be reached.
    gRenderBufferManager->Cleanup();
    gRenderBufferManager.reset();
}
