// The render loops over the recording device: records per material slot and the opaque and
// transparent split, the sort orders, custom renderables by queue, pass lists by light mode, the
// pre-pass path, batch runs handed to the batched draw, the replacement-shader loop and the camera
// render sequence drawing through the loops. A recording renderer logs what it draws and counts it
// in the device's statistics.
#include "Tests/Runtime/Camera/CameraTestSupport.h"
#include "Tests/Runtime/Camera/LightTestSupport.h"

#include "External/lumenform/Library/IntShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderable.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs the render loops without looking at pixels: the test renderer, the test renderable and the
// batched draw each append a line to one shared log, and the tests compare that log with the
// expected order. The fixture's batching seam sends a single object to its Render method and a run
// of several to DrawBatchedForTest. A test makes materials and renderers, then a camera; the
// fixture's Render culls, empties the log and the frame statistics, and calls DoRenderLoop.
// Afterwards the loop's records and pass lists can be read as well. Setting m_HasCustomProperties
// on a renderer keeps it out of batches, so that it logs a line of its own.
enum
{
    CLASS_LoopRenderer = 190,
};

// The log lives for the whole process and is shared by all tests, so SetUp clears it, and so does
// whatever draws more than once in a test.
std::vector<std::string>& Draws()
{
    static std::vector<std::string> draws;
    return draws;
}
} // namespace

// A mesh-kind renderer that logs "name:subset" for every draw and counts one draw call of two
// triangles; its static batch index is set by the test.
class LoopRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(LoopRenderer, Renderer)
public:
    LoopRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int subset, const ShaderChannelBinding&) override
    {
        Draws().push_back(GetName() + std::string(":") + std::to_string(subset));
        // Two triangles and four vertices, the same per-object amounts that DrawBatchedForTest
        // multiplies by its count.
        GetGfxDevice().GetFrameStats().AddDrawCall(2, 4);
    }
    // Half a unit each way around the origin, so the object is a unit cube for culling, centred on
    // its transform.
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)); }
    int GetStaticBatchIndex() const override { return m_StaticBatchIndex; }
    // Returning true tells the loop that this renderer has properties of its own, which ends a
    // batch run at it.
    bool ApplyCustomProperties(int) override { return m_HasCustomProperties; }

    // Zero means the renderer is not statically batched; any test that needs a batch sets another
    // value before rendering.
    int m_StaticBatchIndex = 0;
    bool m_HasCustomProperties = false;
};
IMPLEMENT_CLASS(LoopRenderer)

namespace
{
// Logs "renderable:<queue>" when drawn.
class QueueRenderable : public Renderable
{
public:
    explicit QueueRenderable(int queue) : m_Queue(queue) {}
    void RenderRenderable() override { Draws().push_back("renderable:" + std::to_string(m_Queue)); }

private:
    // Only the label in the log. The queue that decides the draw order is passed to the manager
    // separately, and AddRenderable gives both the same value.
    int m_Queue;
};

// The batched draw of two or more queued objects: "batch:a+b", one draw call and one batch.
void DrawBatchedForTest(const BatchEntry* entries, int count, const ShaderChannelBinding&)
{
    std::string line = "batch:";
    for (int i = 0; i < count; ++i)
        line += std::string(i > 0 ? "+" : "") + static_cast<Renderer*>(entries[i].renderer)->GetName();
    Draws().push_back(line);
    GfxDeviceStats& stats = GetGfxDevice().GetFrameStats();
    stats.AddDrawCall(2 * count, 4 * count);
    stats.AddBatch(2 * count, 4 * count, count, 0);
}

// The pass has no LightMode tag, and both the vertex-lit and the forward loop draw it, so tests
// can use this material on either path.
const char* kVertexLitShader = "Shader \"Test/VertexLit\" { SubShader { Pass { Color (1,1,1,1) } } }";
// Pass 0 is the base pass and pass 1 the additive one; the tests rely on these indices.
const char* kForwardShader =
    "Shader \"Test/Forward\" { SubShader {"
    " Pass { Tags { \"LightMode\" = \"ForwardBase\" } Color (1,1,1,1) }"
    " Pass { Tags { \"LightMode\" = \"ForwardAdd\" } Color (1,1,1,1) } } }";

// Sets up the managers, shaders, recording device and seam for one test and puts the global state
// back afterwards. Tests may change the graphics caps and the seam freely, since both are saved in
// SetUp and restored in TearDown.
class RenderLoopTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The engine set-up and the class registration must happen once per process, while SetUp
        // runs before each test; the static initialiser takes care of that.
        static bool registered = [] {
            EnsureCameraTestEngine();
            LoopRenderer::RegisterClass();
            return true;
        }();
        (void)registered;
        ResetTestScene();
        m_Manager = &TestRenderManager(320, 480);
        m_Device = &EnsureLightTestDevice();
        // Calls and statistics are reset here so that a test starts counting from zero, whatever
        // was recorded on the device before.
        m_Device->ClearCalls();
        m_Device->GetFrameStats().ResetFrame();
        ResetTestRenderSettings();
        m_SavedCaps = GetGraphicsCaps();
        InitializeShaders();
        m_Mapper = NewObject<ScriptMapper>();
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        // The copy has to be taken before the assignments below overwrite the seam.
        m_SavedSeam = GetDynamicBatchingSeam();
        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.isMeshRenderer = [](BaseRenderer* r) { return r->GetRendererType() == kRendererMesh; };
        // A lone object ends up here, and the virtual Render call leads to the log line
        // "name:subset".
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };
        seam.drawBatched = &DrawBatchedForTest;
        Draws().clear();
        m_Loop = CreateRenderLoop();
    }
    void TearDown() override
    {
        m_Loop.reset();
        // The manager was given raw pointers, so each renderable is taken out of it before the
        // owning vector is cleared and frees them.
        for (const auto& renderable : m_Renderables)
            m_Manager->RemoveCustomRenderable(renderable.get());
        m_Renderables.clear();
        GetDynamicBatchingSeam() = m_SavedSeam;
        // Drops the hooks that a test may have installed through RegisterRenderLoops, so that
        // later tests start with default ones.
        GetCameraRenderHooks() = CameraRenderHooks();
        DestroyLightTestObjects();
        // Tests may have destroyed some of these objects already; looking them up by instance ID
        // yields null for those, and they are skipped.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObject(object);
        m_Objects.clear();
        m_Manager->SetCurrentCamera(nullptr);
        DestroyObject(Talmar::GetDefaultMaterial());
        // The manager slot is cleared before the mapper is destroyed, so the context is not left
        // with a dangling pointer.
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroyObject(m_Mapper);
        CleanupShaders();
        GetGraphicsCaps() = m_SavedCaps;
    }

    // Builds a shader from source text. The text is set before AwakeAfterLoad, as it would be for
    // a shader read from disk, and the ID is recorded so that TearDown destroys the object.
    Shader& MakeShader(const std::string& text)
    {
        Shader* shader = NewObject<Shader>();
        m_Objects.push_back(shader->GetInstanceID());
        shader->SetScriptDontDirty(text);
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        return *shader;
    }
    Talmar::Material& MakeMaterial(Shader& shader, int queue)
    {
        Talmar::Material* material = Talmar::Material::CreateMaterial(shader, 0);
        m_Objects.push_back(material->GetInstanceID());
        // The queue is set on the material, so materials that share one shader can still land in
        // different queues.
        material->SetCustomRenderQueue(queue);
        return *material;
    }
    Talmar::Material& VertexLitMaterial(int queue) { return MakeMaterial(MakeShader(kVertexLitShader), queue); }
    // A renderer named name at the position with one slot per material.
    LoopRenderer& MakeRenderer(const std::string& name, const Vector3f& position,
                               const std::vector<Talmar::Material*>& materials)
    {
        Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
        go.QueryComponent<Transform>()->SetPosition(position);
        LoopRenderer* renderer = AddComponent<LoopRenderer>(go);
        renderer->SetMaterialCount(static_cast<int>(materials.size()));
        for (size_t i = 0; i < materials.size(); ++i)
            renderer->SetMaterial(PPtr<Talmar::Material>(materials[i]), static_cast<int>(i));
        Renderer::UpdateAllRenderers();
        return *renderer;
    }
    // A camera at the origin looking down +z (world), culled.
    Camera& MakeLoopCamera(bool orthographic = false)
    {
        Camera& camera = MakeCamera("Eye", Vector3f::zero);
        camera.SetNear(0.3F);
        camera.SetFar(1000.0F);
        camera.SetFov(60.0F);
        camera.SetOrthographic(orthographic);
        camera.SetOrthographicSize(100.0F);
        camera.SetClearFlags(Camera::kSolidColor);
        m_Manager->SetCurrentCamera(&camera);
        return camera;
    }
    const dynamic_array<TransformInfo*>& Cull(Camera& camera)
    {
        camera.Cull(camera.GetPosition(), nullptr, false, true);
        return camera.GetVisibleList();
    }
    // Culls first and resets the log and the statistics after that, so they describe this one
    // render alone. Calling it again in a test therefore replaces the earlier results.
    void Render(Camera& camera, int path)
    {
        const dynamic_array<TransformInfo*>& visible = Cull(camera);
        Draws().clear();
        m_Device->GetFrameStats().ResetFrame();
        DoRenderLoop(*m_Loop, camera, path, visible);
    }
    void AddRenderable(int queue)
    {
        // The vector holds pointers, so a renderable's address stays valid in the manager while
        // the vector grows.
        m_Renderables.push_back(std::make_unique<QueueRenderable>(queue));
        m_Manager->AddCustomRenderable(m_Renderables.back().get(), queue);
    }

    RenderManager* m_Manager = nullptr;
    LightTestDevice* m_Device = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    GraphicsCaps m_SavedCaps;
    DynamicBatchingSeam m_SavedSeam;
    std::unique_ptr<RenderLoop> m_Loop;
    // Instance IDs of the shaders and materials made by the helpers, for TearDown to destroy.
    std::vector<int> m_Objects;
    std::vector<std::unique_ptr<QueueRenderable>> m_Renderables;
};

// ---- Records and lists.

TEST_F(RenderLoopTest, EachMaterialSlotIsOneRecordAndQueue2500IsTheLastOpaqueQueue)
{
    Talmar::Material& opaque = VertexLitMaterial(2500);
    Talmar::Material& transparent = VertexLitMaterial(2501);
    Talmar::Material& geometry = VertexLitMaterial(2000);
    // The slots are deliberately out of queue order, so the draw order cannot come from the slot
    // order by accident.
    MakeRenderer("Three", Vector3f(0, 0, 10), {&opaque, &transparent, &geometry});
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);

    ASSERT_EQ(m_Loop->opaqueObjects.size(), 2u);
    ASSERT_EQ(m_Loop->transparentObjects.size(), 1u);
    // The records stay in slot order, 2500 before 2000, even after the render; it is the draw log
    // further down that shows the sorting by queue.
    EXPECT_EQ(m_Loop->opaqueObjects[0].materialIndex, 0);
    EXPECT_EQ(m_Loop->opaqueObjects[0].queue, 2500);
    EXPECT_EQ(m_Loop->opaqueObjects[1].materialIndex, 2);
    EXPECT_EQ(m_Loop->opaqueObjects[1].queue, 2000);
    EXPECT_EQ(m_Loop->transparentObjects[0].materialIndex, 1);
    EXPECT_EQ(m_Loop->transparentObjects[0].queue, 2501);
    EXPECT_EQ(m_Loop->opaqueObjects[0].depth, 10.0F) << "the distance in front of the camera";
    // Opaque by queue (2000 before 2500), then the transparent slot: three draws of sub-meshes 2, 0, 1.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Three:2", "Three:0", "Three:1"}));
    EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 3);
}

TEST_F(RenderLoopTest, AnEmptySlotDrawsWithTheDefaultMaterial)
{
    LoopRenderer& renderer = MakeRenderer("Empty", Vector3f(0, 0, 10), {nullptr});
    (void)renderer;
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    // The null material still produces a record, so the slot is drawn instead of being dropped.
    ASSERT_EQ(m_Loop->opaqueObjects.size(), 1u);
    EXPECT_EQ(m_Loop->opaqueObjects[0].material, Talmar::GetDefaultMaterial());
}

TEST_F(RenderLoopTest, ASlotWithANegativeSubMeshDrawsNothing)
{
    Talmar::Material& material = VertexLitMaterial(2000);
    LoopRenderer& renderer = MakeRenderer("Sub", Vector3f(0, 0, 10), {&material, &material, &material});
    renderer.m_HasCustomProperties = true;
    // Slot 0 draws sub-mesh 2, slot 1 draws nothing and slot 2 draws sub-mesh 0. The log carries
    // the sub-mesh number, not the slot number, hence 2 before 0.
    renderer.SetSubsetIndex(0, 2);
    renderer.SetSubsetIndex(1, -1);
    renderer.SetSubsetIndex(2, 0);
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Sub:2", "Sub:0"}));
}

// ---- Sort orders.

TEST_F(RenderLoopTest, OpaqueObjectsDrawNearestFirstAndTransparentOnesFarthestFirst)
{
    Talmar::Material& opaque = VertexLitMaterial(2000);
    Talmar::Material& transparent = VertexLitMaterial(3000);
    // The far object of each kind and the near one are not created in the expected order
    // throughout, so the log has to come from sorting.
    MakeRenderer("FarOpaque", Vector3f(0, 0, 50), {&opaque});
    MakeRenderer("NearOpaque", Vector3f(0, 0, 5), {&opaque});
    MakeRenderer("NearGlass", Vector3f(0, 0, 6), {&transparent});
    MakeRenderer("FarGlass", Vector3f(0, 0, 60), {&transparent});
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    // Each pair shares one draw state, so it is one run of the batched draw, in the list's order.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"batch:NearOpaque+FarOpaque", "batch:FarGlass+NearGlass"}));
}

TEST_F(RenderLoopTest, AnOrthographicCameraSortsTransparentObjectsByViewDepthOnly)
{
    Talmar::Material& glass = VertexLitMaterial(3000);
    // Deeper along the view but nearer the camera's position: a perspective camera calls it nearer.
    LoopRenderer& deep = MakeRenderer("Deep", Vector3f(0, 0, 10), {&glass});
    // Deep lies 10 from the camera and 10 along the view. Wide lies sqrt(10 * 10 + 5 * 5), about
    // 11.2, from the camera but only 5 along the view. Farthest first therefore gives Wide by
    // distance and Deep by view depth.
    LoopRenderer& wide = MakeRenderer("Wide", Vector3f(10, 0, 5), {&glass});
    deep.m_HasCustomProperties = wide.m_HasCustomProperties = true; // each draws on its own
    const struct
    {
        bool orthographic;
        std::vector<std::string> order;
    } cases[] = {{false, {"Wide:0", "Deep:0"}}, {true, {"Deep:0", "Wide:0"}}};
    for (const auto& c : cases)
    {
        Camera& camera = MakeLoopCamera(c.orthographic);
        // At depth 5 a 60 degree view reaches 5 * tan(30) = 2.9 up, and with aspect 4 about 11.5
        // sideways, which takes in Wide at x = 10.
        camera.SetAspect(4.0F); // wide enough to see both
        Render(camera, Camera::kRenderPathVertexLit);
        EXPECT_EQ(Draws(), c.order) << (c.orthographic ? "orthographic" : "perspective");
        // The camera is destroyed so that the next case runs with a single one.
        DestroyObjectImmediate(&camera.GetGameObject());
    }
}

TEST_F(RenderLoopTest, StaticBatchesAndMaterialSlotsOrderOpaquePassesBeforeDistance)
{
    Talmar::Material& a = VertexLitMaterial(2000);
    Talmar::Material& b = VertexLitMaterial(2000);
    LoopRenderer& near = MakeRenderer("Near", Vector3f(0, 0, 5), {&b});
    LoopRenderer& far = MakeRenderer("Far", Vector3f(0, 0, 50), {&a});
    near.m_HasCustomProperties = far.m_HasCustomProperties = true;
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    // One slot each: the material's instance ID decides before the distance.
    const bool aFirst = a.GetInstanceID() < b.GetInstanceID();
    EXPECT_EQ(Draws(), aFirst ? (std::vector<std::string>{"Far:0", "Near:0"})
                              : (std::vector<std::string>{"Near:0", "Far:0"}));
    // Statically batched objects come after unbatched ones of their queue, by batch key.
    far.m_StaticBatchIndex = 7;
    Render(camera, Camera::kRenderPathVertexLit);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Near:0", "Far:0"}));
}

// ---- Custom renderables.

TEST_F(RenderLoopTest, CustomRenderablesDrawOnceBeforeTheFirstObjectOfTheirQueue)
{
    // Queue 2600 is above 2500, so this object shares the transparent list with the renderable of
    // queue 3000 and is drawn ahead of it.
    Talmar::Material& before = VertexLitMaterial(2600);
    Talmar::Material& at = VertexLitMaterial(3000);
    LoopRenderer& first = MakeRenderer("Before", Vector3f(0, 0, 30), {&before});
    LoopRenderer& second = MakeRenderer("At", Vector3f(0, 0, 20), {&at});
    LoopRenderer& third = MakeRenderer("AtToo", Vector3f(0, 0, 10), {&at});
    // At and AtToo share a material and would otherwise merge into one batch line; own properties
    // keep them apart, farthest first.
    first.m_HasCustomProperties = second.m_HasCustomProperties = third.m_HasCustomProperties = true;
    AddRenderable(3000);
    Camera& camera = MakeLoopCamera();
    // Both loops have to insert renderables in the same place, so one expectation covers the two
    // paths.
    for (int path : {Camera::kRenderPathVertexLit, Camera::kRenderPathForward})
    {
        Render(camera, path);
        EXPECT_EQ(Draws(), (std::vector<std::string>{"Before:0", "renderable:3000", "At:0", "AtToo:0"}))
            << "path " << path << ": no object above 3000 follows, it is still drawn once";
    }
}

TEST_F(RenderLoopTest, ACustomRenderableOfAnOpaqueQueueDrawsInTheOpaqueListOnly)
{
    Talmar::Material& opaque = VertexLitMaterial(2000);
    Talmar::Material& glass = VertexLitMaterial(3000);
    MakeRenderer("Solid", Vector3f(0, 0, 10), {&opaque});
    MakeRenderer("Glass", Vector3f(0, 0, 12), {&glass});
    // Queue 1000 belongs to the opaque list and 4000 to the transparent one. Each appears once in
    // the log, so neither list draws the other's renderable.
    AddRenderable(1000);
    AddRenderable(4000);
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"renderable:1000", "Solid:0", "Glass:0", "renderable:4000"}));
    // Without any object the renderables still draw, each in its own list.
    DestroyObjectImmediate(&camera.GetGameObject());
    Camera& empty = MakeLoopCamera();
    // An empty mask hides the two renderers that are still in the scene, so the cull finds no
    // object.
    empty.SetCullingMask(0);
    Render(empty, Camera::kRenderPathForward);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"renderable:1000", "renderable:4000"}));
}

// ---- Passes by light mode and rendering path.

TEST_F(RenderLoopTest, AForwardAddPassWithoutAdditiveLightsListsOnlyTheBasePass)
{
    // Changes global caps for this test only; TearDown puts the saved ones back.
    GetGraphicsCaps().shaderLevel = 30;
    // Transparent, so that the pass list the loop keeps is the object's (the last list drawn).
    Talmar::Material& lit = MakeMaterial(MakeShader(kForwardShader), 3000);
    MakeRenderer("Lit", Vector3f(0, 0, 10), {&lit});
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathForward);
    const dynamic_array<RenderPassData>& passes = m_Loop->forwardLoop->GetPasses();
    // The shader has two passes, but without an additive light the second one is not listed.
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_EQ(PassIndexOf(passes[0].passWord), 0);
    // The pass word keeps the light mode in bits 8 to 15, so shifting by 8 and masking with 0xFF
    // isolates it.
    EXPECT_EQ((passes[0].passWord >> 8) & 0xFF, static_cast<unsigned>(Lumenform::kLightModeForwardBase));
    EXPECT_NE(passes[0].passWord & kForwardPassWords.firstPassBit, 0u);
    // The bit is left clear because only passes that made it into the list count, not all passes
    // of the shader.
    EXPECT_EQ(passes[0].passWord & kForwardPassWords.multiPassBit, 0u) << "one qualifying pass";
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Lit:0"}));
}

TEST_F(RenderLoopTest, VertexLitPassesQualifyByLightmappingAndTheVertexLitLoopListsEveryPass)
{
    Talmar::Material& twoPass = MakeMaterial(
        MakeShader("Shader \"Test/TwoPass\" { SubShader {"
                   " Pass { Tags { \"LightMode\" = \"Vertex\" } Color (1,1,1,1) }"
                   " Pass { Tags { \"LightMode\" = \"VertexLM\" } Color (1,1,1,1) }"
                   " Pass { Color (1,1,1,1) } } }"),
        3000); // transparent: the pass list the loop keeps is the last list's
    MakeRenderer("Two", Vector3f(0, 0, 10), {&twoPass});
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    const dynamic_array<RenderPassData>& passes = m_Loop->vertexLitLoop->GetPasses();
    ASSERT_EQ(passes.size(), 2u) << "not lightmapped: VERTEX and ALWAYS, not VERTEXLM";
    EXPECT_EQ(PassIndexOf(passes[0].passWord), 0);
    // Indices refer to the shader's own passes, so the skipped VertexLM pass at index 1 leaves a
    // gap between 0 and 2.
    EXPECT_EQ(PassIndexOf(passes[1].passWord), 2);
    EXPECT_NE(passes[0].passWord & kVertexLitPassWords.firstPassBit, 0u);
    EXPECT_EQ(passes[1].passWord & kVertexLitPassWords.firstPassBit, 0u);
    // Both entries carry the multi-pass bit, while the first-pass bit marks the opening pass
    // alone.
    EXPECT_NE(passes[0].passWord & kVertexLitPassWords.multiPassBit, 0u);
    EXPECT_NE(passes[1].passWord & kVertexLitPassWords.multiPassBit, 0u);
    // The same slot is drawn once for each listed pass, so its line appears twice.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Two:0", "Two:0"}));
}

TEST_F(RenderLoopTest, ThePrePassPathLogsAnErrorAndDrawsNoOpaqueObject)
{
    Talmar::Material& opaque = VertexLitMaterial(2000);
    Talmar::Material& glass = VertexLitMaterial(3000);
    MakeRenderer("Solid", Vector3f(0, 0, 10), {&opaque});
    MakeRenderer("Glass", Vector3f(0, 0, 12), {&glass});
    Camera& camera = MakeLoopCamera();
    std::vector<std::string> errors;
    // The handler holds a reference to the local errors vector and must be removed before that
    // goes out of scope.
    const int handle = AddLogEntryHandler([&](const LogEntry& entry) {
        if (entry.mode & kError)
            errors.push_back(entry.message);
        return false;
    });
    for (int frame = 0; frame < 2; ++frame)
        Render(camera, Camera::kRenderPathDeferred);
    RemoveLogEntryHandler(handle);
    EXPECT_EQ(errors, (std::vector<std::string>(2, "Pre-pass rendering loop should never happen on this platform!")))
        << "logged each frame";
    // Each Render clears the log, so this is the second frame alone. The transparent object is
    // still drawn, since the error affects the opaque list only.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Glass:0"}));
}

// ---- Batches.

TEST_F(RenderLoopTest, ObjectsInOneDrawStateGoToTheBatchedDrawAsOneRun)
{
    Talmar::Material& shared = VertexLitMaterial(2000);
    Talmar::Material& other = VertexLitMaterial(2000);
    MakeRenderer("A", Vector3f(0, 0, 10), {&shared});
    MakeRenderer("B", Vector3f(0, 0, 11), {&shared});
    MakeRenderer("C", Vector3f(0, 0, 12), {&shared});
    // Same shader text and queue, but another material, so Lone cannot join the run of the other
    // three.
    MakeRenderer("Lone", Vector3f(0, 0, 13), {&other});
    Camera& camera = MakeLoopCamera();
    for (int path : {Camera::kRenderPathVertexLit, Camera::kRenderPathForward})
    {
        Render(camera, path);
        const bool sharedFirst = shared.GetInstanceID() < other.GetInstanceID();
        const std::vector<std::string> expected =
            sharedFirst ? std::vector<std::string>{"batch:A+B+C", "Lone:0"} : std::vector<std::string>{"Lone:0", "batch:A+B+C"};
        EXPECT_EQ(Draws(), expected) << "path " << path << ": a lone object is drawn directly";
        // One call for the batch and one for Lone. The batch counters count the run of three only,
        // as a direct draw adds no batch.
        EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 2);
        EXPECT_EQ(m_Device->GetFrameStats().batches, 1);
        EXPECT_EQ(m_Device->GetFrameStats().batchedObjects, 3);
    }
}

TEST_F(RenderLoopTest, AForwardRunAppliesItsPassOnceAndEveryObjectItsOwnAmbient)
{
    GetGraphicsCaps().shaderLevel = 30;
    struct Case
    {
        bool ownProperties; // the middle object has its own properties
        std::vector<std::string> draws;
        size_t passes; // the material's pass applied
    };
    const Case cases[] = {
        {false, {"batch:A+B+C"}, 1},
        {true, {"A:0", "B:0", "C:0"}, 3}, // the object of its own breaks the run: each draws apart
    };
    for (const Case& c : cases)
    {
        Talmar::Material& shared = MakeMaterial(MakeShader(kForwardShader), 2000);
        LoopRenderer& a = MakeRenderer("A", Vector3f(0, 0, 10), {&shared});
        LoopRenderer& b = MakeRenderer("B", Vector3f(0, 0, 11), {&shared});
        LoopRenderer& last = MakeRenderer("C", Vector3f(0, 0, 12), {&shared});
        b.m_HasCustomProperties = c.ownProperties;
        Camera& camera = MakeLoopCamera();
        // Cleared before the render, so SetShaders and SetAmbient are counted for this case alone.
        m_Device->ClearCalls();
        Render(camera, Camera::kRenderPathForward);
        EXPECT_EQ(Draws(), c.draws) << "own properties " << c.ownProperties;
        EXPECT_EQ(m_Device->CountCalls("SetShaders"), c.passes) << "own properties " << c.ownProperties;
        // Three in both cases: ambient is set for each object, even where the pass is applied once
        // for the whole run.
        EXPECT_EQ(m_Device->CountCalls("SetAmbient"), 3u) << "own properties " << c.ownProperties;
        // The objects of this case must go before the next one, or its render would draw these
        // three as well.
        for (LoopRenderer* r : {&a, &b, &last})
            DestroyObjectImmediate(r->GetGameObjectPtr());
        DestroyObjectImmediate(&camera.GetGameObject());
    }
}

TEST_F(RenderLoopTest, ARendererWithItsOwnPropertiesBreaksTheRun)
{
    Talmar::Material& shared = VertexLitMaterial(2000);
    MakeRenderer("A", Vector3f(0, 0, 10), {&shared});
    LoopRenderer& own = MakeRenderer("Own", Vector3f(0, 0, 11), {&shared});
    MakeRenderer("C", Vector3f(0, 0, 12), {&shared});
    // Own sits between A and C in distance, so it splits the run into single objects, and a single
    // object is drawn directly.
    own.m_HasCustomProperties = true;
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathForward);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"A:0", "Own:0", "C:0"}));
    EXPECT_EQ(m_Device->GetFrameStats().batches, 0);
}

TEST_F(RenderLoopTest, NOfWhichKAreInsideTheFrustumGiveKDrawCalls)
{
    Talmar::Material& material = VertexLitMaterial(2000);
    // Five in front, three behind the camera.
    for (int i = 0; i < 8; ++i)
    {
        // Indices 0 to 4 lie at z = 10 to 14, in front of the camera; indices 5 to 7 lie at z =
        // -15 to -17, behind it.
        LoopRenderer& r = MakeRenderer("R" + std::to_string(i), Vector3f(0, 0, i < 5 ? 10.0F + i : -10.0F - i), {&material});
        // Without this the five visible objects would merge into one batch and count as a single
        // draw call.
        r.m_HasCustomProperties = true;
    }
    Camera& camera = MakeLoopCamera();
    Render(camera, Camera::kRenderPathVertexLit);
    EXPECT_EQ(m_Device->GetFrameStats().drawCalls, 5);
}

// ---- Replacement shaders.

TEST_F(RenderLoopTest, TheReplacementLoopDrawsTheSubShaderWithTheSlotsTagValueNearestFirst)
{
    Talmar::Material& tagged = MakeMaterial(
        MakeShader("Shader \"Test/Tagged\" { SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { Color (1,1,1,1) } } }"), 2000);
    Talmar::Material& untagged = VertexLitMaterial(2000);
    // The matching subshader is the second one and has two passes, while the first has one; the
    // number of log lines thus tells which subshader was used.
    Shader& replacement = MakeShader("Shader \"Test/Replace\" {"
                                     " SubShader { Tags { \"RenderType\" = \"Other\" } Pass { Color (1,0,0,1) } }"
                                     " SubShader { Tags { \"RenderType\" = \"Opaque\" } Pass { Color (0,1,0,1) } Pass { Color (0,0,1,1) } } }");
    MakeRenderer("FarTagged", Vector3f(0, 0, 30), {&tagged});
    MakeRenderer("NearTagged", Vector3f(0, 0, 10), {&tagged});
    MakeRenderer("Plain", Vector3f(0, 0, 20), {&untagged});
    Camera& camera = MakeLoopCamera();
    // The replacement loop is called directly with the culled list, so this test does not go
    // through the fixture's Render and clears the log itself.
    const dynamic_array<TransformInfo*>& visible = Cull(camera);

    Draws().clear();
    RenderReplacementShader(visible, replacement, "RenderType");
    // Both passes of the object at 10 come before those of the object at 30, so passes are grouped
    // by object.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"NearTagged:0", "NearTagged:0", "FarTagged:0", "FarTagged:0"}))
        << "both passes of the matching subshader, the untagged slot left out";

    Draws().clear();
    RenderReplacementShader(visible, replacement, "");
    // Now the untagged object takes part too, and the single pass of subshader 0 gives one line
    // per object, at distances 10, 20 and 30.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"NearTagged:0", "Plain:0", "FarTagged:0"}))
        << "without a tag, subshader 0 for every slot";
}

// ---- The camera's render sequence.

TEST_F(RenderLoopTest, TheCameraRenderSequenceDrawsThroughTheLoopsAndKeepsOneLoopPerCamera)
{
    // Connects the camera's own render sequence to the loops; TearDown resets the hooks again.
    RegisterRenderLoops();
    Talmar::Material& material = VertexLitMaterial(2000);
    LoopRenderer& r = MakeRenderer("Seen", Vector3f(0, 0, 10), {&material});
    r.m_HasCustomProperties = true;
    Camera& camera = MakeLoopCamera();
    Draws().clear();
    // The camera culls and renders by itself here, with its own loop and not the fixture's m_Loop.
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Seen:0"}));
    RenderLoop* loop = camera.GetRenderLoop();
    ASSERT_NE(loop, nullptr);
    Draws().clear();
    camera.StandaloneRender(Camera::kRenderFlagSetRenderTarget, nullptr, std::string());
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Seen:0"}));
    // The same pointer after a second render shows that the camera reuses its loop instead of
    // making one per frame.
    EXPECT_EQ(camera.GetRenderLoop(), loop);
    EXPECT_GE(loop->opaqueObjects.capacity(), 1u);
}
} // namespace
