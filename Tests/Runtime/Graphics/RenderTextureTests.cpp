/*
 * Checks render textures against a recording device: a test sets capabilities and a description,
 * takes RenderTexture through creation, activation, grabbing or release, and reads back the
 * recorded calls, the frame statistics or the captured log. The fixture installs a new device and
 * known capabilities for each test, so a test changes just those it is about. Recorded calls pile
 * up until ClearCalls, which therefore stands before the step under examination, and CallArgs
 * turns the calls of one name into comparable strings. Activation and grabbing create a texture on
 * demand, and once created it refuses changes to its description until it is released.
 */
#include <gtest/gtest.h>

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/Word.h"
#include "Tests/Runtime/Graphics/RenderTextureTestSupport.h"

#include <string>
#include <vector>

namespace
{
// Keeps the order in which the device recorded the calls, so callers can take [0] for the first
// call since ClearCalls and back() for the latest; with no such call the result is empty and
// neither may be used.
std::vector<std::string> CallArgs(const GfxDeviceRecording& device, const char* name)
{
    std::vector<std::string> args;
    for (const GfxRecordedCall& call : device.GetCallsNamed(name))
        args.push_back(call.args);
    return args;
}
} // namespace

TEST_F(RenderTextureTest, AwakeMakesTheDescriptionUsable)
{
    struct Case
    {
        const char* what;
        int width, height, colorFormat, wrap;
        bool cube, mipMap;
        int wantWidth, wantHeight, wantWrap;
        bool wantMipMap;
    };
    // Each row gives the description as stored and what awaking makes of it: 100 is not a power of
    // two, so repeat turns into clamp; a cube map of 128x64 takes its height from the width; -5
    // and 0 are both raised to 1.
    const Case cases[] = {
        {"100x100 stored with repeat", 100, 100, kRTFormatARGB32, kTexWrapRepeat, false, false, 100, 100, kTexWrapClamp, false},
        {"power of two keeps repeat", 128, 64, kRTFormatARGB32, kTexWrapRepeat, false, true, 128, 64, kTexWrapRepeat, true},
        {"a cube map is square", 128, 64, kRTFormatARGB32, kTexWrapRepeat, true, false, 128, 128, kTexWrapRepeat, false},
        {"sizes at least 1", -5, 0, kRTFormatARGB32, kTexWrapClamp, false, false, 1, 1, kTexWrapClamp, false},
        {"a depth format: clamp, no mips", 64, 64, kRTFormatDepth, kTexWrapRepeat, false, true, 64, 64, kTexWrapClamp, false},
    };
    for (const Case& c : cases)
    {
        RenderTexture& texture = Make();
        texture.SetWidth(c.width);
        texture.SetHeight(c.height);
        texture.SetColorFormat(c.colorFormat);
        texture.SetIsCubemap(c.cube);
        texture.GetSettings().m_WrapMode = c.wrap;
        // SetUp turns mip maps off, and SetMipMap ignores a value the device cannot have, so the
        // capability must be on before the call; the depth row then loses its mip maps because of
        // the format alone.
        GetGraphicsCaps().hasRenderTextureMipMaps = true;
        texture.SetMipMap(c.mipMap);
        texture.AwakeAfterLoad(kDidLoadFromDisk);
        EXPECT_EQ(texture.GetWidth(), c.wantWidth) << c.what;
        EXPECT_EQ(texture.GetHeight(), c.wantHeight) << c.what;
        EXPECT_EQ(texture.GetWrapMode(), c.wantWrap) << c.what;
        EXPECT_EQ(texture.GetMipMap(), c.wantMipMap) << c.what;
        EXPECT_EQ(texture.GetTexelSizeX(), 1.0F / c.wantWidth) << c.what;
        EXPECT_EQ(texture.GetDimension(), c.cube ? kTexDimCube : kTexDim2D) << c.what;
    }
    // Not awoken, so these are the defaults that Reset leaves; the separate depth texture ID
    // exists before any surface is made.
    RenderTexture& fresh = Make();
    EXPECT_EQ(fresh.GetWidth(), 256);
    EXPECT_EQ(fresh.GetDepthFormat(), kDepthFormat24);
    EXPECT_EQ(fresh.GetWrapMode(), kTexWrapClamp);
    EXPECT_NE(fresh.GetDepthTextureID(), 0);
    EXPECT_NE(fresh.GetDepthTextureID(), fresh.GetTextureID());
    EXPECT_EQ(fresh.GetClassID(), CLASS_RenderTexture);
    EXPECT_TRUE(fresh.IsDerivedFrom(CLASS_Texture));
}

TEST_F(RenderTextureTest, CreationFailuresAreReported)
{
    // 300x200 then exceeds the limit and, not being a power of two, cannot be halved to fit, while
    // the 128x64 and 64x64 rows stay below it and fail for their own reasons.
    GetGraphicsCaps().maxRenderTextureSize = 256;
    struct Case
    {
        const char* what;
        int width, height, format;
        bool cube;
        const char* message;
    };
    const Case cases[] = {
        {"refused, not a power of two", 300, 200, kRTFormatARGB32, false,
         "RenderTexture.Create failed: requested size is too large."},
        {"zero width", 0, 64, kRTFormatARGB32, false, "RenderTexture.Create failed: width & height must be larger than 0"},
        {"cube map 128x64", 128, 64, kRTFormatARGB32, true,
         "RenderTexture.Create failed: cube maps must be power of two and width must match height"},
        {"format the device lacks", 64, 64, kRTFormatARGBHalf, false, "RenderTexture.Create failed: format unsupported."},
        {"format past the table", 64, 64, 99, false, "RenderTexture.Create failed: format unsupported."},
    };
    for (const Case& c : cases)
    {
        RenderTexture& texture = Make();
        texture.SetWidth(c.width);
        texture.SetHeight(c.height);
        texture.SetIsCubemap(c.cube);
        texture.SetColorFormat(c.format);
        LogCapture log;
        EXPECT_FALSE(texture.Create()) << c.what;
        EXPECT_FALSE(texture.IsCreated()) << c.what;
        ASSERT_EQ(log.Count(), 1u) << c.what;
        EXPECT_EQ(log.Messages()[0], c.message) << c.what;
        EXPECT_EQ(log.Entries()[0].instanceID, texture.GetInstanceID()) << c.what;
    }

    // 64x64 is a power of two that a larger limit would accept after halving, but a limit of 2 is
    // refused outright with a message of its own.
    GetGraphicsCaps().maxRenderTextureSize = 2;
    RenderTexture& texture = Make();
    texture.SetWidth(64);
    texture.SetHeight(64);
    LogCapture log;
    EXPECT_FALSE(texture.Create());
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"RenderTexture.Create failed: maxRenderTextureSize is too small"});
}

TEST_F(RenderTextureTest, ATooLargePowerOfTwoIsHalvedUntilTheDeviceTakesIt)
{
    GetGraphicsCaps().maxRenderTextureSize = 1024;
    RenderTexture& texture = Make();
    texture.SetWidth(2048);
    texture.SetHeight(2048);
    LogCapture log;
    // One halving takes 2048 to 1024. The reduction is silent and changes the description itself,
    // so size and texel size read back as 1024 afterwards.
    EXPECT_TRUE(texture.Create());
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(texture.GetWidth(), 1024);
    EXPECT_EQ(texture.GetHeight(), 1024);
    EXPECT_EQ(texture.GetTexelSizeX(), 1.0F / 1024);

    // A side already small stays: 2 x 4096 becomes 2 x 1024, never wider.
    RenderTexture& thin = Make();
    thin.SetWidth(2);
    thin.SetHeight(4096);
    EXPECT_TRUE(thin.Create());
    EXPECT_EQ(thin.GetWidth(), 2);
    EXPECT_EQ(thin.GetHeight(), 1024);
}

TEST_F(RenderTextureTest, SurfacesAreMadeOnTheTexturesTheCapsAllow)
{
    // A reference to the live capabilities: the switches turned on below stay on for the later
    // blocks of this test, so the order of the blocks matters.
    GraphicsCaps& caps = GetGraphicsCaps();
    RenderTexture& plain = Make();
    plain.SetWidth(64);
    plain.SetHeight(32);
    m_Device->ClearCalls();
    ASSERT_TRUE(plain.Create());
    const std::string id = std::to_string(plain.GetTextureID());
    EXPECT_EQ(CallArgs(*m_Device, "CreateRenderColorSurface"),
              std::vector<std::string>{id + ", 64, 32, 0, true, false, false"});
    // The first argument is the texture the surface is made on. It is 0 here because the
    // capabilities offer no depth texture, so depth goes to a surface without one.
    EXPECT_EQ(CallArgs(*m_Device, "CreateRenderDepthSurface"), std::vector<std::string>{"0, 64, 32, 2, true, false"});
    EXPECT_FALSE(plain.HasDepthTexture());
    EXPECT_EQ(m_Device->CountCalls("SetTextureParams"), 1u) << "the settings reach the colour texture";

    // A native depth texture: no colour texture, the depth surface on the texture's own ID.
    caps.hasNativeDepthTexture = true;
    caps.supportsRenderTextureFormat[kRTFormatDepth] = true;
    RenderTexture& depth = Make();
    depth.SetColorFormat(kRTFormatDepth);
    m_Device->ClearCalls();
    ASSERT_TRUE(depth.Create());
    // The comma belongs to the prefix: without it a texture ID of 12 would also match 123.
    EXPECT_TRUE(BeginsWith(CallArgs(*m_Device, "CreateRenderColorSurface")[0], "0, "));
    EXPECT_TRUE(BeginsWith(CallArgs(*m_Device, "CreateRenderDepthSurface")[0], std::to_string(depth.GetTextureID()) + ", "));

    // Stencil in a depth texture: the depth surface on the second ID; both get the settings.
    caps.hasStencilInDepthTexture = true;
    // Keeps the default colour and depth formats, so unlike the depth-format texture above it has
    // a colour texture and a depth texture at once, which is why SetTextureParams is expected
    // twice.
    RenderTexture& stencil = Make();
    m_Device->ClearCalls();
    ASSERT_TRUE(stencil.Create());
    EXPECT_TRUE(stencil.HasDepthTexture());
    EXPECT_TRUE(BeginsWith(CallArgs(*m_Device, "CreateRenderDepthSurface")[0],
                           std::to_string(stencil.GetDepthTextureID()) + ", "));
    EXPECT_EQ(m_Device->CountCalls("SetTextureParams"), 2u);
    EXPECT_EQ(stencil.GetAnisoLevel(), 0);
    // This one switch overrules the native depth texture and the stencil support, which are both
    // still on.
    caps.noSharedDepthStencil = true;
    RenderTexture& unshared = Make();
    ASSERT_TRUE(unshared.Create());
    EXPECT_FALSE(unshared.HasDepthTexture());

    // Script temporaries mark both surfaces; every creation destroys the old surfaces first.
    RenderTexture& marked = Make();
    marked.SetSurfaceFlagRequest(true);
    m_Device->ClearCalls();
    ASSERT_TRUE(marked.Create());
    const std::vector<std::string> flags = CallArgs(*m_Device, "SetRenderSurfaceFlags");
    ASSERT_EQ(flags.size(), 2u);
    EXPECT_TRUE(EndsWith(flags[0], ", 2")) << flags[0];
    EXPECT_TRUE(EndsWith(flags[1], ", 2")) << flags[1];
    // Creating again with the same description must leave the total equal; old surfaces that were
    // not destroyed would add to it.
    const int64_t bytes = m_Device->GetFrameStats().renderTextureBytes;
    m_Device->ClearCalls();
    ASSERT_TRUE(marked.Create());
    EXPECT_EQ(m_Device->CountCalls("DestroyRenderSurface"), 2u);
    EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, bytes);
    marked.Release();
    EXPECT_FALSE(marked.IsCreated());
    // Less, but not 0: the textures made earlier in this test still hold their surfaces.
    EXPECT_LT(m_Device->GetFrameStats().renderTextureBytes, bytes);
}

TEST_F(RenderTextureTest, ACreatedTextureRefusesChanges)
{
    // Without this capability SetMipMap(true) would be ignored silently instead of being refused
    // with a message, as the later part of this test shows.
    GetGraphicsCaps().hasRenderTextureMipMaps = true;
    RenderTexture& texture = Make();
    texture.SetWidth(64);
    texture.SetHeight(64);
    ASSERT_TRUE(texture.Create());
    struct Case
    {
        void (*set)(RenderTexture&);
        const char* message;
    };
    const Case cases[] = {
        {[](RenderTexture& t) { t.SetWidth(32); }, "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetHeight(32); }, "Resizing of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetColorFormat(kRTFormatRGB565); },
         "Changing format of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetDepthFormat(kDepthFormatNone); },
         "Setting depth of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetIsCubemap(true); },
         "Setting cubemap mode of render texture that is loaded not supported!"},
        {[](RenderTexture& t) { t.SetMipMap(true); }, "Setting mipmap mode of render texture that is loaded not supported!"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        c.set(texture);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(texture.GetWidth(), 64);
    EXPECT_EQ(texture.GetHeight(), 64);
    EXPECT_EQ(texture.GetColorFormat(), kRTFormatARGB32);
    EXPECT_EQ(texture.GetDepthFormat(), kDepthFormat24);
    EXPECT_FALSE(texture.GetIsCubemap());
    EXPECT_FALSE(texture.GetMipMap());

    // The same mip-map value, and one the device cannot have, change nothing and say nothing.
    LogCapture log;
    texture.SetMipMap(false);
    GetGraphicsCaps().hasRenderTextureMipMaps = false;
    texture.SetMipMap(true);
    EXPECT_EQ(log.Count(), 0u);

    // Released, it takes changes again; 7 stores the device's default format.
    texture.Release();
    texture.SetColorFormat(kRTFormatDefault);
    // The default is resolved when it is set: the fixture's device answers RGB565, and that is
    // what the description holds from then on.
    EXPECT_EQ(texture.GetColorFormat(), kRTFormatRGB565);
    texture.SetColorFormat(kRTFormatShadowMap);
    EXPECT_EQ(texture.GetAnisoLevel(), 0);
}

TEST_F(RenderTextureTest, ActivationSelectsTargetAndViewport)
{
    // The origin and size differ from the texture's 0, 0, 64, 32, so the recorded viewport tells
    // which source it came from.
    SetQueries(10, 20, 300, 200);
    RenderTexture& texture = Make();
    texture.SetWidth(64);
    texture.SetHeight(32);
    m_Device->ClearCalls();
    EXPECT_TRUE(RenderTexture::SetActive(&texture, -1, 2 | 4));
    EXPECT_TRUE(texture.IsCreated()) << "created on activation";
    EXPECT_EQ(RenderTexture::GetActive(), &texture);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), texture.GetColorSurface());
    EXPECT_TRUE(EndsWith(CallArgs(*m_Device, "SetRenderTargetFace").back(), ", -1, 3")) << "flags 2 and 4: mode 3";
    EXPECT_EQ(CallArgs(*m_Device, "SetViewport"), std::vector<std::string>{"0, 0, 64, 32"});
    EXPECT_EQ(CallArgs(*m_Device, "SetRenderTargetFlip"), std::vector<std::string>{"true"});

    // The texture already current: false, and the viewport stays.
    m_Device->ClearCalls();
    // The result says whether the target changed, not whether the texture is usable.
    EXPECT_FALSE(RenderTexture::SetActive(&texture));
    EXPECT_EQ(m_Device->CountCalls("SetViewport"), 0u);

    // The back buffer takes the render manager's current viewport; flag 1 keeps the viewport.
    EXPECT_TRUE(RenderTexture::SetActive(nullptr));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(CallArgs(*m_Device, "SetViewport"), std::vector<std::string>{"10, 20, 300, 200"});
    EXPECT_EQ(CallArgs(*m_Device, "SetRenderTargetFlip").back(), "false");
    m_Device->ClearCalls();
    // The back buffer is current at this point, so this is a real switch that returns true, and
    // the viewport call is what flag 1 leaves out.
    EXPECT_TRUE(RenderTexture::SetActive(&texture, -1, 1));
    EXPECT_EQ(m_Device->CountCalls("SetViewport"), 0u);

    // A texture that cannot be made counts as the back buffer.
    RenderTexture& broken = Make();
    broken.SetWidth(0);
    LogCapture log;
    // The width of 0 makes the creation on activation fail with its one message. The texture
    // active until now is replaced by the back buffer, hence the result true and the null surface.
    EXPECT_TRUE(RenderTexture::SetActive(&broken));
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), nullptr);
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(RenderTextureTest, ReleasingTheActiveTextureIsReported)
{
    RenderTexture& texture = Make();
    ASSERT_TRUE(RenderTexture::SetActive(&texture));
    LogCapture log;
    texture.Release();
    EXPECT_EQ(log.Messages()[0], "Releasing render texture that is set to be RenderTexture.active!");
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_FALSE(texture.IsCreated());

    // Destroying a created texture releases its surfaces.
    RenderTexture& other = Make();
    ASSERT_TRUE(other.Create());
    const int64_t bytes = m_Device->GetFrameStats().renderTextureBytes;
    EXPECT_GT(bytes, 0);
    Destroy(other);
    // Exactly 0, as the first texture was released above and this was the only one left with
    // surfaces; the check for more than 0 keeps the result from being trivial.
    EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, 0);
}

TEST_F(RenderTextureTest, SwitchedOffEverythingIsTheBackBuffer)
{
    RenderTexture& a = Make();
    RenderTexture& b = Make();
    a.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    b.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    ASSERT_TRUE(a.Create());
    // One texture is merely created and the other is active, so switching off has to release
    // textures whether or not they are the target.
    ASSERT_TRUE(RenderTexture::SetActive(&b));
    LogCapture log;
    // The log is already open here: releasing the active texture by the switch is not reported,
    // unlike the direct Release in ReleasingTheActiveTextureIsReported.
    RenderTexture::SetEnabled(false);
    EXPECT_FALSE(RenderTexture::IsEnabled());
    EXPECT_FALSE(a.IsCreated());
    EXPECT_FALSE(b.IsCreated());
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);

    EXPECT_FALSE(a.Create());
    RenderTexture::SetActive(&a);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), nullptr);
    EXPECT_FALSE(a.IsCreated());
    EXPECT_EQ(log.Count(), 0u) << "no message while switched off";

    RenderTexture::SetEnabled(true);
    EXPECT_TRUE(RenderTexture::IsEnabled());
    // IsEnabled joins the switch with the capability, while GetEnabledSwitch reports the switch
    // alone; TearDown puts both back.
    GetGraphicsCaps().hasRenderToTexture = false;
    EXPECT_FALSE(RenderTexture::IsEnabled()) << "the device must render to textures";
    EXPECT_TRUE(RenderTexture::GetEnabledSwitch());
}

TEST_F(RenderTextureTest, GrabbingCopiesAClippedRectangle)
{
    RenderTexture& texture = Make();
    texture.SetWidth(64);
    texture.SetHeight(64);
    // ClearCalls does not touch this counter, as the later count of 2 shows, so it is zeroed here
    // separately.
    m_Device->GetFrameStats().ResetFrame();
    texture.GrabPixels(-10, -20, 100, 50);
    EXPECT_TRUE(texture.IsCreated());
    const std::vector<std::string> grabs = CallArgs(*m_Device, "GrabIntoRenderTexture");
    ASSERT_EQ(grabs.size(), 1u);
    // The negative origin cuts the rectangle: the height becomes 50 - 20 = 30, and the width 100 -
    // 10 = 90, which the texture then limits to 64.
    EXPECT_TRUE(EndsWith(grabs[0], ", 0, 0, 64, 30")) << grabs[0];
    EXPECT_EQ(m_Device->GetFrameStats().grabs, 1);

    // Grabbing again into the created texture makes no new surfaces.
    m_Device->ClearCalls();
    texture.GrabPixels(0, 0, 8, 8);
    EXPECT_EQ(m_Device->CountCalls("CreateRenderColorSurface"), 0u);
    EXPECT_EQ(m_Device->GetFrameStats().grabs, 2);
}

TEST_F(RenderTextureTest, AGlobalShaderPropertyHasTheIdentityPlacement)
{
    Lumenform::InitializeGlobals();
    RenderTexture& texture = Make();
    texture.AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    const FastPropertyName name("_GrabTexture");
    // Starts from a placement with no texture and then a scale of 3, so the identity found below
    // must come from SetGlobalShaderProperty.
    Lumenform::GetGlobalProperties().SetTextureWithPlacement(name, nullptr, 1, 1, 0, 0, 0, 0, 0);
    Lumenform::GetGlobalProperties().SetTextureScale(name, 3, 3);
    texture.SetGlobalShaderProperty(name);
    Lumenform::TexEnv* env = Lumenform::GetGlobalProperties().GetTexEnv(name);
    ASSERT_NE(env, nullptr);
    EXPECT_EQ(env->textureID, texture.GetTextureID());
    EXPECT_TRUE(env->identityMatrix);
    EXPECT_EQ(env->scale.x, 1.0F);
    Lumenform::CleanupGlobals();
    // Without the shader runtime's globals the call has nowhere to go.
    texture.SetGlobalShaderProperty(name);
    // The call must not bring the globals back, so they are read with the getter that returns null
    // when there are none.
    EXPECT_EQ(Lumenform::GetGlobalPropertiesIfExists(), nullptr);
}

TEST_F(RenderTextureTest, TheStoredFormIsTheDescriptionAndTheSettings)
{
    RenderTexture& texture = Make();
    TypeTree tree;
    BuildTypeTreeOf(texture, tree, kReadWriteFromSerializedFile);
    EXPECT_EQ(tree.m_Type, "RenderTexture");
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // The comparison covers order, names and types, so a field that is added, moved or renamed
    // fails here, since it would change the stored form. Texture IDs and the texel size are not
    // stored.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "m_Width:int", "m_Height:int", "m_DepthFormat:int",
                                                "m_ColorFormat:int", "m_IsCubemap:bool", "m_MipMap:bool",
                                                "m_TextureSettings:GLTextureSettings"}));
}
