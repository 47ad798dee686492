/*
 * Tests what the Texture base class does for every texture type, using a minimal subclass,
 * TestTexture, registered under a spare class ID. A recording device stands in for the graphics
 * device, so a settings change is judged by the SetTextureParams calls it causes, and reloads by
 * the instance IDs that Reload appends to a shared log. Several settings under test are static,
 * such as the anisotropy mode, the master texture limit and the environment callbacks, so the
 * fixture resets them around each test. Textures have to be uploaded before setters reach the
 * device, which is why MakeTexture uploads unless told otherwise.
 */
#include <gtest/gtest.h>

#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogCapture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// A class ID no engine class uses, below the registry's limit.
enum
{
    CLASS_TestTexture = 197,
};

namespace
{
// Shared by all TestTexture objects, so its order is the order of the reloads across textures.
// SetUp clears it for each test.
std::vector<int>& ReloadLog()
{
    static std::vector<int> log;
    return log;
}
} // namespace

// A flat texture with mip maps whose Reload records itself.
class TestTexture : public Texture
{
    REGISTER_DERIVED_CLASS(TestTexture, Texture)
public:
    TestTexture(BaseAllocator* allocator, ObjectCreationMode mode) : Texture(allocator, mode) {}

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(ImageReference*, int) const override { return false; }
    int GetDataWidth() const override { return 4; }
    int GetDataHeight() const override { return 4; }
    bool HasMipMap() const override { return true; }
    void Reload() override { ReloadLog().push_back(GetInstanceID()); }

    // The device knows the ID once the texture was uploaded.
    void Upload()
    {
        // 4 x 4 pixels of 4 bytes, matching the RGBA32 format and the size that the data getters
        // report.
        const uint8_t pixels[4 * 4 * 4] = {};
        GetGfxDevice().UploadTexture2D(textureID, kTexDim2D, pixels, 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
    }
    // Forwards to SetUVScale, so that a test can trigger the notification from outside the class.
    void PublishUVScale(float x, float y) { SetUVScale(x, y); }
};
IMPLEMENT_CLASS(TestTexture)

namespace
{
// A texture environment as the notifications see it (the real ones come with the shaders).
struct FakeTexEnv
{
    // The -1 values are ones that the test does not publish, so a notification that failed to
    // arrive is noticed.
    float mipBias = -1.0F;
    float uvScaleX = -1.0F, uvScaleY = -1.0F;
    // The node carries this object's address under the engine's type. The pointer is only a token:
    // it must go back through AsFake before use, since no TexEnv lives there.
    ListNode<Lumenform::TexEnv> node{reinterpret_cast<Lumenform::TexEnv*>(this)};
};

// Undoes the cast made in the node's initializer. It is valid only for environments that began as
// a FakeTexEnv.
FakeTexEnv& AsFake(Lumenform::TexEnv& environment) { return *reinterpret_cast<FakeTexEnv*>(&environment); }

class TextureTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static makes the lambda run once per process, even if the suite is set up again. The
        // engine is initialized before the class is registered with it.
        static bool initialized = [] {
            InitializeEngineNoGraphics();
            TestTexture::RegisterClass();
            return true;
        }();
        (void)initialized;
    }

    void SetUp() override
    {
        auto device = std::make_unique<GfxDeviceRecording>();
        // The raw pointer is taken before ownership moves to the global device slot. It is valid
        // only until SetGfxDevice is given another device.
        m_Device = device.get();
        SetGfxDevice(std::move(device));
        Texture::SetAnisoLimit(1);
        ReloadLog().clear();
    }
    void TearDown() override
    {
        // Textures go first, while the device they were created with is still installed; the
        // device is removed last.
        for (TestTexture* texture : m_Textures)
            DestroyObject(texture);
        Texture::SetAnisoLimit(1);
        Texture::SetMasterTextureLimit(0, false);
        // Empty callbacks replace those a test installed, which would otherwise treat later
        // environments as FakeTexEnv objects.
        Texture::SetTexEnvNotifications(TexEnvNotifications());
        SetGfxDevice(nullptr);
    }

    TestTexture& MakeTexture(bool upload = true)
    {
        TestTexture* texture = static_cast<TestTexture*>(Object::Produce(CLASS_TestTexture));
        // Listed before the upload, so TearDown destroys it in any case. A test that destroys a
        // texture itself must take it out of this list.
        m_Textures.push_back(texture);
        if (upload)
            texture->Upload();
        return *texture;
    }

    // Each string reads: texture ID, dimension, filter mode, wrap mode, anisotropy, and a final
    // flag that is true for these textures.
    std::vector<std::string> TextureParamCalls() const
    {
        std::vector<std::string> calls;
        for (const GfxRecordedCall& call : m_Device->GetCallsNamed("SetTextureParams"))
            calls.push_back(call.args);
        return calls;
    }

    GfxDeviceRecording* m_Device = nullptr;
    std::vector<TestTexture*> m_Textures;
};
} // namespace

TEST_F(TextureTest, IdsComeFromTheDevice)
{
    // Without an upload the texture still has its ID, so the ID is assigned when the object is
    // produced.
    TestTexture& a = MakeTexture(false);
    TestTexture& b = MakeTexture(false);
    EXPECT_GT(a.GetTextureID(), 0);
    EXPECT_EQ(b.GetTextureID(), a.GetTextureID() + 1);
    EXPECT_EQ(a.GetUnscaledTextureID(), a.GetTextureID());
    EXPECT_EQ(a.GetGLWidth(), 4);
    EXPECT_TRUE(a.IsExcludedFromAssetGarbageScan());
    EXPECT_EQ(a.GetClassID(), CLASS_TestTexture);
    EXPECT_TRUE(a.IsDerivedFrom(CLASS_Texture));
    EXPECT_EQ(Object::GetClassNameOfID(CLASS_Texture), "Texture");
    EXPECT_EQ(Object::GetSuperClassID(CLASS_Texture), CLASS_NamedObject);
    EXPECT_EQ(Object::Produce(CLASS_Texture), nullptr); // abstract

    // Without a device (the data builder) a texture has no ID.
    SetGfxDevice(nullptr);
    // Passing false matters here, because Upload would need the device that was just removed.
    EXPECT_EQ(MakeTexture(false).GetTextureID(), 0);
}

TEST_F(TextureTest, SettersApplyOnlyChanges)
{
    TestTexture& texture = MakeTexture();
    const int id = texture.GetTextureID();
    texture.SetFilterMode(2);
    // Each setter is called twice with the same value; the second call must not reach the device.
    texture.SetFilterMode(2);
    texture.SetWrapMode(1);
    texture.SetWrapMode(1);
    texture.SetMipMapBias(0.5F);
    texture.SetMipMapBias(0.5F);
    texture.SetAnisoLevel(4);
    texture.SetAnisoLevel(4);
    // The prefix already includes filter mode 2, because the filter is the first setting changed.
    const std::string prefix = std::to_string(id) + ", 2, 2, ";
    // Eight setter calls give four device calls. The third repeats the second because it comes
    // from the mip bias, which is not among the recorded arguments.
    EXPECT_EQ(TextureParamCalls(), (std::vector<std::string>{prefix + "0, 1, true", prefix + "1, 1, true",
                                                             prefix + "1, 1, true", prefix + "1, 4, true"}));
    EXPECT_EQ(texture.GetMipMapBias(), 0.5F);

    // A texture never uploaded is not touched: its upload applies the settings.
    TestTexture& fresh = MakeTexture(false);
    // Drops the calls made for the first texture, so that any call found below would come from the
    // fresh one.
    m_Device->ClearCalls();
    fresh.SetFilterMode(0);
    EXPECT_EQ(fresh.GetFilterMode(), 0);
    EXPECT_TRUE(TextureParamCalls().empty());
}

TEST_F(TextureTest, AnisotropyFollowsFilterAndMode)
{
    TestTexture& texture = MakeTexture();
    const std::string prefix = std::to_string(texture.GetTextureID()) + ", 2, ";
    // Under mode 1 the requested level is used as it is, provided that the filter is not point.
    texture.SetAnisoLevel(8);
    texture.SetFilterMode(0);
    EXPECT_EQ(TextureParamCalls().back(), prefix + "0, 0, 1, true"); // point filtering: 1

    texture.SetFilterMode(1);
    EXPECT_EQ(TextureParamCalls().back(), prefix + "1, 0, 8, true");
    // Mode 2 raises the minimum to 9 and re-applies every loaded texture.
    m_Device->ClearCalls();
    Texture::SetAnisoLimit(2);
    // The requested 8 lies below the minimum of 9 and is raised to it. One texture is loaded, so
    // exactly one call is expected.
    EXPECT_EQ(TextureParamCalls(), std::vector<std::string>{prefix + "1, 0, 9, true"});
    Texture::SetAnisoLimit(2); // unchanged: nothing
    EXPECT_EQ(TextureParamCalls().size(), 1u);
    Texture::SetAnisoLimit(0);
    // Mode 0 switches anisotropy off: the device gets 1 although the texture still asks for 8.
    EXPECT_EQ(TextureParamCalls().back(), prefix + "1, 0, 1, true");
    EXPECT_EQ(Texture::GetAnisoLimit(), 0);

    // Writing the field directly bypasses the setter and sends nothing; the mode change on the
    // next line is what re-applies the texture.
    texture.GetSettings().m_Aniso = 0; // none requested
    Texture::SetAnisoLimit(1);
    EXPECT_EQ(TextureParamCalls().back(), prefix + "1, 0, 1, true");
    texture.GetSettings().m_Aniso = 40;
    // No setter ran and the mode did not change, so the settings have to be applied by hand. The
    // requested 40 is cut to the maximum of 16.
    texture.ApplySettings();
    EXPECT_EQ(TextureParamCalls().back(), prefix + "1, 0, 16, true");
}

TEST_F(TextureTest, AnisotropyLimitsAreReported)
{
    LogCapture log;
    // Both values are outside 1 to 16. They are reported but still stored, as the getters below
    // show.
    TextureSettings::SetAnisoLimits(0, 17);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"gUserMinAniso < 1", "gUserMaxAniso > 16"}));
    EXPECT_EQ(TextureSettings::GetUserMinAniso(), 0);
    EXPECT_EQ(TextureSettings::GetUserMaxAniso(), 17);
    // The limits are static and would carry over into later tests, so valid ones are put back.
    TextureSettings::SetAnisoLimits(1, 16);
}

TEST_F(TextureTest, SettingsAreCheckedAndSerializedAsGLTextureSettings)
{
    TestTexture& texture = MakeTexture(false);
    // Set directly, so that the out-of-range values are in place when CheckConsistency runs.
    texture.GetSettings().m_FilterMode = 7;
    texture.GetSettings().m_WrapMode = -3;
    texture.CheckConsistency();
    // Values are clamped to the nearest end, not reset to the default: filter 7 becomes 2 and wrap
    // -3 becomes 0. The second round does the opposite ends, -1 to 0 and 5 to 1.
    EXPECT_EQ(texture.GetFilterMode(), 2);
    EXPECT_EQ(texture.GetWrapMode(), 0);
    texture.GetSettings().m_FilterMode = -1;
    texture.GetSettings().m_WrapMode = 5;
    texture.CheckConsistency();
    EXPECT_EQ(texture.GetFilterMode(), 0);
    EXPECT_EQ(texture.GetWrapMode(), 1);
    texture.Reset();
    EXPECT_EQ(texture.GetLightmapFormat(), 0);

    TextureSettings settings;
    EXPECT_EQ(settings.m_FilterMode, 1);
    EXPECT_EQ(settings.m_Aniso, 1);
    EXPECT_EQ(settings.m_MipBias, 0.0F);
    EXPECT_EQ(settings.m_WrapMode, 0);
    TypeTree root;
    // The transfer describes the struct in the type tree instead of writing its values, so the
    // names and types of the serialized layout can be compared.
    TypeTreeTransfer transfer(root);
    transfer.Transfer(settings, "m_TextureSettings");
    ASSERT_EQ(root.m_Children.size(), 1u);
    const TypeTree& node = root.m_Children[0];
    EXPECT_EQ(node.m_Type, "GLTextureSettings");
    std::vector<std::string> fields;
    for (const TypeTree& child : node.m_Children)
        fields.push_back(child.m_Name + ":" + child.m_Type);
    // The children are in transfer order, so renaming, retyping or reordering a field fails here.
    EXPECT_EQ(fields, (std::vector<std::string>{"m_FilterMode:int", "m_Aniso:int", "m_MipBias:float", "m_WrapMode:int"}));
}

TEST_F(TextureTest, ReloadsInInstanceIdOrder)
{
    TestTexture& a = MakeTexture(false);
    TestTexture& b = MakeTexture(false);
    std::vector<int> expected = {a.GetInstanceID(), b.GetInstanceID()};
    // Sorted because the expected order is by ID, whichever of the two textures was created first.
    std::sort(expected.begin(), expected.end());

    // The device's resource reload reaches every texture.
    ReloadGraphicsResources(kGfxReloadTextures);
    EXPECT_EQ(ReloadLog(), expected);

    ReloadLog().clear();
    Texture::SetMasterTextureLimit(1, false); // stored, nothing reloaded
    EXPECT_EQ(Texture::GetMasterTextureLimit(), 1);
    EXPECT_TRUE(ReloadLog().empty());
    // A reload needs both a changed limit and true as the second argument. The calls around this
    // one each lack one of the two.
    Texture::SetMasterTextureLimit(2, true);
    EXPECT_EQ(ReloadLog(), expected);
    Texture::SetMasterTextureLimit(2, true); // unchanged
    EXPECT_EQ(ReloadLog().size(), 2u);
}

TEST_F(TextureTest, EnvironmentsHearOfMipBiasAndUVScale)
{
    TexEnvNotifications notifications;
    notifications.mipBiasChanged = [](Lumenform::TexEnv& env, float bias) { AsFake(env).mipBias = bias; };
    notifications.uvScaleChanged = [](Lumenform::TexEnv& env, float x, float y) {
        AsFake(env).uvScaleX = x;
        AsFake(env).uvScaleY = y;
    };
    Texture::SetTexEnvNotifications(notifications);

    TestTexture& texture = MakeTexture();
    FakeTexEnv first, second;
    // The list links the nodes themselves, which live in the local environments, so the texture
    // does not own them.
    ListNode<Lumenform::TexEnv>::PushBack(texture.GetTexEnvUsers(), first.node);
    ListNode<Lumenform::TexEnv>::PushBack(texture.GetTexEnvUsers(), second.node);
    texture.SetMipMapBias(-0.25F);
    EXPECT_EQ(first.mipBias, -0.25F);
    // Both environments are checked, so a walk that stopped after the first user would fail.
    EXPECT_EQ(second.mipBias, -0.25F);
    texture.PublishUVScale(0.5F, 0.75F);
    EXPECT_EQ(second.uvScaleX, 0.5F);
    EXPECT_EQ(second.uvScaleY, 0.75F);
    EXPECT_EQ(texture.GetUVScaleX(), 0.5F);

    // Destroying the texture unlinks the environments' nodes and leaves them to their owners.
    DestroyObject(&texture);
    // Already destroyed above, so it must leave the list or TearDown would destroy it a second
    // time.
    m_Textures.erase(std::find(m_Textures.begin(), m_Textures.end(), &texture));
    EXPECT_FALSE(first.node.IsInList());
    EXPECT_FALSE(second.node.IsInList());
}
