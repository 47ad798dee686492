// Culling 10,000 dynamic renderers per frame (the scene walk, the layer and frustum tests and the
// records of the visible ones) next to a plain loop testing the same 10,000 boxes against the same
// six planes; then the heap allocations of a frame's cull after the first (0 expected: records come
// from the pool and the lists keep their capacity).
#include "bench/Support/HeapAllocationCounter.h"
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Geometry/Intersection.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

enum
{
    CLASS_BenchRenderer = 185,
};

// A renderer with a unit box.
class BenchRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(BenchRenderer, Renderer)
public:
    BenchRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override {}
    void GetLocalAABB(AABB& out) override { out = AABB(Vector3f::zero, Vector3f(0.5F, 0.5F, 0.5F)); }
};
IMPLEMENT_CLASS(BenchRenderer)

namespace
{
const int kRendererCount = 10000;

struct World
{
    Matrix4x4f worldToClip;
    Plane planes[kPlaneFrustumNum];
    std::vector<AABB> boxes;
    dynamic_array<TransformInfo*> visible;
    std::unique_ptr<Culler> culler;
    int frame = 1;
};

World& GetWorld()
{
    static World* world = [] {
        InitializeEngineNoGraphics();
        BenchRenderer::RegisterClass();
        Talmar::Scene* scene = CreateObjectFromCode<Talmar::Scene>();
        SetManagerInContext(ManagerContext::kScene, scene);
        World* w = new World();
        // Renderers in a box of 400 x 400 x 400 in front of the camera and around it: about a
        // quarter fall inside the frustum.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> coordinate(-200.0F, 200.0F);
        for (int i = 0; i < kRendererCount; ++i)
        {
            Talmar::GameObject& go = CreateGameObject("R", "Transform", nullptr);
            go.SetLayer(i % 8);
            go.QueryComponent<Transform>()->SetPosition(Vector3f(coordinate(random), coordinate(random), coordinate(random)));
            AddComponent<BenchRenderer>(go);
        }
        Renderer::UpdateAllRenderers();
        Matrix4x4f projection;
        projection.SetPerspective(60, 1.5F, 0.3F, 1000);
        w->worldToClip = projection;
        ExtractProjectionPlanes(w->worldToClip, w->planes);
        std::vector<Object*> renderers;
        Object::FindObjectsOfType(CLASS_BenchRenderer, &renderers, true);
        for (Object* o : renderers)
            w->boxes.push_back(static_cast<BenchRenderer*>(o)->GetSceneNode().worldAABB);
        w->visible.reserve(200);
        w->culler = std::make_unique<Culler>(w->visible);
        return w;
    }();
    return *world;
}

// One frame: the start-of-frame release of unseen records, then one camera's cull.
void CullFrame(World& w)
{
    const float offsets[32] = {};
    Talmar::GetScene().ReleaseInvisibleNodes(w.frame);
    ++w.frame;
    w.culler->Run(0, Vector3f::zero, w.worldToClip, 0xFFFFFFFFu, offsets, true, w.frame);
}

void BM_CullDynamicRenderers(benchmark::State& state)
{
    World& w = GetWorld();
    for (auto _ : state)
    {
        CullFrame(w);
        benchmark::DoNotOptimize(w.visible.size());
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
    state.counters["visible"] = static_cast<double>(w.visible.size());
}

void BM_PlainPlaneLoop(benchmark::State& state)
{
    World& w = GetWorld();
    for (auto _ : state)
    {
        int inside = 0;
        for (const AABB& box : w.boxes)
            inside += IntersectAABBFrustum(box, w.planes) ? 1 : 0;
        benchmark::DoNotOptimize(inside);
    }
    state.SetItemsProcessed(state.iterations() * kRendererCount);
}

BENCHMARK(BM_CullDynamicRenderers);
BENCHMARK(BM_PlainPlaneLoop);
} // namespace

int main(int argc, char** argv)
{
    const int status = RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("Culling 10,000 dynamic renderers", "BM_CullDynamicRenderers", "BM_PlainPlaneLoop",
                         ReferenceReporter::kPerItem, "renderer");
    });
    // Heap allocations per frame once the first frame has sized the lists and the pool.
    World& w = GetWorld();
    CullFrame(w);
    const int frames = 100;
    const long before = GetHeapAllocationCount();
    for (int i = 0; i < frames; ++i)
        CullFrame(w);
    std::printf("Heap allocations per frame after the first: %.2f (over %d frames, %zu renderers visible; "
                "%ld allocations before them)\n",
                static_cast<double>(GetHeapAllocationCount() - before) / frames, frames, w.visible.size(), before);
    return status;
}
