// Draw calls and frame times of 1,000 small props, 500 statically batched (one combined mesh) and 500
// dynamic (a 24-vertex box each), drawn through the batch renderer on the recording device: with
// batching (static runs and dynamic chunks) next to without (every prop drawn by itself).
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Filters/Mesh/Rendering/MeshRenderer.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Misc/BuildSettings.h"

#include <memory>
#include <vector>

namespace
{
// Compares drawing one set of props through BatchRenderer in a single list with drawing them one
// at a time. GetProps builds the device, meshes and renderers once, and both benchmarks reuse
// them. DrawFrame resets the log and statistics, sets the batching switch, adds the props in order
// and flushes. RunFrames times it and publishes the last frame's counts, so the saving in draw
// calls appears beside the time.
const int kPropsOfEachKind = 500;

// The renderers and matrices are parallel lists: entry i of one belongs to entry i of the other.
// The device pointer does not own the device, which is handed to SetGfxDevice.
struct Props
{
    GfxDeviceRecording* device = nullptr;
    BuildSettings* build = nullptr;
    ShaderChannelBinding channels;
    std::vector<MeshRenderer*> renderers;
    std::vector<Matrix4x4f> matrices;
};

// Gives each of the six faces its own four vertices, because the corners of a cube need a
// different normal on each face they touch. That makes 24 vertices and 36 indices.
Mesh* MakeBox()
{
    Mesh* mesh = CreateObjectFromCode<Mesh>();
    std::vector<Vector3f> positions, normals;
    std::vector<UInt32> triangles;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (int face = 0; face < 6; ++face)
    {
        // Faces go in pairs per axis, with even ones on the positive side. Face 3 has axis 3 / 2 =
        // 1 and an odd number, so its normal is -y, and u and v run along z and x.
        const Vector3f n = axes[face / 2] * (face % 2 == 0 ? 1.0F : -1.0F);
        const Vector3f u = axes[(face / 2 + 1) % 3] * 0.1F, v = axes[(face / 2 + 2) % 3] * 0.1F;
        const UInt32 base = static_cast<UInt32>(positions.size());
        for (int corner = 0; corner < 4; ++corner)
        {
            // Bit 0 of the corner picks the side along u and bit 1 the side along v: corner 1 is
            // +u, -v. Offsets of 0.1 make the box 0.2 wide.
            positions.push_back(n * 0.1F + u * ((corner & 1) ? 1.0F : -1.0F) + v * ((corner & 2) ? 1.0F : -1.0F));
            normals.push_back(n);
        }
        // Two triangles per face, sharing the edge between corners 1 and 2.
        for (UInt32 index : {0u, 1u, 2u, 1u, 3u, 2u})
            triangles.push_back(base + index);
    }
    mesh->SetVertices(positions.data(), static_cast<int>(positions.size()));
    mesh->SetNormals(normals.data(), static_cast<int>(normals.size()));
    mesh->SetTriangles(triangles.data(), static_cast<int>(triangles.size()), 0, false);
    mesh->RecalculateBounds();
    return mesh;
}

MeshRenderer* MakeProp(Mesh* mesh, const Vector3f& position)
{
    Talmar::GameObject& go = CreateGameObject("Prop", "Transform", nullptr);
    go.QueryComponent<Transform>()->SetPosition(position);
    AddComponent<MeshFilter>(go)->SetInstantiatedMesh(mesh);
    MeshRenderer* renderer = AddComponent<MeshRenderer>(go);
    renderer->SetMaterialCount(1);
    return renderer;
}

Props& GetProps()
{
    static Props* props = [] {
        InitializeEngineNoGraphics();
        RegisterRenderingPlayerSteps();
        auto made = std::make_unique<Props>();
        auto device = std::make_unique<GfxDeviceRecording>();
        // Taken before the move below, which leaves the unique_ptr empty.
        made->device = device.get();
        SetGfxDevice(std::move(device));
        made->build = CreateObjectFromCode<BuildSettings>();
        SetManagerInContext(ManagerContext::kBuildSettings, made->build);
        // Only positions and normals are bound, the two vertex streams MakeBox fills.
        made->channels.Bind(kShaderChannelVertex, kVertexCompVertex);
        made->channels.Bind(kShaderChannelNormal, kVertexCompNormal);

        // The static half: one combined mesh with a sub-mesh per prop, placed by the combined matrices.
        Mesh* box = MakeBox();
        std::vector<CombineInstance> instances;
        for (int i = 0; i < kPropsOfEachKind; ++i)
        {
            CombineInstance instance;
            instance.mesh = box;
            // Lays the props out in rows of 25: prop 57 goes to x = 7, z = 2.
            instance.transform.SetTranslate(Vector3f(static_cast<float>(i % 25), 0.0F, static_cast<float>(i / 25)));
            instances.push_back(instance);
        }
        Mesh* combined = CreateObjectFromCode<Mesh>();
        CombineMeshes(instances, *combined, false, true);
        for (int i = 0; i < kPropsOfEachKind; ++i)
        {
            // The combined vertices already contain each prop's placement, so the object stays at
            // the origin; a position here would be applied on top of it.
            MeshRenderer* renderer = MakeProp(combined, Vector3f::zero);
            renderer->SetSubsetIndex(0, i);
            made->renderers.push_back(renderer);
        }
        // The dynamic half: each prop its own box under its own transform.
        for (int i = 0; i < kPropsOfEachKind; ++i)
            made->renderers.push_back(MakeProp(box, Vector3f(static_cast<float>(i % 25), 2.0F, static_cast<float>(i / 25))));
        // Read once after all props are placed. They do not move afterwards, so the frames can
        // reuse the matrices.
        for (MeshRenderer* renderer : made->renderers)
            made->matrices.push_back(renderer->GetLocalToWorldMatrix());
        return made.release();
    }();
    return *props;
}

// One frame's draws: with batching the batch renderer holds the whole list; without it each prop is
// flushed on its own.
void DrawFrame(Props& props, bool batching)
{
    // Empties the call log, which would otherwise grow with each iteration.
    props.device->ClearCalls();
    props.device->GetFrameStats().ResetFrame();
    // Written in each frame because both benchmarks share these settings and either may have run
    // last.
    props.build->enableDynamicBatching = batching;
    BatchRenderer batch;
    for (size_t i = 0; i < props.renderers.size(); ++i)
    {
        batch.Add(props.renderers[i], 0, &props.channels, props.matrices[i], kNoScaleTransform);
        // Flushing after each prop leaves the batch renderer with a single entry, so neighbouring
        // props cannot be joined, static or dynamic.
        if (!batching)
            batch.Flush();
    }
    // Draws what the batching case has collected; in the other case nothing is waiting by now.
    batch.Flush();
}

void RunFrames(benchmark::State& state, bool batching)
{
    Props& props = GetProps();
    for (auto _ : state)
        DrawFrame(props, batching);
    // The statistics are reset at the start of a frame, so these counters describe one frame and
    // not the whole run.
    const GfxDeviceStats& stats = props.device->GetFrameStats();
    state.counters["drawCalls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["batchedProps"] = stats.batchedObjects;
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(props.renderers.size()));
}

void BM_ThousandPropsBatched(benchmark::State& state)
{
    RunFrames(state, true);
}
void BM_ThousandPropsUnbatched(benchmark::State& state)
{
    RunFrames(state, false);
}

BENCHMARK(BM_ThousandPropsBatched)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThousandPropsUnbatched)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // Compared per iteration because an iteration is one whole frame here.
        reporter.Compare("A frame of 1,000 props, batched", "BM_ThousandPropsBatched", "BM_ThousandPropsUnbatched",
                         ReferenceReporter::kPerIteration, "frame");
    });
}
