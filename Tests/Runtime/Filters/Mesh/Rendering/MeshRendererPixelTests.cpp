// Mesh renderers on Mesa's software OpenGL ES 2.0, drawn through the forward render loop: a
// non-uniformly scaled mesh is drawn from its re-baked copy with the scale applied once, so a
// checker ground keeps its squares at their size in world units.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The view is 4 units wide, so 64 pixels give 16 a unit and 8 for each half-unit checker square,
// with square edges falling on pixel edges.
const int kSize = 64;
// Texels of the checker along each side (a power of two), and the share of them the ground's UVs
// span: 40 texels over the 20-unit ground, one texel a half unit.
const int kCheckerTexels = 64;
// 40 / 64 = 0.625, which is exact in binary, so texel edges do not drift across the ground.
const float kGroundUV = 40.0F / kCheckerTexels;

// The fragment stage returns the texel unchanged, so a drawn pixel can be compared with the
// checker directly. Both stages share one source, split by the VERTEX and FRAGMENT defines.
// Culling is off, so the winding of the triangles cannot hide the ground.
const char* kUnlitTexturedShader = "Shader \"Test/UnlitTextured\" {\n"
                                   " Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
                                   " SubShader {\n"
                                   "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off\n"
                                   "   Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
                                   "varying mediump vec2 v_uv;\n"
                                   "#ifdef VERTEX\n"
                                   "attribute vec4 _glesVertex;\n"
                                   "attribute vec4 _glesMultiTexCoord0;\n"
                                   "uniform mat4 glstate_matrix_mvp;\n"
                                   "void main() {\n"
                                   "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                   "  v_uv = _glesMultiTexCoord0.xy;\n"
                                   "}\n"
                                   "#endif\n"
                                   "#ifdef FRAGMENT\n"
                                   "uniform sampler2D _MainTex;\n"
                                   "void main() { gl_FragColor = texture2D(_MainTex, v_uv); }\n"
                                   "#endif\n"
                                   "\" } }\n"
                                   "  }\n"
                                   " }\n"
                                   "}\n";

// Builds a fresh graphics device, scene and set of managers for each test and takes them down
// again afterwards. The Make functions create the ground and its checker material, and
// RenderFromAbove draws the scene once and returns its pixels.
class MeshRendererPixelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The initialiser of a static local runs once per process, so the engine is set up a
        // single time while everything below is made anew for each test.
        static bool registered = [] {
            EnsureCameraTestEngine();
            return true;
        }();
        (void)registered;
        // The device comes first because the built-in textures and shaders are set up after it;
        // TearDown destroys it last for the same reason.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(2, kSize, kSize)) << "no OpenGL ES 2 context";
        InitializeBuiltinTextures();
        InitializeShaders();
        ResetTestScene();
        m_Manager = &TestRenderManager(kSize, kSize);
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        m_Settings = CreateObjectFromCode<RenderSettings>();
        SetManagerInContext(ManagerContext::kRenderSettings, m_Settings);
        // Batching reaches the mesh renderer through these hooks. The single-subset hook simply
        // forwards to Render, and the batched one goes to RenderMultiple.
        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.isMeshRenderer = [](BaseRenderer* r) { return r->GetRendererType() == kRendererMesh; };
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };
        seam.drawBatched = &MeshRenderer::RenderMultiple;
    }
    void TearDown() override
    {
        // A default-built seam replaces the hooks, so they do not carry over into later tests.
        GetDynamicBatchingSeam() = DynamicBatchingSeam();
        DestroyCameraTestObjects();
        // Objects are looked up by instance ID, so an ID that no longer resolves is skipped
        // instead of being destroyed twice.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObject(object);
        // Meshes are never entered in m_Objects, so the remaining ones are found by class. The IDs
        // are gathered before anything is destroyed, so the list does not change during the loop.
        std::vector<int> meshes;
        Object::FindAllDerivedObjects(CLASS_Mesh, &meshes, true);
        for (int id : meshes)
            if (Object* mesh = Object::IDToPointer(id))
                DestroyObject(mesh);
        // Each manager's slot is cleared before its object is destroyed, so the context never
        // points to a dead object.
        SetManagerInContext(ManagerContext::kRenderSettings, nullptr);
        DestroyObject(m_Settings);
        m_Manager->SetCurrentCamera(nullptr);
        DestroyObject(Talmar::GetDefaultMaterial());
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        // Shaders and textures are released while the device still exists.
        CleanupShaders();
        CleanupBuiltinTextures();
        DestroyGfxDevice();
    }

    // A checker of black and white texels, sampled without filtering.
    Texture2D& MakeChecker()
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        m_Objects.push_back(texture->GetInstanceID());
        texture->InitTexture(kCheckerTexels, kCheckerTexels, kTexFormatRGBA32);
        // The pointer moves 4 bytes a texel and runs straight on from row to row, so the rows must
        // be contiguous.
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < kCheckerTexels; ++y)
            for (int x = 0; x < kCheckerTexels; ++x, p += 4)
            {
                // Texel (0, 0) is black and its neighbours (1, 0) and (0, 1) are white.
                const uint8_t value = (x + y) % 2 != 0 ? 255 : 0;
                p[0] = p[1] = p[2] = value;
                p[3] = 255;
            }
        // Filtering would blend black and white into grey near the texel edges, and the pixel
        // check would reject that.
        texture->SetFilterMode(kTexFilterNearest);
        texture->SetWrapMode(1);
        texture->ApplyKeepingMipmaps();
        return *texture;
    }

    // A unit quad in the xz plane about the origin, facing up, its UVs over 40 texels of the checker.
    Mesh& MakeGroundQuad()
    {
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        const Vector3f positions[4] = {{-0.5F, 0, -0.5F}, {0.5F, 0, -0.5F}, {0.5F, 0, 0.5F}, {-0.5F, 0, 0.5F}};
        const Vector3f normals[4] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
        const Vector2f uv[4] = {{0, 0}, {kGroundUV, 0}, {kGroundUV, kGroundUV}, {0, kGroundUV}};
        // Both triangles wind so that their face normal is +y: for 0, 2, 1 it is (1, 0, 1) x (1,
        // 0, 0) = (0, 1, 0), in agreement with the vertex normals.
        const UInt32 triangles[6] = {0, 2, 1, 0, 3, 2};
        // EXPECT is used because the fatal ASSERT macros need a function that returns void.
        EXPECT_TRUE(mesh->SetVertices(positions, 4));
        EXPECT_TRUE(mesh->SetNormals(normals, 4));
        EXPECT_TRUE(mesh->SetUV(uv, 4));
        EXPECT_TRUE(mesh->SetSubMeshCount(1));
        EXPECT_TRUE(mesh->SetTriangles(triangles, 6, 0, false));
        mesh->RecalculateBounds();
        return *mesh;
    }

    Talmar::Material& MakeCheckerMaterial()
    {
        Shader* shader = NewObject<Shader>();
        m_Objects.push_back(shader->GetInstanceID());
        // The source text has to be in place before AwakeAfterLoad, which is called by hand
        // because the shader is not read from disk.
        shader->SetScriptDontDirty(kUnlitTexturedShader);
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, 0);
        m_Objects.push_back(material->GetInstanceID());
        static const FastPropertyName mainTex("_MainTex");
        material->SetTexture(mainTex, &MakeChecker());
        return *material;
    }

    MeshRenderer& MakeGround(const std::string& name, const Vector3f& position, const Vector3f& scale,
                             Talmar::Material& material)
    {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
        Transform& transform = *go.QueryComponent<Transform>();
        transform.SetPosition(position);
        transform.SetLocalScale(scale);
        AddComponent<MeshFilter>(go)->SetInstantiatedMesh(&MakeGroundQuad());
        MeshRenderer* renderer = AddComponent<MeshRenderer>(go);
        // The material array is sized first so that slot 0 exists when it is set.
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Talmar::Material>(&material), 0);
        return *renderer;
    }

    // An orthographic camera 10 units above the origin looking straight down, seeing 4 x 4 units:
    // 16 pixels a unit.
    PixelImage RenderFromAbove()
    {
        // Transforms were set just before this, so the renderers are brought up to date before
        // culling and drawing use them.
        Renderer::UpdateAllRenderers();
        Camera& camera = MakeCamera("Eye", Vector3f(0, 10, 0));
        camera.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(90, 0, 0));
        m_Manager->SetWindowRect(Rectf(0, 0, kSize, kSize));
        camera.SetOrthographic(true);
        // The orthographic size is half the view height, so 2 gives 4 units. The ground lies 10
        // units away, between the near and far planes.
        camera.SetOrthographicSize(2);
        camera.SetNear(0.3F);
        camera.SetFar(100);
        m_Manager->SetCurrentCamera(&camera);
        // Culling fills the visible list that the render loop is given below, so it must run
        // first.
        camera.Cull(camera.GetPosition(), nullptr, false, true);
        camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
        GfxDevice& device = GetGfxDevice();
        // Red is neither checker colour: a pixel the ground leaves uncovered fails as white on
        // green and blue, and as black on red.
        const float clear[4] = {1, 0, 0, 1};
        device.Clear(kGfxClearAll, clear, 1.0F, 0);
        std::unique_ptr<RenderLoop> loop = CreateRenderLoop();
        DoRenderLoop(*loop, camera, Camera::kRenderPathForward, camera.GetVisibleList());
        return ReadBackPixels(device, kSize, kSize);
    }

    RenderManager* m_Manager = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    // Instance IDs of the textures, shaders and materials made by a test, for TearDown to destroy.
    std::vector<int> m_Objects;
};

// Whether every pixel of each 8-pixel (half-unit) square but its border is one grey of the checker,
// the squares alternating; the first failure is described.
::testing::AssertionResult HalfUnitChecker(const PixelImage& image, const std::string& name)
{
    const int square = kSize / 8;
    // The colour of the first square is read from the image, so either phase of the checker passes
    // and only the size and alternation of the squares are tested.
    const bool firstWhite = image.At(square / 2, square / 2)[0] > 127;
    for (int sy = 0; sy < 8; ++sy)
        for (int sx = 0; sx < 8; ++sx)
        {
            // If square (0, 0) is white, squares with an even sx + sy are white and the rest
            // black; if it is black, the reverse holds.
            const bool white = firstWhite == ((sx + sy) % 2 == 0);
            // Leaving out one pixel on each side checks the inner 6 x 6 of each square, so
            // rounding at the edges cannot fail the test.
            for (int y = sy * square + 1; y < (sy + 1) * square - 1; ++y)
                for (int x = sx * square + 1; x < (sx + 1) * square - 1; ++x)
                {
                    const uint8_t* p = image.At(x, y);
                    const int want = white ? 255 : 0;
                    if (std::abs(p[0] - want) > 8 || std::abs(p[1] - want) > 8 || std::abs(p[2] - want) > 8)
                        return ::testing::AssertionFailure()
                               << "pixel (" << x << ", " << y << ") of square (" << sx << ", " << sy << ") is ("
                               << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << "), expected "
                               << (white ? "white" : "black") << "; image written to " << WritePixelImage(image, name);
                }
        }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(MeshRendererPixelTest, ANonUniformlyScaledCheckerGroundKeepsItsHalfUnitSquares)
{
    // The (20, 1, 20) ground of the sample: 40 texels over 20 units. Drawn with its scale twice, one
    // texel would cover 10 units and fill the whole view.
    MeshRenderer& ground = MakeGround("Ground", Vector3f::zero, Vector3f(20, 1, 20), MakeCheckerMaterial());
    const PixelImage image = RenderFromAbove();
    // Without this check the image could pass by drawing the shared mesh with the full matrix, and
    // the re-baked copy would go untested.
    ASSERT_TRUE(ground.HasScaledMesh()) << "a non-uniform scale draws the re-baked copy";
    EXPECT_TRUE(HalfUnitChecker(image, "ScaledCheckerGround"));
}

TEST_F(MeshRendererPixelTest, TheObjectMatrixOfABakedRendererHoldsNoScaleAndItsBoundsStayInItsFrame)
{
    MeshRenderer& ground = MakeGround("Ground", Vector3f(1, 2, 3), Vector3f(20, 1, 4), MakeCheckerMaterial());
    // The turn makes a wrong order of scale and rotation visible: with unequal x and z scales,
    // swapping them moves the corner.
    ground.GetGameObject().QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(0, 30, 0));
    Renderer::UpdateAllRenderers();
    TransformInfo info;
    // Both stale flags are passed because the test reads the matrix and the local bounds.
    ground.UpdateTransformInfo(info, kTransformInfoMatrixStale | kTransformInfoBoundsStale);
    Transform& transform = *ground.GetGameObject().QueryComponent<Transform>();
    // The matrix moves and turns only: a baked corner lands where the full matrix puts the shared one.
    const Vector3f corner(0.5F, 0, 0.5F);
    // The re-baked copy already holds the scale, so the shared corner (0.5, 0, 0.5) is at (10, 0,
    // 2) in it.
    const Vector3f baked(0.5F * 20, 0, 0.5F * 4);
    const Vector3f expected = transform.GetLocalToWorldMatrix().MultiplyPoint3(corner);
    const Vector3f seen = info.worldMatrix.MultiplyPoint3(baked);
    EXPECT_NEAR(expected.x, seen.x, 1e-4F);
    EXPECT_NEAR(expected.y, seen.y, 1e-4F);
    EXPECT_NEAR(expected.z, seen.z, 1e-4F);
    // The matrix no longer shows any scale, but the transform type must still report the
    // non-uniform one.
    EXPECT_NE(0, info.transformType & kNonUniformScaleTransform) << "normals are still normalized";
    // The scaled bounds through that matrix cover the ground's world bounds, no more.
    AABB world, fromInfo;
    ground.GetWorldAABB(world);
    TransformAABB(info.localAABB, info.worldMatrix, fromInfo);
    // The scaled half sizes 10 and 2, turned by 30 degrees, give about 8.66 + 1 = 9.66 along x and
    // 5 + 1.73 = 6.73 along z. Bounds with the scale missing or applied twice would miss these
    // widely.
    EXPECT_NEAR(world.m_Extent.x, fromInfo.m_Extent.x, 1e-3F);
    EXPECT_NEAR(world.m_Extent.z, fromInfo.m_Extent.z, 1e-3F);
}
