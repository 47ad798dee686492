// The render-texture tests' fixture.
#include "Tests/Runtime/Graphics/RenderTextureTestSupport.h"

#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"

#include <algorithm>
#include <memory>

namespace
{
// The query lambdas below capture nothing, so the values they report live at file scope.
int gViewport[4] = {};
Rectf gCameraRect;
} // namespace

void RenderTextureTest::SetUpTestSuite()
{
    // The static's initialiser runs once per process, so setting up the suite again does not
    // initialise the engine a second time.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        return true;
    }();
    (void)initialized;
}

void RenderTextureTest::SetUp()
{
    auto device = std::make_unique<RenderTextureTestDevice>();
    // The ownership moves to SetGfxDevice in the next line; the raw pointer is for use until
    // TearDown replaces the device.
    m_Device = device.get();
    SetGfxDevice(std::move(device));
    GraphicsCaps& caps = GetGraphicsCaps();
    // Saved by value before the first change, since caps refers to the live capabilities and
    // TearDown has to write them back.
    m_SavedCaps = caps;
    caps.hasRenderToTexture = true;
    caps.maxRenderTextureSize = 1024;
    for (int format = 0; format < kGraphicsCapsRenderTextureFormatCount; ++format)
        caps.supportsRenderTextureFormat[format] = format != kRTFormatDepth && format != kRTFormatARGBHalf;
    caps.hasNativeDepthTexture = caps.hasNativeShadowMap = caps.hasStencilInDepthTexture = false;
    caps.noSharedDepthStencil = false;
    caps.hasRenderTextureMipMaps = false;
    RenderTexture::SetRenderingQueries(RenderTextureRenderingQueries());
}

void RenderTextureTest::TearDown()
{
    // Deselecting first keeps the destruction below from reporting the release of an active
    // texture. The textures go while the device that made their surfaces is still installed.
    RenderTexture::SetActive(nullptr);
    RenderTexture::SetEnabled(true);
    for (int id : m_Textures)
        DestroyObject(Object::IDToPointer(id));
    m_Textures.clear();
    RenderTexture::SetRenderingQueries(RenderTextureRenderingQueries());
    GetGraphicsCaps() = m_SavedCaps;
    SetGfxDevice(nullptr);
}

RenderTexture& RenderTextureTest::Make()
{
    RenderTexture* texture = NewObject<RenderTexture>();
    texture->Reset();
    m_Textures.push_back(texture->GetInstanceID());
    return *texture;
}

void RenderTextureTest::Destroy(RenderTexture& texture)
{
    // The texture must come from Make and still be listed, as erase needs an existing element;
    // unlisting it keeps TearDown from destroying it again.
    m_Textures.erase(std::find(m_Textures.begin(), m_Textures.end(), texture.GetInstanceID()));
    DestroyObject(&texture);
}

void RenderTextureTest::SetQueries(int x, int y, int width, int height)
{
    gViewport[0] = x;
    gViewport[1] = y;
    gViewport[2] = width;
    gViewport[3] = height;
    // One query is replaced in the current set, so this and SetCameraRect can be combined in
    // either order.
    RenderTextureRenderingQueries queries = RenderTexture::GetRenderingQueries();
    queries.getCurrentViewport = [](int out[4]) {
        std::copy(gViewport, gViewport + 4, out);
        return true;
    };
    RenderTexture::SetRenderingQueries(queries);
}

void RenderTextureTest::SetCameraRect(float width, float height)
{
    gCameraRect = Rectf(0, 0, width, height);
    RenderTextureRenderingQueries queries = RenderTexture::GetRenderingQueries();
    queries.getCurrentCameraPixelRect = [](Rectf& out) {
        out = gCameraRect;
        return true;
    };
    RenderTexture::SetRenderingQueries(queries);
}
