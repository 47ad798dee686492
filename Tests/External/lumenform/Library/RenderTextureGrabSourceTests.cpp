// Grab passes over real render textures and the temporary pool, on the recording device.
#include "Tests/External/lumenform/Library/LumenformTestSupport.h"

#include "External/lumenform/Library/GrabTextureSource.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "External/lumenform/Library/RenderTextureGrabSource.h"
#include "External/lumenform/Library/ShaderConversion.h"
#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"

using namespace Lumenform;

namespace
{
// Device capabilities are global, so the fixture keeps a copy, turns on what render textures need,
// and puts the copy back in TearDown. The pool is started after the capabilities are set.
class GrabSourceTest : public LumenformTest
{
protected:
    void SetUp() override
    {
        LumenformTest::SetUp();
        GraphicsCaps& caps = GetGraphicsCaps();
        m_SavedCaps = caps;
        caps.hasRenderToTexture = true;
        caps.npot = 2;
        caps.maxRenderTextureSize = 1024;
        for (int format = 0; format < kGraphicsCapsRenderTextureFormatCount; ++format)
            caps.supportsRenderTextureFormat[format] = true;
        InitializeRenderBufferManager();
        // The viewport (64 by 32) and the render rectangle (2, 3, 60, 28) differ on purpose: the
        // first gives the size of the grab texture, the second the area copied into it, so mixing
        // them up shows in the results.
        m_Camera.screenViewport[2] = 64.0F;
        m_Camera.screenViewport[3] = 32.0F;
        m_Camera.renderRectangle[0] = 2.0F;
        m_Camera.renderRectangle[1] = 3.0F;
        m_Camera.renderRectangle[2] = 60.0F;
        m_Camera.renderRectangle[3] = 28.0F;
        SetRenderedCamera(&m_Camera);
    }
    void TearDown() override
    {
        // Grabs go back to the pool first, while the pool still exists. The active target and the
        // enabled switch are global too and are reset even when a test stops at a failed
        // assertion.
        ReleaseGrabTextures();
        SetRenderedCamera(nullptr);
        RenderTexture::SetActive(nullptr);
        RenderTexture::SetEnabled(true);
        ReleaseRenderBufferManager();
        GetGraphicsCaps() = m_SavedCaps;
        LumenformTest::TearDown();
    }

    // The render texture the global property of that name binds.
    RenderTexture* Grabbed(const char* property)
    {
        // The property's environment holds a texture ID and no object, so every live render
        // texture is searched for that ID. The result is null when the property is not set or no
        // render texture has the ID.
        TexEnv* env = GetGlobalProperties().GetTexEnv(FastPropertyName(property));
        if (env == nullptr)
            return nullptr;
        std::vector<int> ids;
        Object::FindAllDerivedObjects(CLASS_RenderTexture, &ids, false);
        for (int id : ids)
        {
            auto* texture = static_cast<RenderTexture*>(Object::IDToPointer(id));
            if (texture != nullptr && texture->GetTextureID() == env->textureID)
                return texture;
        }
        return nullptr;
    }

    GraphicsCaps m_SavedCaps;
    RenderedCamera m_Camera;
};
} // namespace

TEST_F(GrabSourceTest, GlobalsInstallTheRenderTextureSource)
{
    EXPECT_EQ(GetGrabTextureSource(), &GetRenderTextureGrabSource());
    Pass* pass = BuildGrabPass(ParserGrabPass());
    EXPECT_TRUE(pass->IsSupported(nullptr));
    // Each condition is switched off alone. Render textures are enabled again before npot is
    // cleared, so the second refusal can have one cause only.
    RenderTexture::SetEnabled(false);
    EXPECT_FALSE(pass->IsSupported(nullptr)) << "render textures switched off";
    RenderTexture::SetEnabled(true);
    GetGraphicsCaps().npot = 0;
    EXPECT_FALSE(pass->IsSupported(nullptr)) << "no non-power-of-two textures";
    pass->Release();
    CleanupGlobals();
    EXPECT_EQ(GetGrabTextureSource(), nullptr);
    // The globals are built again because the fixture's teardown still has to run after this body.
    InitializeGlobals();
}

TEST_F(GrabSourceTest, GrabsTheCameraRectangleIntoAPooledTexture)
{
    Pass* pass = BuildGrabPass(ParserGrabPass());
    // The same pass is applied twice, once for each projection style. It has no texture name, so
    // it grabs again on the second turn.
    for (bool openGLStyle : {true, false})
    {
        m_Device->openGLStyleProjection = openGLStyle;
        m_Device->ClearCalls();
        EXPECT_EQ(pass->ApplyPass(nullptr), nullptr);
        std::vector<GfxRecordedCall> grabs = m_Device->GetCallsNamed("GrabIntoRenderTexture");
        ASSERT_EQ(grabs.size(), 1u);
        EXPECT_NE(grabs[0].args.find("2, 3, 60, 28"), std::string::npos) << grabs[0].args;

        RenderTexture* texture = Grabbed("_GrabTexture");
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->GetWidth(), 64);
        EXPECT_EQ(texture->GetHeight(), 32);
        EXPECT_EQ(texture->GetColorFormat(), kRTFormatARGB32);
        EXPECT_EQ(texture->GetDepthFormat(), kDepthFormat24);
        EXPECT_EQ(texture->GetFilterMode(), kTexFilterBilinear);
        // With a height of 32 the texel height is 0.03125, and it turns negative when the
        // projection is not OpenGL style.
        EXPECT_FLOAT_EQ(texture->GetTexelSizeY(), openGLStyle ? 1.0F / 32.0F : -1.0F / 32.0F);
        // The previous grab went back to the pool and was lent out again: one texture in all.
        EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 1u);
        EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 0u);
    }
    ReleaseGrabTextures();
    // Releasing moves the texture from taken to free: the pool keeps it for the next request.
    EXPECT_EQ(GetRenderBufferManager().GetTakenCount(), 0u);
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 1u);
    pass->Release();
}

TEST_F(GrabSourceTest, AnActiveRenderTextureGivesTheGrabSize)
{
    RenderTexture* target = NewObject<RenderTexture>();
    target->Reset();
    // 128 by 16 differs from the camera's 64 by 32, so the sizes checked below can only come from
    // the active target.
    target->SetWidth(128);
    target->SetHeight(16);
    ASSERT_TRUE(RenderTexture::SetActive(target));
    ParserGrabPass parsed;
    parsed.textureName = "_Behind";
    Pass* pass = BuildGrabPass(parsed);
    pass->ApplyPass(nullptr);
    RenderTexture* texture = Grabbed("_Behind");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetWidth(), 128);
    EXPECT_EQ(texture->GetHeight(), 16);
    pass->Release();
    ReleaseGrabTextures();
    // The target is deactivated before it is destroyed, so that no destroyed texture stays active.
    RenderTexture::SetActive(nullptr);
    DestroyObject(target);
}

TEST_F(GrabSourceTest, TexturesThePoolDidNotLendAreLeftAlone)
{
    GrabTextureSource& source = GetRenderTextureGrabSource();
    // This texture was made by the fixture and not lent by the pool. Releasing it, grabbing into
    // it and releasing null must all do nothing: no device call is recorded and nothing lands in
    // the free list.
    LumenformTestTexture& plain = MakeTexture();
    source.ReleaseTemporary(&plain);
    source.Grab(&plain, 0, 0, 4, 4, true);
    source.ReleaseTemporary(nullptr);
    EXPECT_EQ(m_Device->CountCalls("GrabIntoRenderTexture"), 0u);
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 0u);
}
