// Image filters on Mesa's software OpenGL ES 2.0 and 1.1: a camera draws a quad of four corner colours
// once plainly and once with a native filter that copies its source with the built-in blit-copy
// shader, read from a default-resources file; the two images match. The camera reaches the filter
// both ways: rendering straight into the filters' texture (it clears to a colour) and through the back
// buffer, grabbed into that texture (it does not clear).
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraEffects.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
enum
{
    CLASS_CornerQuadRenderer = 191,
    kSize = 64,
};
} // namespace

// A quad over the lower left of the view of a camera looking down +z from the origin, red, green, blue
// and white at its corners, so that a copy turned or shifted by a pixel shows.
class CornerQuadRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(CornerQuadRenderer, Renderer)
public:
    CornerQuadRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override
    {
        GfxDevice& device = GetGfxDevice();
        device.ImmediateBegin(kPrimitiveQuads);
        const float corners[4][5] = {
            {-1, -1, 1, 0, 0}, {0.6F, -1, 0, 1, 0}, {0.6F, 0.4F, 0, 0, 1}, {-1, 0.4F, 1, 1, 1}};
        for (const auto& c : corners)
        {
            device.ImmediateColor(c[2], c[3], c[4], 1);
            device.ImmediateVertex(c[0], c[1], 0.0F);
        }
        device.ImmediateEnd();
    }
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(1, 1, 0.01F)); }
};
IMPLEMENT_CLASS(CornerQuadRenderer)

namespace
{
const char* kVertexColourShader = "Shader \"Test/VertexColour\" { SubShader { Pass { Cull Off Lighting Off "
                                  "BindChannels { Bind \"Vertex\", vertex Bind \"Color\", color } } } }";

std::string ReadBlitCopyShader()
{
    std::ifstream in(TALMAR_BLIT_COPY_SHADER);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FilterRun
{
    int runs = 0;
    bool hadSource = false;
};
FilterRun gFilterRun;

// The whole filter: the camera's image copied to where the filters' run sends it.
void CopyFilter(Object*, Object* source, Object* destination)
{
    ++gFilterRun.runs;
    gFilterRun.hadSource = source != nullptr;
    ImageFilters::BlitCopy(static_cast<RenderTexture*>(source), static_cast<RenderTexture*>(destination));
}
int FirstOrder(Object*) { return 0; }

struct CopyCase
{
    int glesVersion;
    int clearFlags;
    const char* name;
};

class ImageFilterPixelTest : public ::testing::TestWithParam<CopyCase>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(GetParam().glesVersion, kSize, kSize))
            << "no OpenGL ES " << GetParam().glesVersion << " context";
        // The shader runtime lives as long as the program, as in the player: its clean-up forgets the
        // interned property names, which the blits keep in statics.
        static bool registered = [] {
            EnsureCameraTestEngine();
            CornerQuadRenderer::RegisterClass();
            InitializeShaders();
            return true;
        }();
        (void)registered;
        InitializeBuiltinTextures();
        InitializeRenderBufferManager();
        ResetTestScene();
        m_Manager = &TestRenderManager(kSize, kSize);
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        GetCameraRenderHooks() = CameraRenderHooks();
        RegisterRenderLoops();
        RegisterCameraEffects();
        RenderTextureRenderingQueries queries;
        queries.getCurrentCameraPixelRect = [](Rectf& out) {
            Camera* camera = GetRenderManager().GetCurrentCamera();
            if (camera == nullptr)
                return false;
            out = camera->GetScreenViewportRect();
            return true;
        };
        RenderTexture::SetRenderingQueries(queries);
        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.isMeshRenderer = [](BaseRenderer* r) { return r->GetRendererType() == kRendererMesh; };
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };
        UseBlitCopyShaderAsBuiltinResource();
        gFilterRun = FilterRun();
    }
    void TearDown() override
    {
        GetDynamicBatchingSeam() = DynamicBatchingSeam();
        GetCameraRenderHooks() = CameraRenderHooks();
        RenderTexture::SetRenderingQueries(RenderTextureRenderingQueries());
        DestroyCameraTestObjects();
        if (Talmar::Material* copy = ImageFilters::GetBlitCopyMaterial())
            DestroyObject(copy);
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObject(object);
        m_Manager->SetCurrentCamera(nullptr);
        RenderTexture::SetActive(nullptr);
        ReleaseRenderBufferManager();
        if (m_Persistent != nullptr)
            if (Shader* shader = GetBuiltinResourceManager().GetResource<Shader>("Hidden/Internal-BlitCopy"))
                DestroyObject(shader);
        GetBuiltinResourceManager().Clear();
        m_Persistent.reset();
        DestroyObject(Talmar::GetDefaultMaterial());
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        CleanupBuiltinTextures();
        DestroyGfxDevice();
    }

    // The engine's blit-copy shader, written as the only object of a default-resources file held in
    // memory and found there by name, as the player finds it in its data.
    void UseBlitCopyShaderAsBuiltinResource()
    {
        ASSERT_EQ(nullptr, GetPersistentManagerPtr());
        m_Persistent = std::make_unique<PathNamePersistentManager>(0, 2);
        Shader* shader = NewObject<Shader>();
        shader->SetScriptDontDirty(ReadBlitCopyShader());
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        ASSERT_STREQ("Hidden/Internal-BlitCopy", shader->GetName());
        ASSERT_NE(0, m_Persistent->MakeObjectPersistent(shader->GetInstanceID(), kDefaultResourcesPathName));
        std::vector<UInt8> bytes;
        ASSERT_TRUE(m_Persistent->WriteFileToMemory(kDefaultResourcesPathName, bytes));
        DestroyObject(shader);
        ASSERT_TRUE(m_Persistent->LoadExternalStream(kDefaultResourcesPathName, std::move(bytes)));
        GetBuiltinResourceManager().Clear();
        ASSERT_TRUE(GetBuiltinResourceManager().InitializeResources());
    }

    Camera& MakeSceneAndCamera(int clearFlags)
    {
        Shader* shader = NewObject<Shader>();
        m_Objects.push_back(shader->GetInstanceID());
        shader->SetScriptDontDirty(kVertexColourShader);
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material->GetInstanceID());

        Talmar::GameObject& quad = CreateGameObject("Quad", "Transform", nullptr);
        quad.QueryComponent<Transform>()->SetPosition(Vector3f(-0.4F, -0.3F, 3));
        CornerQuadRenderer* renderer = AddComponent<CornerQuadRenderer>(quad);
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Talmar::Material>(material), 0);
        Renderer::UpdateAllRenderers();

        Camera& camera = MakeCamera("Eye", Vector3f::zero);
        m_Manager->SetWindowRect(Rectf(0, 0, kSize, kSize)); // the camera helper sets its own window
        camera.SetClearFlags(clearFlags);
        camera.SetBackgroundColor(ColorRGBAf(0.1F, 0.2F, 0.3F, 1));
        camera.SetFov(60);
        camera.SetNear(0.3F);
        camera.SetFar(100);
        return camera;
    }

    // The back buffer cleared to the camera's colour, then a frame of the render manager's cameras.
    PixelImage RenderFrame()
    {
        GfxDevice& device = GetGfxDevice();
        RenderTexture::SetActive(nullptr);
        device.SetViewport(0, 0, kSize, kSize);
        const float clear[4] = {0.1F, 0.2F, 0.3F, 1};
        device.Clear(kGfxClearAll, clear, 1.0F, 0);
        m_Manager->RenderCameras();
        RenderTexture::SetActive(nullptr);
        return ReadBackPixels(device, kSize, kSize);
    }

    RenderManager* m_Manager = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    std::unique_ptr<PersistentManager> m_Persistent;
    std::vector<int> m_Objects;
};

TEST_P(ImageFilterPixelTest, ABlitCopyFilterReproducesTheCamerasImage)
{
    Camera& camera = MakeSceneAndCamera(GetParam().clearFlags);
    const PixelImage plain = RenderFrame();
    // The quad is there and the image is not uniform: its corners and the background differ.
    const uint8_t* background = plain.At(kSize - 2, kSize - 2);
    int covered = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            covered += std::abs(plain.At(x, y)[0] - background[0]) > 40 ||
                       std::abs(plain.At(x, y)[1] - background[1]) > 40;
    EXPECT_GT(covered, kSize * kSize / 8) << WritePixelImage(plain, std::string("FilterPlain") + GetParam().name);
    EXPECT_LT(covered, kSize * kSize * 3 / 4);

    ASSERT_NE(nullptr, ImageFilters::GetBlitCopyMaterial()) << "the built-in copy shader is found by name";
    camera.GetImageFilters().AddImageFilter(ImageFilter{&camera, &CopyFilter, &FirstOrder});
    const PixelImage filtered = RenderFrame();
    EXPECT_EQ(1, gFilterRun.runs);
    EXPECT_TRUE(gFilterRun.hadSource) << "the camera rendered into the filters' texture";
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount()) << "the filters' texture went back to the pool";
    EXPECT_TRUE(PixelsMatch(filtered, [&](int x, int y) {
        const uint8_t* p = plain.At(x, y);
        return ColorRGBA32(p[0], p[1], p[2], p[3]);
    }, 2, std::string("FilterCopy") + GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(DevicesAndClearFlags, ImageFilterPixelTest,
                         ::testing::Values(CopyCase{2, Camera::kSolidColor, "IntoTheFilterTextureES2"},
                                           CopyCase{2, Camera::kDontClear, "GrabbedFromTheBackBufferES2"},
                                           CopyCase{1, Camera::kSolidColor, "IntoTheFilterTextureES1"},
                                           CopyCase{1, Camera::kDontClear, "GrabbedFromTheBackBufferES1"}),
                         [](const ::testing::TestParamInfo<CopyCase>& info) { return std::string(info.param.name); });
} // namespace
