// A golden image of terrain on Mesa's software OpenGL ES 2.0: a camera low over a terrain draws the
// near patches with the splat shaders over two checkered layers, the far ones with the base map
// through the diffuse shader, and a patch of billboard grass in front, all handed to the camera as
// intermediate renderers and drawn by the forward loop.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
enum
{
    kWidth = 96,
    kHeight = 64,
};

std::string ReadDefaultResource(const char* name)
{
    std::ifstream in(std::string(TALMAR_DEFAULT_RESOURCES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class TerrainGoldenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCameraTestEngine();
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(2, kWidth, kHeight));
        InitializeBuiltinTextures();
        InitializeShaders();
        ResetTestScene();
        m_Manager = &TestRenderManager(kWidth, kHeight);
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        m_Settings = CreateObjectFromCode<RenderSettings>();
        SetManagerInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->SetAmbientLight(ColorRGBAf(0.3F, 0.3F, 0.3F, 1));
        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.isMeshRenderer = [](BaseRenderer* r) { return r->GetRendererType() == kRendererMesh; };
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };
        for (const char* file : {"Diffuse.shader", "TerrainSplatFirstPass.shader", "TerrainSplatAddPass.shader",
                                 "TerrainDetailBillboard.shader"})
        {
            Shader* shader = NewObject<Shader>();
            m_Objects.push_back(shader->GetInstanceID());
            shader->SetScriptDontDirty(ReadDefaultResource(file));
            shader->AwakeAfterLoad(kDidLoadFromDisk);
            ASSERT_TRUE(shader->IsSupported()) << file;
            m_Mapper->AddShader(shader->GetName(), shader);
        }
    }
    void TearDown() override
    {
        m_Terrain.reset();
        m_Details.reset();
        GetDynamicBatchingSeam() = DynamicBatchingSeam();
        DestroyCameraTestObjects();
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObject(object);
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        DestroyObject(m_Settings);
        m_Manager->SetCurrentCamera(nullptr);
        DestroyObject(Talmar::GetDefaultMaterial());
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        CleanupShaders();
        CleanupBuiltinTextures();
        DestroyGfxDevice();
    }

    // A texture of 8 x 8 texels, (x, y) coloured by the function, drawn without filtering.
    template <class F> Texture2D& MakeTexture(F colour)
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        m_Objects.push_back(texture->GetInstanceID());
        texture->InitTexture(8, 8, kTexFormatRGBA32, kTextureInitMipMap);
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x, p += 4)
            {
                const ColorRGBA32 c = colour(x, y);
                p[0] = c.r;
                p[1] = c.g;
                p[2] = c.b;
                p[3] = c.a;
            }
        texture->SetFilterMode(kTexFilterNearest);
        texture->RebuildMipMap();
        texture->ApplyKeepingMipmaps();
        return *texture;
    }

    RenderManager* m_Manager = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    std::vector<int> m_Objects;
    std::unique_ptr<TerrainRenderer> m_Terrain;
    std::unique_ptr<DetailRenderer> m_Details;
};
} // namespace

TEST_F(TerrainGoldenTest, NearPatchesAreSplattedFarOnesUseTheBaseMapAndGrassStandsInFront)
{
    TerrainData* data = TerrainData::CreateForScript();
    m_Objects.push_back(data->GetInstanceID());
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    Heightmap& heightmap = data->GetHeightmap();
    heightmap.SetResolution(129);
    heightmap.SetSize(Vector3f(128, 12, 128));
    // A gentle swell across x and a rise towards the far edge.
    std::vector<float> heights(129 * 129);
    for (int j = 0; j < 129; ++j)
        for (int i = 0; i < 129; ++i)
            heights[(size_t)j * 129 + i] = 0.25F + 0.15F * std::sin(i * 0.1F) * std::cos(j * 0.07F) + 0.4F * j / 128.0F;
    heightmap.SetHeights(0, 0, 129, 129, heights.data(), false);

    // Layer 0 an orange checker on the left half, layer 1 blue and white stripes on the right.
    SplatDatabase& splats = data->GetSplatDatabase();
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(64);
    Texture2D& checker = MakeTexture([](int x, int y) {
        return ((x / 4) + (y / 4)) % 2 != 0 ? ColorRGBA32(240, 150, 60, 255) : ColorRGBA32(90, 60, 30, 255);
    });
    Texture2D& stripes = MakeTexture(
        [](int x, int) { return x < 4 ? ColorRGBA32(60, 90, 230, 255) : ColorRGBA32(230, 230, 230, 255); });
    std::vector<SplatPrototype> layers(2);
    layers[0].texture = &checker;
    layers[1].texture = &stripes;
    for (SplatPrototype& layer : layers)
        layer.tileSize = Vector2f(8, 8);
    splats.SetSplatPrototypes(layers);
    std::vector<float> weights(16 * 16 * 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            weights[(size_t)(y * 16 + x) * 2 + (x < 8 ? 0 : 1)] = 1.0F;
    splats.SetAlphamaps(0, 0, 16, 16, weights.data());
    splats.RecalculateBasemapIfDirty();

    // Two grass billboards a cell over 16 x 12 m in front of the camera.
    Texture2D& blades = MakeTexture([](int x, int y) {
        return y < 6 && x % 3 != 2 ? ColorRGBA32(70, 200, 50, 255) : ColorRGBA32(70, 200, 50, 0);
    });
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype grass;
    grass.renderMode = kDetailBillboard;
    grass.prototypeTexture = &blades;
    grass.minWidth = grass.maxWidth = 1.5F;
    grass.minHeight = grass.maxHeight = 1.0F;
    details.SetDetailPrototypes({grass});
    details.SetDetailResolution(128, 8);
    std::vector<int> counts(16 * 12, 2);
    details.SetLayer(56, 4, 16, 12, 0, counts.data());

    Talmar::GameObject& sun = CreateGameObject("Sun", "Transform", nullptr);
    sun.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(50, -30, 0));
    Light* light = AddComponent<Light>(sun);
    light->SetType(Light::kLightDirectional);
    light->SetColor(ColorRGBAf(1, 0.95F, 0.85F, 1));
    light->SetIntensity(0.7F);
    Renderer::UpdateAllRenderers();

    // Low over the near edge looking along +z and a little down.
    Camera& camera = MakeCamera("Eye", Vector3f(64, 14, -6));
    camera.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(12, 0, 0));
    m_Manager->SetWindowRect(Rectf(0, 0, kWidth, kHeight));
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.45F, 0.6F, 0.8F, 1));
    camera.SetFov(60);
    camera.SetNear(0.3F);
    camera.SetFar(300);
    m_Manager->SetCurrentCamera(&camera);

    // The patch renderer: splat materials within 40 m, the base map beyond; then the grass.
    m_Terrain = std::make_unique<TerrainRenderer>(0, data, Vector3f(0, 0, 0), -1);
    m_Terrain->RenderStep1(camera, 0, 1.0F, 40.0F);
    m_Terrain->RenderStep2();
    m_Terrain->RenderStep3(camera, 0, false);
    int splatted = 0, based = 0;
    for (const TerrainPatch& patch : m_Terrain->GetPatches())
        if (patch.state == TerrainPatch::kDrawn)
            (patch.useSplat ? splatted : based) += 1;
    EXPECT_GT(splatted, 0);
    EXPECT_GT(based, 0);
    m_Details = std::make_unique<DetailRenderer>(data, Vector3f(0, 0, 0), -1);
    m_Details->Render(camera, 60.0F, 0, 1.0F);
    ASSERT_GT(camera.GetIntermediateRenderers().size(), (size_t)(splatted + based)) << "grass is drawn too";

    camera.Cull(camera.GetPosition(), nullptr, false, true);
    camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
    GfxDevice& device = GetGfxDevice();
    const float clear[4] = {0.45F, 0.6F, 0.8F, 1};
    device.Clear(kGfxClearAll, clear, 1.0F, 0);
    std::unique_ptr<RenderLoop> loop = CreateRenderLoop();
    DoRenderLoop(*loop, camera, Camera::kRenderPathForward, camera.GetVisibleList());

    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    device.FinishRendering();
    device.ReadPixelsRGBA32(0, 0, kWidth, kHeight, pixels.data());
    GoldenTolerance tolerance;
    tolerance.perChannel = 6;
    tolerance.outliers = 40;
    EXPECT_TRUE(MatchesGolden(GoldenFromBottomUp(kWidth, kHeight, pixels),
                              GoldenPath("Tests/Runtime/Terrain/Golden", "SplatBaseMapAndGrassES2"), tolerance));
}
