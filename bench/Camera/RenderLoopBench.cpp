// One camera's frame over 1,000 renderers: the cull, the render loop (records, pass lists, light
// selection, sort, draw states) and the 1,000 draws on the recording device, next to a plain loop
// issuing the same 1,000 draws with precomputed matrices after one pass set-up; then the heap
// allocations of a frame after the first (0 expected: the lists, pass lists and light buffers keep
// their memory). The device is the recording device with its call log left off, so what is measured
// is the engine's work, not the log's.
#include "bench/Support/HeapAllocationCounter.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

#include <cstdio>
#include <random>
#include <vector>

// Measures what the engine adds around a draw by running a full camera frame and a bare loop over
// the same renderers. GetWorld sets up the device, managers, shader, materials, renderers and
// camera once, in an order where later steps use earlier ones. RenderFrame culls and then runs the
// render loop, while the plain loop goes straight to the renderers. Their draw only updates
// statistics, so both sides pay the same small cost for it. After the timings, main renders
// further frames to count heap allocations.
enum
{
    CLASS_LoopBenchRenderer = 198,
};

// A unit box whose draw is one draw call of 12 triangles in the device's statistics.
class LoopBenchRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(LoopBenchRenderer, Renderer)
public:
    LoopBenchRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override { GetGfxDevice().GetFrameStats().AddDrawCall(12, 24); }
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)); }
};
IMPLEMENT_CLASS(LoopBenchRenderer)

namespace
{
const int kRendererCount = 1000;
// Renderers are dealt these materials in turn, giving 250 to each.
const int kMaterialCount = 4;

// The recording device's state handling with its call log left off: the calls a frame makes reach
// the device's own filtering and state, without a log entry each.
class QuietRecordingDevice : public GfxDeviceRecording
{
public:
    // Naming GfxDevice:: skips the recording class's override and runs the base handling directly.
    // An unqualified call would come back to this override and recurse without end.
    void SetWorldMatrix(const Matrix4x4f& matrix) override { GfxDevice::SetWorldMatrix(matrix); }
    void SetViewMatrix(const Matrix4x4f& matrix) override { GfxDevice::SetViewMatrix(matrix); }
    void SetNormalizationBackface(int mode, bool backface) override { GfxDevice::SetNormalizationBackface(mode, backface); }
    void SetAmbient(const ColorRGBAf& color) override { GfxDevice::SetAmbient(color); }
    void DisableLights(int first) override { GfxDevice::DisableLights(first); }
    void NotifyPropertiesChanged() override {}
    void SetBlendState(const DeviceBlendState* state, float alphaRef) override { UpdateBlendState(state, alphaRef); }
    // Empty overrides like this one drop the state, so such a call costs no more than its
    // dispatch.
    void SetRasterState(const DeviceRasterState*) override {}
    void SetDepthState(const DeviceDepthState*) override {}
    void SetStencilState(const DeviceStencilState*, int) override {}
    void SetFFLighting(bool, bool, int) override {}
    void SetMaterial(const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, const ColorRGBAf&, float) override {}
    void SetColor(const ColorRGBAf&) override {}
    void SetLight(int, const VertexLightData&) override {}
    void SetTextureCombiners(TextureCombiners* combiners, const Lumenform::PropertySheet* props) override
    {
        GfxDevice::SetTextureCombiners(combiners, props);
    }
};

struct World
{
    QuietRecordingDevice* device = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<RenderLoop> loop;
    // Parallel to matrices: the plain loop uses the same index for both.
    std::vector<Renderer*> renderers;
    std::vector<Matrix4x4f> matrices;
    Talmar::Material* firstMaterial = nullptr;
};

World& GetWorld()
{
    static World* world = [] {
        InitializeEngineNoGraphics();
        LoopBenchRenderer::RegisterClass();
        World* w = new World();
        auto device = std::make_unique<QuietRecordingDevice>();
        // The pointer is taken before ownership moves to SetGfxDevice; the world only refers to
        // the device.
        w->device = device.get();
        SetGfxDevice(std::move(device));
        // Textures and shaders are set up after the device is installed, so whatever they ask of
        // the current device reaches this one.
        InitializeBuiltinTextures();
        InitializeShaders();
        SetManagerInContext(ManagerContext::kScriptMapper, NewObject<ScriptMapper>());
        Talmar::Scene* scene = CreateObjectFromCode<Talmar::Scene>();
        SetManagerInContext(ManagerContext::kScene, scene);
        RenderManager* manager = CreateObjectFromCode<RenderManager>();
        SetManagerInContext(ManagerContext::kRenderManager, manager);
        manager->SetWindowRect(Rectf(0, 0, 480, 320));
        RenderSettings* settings = CreateObjectFromCode<RenderSettings>();
        SetManagerInContext(ManagerContext::kRenderSettings, settings);

        DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
        // The hooks through which dynamic batching sets an object's matrix and draws a subset.
        // They are filled in before the first frame is rendered.
        seam.setupObjectMatrix = &SetupObjectMatrix;
        seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding& c) { r->Render(subset, c); };

        // Four vertex-lit materials, one directional light.
        Shader* shader = NewObject<Shader>();
        // The pass is tagged for vertex lighting to match the vertex-lit path that RenderFrame
        // asks for. The text has to be in place before AwakeAfterLoad is called on the shader.
        shader->SetScriptDontDirty("Shader \"Bench/VertexLit\" { SubShader { Pass { Tags { \"LightMode\" = \"Vertex\" }"
                                   " Material { Diffuse (1,1,1,1) } Lighting On } } }");
        shader->AwakeAfterLoad(kDidLoadFromDisk);
        std::vector<Talmar::Material*> materials;
        for (int i = 0; i < kMaterialCount; ++i)
            materials.push_back(Talmar::Material::CreateMaterial(*shader, 0));
        // The plain loop sets up this one material for all its draws.
        w->firstMaterial = materials[0];
        Talmar::GameObject& sun = CreateGameObject("Sun", "Transform", nullptr);
        sun.QueryComponent<Transform>()->SetLocalEulerAngles(Vector3f(40, 30, 0));
        AddComponent<Light>(sun)->SetType(Light::kLightDirectional);

        // Renderers spread in front of the camera, every one inside the frustum.
        std::mt19937 random(7);
        // A fraction of the depth, not a distance, so the spread widens with the view. At z = 100,
        // x stays within 35 and y within 0.35 * 100 * 0.6 = 21.
        std::uniform_real_distribution<float> lateral(-0.35F, 0.35F);
        std::uniform_real_distribution<float> depth(5.0F, 200.0F);
        for (int i = 0; i < kRendererCount; ++i)
        {
            Talmar::GameObject& go = CreateGameObject("R", "Transform", nullptr);
            // Drawn first because both x and y are scaled by it.
            const float z = depth(random);
            go.QueryComponent<Transform>()->SetPosition(Vector3f(lateral(random) * z, lateral(random) * z * 0.6F, z));
            LoopBenchRenderer* renderer = AddComponent<LoopBenchRenderer>(go);
            renderer->SetMaterialCount(1);
            // Renderer 5 gets material 1. Neighbours in creation order never share a material, so
            // drawing in that order would change material at each step, which gives the sort real
            // work.
            renderer->SetMaterial(PPtr<Talmar::Material>(materials[static_cast<size_t>(i % kMaterialCount)]), 0);
            w->renderers.push_back(renderer);
            // Copied after the position is set; the renderers stay still, so the plain loop can
            // use the copy in every frame.
            w->matrices.push_back(renderer->GetLocalToWorldMatrix());
        }
        // Run once, after the last renderer is placed and before the first cull; nothing moves
        // later that would call for another update.
        Renderer::UpdateAllRenderers();

        Talmar::GameObject& eye = CreateGameObject("Eye", "Transform", nullptr);
        w->camera = AddComponent<Camera>(eye);
        w->camera->SetClearFlags(Camera::kSolidColor);
        manager->SetCurrentCamera(w->camera);
        // Created once and kept in the world, so memory the loop holds on to is available to the
        // next frame.
        w->loop = CreateRenderLoop();
        return w;
    }();
    return *world;
}

// One frame of the camera: cull, then the render loop with its draws.
void RenderFrame(World& w)
{
    // Limits the statistics to this frame, which the draw counters and the final printout depend
    // on.
    w.device->GetFrameStats().ResetFrame();
    // Has to come before the render loop, which takes the camera's visible list as its input.
    w.camera->Cull(w.camera->GetPosition(), nullptr, false, true);
    DoRenderLoop(*w.loop, *w.camera, Camera::kRenderPathVertexLit, w.camera->GetVisibleList());
}

void BM_RenderLoopFrame(benchmark::State& state)
{
    World& w = GetWorld();
    for (auto _ : state)
        RenderFrame(w);
    state.SetItemsProcessed(state.iterations() * kRendererCount);
    state.counters["draws"] = w.device->GetFrameStats().drawCalls;
}

void BM_PlainDrawLoop(benchmark::State& state)
{
    World& w = GetWorld();
    // Calls go through the base class, so they are dispatched virtually to the quiet device.
    GfxDevice& device = *w.device;
    for (auto _ : state)
    {
        device.GetFrameStats().ResetFrame();
        device.SetViewMatrix(w.camera->GetWorldToCameraMatrix());
        // One pass set-up serves all 1,000 draws, although the renderers hold four materials.
        // Changing materials is therefore part of what the render loop is charged for. The result
        // is dereferenced for each draw, so pass 0 must exist.
        const ShaderChannelBinding* channels = w.firstMaterial->SetPass(0);
        for (int i = 0; i < kRendererCount; ++i)
        {
            device.SetWorldMatrix(w.matrices[static_cast<size_t>(i)]);
            w.renderers[static_cast<size_t>(i)]->Render(0, *channels);
        }
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
    state.counters["draws"] = device.GetFrameStats().drawCalls;
}

BENCHMARK(BM_RenderLoopFrame);
BENCHMARK(BM_PlainDrawLoop);
} // namespace

int main(int argc, char** argv)
{
    // The benchmarks run first and their status is returned at the end, so the allocation count
    // does not affect the exit code.
    const int status = RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("A frame of 1,000 renderers through the render loop", "BM_RenderLoopFrame",
                         "BM_PlainDrawLoop", ReferenceReporter::kPerItem, "renderer");
    });
    World& w = GetWorld();
    // A frame outside the count lets lists and buffers reach their size. It is needed even after
    // the benchmarks, since a command-line filter may have skipped them, in which case the world
    // is only built here.
    RenderFrame(w);
    const int frames = 100;
    // Read after the warm-up frame, so set-up allocations are excluded from the difference.
    const long before = GetHeapAllocationCount();
    for (int i = 0; i < frames; ++i)
        RenderFrame(w);
    // The count is read while the arguments are evaluated, before printf runs, so printing adds
    // nothing to it. The cast avoids integer division: 50 allocations over 100 frames print as
    // 0.50, not 0.
    std::printf("Heap allocations per frame after the first: %.2f (over %d frames, %d draw calls a frame; "
                "%ld allocations before them)\n",
                static_cast<double>(GetHeapAllocationCount() - before) / frames, frames,
                w.device->GetFrameStats().drawCalls, before);
    return status;
}
