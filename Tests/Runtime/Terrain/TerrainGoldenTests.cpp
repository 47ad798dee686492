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
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Camera/Renderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Draws small terrain scenes through the full forward path and compares the pixels with stored
// images. The fixture brings up the graphics device, the managers and the shaders that the
// renderers look up by name, and takes them down in the opposite direction. Each test fills the
// terrain data, lets a terrain, detail or tree renderer queue intermediate renderers on the
// camera, then culls, draws and reads back. The queueing has to come before the cull, since the
// render loop draws only the visible list the cull leaves. Counts of patches, renderers or
// coloured pixels are checked besides the image, so a failure says which part is missing.
enum
{
    // The same size serves the device, the window, the read-back and the golden images, so
    // changing it calls for new images.
    kWidth = 96,
    kHeight = 64,
};

// A resource that cannot be opened gives an empty string here, with no error of its own.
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
    // The order matters: the device comes before the textures and shaders that live on it, and the
    // script mapper is made current before shaders are added to it. A failed assertion here skips
    // the test body, but TearDown still runs.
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
        // The batching code reaches renderers through these function pointers. They are global, so
        // TearDown puts the default state back for whatever runs next.
        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.isMeshRenderer = [](BaseRenderer* r) { return r->GetRendererType() == kRendererMesh; };
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };
        for (const char* file : {"Diffuse.shader", "TerrainSplatFirstPass.shader", "TerrainSplatAddPass.shader",
                                 "TerrainDetailBillboard.shader"})
        {
            Shader* shader = NewObject<Shader>();
            m_Objects.push_back(shader->GetInstanceID());
            // The text is set first and the shader built from it by the awake call, so support can
            // be asked for only after both.
            shader->SetScriptDontDirty(ReadDefaultResource(file));
            shader->AwakeAfterLoad(kDidLoadFromDisk);
            ASSERT_TRUE(shader->IsSupported()) << file;
            // Registered under the name written in the shader text, not the file name, as that is
            // what a lookup by name uses.
            m_Mapper->AddShader(shader->GetName(), shader);
        }
    }
    // Releases in order of dependence: renderers, scene objects, managers, shaders and textures,
    // and the device last.
    void TearDown() override
    {
        // The renderers were built on the terrain data, which is among the objects destroyed
        // below, so they have to go first.
        m_Terrain.reset();
        m_Details.reset();
        m_Trees.reset();
        GetDynamicBatchingSeam() = DynamicBatchingSeam();
        DestroyCameraTestObjects();
        // Going backwards destroys later objects before the earlier ones they may use. IDs are
        // looked up again each time, so an object that has already gone is skipped instead of
        // being destroyed twice.
        for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
            if (Object* object = Object::IDToPointer(*it))
                DestroyObject(object);
        // The context entry is cleared before the object is destroyed, so nothing can fetch a
        // manager that no longer exists. The script mapper below follows the same order.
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
        // The pointer starts at the full-size level and moves 4 bytes per texel, row by row from y
        // = 0, so the loop fills the first 8 x 8 x 4 = 256 bytes.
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
        // The smaller levels are computed from the texels just written, and the upload after it
        // keeps them. Rebuilding before the loop would leave them without the pattern.
        texture->RebuildMipMap();
        texture->ApplyKeepingMipmaps();
        return *texture;
    }

    RenderManager* m_Manager = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    // Instance IDs in order of creation. Each object a test makes outside the camera helpers is
    // entered here so that TearDown can destroy it.
    std::vector<int> m_Objects;
    // Held by the fixture, not the test body, so the renderers live until TearDown even when an
    // assertion leaves the test early.
    std::unique_ptr<TerrainRenderer> m_Terrain;
    std::unique_ptr<DetailRenderer> m_Details;
    std::unique_ptr<TreeRenderer> m_Trees;
};
} // namespace

// One view has to hold all three kinds of drawing, so the distances, the camera and the grass area
// are chosen together.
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
    // Heights lie between 0.25 - 0.15 = 0.1 and 0.25 + 0.15 + 0.4 = 0.8, which is 1.2 to 9.6 m of
    // the 12 m range. The camera at 14 m is therefore above all of the ground.
    for (int j = 0; j < 129; ++j)
        for (int i = 0; i < 129; ++i)
            heights[(size_t)j * 129 + i] = 0.25F + 0.15F * std::sin(i * 0.1F) * std::cos(j * 0.07F) + 0.4F * j / 128.0F;
    heightmap.SetHeights(0, 0, 129, 129, heights.data(), false);

    // Layer 0 an orange checker on the left half, layer 1 blue and white stripes on the right.
    SplatDatabase& splats = data->GetSplatDatabase();
    // 16 weights across 128 m make each one cover 8 m, the same length as one repeat of a layer's
    // texture.
    splats.SetAlphamapResolution(16);
    splats.SetBaseMapResolution(64);
    // Integer division makes squares of 4 texels, two by two in the texture. Repeated every 8 m,
    // each square is 4 m wide on the ground.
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
    // The weights of both layers lie side by side for each cell, and the vector starts at zero.
    // Cell x = 3 in row 0 sets entry 6, layer 0, while x = 9 sets entry 19, layer 1. Each cell
    // thus has a total weight of 1.
    std::vector<float> weights(16 * 16 * 2);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            weights[(size_t)(y * 16 + x) * 2 + (x < 8 ? 0 : 1)] = 1.0F;
    splats.SetAlphamaps(0, 0, 16, 16, weights.data());
    // The base map is mixed from the layers and weights, so it is brought up to date after both
    // are set; the far patches are drawn from it.
    splats.RecalculateBasemapIfDirty();

    // Two grass billboards a cell over 16 x 12 m in front of the camera.
    Texture2D& blades = MakeTexture([](int x, int y) {
        return y < 6 && x % 3 != 2 ? ColorRGBA32(70, 200, 50, 255) : ColorRGBA32(70, 200, 50, 0);
    });
    DetailDatabase& details = data->GetDetailDatabase();
    DetailPrototype grass;
    grass.renderMode = kDetailBillboard;
    grass.prototypeTexture = &blades;
    // Equal minimum and maximum take the variation out of the sizes, which keeps the image
    // repeatable.
    grass.minWidth = grass.maxWidth = 1.5F;
    grass.minHeight = grass.maxHeight = 1.0F;
    details.SetDetailPrototypes({grass});
    // 128 cells over 128 m make a cell 1 m wide, so the layer coordinates below can be read as
    // metres.
    details.SetDetailResolution(128, 8);
    std::vector<int> counts(16 * 12, 2);
    // The block covers x 56 to 72, centred on the camera's x of 64, and z 4 to 16. Seen from z =
    // -6 that is 10 to 22 m ahead, well inside the 60 m given to the detail renderer.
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
    // The three steps run in this order for one camera, and the last one hands the patches over.
    // Their state and useSplat values are read only after that.
    m_Terrain->RenderStep1(camera, 0, 1.0F, 40.0F);
    m_Terrain->RenderStep2();
    m_Terrain->RenderStep3(camera, 0, false);
    // Only drawn patches count. Each kind must occur at least once, or the golden image would no
    // longer show the change from splats to base map.
    int splatted = 0, based = 0;
    for (const TerrainPatch& patch : m_Terrain->GetPatches())
        if (patch.state == TerrainPatch::kDrawn)
            (patch.useSplat ? splatted : based) += 1;
    EXPECT_GT(splatted, 0);
    EXPECT_GT(based, 0);
    m_Details = std::make_unique<DetailRenderer>(data, Vector3f(0, 0, 0), -1);
    m_Details->Render(camera, 60.0F, 0, 1.0F);
    // The comparison reckons with one intermediate renderer for each drawn patch, so the grass
    // must have added at least one more.
    ASSERT_GT(camera.GetIntermediateRenderers().size(), (size_t)(splatted + based)) << "grass is drawn too";

    // The cull gathers the queued renderers into the visible list; the target is then set up and
    // cleared before the loop draws into it.
    camera.Cull(camera.GetPosition(), nullptr, false, true);
    camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
    GfxDevice& device = GetGfxDevice();
    const float clear[4] = {0.45F, 0.6F, 0.8F, 1};
    device.Clear(kGfxClearAll, clear, 1.0F, 0);
    std::unique_ptr<RenderLoop> loop = CreateRenderLoop();
    DoRenderLoop(*loop, camera, Camera::kRenderPathForward, camera.GetVisibleList());

    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    // Drawing must be complete before the pixels are read, or the copy could miss part of the
    // frame.
    device.FinishRendering();
    device.ReadPixelsRGBA32(0, 0, kWidth, kHeight, pixels.data());
    GoldenTolerance tolerance;
    // A channel may differ by 6 of 255, and 40 outliers are allowed among 96 x 64 = 6,144 pixels,
    // which leaves room for small rounding differences.
    tolerance.perChannel = 6;
    tolerance.outliers = 40;
    EXPECT_TRUE(MatchesGolden(GoldenFromBottomUp(kWidth, kHeight, pixels),
                              GoldenPath("Tests/Runtime/Terrain/Golden", "SplatBaseMapAndGrassES2"), tolerance));
}

namespace
{
// A tree's mesh drawn green, scaled by the tree renderer's "_Scale"; its pictures drawn red, so that
// the image tells meshes from billboards.
const char* const kGreenTreeShader = R"(Shader "Test/GreenTree" {
    SubShader {
        Tags { "BillboardShader" = "Test/RedPicture" }
        Pass {
            Tags { "LightMode" = "ForwardBase" }
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
uniform vec4 _Scale;
void main() {
    gl_Position = glstate_matrix_mvp * vec4(_glesVertex.xyz * _Scale.xyz, 1.0);
}
#endif
#ifdef FRAGMENT
void main() {
    gl_FragColor = vec4(0.2, 0.75, 0.25, 1.0);
}
#endif
"
                }
            }
        }
    }
})";
// The name has to match the "BillboardShader" tag of the green shader, which is how the tree's
// picture comes to be drawn with this one. It needs no "_Scale" and draws the vertices as they
// are.
const char* const kRedPictureShader = R"(Shader "Test/RedPicture" {
    SubShader {
        Pass {
            Program "vp" {
                SubProgram "gles " {
                    "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform mat4 glstate_matrix_mvp;
void main() {
    gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main() {
    gl_FragColor = vec4(0.85, 0.25, 0.2, 1.0);
}
#endif
"
                }
            }
        }
    }
})";
} // namespace

// The two shaders differ in colour alone as far as the image is concerned, so a pixel's colour
// tells which path drew the tree.
TEST_F(TerrainGoldenTest, NearTreesDrawAsMeshesAndFarOnesAsBillboardsOfTheirPicture)
{
    Shader* shaders[3] = {};
    // The first text is the shader for the billboards themselves; the other two draw the tree as a
    // mesh and into its picture. All three must be registered before the tree renderer is made.
    const std::string texts[3] = {ReadDefaultResource("TerrainBillboardTree.shader"), kGreenTreeShader, kRedPictureShader};
    for (int i = 0; i < 3; ++i)
    {
        shaders[i] = NewObject<Shader>();
        m_Objects.push_back(shaders[i]->GetInstanceID());
        shaders[i]->SetScriptDontDirty(texts[i]);
        shaders[i]->AwakeAfterLoad(kDidLoadFromDisk);
        ASSERT_TRUE(shaders[i]->IsSupported()) << i;
        m_Mapper->AddShader(shaders[i]->GetName(), shaders[i]);
    }

    // A 2 x 6 x 2 box standing on its root as the prototype.
    Talmar::GameObject& prefab = CreateGameObject("Box Tree", "Transform", "MeshFilter", "MeshRenderer", nullptr);
    m_Objects.push_back(prefab.GetInstanceID());
    Mesh* mesh = NewObject<Mesh>();
    m_Objects.push_back(mesh->GetInstanceID());
    std::vector<Vector3f> corners;
    // The bits of i choose the corner: bit 0 for x, bit 1 for y and bit 2 for z. So i = 5 gives
    // (1, 0, 1), a corner on the ground.
    for (int i = 0; i < 8; ++i)
        corners.push_back(Vector3f(i & 1 ? 1.0F : -1.0F, i & 2 ? 6.0F : 0.0F, i & 4 ? 1.0F : -1.0F));
    // Two triangles for each of the six faces, with indices that follow the bit order of the
    // corners.
    const UInt32 triangles[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                  2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    mesh->SetVertices(corners.data(), 8);
    mesh->SetSubMeshCount(1);
    mesh->SetTriangles(triangles, 36, 0, false);
    // The bounds are computed from the vertices, so this comes after they are set.
    mesh->RecalculateBounds();
    prefab.QueryComponent<MeshFilter>()->SetSharedMesh(mesh);
    Talmar::Material* material = Talmar::Material::CreateMaterial(*shaders[1], 0);
    m_Objects.push_back(material->GetInstanceID());
    Renderer& prefabRenderer = *prefab.QueryComponent<Renderer>();
    prefabRenderer.SetMaterialCount(1);
    prefabRenderer.SetMaterial(material, 0);
    // Switched off once it is complete, so the prefab itself is not drawn at the origin and the
    // image shows only its instances.
    prefab.Deactivate(kNormalDeactivate);

    TerrainData* data = TerrainData::CreateForScript();
    m_Objects.push_back(data->GetInstanceID());
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    data->GetHeightmap().SetResolution(33);
    data->GetHeightmap().SetSize(Vector3f(128, 10, 128));
    TreePrototype prototype;
    prototype.prefab = &prefab;
    prototype.bendFactor = 0.0F;
    data->GetTreeDatabase().SetTreePrototypes({prototype});
    // Three near trees (meshes) in front of the camera, five far ones twice as large (billboards).
    std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    // Dividing by 128 turns metres into the stored fractions. The near trees stand at x 48, 62 and
    // 76 and z 18, 21 and 24.
    for (int i = 0; i < 3; ++i)
    {
        TreeInstance tree;
        tree.position = Vector3f((48.0F + 14.0F * i) / 128.0F, 0, (18.0F + 3.0F * i) / 128.0F);
        trees.push_back(tree);
    }
    // The far trees stand at x 34 to 94 in steps of 15, with z alternating between 80 and 86.
    for (int i = 0; i < 5; ++i)
    {
        TreeInstance tree;
        tree.position = Vector3f((34.0F + 15.0F * i) / 128.0F, 0, (80.0F + 6.0F * (i % 2)) / 128.0F);
        tree.widthScale = tree.heightScale = 2.0F;
        trees.push_back(tree);
    }

    Camera& camera = MakeCamera("Eye", Vector3f(64, 5, 0));
    camera.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(4, 0, 0));
    m_Manager->SetWindowRect(Rectf(0, 0, kWidth, kHeight));
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.45F, 0.6F, 0.8F, 1));
    camera.SetFov(60);
    camera.SetNear(0.3F);
    camera.SetFar(300);
    m_Manager->SetCurrentCamera(&camera);

    m_Trees = std::make_unique<TreeRenderer>(data, Vector3f(0, 0, 0), -1);
    ASSERT_TRUE(m_Trees->IsActive());
    // The distance of 40 falls between the two groups: the near trees are at most about 27 m from
    // the camera along the ground, the far ones at least 80. Both lie within 250.
    m_Trees->Render(camera, {}, 40.0F, 250.0F, 5.0F, 50, 0);
    ASSERT_EQ(1U, m_Trees->GetBillboardMeshes().size());
    // Each billboard is a quad of four vertices, so all five far trees share one mesh of 20.
    ASSERT_EQ(5 * 4, ((Mesh*)m_Trees->GetBillboardMeshes()[0])->GetVertexCount());
    ASSERT_EQ(&camera, m_Manager->GetCurrentCamera()) << "the pictures were drawn and the eye is current again";
    // The loose billboards and the three mesh trees: four renderers.
    ASSERT_EQ(4U, camera.GetIntermediateRenderers().size());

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
    // Green mesh pixels and red billboard pixels both appear.
    int green = 0, red = 0;
    // Pixels are four bytes each, so p is always at a red channel and p + 1 at the green one.
    for (size_t p = 0; p < pixels.size(); p += 4)
    {
        // The mesh colour is about (51, 191, 64) and the picture colour about (217, 64, 51), so
        // neither passes the other's test. The sky, about (115, 153, 204), is just over the green
        // limit but has too much red to count.
        green += pixels[p + 1] > 150 && pixels[p] < 100 ? 1 : 0;
        red += pixels[p] > 170 && pixels[p + 1] < 110 ? 1 : 0;
    }
    // These limits hold whatever the stored image contains, so a newly made golden image cannot
    // hide that one kind of tree has vanished.
    EXPECT_GT(green, 40);
    EXPECT_GT(red, 20);
    GoldenTolerance tolerance;
    tolerance.perChannel = 6;
    tolerance.outliers = 20;
    EXPECT_TRUE(MatchesGolden(GoldenFromBottomUp(kWidth, kHeight, pixels),
                              GoldenPath("Tests/Runtime/Terrain/Golden", "TreeMeshesAndBillboardsES2"), tolerance));
}
