/*
 * Exercises a pool that lends temporary render textures. A request takes a matching free texture
 * or makes a new one, a release moves a lent texture to the free ones, and each garbage collection
 * advances a frame counter and destroys free textures that have waited too long. Most tests use a
 * pool of their own and end with its clean-up, which destroys lent and free textures alike. The
 * last test covers the one pool shared by the engine.
 */
#include "Tests/Runtime/Graphics/RenderTextureTestSupport.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Graphics/RenderBufferManager.h"

#include <string>
#include <vector>

namespace
{
// Looks the object up by ID, since a pointer to a destroyed texture must not be followed.
bool Alive(int instanceID) { return Object::IDToPointer(instanceID) != nullptr; }
} // namespace

TEST_F(RenderTextureTest, ThePoolLendsNewTexturesAndReusesTheFirstGivenBack)
{
    RenderBufferManager pool;
    RenderTexture* a = pool.GetTempBuffer(256, 256, kDepthFormat24, kRTFormatARGB32, false, false);
    // The first texture is still lent, so an equal size and format can't be met from the pool and
    // a second one is made.
    RenderTexture* b = pool.GetTempBuffer(256, 256, kDepthFormat24, kRTFormatARGB32, false, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_STREQ(a->GetName(), "TempBuffer 1");
    EXPECT_STREQ(b->GetName(), "TempBuffer 2");
    EXPECT_EQ(a->GetHideFlags(), kDontSave);
    EXPECT_EQ(a->GetWidth(), 256);
    EXPECT_EQ(a->GetTexelSizeX(), 1.0F / 256) << "awoken";
    EXPECT_TRUE(b->GetSurfaceFlagRequest());
    EXPECT_FALSE(a->IsCreated()) << "surfaces wait for the first activation";
    EXPECT_EQ(pool.GetTakenCount(), 2u);

    // Only this texture gets surfaces, so finding them on the reused one below shows that they
    // survived the stay in the pool.
    ASSERT_TRUE(a->Create());
    // Wrap and filter are moved away from the defaults, to see that the next loan resets them.
    a->SetWrapMode(kTexWrapRepeat);
    a->SetFilterMode(2);
    pool.ReleaseTempBuffer(a);
    pool.ReleaseTempBuffer(b);
    EXPECT_EQ(pool.GetFreeCount(), 2u);
    m_Device->ClearCalls();
    // The last argument is true here, though this texture was first requested with false: it takes
    // no part in the matching and is applied to the texture on each loan.
    RenderTexture* again = pool.GetTempBuffer(256, 256, kDepthFormat24, kRTFormatARGB32, false, true);
    EXPECT_EQ(again, a) << "the one given back first";
    EXPECT_EQ(pool.GetCreatedCount(), 2) << "a request met from the free textures makes none";
    EXPECT_TRUE(again->IsCreated()) << "its surfaces stay";
    EXPECT_EQ(m_Device->CountCalls("CreateRenderColorSurface"), 0u);
    EXPECT_EQ(again->GetWrapMode(), kTexWrapClamp) << "settings back to the defaults, clamped";
    EXPECT_EQ(again->GetFilterMode(), 1);
    EXPECT_TRUE(again->GetSurfaceFlagRequest());
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    pool.Cleanup();
}

TEST_F(RenderTextureTest, ThePoolMatchesDescriptionsExactly)
{
    RenderBufferManager pool;
    RenderTexture* noDepth = pool.GetTempBuffer(256, 256, kDepthFormatNone, kRTFormatARGB32, false, false);
    pool.ReleaseTempBuffer(noDepth);
    struct Case
    {
        const char* what;
        int width, height, depth, format;
        bool cube;
    };
    const Case cases[] = {
        {"depth format 2", 256, 256, kDepthFormat24, kRTFormatARGB32, false},
        {"another colour format", 256, 256, kDepthFormatNone, kRTFormatRGB565, false},
        {"another width", 128, 256, kDepthFormatNone, kRTFormatARGB32, false},
        {"another height", 256, 128, kDepthFormatNone, kRTFormatARGB32, false},
        {"a cube map", 256, 256, kDepthFormatNone, kRTFormatARGB32, true},
    };
    // None of these textures is given back, so the one without depth stays the only free
    // candidate, and each request differs from it in a single property.
    for (const Case& c : cases)
    {
        RenderTexture* texture = pool.GetTempBuffer(c.width, c.height, c.depth, c.format, c.cube, false);
        ASSERT_NE(texture, nullptr) << c.what;
        EXPECT_NE(texture, noDepth) << c.what;
        EXPECT_EQ(texture->GetIsCubemap(), c.cube) << c.what;
    }
    // The default colour format is the device's.
    RenderTexture* byDefault = pool.GetTempBuffer(64, 64, kDepthFormatNone, kRTFormatDefault, false, false);
    // The default is resolved to a concrete format before the texture keeps it; on this test
    // device that is RGB565.
    EXPECT_EQ(byDefault->GetColorFormat(), kRTFormatRGB565);
    // After six requests the texture without depth is still waiting, so none of them took it.
    EXPECT_EQ(pool.GetFreeCount(), 1u);
    pool.Cleanup();
}

TEST_F(RenderTextureTest, ThePoolRefusesWhatCannotBeAnswered)
{
    RenderBufferManager pool;
    LogCapture log;
    // A size of -1 stands for the camera's, and no camera is current yet.
    EXPECT_EQ(pool.GetTempBuffer(-1, -1, kDepthFormat24, kRTFormatARGB32, false, false), nullptr) << "no camera";
    EXPECT_EQ(pool.GetTempBuffer(-1, 64, kDepthFormat24, kRTFormatARGB32, true, false), nullptr) << "cube";
    // A cube map needs equal sides that are a power of two: 64 x 32 fails the first rule, 48 x 48
    // the second.
    EXPECT_EQ(pool.GetTempBuffer(64, 32, kDepthFormat24, kRTFormatARGB32, true, false), nullptr) << "cube not square";
    EXPECT_EQ(pool.GetTempBuffer(48, 48, kDepthFormat24, kRTFormatARGB32, true, false), nullptr) << "cube not pot";

    // With a camera current, -1 is its pixel size; a size that stays below 1 gives nothing.
    SetCameraRect(319.6F, 200.2F);
    RenderTexture* camera = pool.GetTempBuffer(-1, -1, kDepthFormat16, kRTFormatARGB32, false, false);
    ASSERT_NE(camera, nullptr);
    // The camera's size is rounded to the nearest pixel: 319.6 gives 320 and 200.2 gives 200.
    EXPECT_EQ(camera->GetWidth(), 320);
    EXPECT_EQ(camera->GetHeight(), 200);
    // Each side is replaced on its own, so a fixed height can go with the camera's width.
    RenderTexture* half = pool.GetTempBuffer(-1, 64, kDepthFormat16, kRTFormatARGB32, false, false);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->GetHeight(), 64);
    // Only -1 is replaced. A width of 0 stays 0 and the request is refused.
    EXPECT_EQ(pool.GetTempBuffer(0, -1, kDepthFormat16, kRTFormatARGB32, false, false), nullptr);
    SetCameraRect(-50.0F, 10.0F);
    EXPECT_EQ(pool.GetTempBuffer(-1, -1, kDepthFormat16, kRTFormatARGB32, false, false), nullptr);
    EXPECT_EQ(log.Count(), 0u) << "invalid requests say nothing";
    // Only the two successful requests are counted as lent.
    EXPECT_EQ(pool.GetTakenCount(), 2u);
    pool.Cleanup();
}

TEST_F(RenderTextureTest, FreeTexturesLiveFifteenCollections)
{
    RenderBufferManager pool;
    // The counter is moved on first, so that the age measured below runs from the release and not
    // from zero.
    for (int i = 0; i < 10; ++i)
        pool.GarbageCollect();
    ASSERT_EQ(pool.GetFrameCounter(), 10);
    RenderTexture* texture = pool.GetTempBuffer(32, 32, kDepthFormatNone, kRTFormatARGB32, false, false);
    const int id = texture->GetInstanceID();
    pool.ReleaseTempBuffer(texture);
    // Released at frame 10, the texture is 15 collections old at frame 25 and still alive; the
    // next one, at frame 26, makes it 16 and destroys it.
    while (pool.GetFrameCounter() < 25)
    {
        pool.GarbageCollect();
        EXPECT_TRUE(Alive(id)) << "collection " << pool.GetFrameCounter();
    }
    pool.GarbageCollect();
    EXPECT_EQ(pool.GetFrameCounter(), 26);
    EXPECT_FALSE(Alive(id));
    EXPECT_EQ(pool.GetFreeCount(), 0u);

    // A free texture destroyed elsewhere is skipped and collected quietly.
    RenderTexture* other = pool.GetTempBuffer(32, 32, kDepthFormatNone, kRTFormatARGB32, false, false);
    pool.ReleaseTempBuffer(other);
    // The pool still has its entry for this texture, but the object behind it is gone.
    DestroyObject(other);
    RenderTexture* fresh = pool.GetTempBuffer(32, 32, kDepthFormatNone, kRTFormatARGB32, false, false);
    ASSERT_NE(fresh, nullptr);
    // Sixteen collections take the dead entry past the same age limit, so it leaves the free list
    // although there is nothing left to destroy.
    for (int i = 0; i < 16; ++i)
        pool.GarbageCollect();
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    pool.Cleanup();
}

TEST_F(RenderTextureTest, OnlyLentTexturesGoBackToThePool)
{
    RenderBufferManager pool;
    RenderTexture* texture = pool.GetTempBuffer(32, 32, kDepthFormatNone, kRTFormatARGB32, false, false);
    RenderTexture& foreign = Make();
    LogCapture log;
    pool.ReleaseTempBuffer(texture);
    // The texture is already free, so this second release is refused, as is the foreign one. Null
    // is ignored silently, which leaves two messages for four calls.
    pool.ReleaseTempBuffer(texture);
    pool.ReleaseTempBuffer(&foreign);
    pool.ReleaseTempBuffer(nullptr);
    const std::string message = "Attempting to release RenderTexture that were not gotten as a temp buffer";
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{message, message}));
    EXPECT_EQ(log.Entries()[0].instanceID, texture->GetInstanceID());
    // The refused release did not add the texture a second time; otherwise two later requests
    // could be lent the same one.
    EXPECT_EQ(pool.GetFreeCount(), 1u);

    // Clean-up destroys what is lent and what is free.
    RenderTexture* lent = pool.GetTempBuffer(64, 64, kDepthFormatNone, kRTFormatARGB32, false, false);
    // The IDs are read before the clean-up, after which both pointers are dangling.
    const int lentID = lent->GetInstanceID();
    const int freeID = texture->GetInstanceID();
    pool.Cleanup();
    EXPECT_FALSE(Alive(lentID));
    EXPECT_FALSE(Alive(freeID));
    EXPECT_EQ(pool.GetFreeCount(), 0u);
    EXPECT_EQ(pool.GetTakenCount(), 0u);
    // A texture the pool never lent is not its to destroy.
    EXPECT_TRUE(Alive(foreign.GetInstanceID()));
}

TEST_F(RenderTextureTest, TheEnginesPoolIsMadeOnceAndReleased)
{
    // Starts from no pool, whatever was set up before this test.
    ReleaseRenderBufferManager();
    EXPECT_EQ(GetRenderBufferManagerPtr(), nullptr);
    InitializeRenderBufferManager();
    RenderBufferManager* pool = GetRenderBufferManagerPtr();
    ASSERT_NE(pool, nullptr);
    InitializeRenderBufferManager();
    // A second initialisation keeps the existing pool, so textures already lent stay known to it.
    EXPECT_EQ(GetRenderBufferManagerPtr(), pool);
    const int id = pool->GetTempBuffer(16, 16, kDepthFormatNone, kRTFormatARGB32, false, false)->GetInstanceID();
    ReleaseRenderBufferManager();
    EXPECT_EQ(GetRenderBufferManagerPtr(), nullptr);
    // Releasing the engine's pool also destroys a texture that is still lent.
    EXPECT_FALSE(Alive(id));
    ReleaseRenderBufferManager(); // twice: nothing
}
