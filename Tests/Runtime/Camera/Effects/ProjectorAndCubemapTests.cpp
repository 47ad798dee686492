// Projectors (queue key, receiver pass loop, the ignore-projector tag, the device matrices and the
// texture matrix), cube map rendering (face masks, refused targets) and depth textures.
#include "Tests/Runtime/Camera/Effects/EffectsTestSupport.h"

#include "External/lumenform/Library/ShaderKeyword.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraDepthTextures.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Graphics/Cubemap.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace
{
Vector4f Apply(const Matrix4x4f& m, const Vector4f& v)
{
    Vector4f out;
    for (int row = 0; row < 4; ++row)
        out[row] = m.Get(row, 0) * v.x + m.Get(row, 1) * v.y + m.Get(row, 2) * v.z + m.Get(row, 3) * v.w;
    return out;
}

// The log is shared by the receiver class and the tests. It outlives a single fixture, which is
// why SetUp empties it.
std::vector<std::string>& Draws()
{
    static std::vector<std::string> draws;
    return draws;
}

enum
{
    CLASS_ProjectorReceiver = 190,
};
} // namespace

// Records "name:subset" for each sub-mesh it is asked to draw.
class ProjectorReceiver : public TestRenderer
{
    REGISTER_DERIVED_CLASS(ProjectorReceiver, TestRenderer)
public:
    ProjectorReceiver(BaseAllocator* allocator, ObjectCreationMode mode) : TestRenderer(allocator, mode) {}
    void Render(int subset, const ShaderChannelBinding&) override
    {
        Draws().push_back(GetName() + std::string(":") + std::to_string(subset));
    }
};
IMPLEMENT_CLASS(ProjectorReceiver)

namespace
{

class ProjectorTest : public EffectsTest
{
protected:
    void SetUp() override
    {
        // The static initialiser runs once per process, however many tests call SetUp. The engine
        // is brought up first, then the receiver class is registered, before a test can add one to
        // a game object.
        static bool registered = [] {
            EnsureCameraTestEngine();
            ProjectorReceiver::RegisterClass();
            return true;
        }();
        (void)registered;
        EffectsTest::SetUp();
        Draws().clear();
    }
    // A receiver with one material slot per shader text, at the position.
    ProjectorReceiver& MakeReceiver(const std::string& name, const Vector3f& position, const std::vector<std::string>& shaders)
    {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
        go.QueryComponent<Transform>()->SetPosition(position);
        ProjectorReceiver& renderer = *AddComponent<ProjectorReceiver>(go);
        // The slots have to exist before they are filled. Slot i holds the material for sub-mesh
        // i, which is how a tag on one shader can exclude a single sub-mesh.
        renderer.SetMaterialCount(static_cast<int>(shaders.size()));
        for (size_t i = 0; i < shaders.size(); ++i)
            renderer.SetMaterial(PPtr<Talmar::Material>(&MakeMaterial(shaders[i])), static_cast<int>(i));
        return renderer;
    }
    Projector& MakeProjector(Talmar::Material* material)
    {
        Talmar::GameObject& go = CreateGameObject("Projector", "Transform", nullptr);
        Projector* projector = AddComponent<Projector>(go);
        projector->SetMaterial(material);
        return *projector;
    }
    // Searches the manager's custom renderables by address, since the map is keyed by queue and
    // not by projector. The answer is -1 when the projector is not registered.
    int KeyOf(const Projector& projector) const
    {
        for (const auto& entry : m_Manager->GetCustomRenderables())
            if (entry.second == &projector)
                return entry.first;
        return -1;
    }
};

TEST_F(ProjectorTest, TheQueueKeyFollowsTheMaterialsQueueExceptTheOpaqueDefault)
{
    Talmar::Material& geometry = MakeMaterial(TwoPassShaderText("Test/Geometry", 1));
    // Expected to register at 2501 instead of 2000, the same key as a projector without a
    // material; the 3000 of the transparent material is kept as it is.
    geometry.SetCustomRenderQueue(2000);
    Talmar::Material& transparent = MakeMaterial(TwoPassShaderText("Test/Transparent", 1));
    transparent.SetCustomRenderQueue(3000);
    Projector& none = MakeProjector(nullptr);
    none.SetEnabled(false);
    none.SetEnabled(true);
    EXPECT_EQ(2501, KeyOf(none));
    Projector& opaque = MakeProjector(&geometry);
    // MakeProjector sets the material only after the component has been added, so switching off
    // and on registers the projector again with the material in place.
    opaque.SetEnabled(false);
    opaque.SetEnabled(true);
    EXPECT_EQ(2501, KeyOf(opaque));
    Projector& late = MakeProjector(&transparent);
    late.SetEnabled(false);
    late.SetEnabled(true);
    EXPECT_EQ(3000, KeyOf(late));
    // Disabling removes the entry, so the search finds nothing.
    late.SetEnabled(false);
    EXPECT_EQ(-1, KeyOf(late));
}

TEST_F(ProjectorTest, EveryPassGoesOverEveryReceiverSubMeshExceptThoseThatIgnoreProjectors)
{
    // Receivers in front of the projector and the camera (both at the origin looking down +z).
    ProjectorReceiver& a = MakeReceiver("A", Vector3f(0, 0, 5), {TwoPassShaderText("Test/A0", 1), TwoPassShaderText("Test/A1", 1)});
    // Only slot 0 carries the tag, so this receiver shows that the tag is judged per material and
    // not per renderer: B:1 must still be drawn.
    ProjectorReceiver& b = MakeReceiver("B", Vector3f(0.5F, 0, 6),
                                        {TwoPassShaderText("Test/B0", 1, "Tags { \"IgnoreProjector\" = \"True\" }"),
                                         TwoPassShaderText("Test/B1", 1)});
    // Outside the projector's frustum (behind it) and so not a receiver.
    MakeReceiver("C", Vector3f(0, 0, -5), {TwoPassShaderText("Test/C0", 1)});
    // Comes after the receivers have been placed and given materials, and before the projector
    // looks for them in the scene.
    Renderer::UpdateAllRenderers();
    // Two passes, so each accepted sub-mesh is expected twice in the log.
    Projector& projector = MakeProjector(&MakeMaterial(TwoPassShaderText("Test/Projection", 2)));
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    m_Manager->SetCurrentCamera(&camera);

    // A translated view and a scaled world matrix are easy to tell from whatever the projector
    // sets, so a matrix left behind would show. The comparisons below cover 64 bytes, which is
    // sixteen floats.
    Matrix4x4f view;
    view.SetTranslate(Vector3f(1, 2, 3));
    Matrix4x4f world;
    world.SetScale(Vector3f(2, 2, 2));
    m_Device->SetViewMatrix(view);
    m_Device->SetWorldMatrix(world);
    projector.RenderRenderable();
    EXPECT_EQ(0, std::memcmp(view.GetPtr(), m_Device->GetViewMatrix().GetPtr(), 64));
    EXPECT_EQ(0, std::memcmp(world.GetPtr(), m_Device->GetWorldMatrix().GetPtr(), 64));

    // Per receiver in the scene's cull order: pass 0 over its sub-meshes, then pass 1; B's ignoring
    // slot is skipped.
    const std::vector<std::string> aThenB = {"A:0", "A:1", "A:0", "A:1", "B:1", "B:1"};
    // The order of the two receivers is left open, but each one's passes must stay together. A
    // gives 2 sub-meshes times 2 passes and B gives 1 times 2, six draws in all.
    const std::vector<std::string> bThenA = {"B:1", "B:1", "A:0", "A:1", "A:0", "A:1"};
    EXPECT_TRUE(Draws() == aThenB || Draws() == bThenA) << ::testing::PrintToString(Draws());
    EXPECT_TRUE(a.IsVisibleInScene()) << "a receiver counts as visible this frame";
    EXPECT_TRUE(b.IsVisibleInScene());

    // Every layer ignored: nothing is found. The projector on a layer the camera skips: nothing drawn.
    Draws().clear();
    // All 32 layer bits are set, so no receiver's layer is left.
    projector.SetIgnoreLayers(0xFFFFFFFFu);
    projector.RenderRenderable();
    EXPECT_TRUE(Draws().empty());
    // Receivers are allowed again, so the empty log that follows can only come from the
    // projector's own layer being masked out by the camera.
    projector.SetIgnoreLayers(0);
    projector.GetGameObject().SetLayer(4);
    // Clears bit 4 alone; the other layers stay visible to the camera.
    camera.SetCullingMask(~(1u << 4));
    projector.RenderRenderable();
    EXPECT_TRUE(Draws().empty());
}

TEST_F(ProjectorTest, AnOrthographicProjectorMapsItsCentreLineToTheTextureCentre)
{
    Projector& projector = MakeProjector(nullptr);
    projector.SetOrthographic(true);
    projector.SetFieldOfView(10);
    Matrix4x4f texture, distance, clip;
    projector.GetTextureMatrices(Matrix4x4f(), texture, distance, clip);
    // Points on the centre line at three depths: the texture position must not move with depth,
    // while the two ramps must.
    for (float z : {1.0F, 20.0F, 90.0F})
    {
        Vector4f p(0, 0, z, 1);
        // The result is homogeneous, so the checks divide by w before comparing.
        const Vector4f t = Apply(texture, p);
        EXPECT_FLOAT_EQ(0.5F, t.x / t.w) << z;
        EXPECT_FLOAT_EQ(0.5F, t.y / t.w) << z;
        // The distance ramp is depth over 100: z = 20 gives 0.2.
        EXPECT_NEAR(z / 100.0F, Apply(distance, p).x, 1e-6F);
        // The clip ramp starts at 0.1 instead of 0 and reaches 1 at 100: z = 20 gives 19.9 / 99.9,
        // about 0.199.
        EXPECT_NEAR((z - 0.1F) / 99.9F, Apply(clip, p).x, 1e-6F);
    }
    // Ten units off the centre line is the edge of the image: 0.5 + 10 / 20 = 1 on both axes.
    const Vector4f corner = Apply(texture, Vector4f(10, 10, 5, 1));
    EXPECT_NEAR(1.0F, corner.x / corner.w, 1e-5F);
    EXPECT_NEAR(1.0F, corner.y / corner.w, 1e-5F);
}

class CubemapTest : public EffectsTest
{
protected:
    int CountRenders(const std::function<void()>& action)
    {
        // The hook's lambda has no captures, and the hook stays installed after this method
        // returns, so the counter is static. It is set to zero on each call so that counts from
        // earlier actions do not add up.
        static int renders;
        renders = 0;
        // Replaces the camera's render loop, so one call stands for one rendered face.
        GetCameraRenderHooks().doRenderLoop = [](Camera&, int, const dynamic_array<TransformInfo*>&) { ++renders; };
        action();
        return renders;
    }
};

TEST_F(CubemapTest, TheFaceMaskChoosesTheFacesAndTheCameraComesBackAsItWas)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // Both capabilities are switched on so that the render does not depend on what the recording
    // device reports.
    caps.hasCubemaps = true;
    caps.hasRenderToCubemap = true;
    Camera& camera = MakeCamera("Eye", Vector3f(1, 2, 3));
    // A value a cube face cannot use, since each face spans 90 degrees; finding 45 afterwards
    // shows that it was put back.
    camera.SetFov(45);
    Matrix4x4f userView;
    userView.SetTranslate(Vector3f(0, 0, -7));
    // Unlike the field of view, this explicit view is not restored: the checks after the loop
    // expect an implicit view.
    camera.SetWorldToCameraMatrix(userView);
    RenderTexture& cube = MakeObject<RenderTexture>();
    cube.SetWidth(16);
    cube.SetHeight(16);
    cube.SetIsCubemap(true);
    const struct
    {
        // One bit per face: 63 sets six bits, and 0x24 sets bits 2 and 5, so two faces are
        // rendered. A mask of 0 renders nothing and still answers true.
        int mask;
        int renders;
    } cases[] = {{63, 6}, {1, 1}, {0, 0}, {0x24, 2}};
    for (const auto& c : cases)
    {
        bool answered = false;
        EXPECT_EQ(c.renders, CountRenders([&] { answered = camera.RenderToCubemap(&cube, c.mask); })) << c.mask;
        EXPECT_TRUE(answered) << c.mask;
    }
    EXPECT_EQ(45.0F, camera.GetFov());
    EXPECT_TRUE(camera.IsImplicitView()) << "the view matrix becomes implicit again";
    EXPECT_TRUE(camera.IsImplicitAspect());
    EXPECT_EQ(nullptr, camera.GetTargetTexture().Deref());

    RenderTexture& flat = MakeObject<RenderTexture>();
    flat.SetWidth(16);
    flat.SetHeight(16);
    // The call runs inside the capture, so one run checks both the refusal and its single message.
    EXPECT_EQ(std::vector<std::string>{"Render texture must be a cubemap"},
              CaptureErrors([&] { EXPECT_FALSE(camera.RenderToCubemap(&flat, 63)); }));
    // The cast selects the Cubemap overload; a bare nullptr would fit the RenderTexture one
    // equally well.
    EXPECT_EQ(std::vector<std::string>{"Cubemap is null"},
              CaptureErrors([&] { EXPECT_FALSE(camera.RenderToCubemap(static_cast<Cubemap*>(nullptr), 63)); }));
    // The size is the same as in the accepted cases, so the format is the reason for the refusal.
    Cubemap& alpha = MakeObject<Cubemap>();
    alpha.InitTexture(16, 16, kTexFormatAlpha8);
    EXPECT_EQ(std::vector<std::string>{"Unsupported cubemap format - needs to be ARGB32 or RGB24"},
              CaptureErrors([&] { EXPECT_FALSE(camera.RenderToCubemap(&alpha, 63)); }));
}

// A script of the first face's render (as in "OnPostRender") destroys the cube texture: no later
// face is set up on it, and the camera comes back without a target.
TEST_F(CubemapTest, ACubeTextureDestroyedByTheFirstFacesRenderEndsTheRender)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasCubemaps = true;
    caps.hasRenderToCubemap = true;
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    RenderTexture& cube = MakeObject<RenderTexture>();
    cube.SetWidth(16);
    cube.SetHeight(16);
    cube.SetIsCubemap(true);
    // The hook captures nothing, so it reaches the texture through a static. It keeps the instance
    // ID and not a pointer, because the ID can still be looked up after the object is gone.
    static int cubeID;
    static int renders;
    cubeID = cube.GetInstanceID();
    renders = 0;
    GetCameraRenderHooks().doRenderLoop = [](Camera&, int, const dynamic_array<TransformInfo*>&) {
        ++renders;
        // The lookup gives null once the texture is destroyed, so a further call would not destroy
        // it twice.
        if (Object* texture = Object::IDToPointer(cubeID))
            DestroyObject(texture);
    };
    // All six faces are requested and the answer is still true, although only the first one is
    // rendered.
    EXPECT_TRUE(camera.RenderToCubemap(&cube, 63));
    EXPECT_EQ(1, renders);
    EXPECT_EQ(nullptr, Object::IDToPointer(cubeID));
    EXPECT_EQ(nullptr, camera.GetTargetTexture().Deref());
    // The destroyed texture must not remain the active target either.
    EXPECT_EQ(nullptr, RenderTexture::GetActive());
}

TEST_F(CubemapTest, ACubemapAssetGetsItsFacesThroughATemporaryTexture)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    // Only cube map support is switched on here, not rendering into cube textures, because the
    // faces are drawn into a temporary.
    caps.hasCubemaps = true;
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    Cubemap& cubemap = MakeObject<Cubemap>();
    cubemap.InitTexture(16, 16, kTexFormatARGB32);
    // Mask 7 sets bits 0 to 2, hence three renders.
    EXPECT_EQ(3, CountRenders([&] { EXPECT_TRUE(camera.RenderToCubemap(&cubemap, 7)); }));
    // The temporary must be back in the pool once the faces are done.
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());
}

TEST_F(CubemapTest, DepthMode3RendersDepthThenDepthAndNormals)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.shaderLevel = 30;
    caps.hasNativeDepthTexture = true;
    // The returned shaders are not kept: creating them under these names is enough for the depth
    // render to find them, and the same names turn up in the recorded list.
    MakeShader(TwoPassShaderText("Hidden/Camera-DepthTexture", 1));
    MakeShader(TwoPassShaderText("Hidden/Camera-DepthNormalTexture", 1));
    static std::vector<std::string> replaced;
    replaced.clear();
    // Records the shader and the replacement tag of each pass in place of drawing, so the list
    // shows both the choice and the order.
    GetCameraRenderHooks().renderReplacementLoop = [](Camera&, const dynamic_array<TransformInfo*>&, Shader& shader,
                                                      const std::string& tag) {
        replaced.push_back(std::string(shader.GetName()) + "/" + tag);
    };
    Camera& camera = MakeCamera("Eye", Vector3f::zero);
    // 3 asks for both textures at once; the comparison below also fixes their order, plain depth
    // first.
    camera.SetDepthTextureMode(3);
    m_Manager->SetCurrentCamera(&camera); // as the render sequence makes it before
    RenderCameraDepthTextures(camera);
    EXPECT_EQ((std::vector<std::string>{"Hidden/Camera-DepthTexture/RenderType", "Hidden/Camera-DepthNormalTexture/RenderType"}),
              replaced);
    EXPECT_NE(nullptr, camera.GetDepthTexture());
    EXPECT_NE(nullptr, camera.GetDepthNormalsTexture());
    // Gives both textures back to the pool and clears the camera's references, so neither getter
    // returns a texture the pool may lend out again.
    ReleaseCameraDepthTextures(camera);
    EXPECT_EQ(nullptr, camera.GetDepthTexture());
    EXPECT_EQ(0u, GetRenderBufferManager().GetTakenCount());

    // Without depth render textures nothing is made and soft particles stay off.
    caps.hasNativeDepthTexture = false;
    // Emptied so that entries from the first render cannot hide a pass made without support.
    replaced.clear();
    // The keyword's bit is set beforehand on purpose: finding it clear afterwards shows that the
    // call turned it off, not that it had never been on.
    gShaderKeywords |= 1u << GetSoftParticlesKeyword();
    RenderCameraDepthTextures(camera);
    EXPECT_TRUE(replaced.empty());
    EXPECT_EQ(0u, gShaderKeywords & (1u << GetSoftParticlesKeyword()));
}
} // namespace
