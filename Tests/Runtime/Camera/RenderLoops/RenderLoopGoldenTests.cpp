// Golden images of the render loops on Mesa's software OpenGL ES: a textured quad lit by a
// directional light and the scene's ambient, drawn through the forward loop and through the
// vertex-lit loop on an OpenGL ES 2.0 and an OpenGL ES 1.1 context. The shader's forward
// subshader is a GLSL base pass (ES 2.0 only, so the forward loop falls back on the vertex-lit
// passes on ES 1.1); its vertex-lit subshader is fixed-function lighting times the texture.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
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

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Renders one small scene for each parameter case and compares the pixels read back with a stored
// image. SetUp creates the headless device first, then the built-in textures, shaders and managers
// that the scene needs; TearDown releases them and destroys the device last. The test itself
// places a QuadRenderer and a light, then culls, sets up the camera, clears and runs the loop, in
// that order. The loop reaches QuadRenderer::Render through the function pointers that SetUp puts
// into the batching seam.
enum
{
    CLASS_QuadRenderer = 191,
    // Width and height of the context, the window rectangle and the read-back buffer alike; a new
    // value also needs new golden images.
    kSize = 64,
};
} // namespace

// Draws a 2 x 2 quad in its local xy plane facing -z (towards a camera looking down +z), with UV 0-1,
// in immediate mode.
class QuadRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(QuadRenderer, Renderer)
public:
    QuadRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override
    {
        GfxDevice& device = GetGfxDevice();
        device.ImmediateBegin(kPrimitiveQuads);
        const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const auto& c : corners)
        {
            device.ImmediateColor(1, 1, 1, 1);
            // Colour, normal and texture coordinate are current state that the next
            // ImmediateVertex picks up, so they have to be set before it.
            device.ImmediateNormal(0.0F, 0.0F, -1.0F);
            device.ImmediateTexCoordAll(c[0], c[1]);
            // Maps the 0 to 1 corner to the quad's -1 to 1 range: 0 * 2 - 1 = -1 and 1 * 2 - 1 =
            // 1.
            device.ImmediateVertex(c[0] * 2.0F - 1.0F, c[1] * 2.0F - 1.0F, 0.0F);
        }
        device.ImmediateEnd();
    }
    // Given as centre and half-size, so 1 covers the quad from -1 to 1; the small z extent keeps
    // the box from being flat.
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(1, 1, 0.01F)); }
};
IMPLEMENT_CLASS(QuadRenderer)

namespace
{
// The GLSL pass lights per vertex: the normal is rotated with w = 0, so translation does not
// affect it, and its dot product with the light direction is clamped at zero. The light direction
// is used without normalising, which suits a directional light. Both subshaders turn culling off,
// so the quad shows whichever way its corners wind.
const char* kLitTexturedShader =
    "Shader \"Test/LitTextured\" {\n"
    " Properties { _MainTex (\"Base\", 2D) = \"white\" {} }\n"
    " SubShader {\n"
    "  Pass { Tags { \"LightMode\" = \"ForwardBase\" } Cull Off\n"
    "   Program \"vp\" { SubProgram \"gles \" { \"!!GLES\n"
    "varying lowp vec4 v_light;\n"
    "varying mediump vec2 v_uv;\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "attribute vec3 _glesNormal;\n"
    "attribute vec4 _glesMultiTexCoord0;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat4 _Object2World;\n"
    "uniform vec4 _WorldSpaceLightPos0;\n"
    "uniform vec4 _LightColor0;\n"
    "uniform vec4 glstate_lightmodel_ambient;\n"
    "void main() {\n"
    "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
    "  vec3 n = normalize((_Object2World * vec4(_glesNormal, 0.0)).xyz);\n"
    "  float d = max(0.0, dot(n, _WorldSpaceLightPos0.xyz));\n"
    "  v_light = vec4(glstate_lightmodel_ambient.rgb * 2.0 + _LightColor0.rgb * d, 1.0);\n"
    "  v_uv = _glesMultiTexCoord0.xy;\n"
    "}\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "uniform sampler2D _MainTex;\n"
    "void main() { gl_FragColor = texture2D(_MainTex, v_uv) * v_light; }\n"
    "#endif\n"
    "\" } }\n"
    "  }\n"
    " }\n"
    " SubShader {\n"
    "  Pass { Tags { \"LightMode\" = \"Vertex\" } Cull Off\n"
    "   Material { Diffuse (1,1,1,1) Ambient (1,1,1,1) } Lighting On\n"
    "   SetTexture [_MainTex] { combine texture * primary }\n"
    "  }\n"
    " }\n"
    "}\n";

struct GoldenCase
{
    int glesVersion;
    int renderingPath;
    // Serves both as the golden image's name and as the test's name suffix, so it must be unique
    // among the cases.
    const char* name;
};

class RenderLoopGoldenTest : public ::testing::TestWithParam<GoldenCase>
{
protected:
    void SetUp() override
    {
        // SetUp runs for every case, but the engine set-up and the class registration belong to
        // the process; the static initialiser runs them once.
        static bool registered = [] {
            EnsureCameraTestEngine();
            QuadRenderer::RegisterClass();
            return true;
        }();
        (void)registered;
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(GetParam().glesVersion, kSize, kSize))
            << "no OpenGL ES " << GetParam().glesVersion << " context";
        InitializeBuiltinTextures();
        InitializeShaders();
        ResetTestScene();
        m_Manager = &TestRenderManager(kSize, kSize);
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        m_Settings = CreateObjectFromCode<RenderSettings>();
        SetManagerInContext(ManagerContext::kRenderSettings, m_Settings);
        m_Settings->SetAmbientLight(ColorRGBAf(0.2F, 0.2F, 0.25F, 1));
        // The scene holds one renderer, so no run of several objects arises and drawBatched is not
        // set here.
        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.isMeshRenderer = [](BaseRenderer* r) { return r->GetRendererType() == kRendererMesh; };
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };
    }
    void TearDown() override
    {
        GetDynamicBatchingSeam() = DynamicBatchingSeam();
        DestroyCameraTestObjects();
        // Objects are kept by instance ID, so one that is already gone is looked up as null and
        // skipped.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObject(object);
        // The manager slot is emptied before the object is destroyed, so the context does not keep
        // a dangling pointer.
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

    // An 8 x 8 checker of warm orange and pale blue, sampled without filtering.
    Texture2D& MakeChecker()
    {
        Texture2D* texture = CreateObjectFromCode<Texture2D>();
        m_Objects.push_back(texture->GetInstanceID());
        texture->InitTexture(8, 8, kTexFormatRGBA32);
        uint8_t* p = texture->GetRawImageData();
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x, p += 4)
            {
                // Integer halving makes cells of 2 x 2 texels. Texel (3, 0) gives 1 + 0, which is
                // odd and orange; texel (2, 2) gives 1 + 1, which is even and blue.
                const bool odd = ((x / 2) + (y / 2)) % 2 != 0;
                p[0] = odd ? 240 : 150;
                p[1] = odd ? 150 : 200;
                p[2] = odd ? 60 : 250;
                p[3] = 255;
            }
        texture->SetFilterMode(kTexFilterNearest);
        texture->SetWrapMode(1);
        texture->ApplyKeepingMipmaps();
        return *texture;
    }

    RenderManager* m_Manager = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    RenderSettings* m_Settings = nullptr;
    std::vector<int> m_Objects;
};

TEST_P(RenderLoopGoldenTest, ALitTexturedQuad)
{
    Shader* shader = NewObject<Shader>();
    m_Objects.push_back(shader->GetInstanceID());
    shader->SetScriptDontDirty(kLitTexturedShader);
    shader->AwakeAfterLoad(kDidLoadFromDisk);
    Talmar::Material* material = Talmar::Material::CreateMaterial(*shader, 0);
    m_Objects.push_back(material->GetInstanceID());
    static const FastPropertyName mainTex("_MainTex");
    material->SetTexture(mainTex, &MakeChecker());

    // The quad 3.5 in front of the camera, turned a little about y so the light falls unevenly.
    Talmar::GameObject& quad = CreateGameObject("Quad", "Transform", nullptr);
    Transform& transform = *quad.QueryComponent<Transform>();
    // At 3.5 units a 60 degree field of view shows about 3.5 * tan(30) = 2.02 units either side of
    // the centre, so a quad of half-size 1 fills roughly half the image height and leaves
    // background around it.
    transform.SetPosition(Vector3f(0, 0, 3.5F));
    transform.SetLocalEulerAngles(Vector3f(0, 25, 0));
    QuadRenderer* renderer = AddComponent<QuadRenderer>(quad);
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(PPtr<Talmar::Material>(material), 0);

    Talmar::GameObject& sun = CreateGameObject("Sun", "Transform", nullptr);
    sun.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(20, -30, 0));
    Light* light = AddComponent<Light>(sun);
    light->SetType(Light::kLightDirectional);
    light->SetColor(ColorRGBAf(1, 0.95F, 0.85F, 1));
    light->SetIntensity(0.6F);
    // Called after the transform and the material are set, so that culling works from the final
    // state.
    Renderer::UpdateAllRenderers();

    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    m_Manager->SetWindowRect(Rectf(0, 0, kSize, kSize)); // the camera helper sets its own window
    camera.SetClearFlags(Camera::kSolidColor);
    camera.SetBackgroundColor(ColorRGBAf(0.1F, 0.1F, 0.2F, 1));
    camera.SetFov(60);
    camera.SetNear(0.3F);
    camera.SetFar(100);
    m_Manager->SetCurrentCamera(&camera);
    camera.Cull(camera.GetPosition(), nullptr, false, true);
    camera.SetupRender(Camera::kRenderFlagSetRenderTarget);
    GfxDevice& device = GetGfxDevice();
    const float clear[4] = {0.1F, 0.1F, 0.2F, 1};
    // The test calls the loop directly, so it clears the target itself, after SetupRender and with
    // the camera's background colour.
    device.Clear(kGfxClearAll, clear, 1.0F, 0);
    std::unique_ptr<RenderLoop> loop = CreateRenderLoop();
    DoRenderLoop(*loop, camera, GetParam().renderingPath, camera.GetVisibleList());

    std::vector<uint8_t> pixels(static_cast<size_t>(kSize) * kSize * 4);
    // Rendering is finished before the read, so that the pixels hold the complete frame.
    device.FinishRendering();
    device.ReadPixelsRGBA32(0, 0, kSize, kSize, pixels.data());
    // Rasterisation and fixed-point lighting differ slightly between drivers: a few levels per
    // channel and a handful of pixels along the quad's edges.
    GoldenTolerance tolerance;
    tolerance.perChannel = 6;
    // Of the 64 * 64 = 4096 pixels, 24 are about 0.6 percent.
    tolerance.outliers = 24;
    // OpenGL returns the bottom row first, hence the bottom-up conversion before the comparison.
    EXPECT_TRUE(MatchesGolden(GoldenFromBottomUp(kSize, kSize, pixels),
                              GoldenPath("Tests/Runtime/Camera/RenderLoops/Golden", GetParam().name), tolerance));
}

// Each pairing of path and version has its own image, the ES 1.1 forward fallback included. The
// last argument names the tests, and GoogleTest accepts only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(LoopsAndDevices, RenderLoopGoldenTest,
                         ::testing::Values(GoldenCase{2, Camera::kRenderPathForward, "LitQuadForwardES2"},
                                           GoldenCase{2, Camera::kRenderPathVertexLit, "LitQuadVertexLitES2"},
                                           GoldenCase{1, Camera::kRenderPathForward, "LitQuadForwardES1"},
                                           GoldenCase{1, Camera::kRenderPathVertexLit, "LitQuadVertexLitES1"}),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });
} // namespace
