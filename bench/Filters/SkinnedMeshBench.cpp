// The skinning pass (PrepareSkin, the jobs, FinishSkin) of one skinned mesh of 10,000 vertices with
// normals and texture coordinates, four bones per vertex, on the recording device: with no worker and
// with the program's workers, next to a memcpy of the same vertex bytes into the mapped buffer (the
// least a pass does: its output written into the buffer it draws from). With workers the pass is
// timed as the CPU time of the whole process, the workers' share with the caller's, and on the wall
// clock beside it; without workers all of it runs on the calling thread.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Threads/JobScheduler.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace
{
const int kVertices = 10000;
const int kBones = 4;
// Position, normal and one texture coordinate: 12 + 12 + 8 = 32 bytes a vertex, the size the
// memcpy reference uses for its source.
const int kPositionNormalUV = kMeshChannelVertex | kMeshChannelNormal | kMeshChannelUV;

// The scene all three benchmarks share: the skinned renderer, its bones, the bytes for the memcpy
// reference, and one scheduler per worker setup, built ahead so that starting threads is not part
// of a timed pass.
struct Figure
{
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<Transform*> bones;
    std::vector<unsigned char> source;
    std::unique_ptr<JobScheduler> noWorkers, workers;
};

// Builds the figure on the first call and hands out the same one afterwards, since the library may
// enter a benchmark function more than once. The object is released from its owner and lives until
// the process ends, schedulers included.
Figure& GetFigure()
{
    static Figure* figure = [] {
        InitializeEngineNoGraphics();
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
        auto made = std::make_unique<Figure>();
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        std::vector<Vector3f> positions, normals;
        std::vector<Vector2f> uv;
        std::vector<BoneInfluence> weights;
        std::vector<UInt32> triangles;
        for (int i = 0; i < kVertices; ++i)
        {
            // Runs from 0 to just under 1 and winds the vertices up a spiral of radius 1 and
            // height 2. The normals point straight out from its axis and so have unit length.
            const float t = (float)i / kVertices;
            positions.emplace_back(std::cos(t * 40.0F), t * 2.0F, std::sin(t * 40.0F));
            normals.emplace_back(std::cos(t * 40.0F), 0.0F, std::sin(t * 40.0F));
            uv.emplace_back(t, t * 40.0F);
            BoneInfluence w;
            for (int k = 0; k < 4; ++k)
            {
                // Four different bones for every vertex, with the strongest one changing each 97
                // vertices: vertex 0 gets bones 0, 1, 2, 3, and vertex 200, where 200 / 97 is 2,
                // gets 2, 3, 0, 1.
                w.boneIndex[k] = (i / 97 + k) % kBones;
                // The weights add up to one: 0.4 + 3 * 0.2.
                w.weight[k] = k == 0 ? 0.4F : 0.2F;
            }
            weights.push_back(w);
        }
        // Separate triangles with no shared vertices: 3,333 of them, using vertices 0 to 9,998.
        // The last vertex belongs to none but still counts among the 10,000 items.
        for (int i = 0; i + 2 < kVertices; i += 3)
            triangles.insert(triangles.end(), {(UInt32)i, (UInt32)i + 1, (UInt32)i + 2});
        mesh->SetVertices(positions.data(), kVertices);
        mesh->SetNormals(normals.data(), kVertices);
        mesh->SetUV(uv.data(), kVertices);
        mesh->SetBoneWeights(weights.data(), kVertices);
        std::vector<Matrix4x4f> poses(kBones);
        mesh->SetBindposes(poses.data(), kBones);
        mesh->SetTriangles(triangles.data(), (int)triangles.size(), 0, false);

        Talmar::GameObject& go = CreateGameObject("Figure", "Transform", nullptr);
        made->renderer = AddComponent<SkinnedMeshRenderer>(go);
        std::vector<int> ids;
        for (int b = 0; b < kBones; ++b)
        {
            Transform* bone = CreateGameObject("Bone", "Transform", nullptr).QueryComponent<Transform>();
            bone->SetPosition(Vector3f(0.1F * (float)b, 0.0F, 0.0F));
            made->bones.push_back(bone);
            // The renderer is given its bones by instance ID, in the order the vertices' bone
            // indices refer to.
            ids.push_back(bone->GetInstanceID());
        }
        made->renderer->SetBones(ids);
        made->renderer->SetQuality(4);
        made->renderer->SetMesh(mesh);
        // One skin ahead of the timing, with the channels the benchmarks count on; the memcpy
        // reference later asks this renderer for its vertex buffer.
        made->renderer->SkinImmediate(kPositionNormalUV);
        // No camera draws this scene, so the renderer is told by hand that it is visible.
        made->renderer->OnBecameVisible();
        made->source.assign((size_t)kVertices * 32, 1);
        made->noWorkers = std::make_unique<JobScheduler>(0);
        // Leaves one hardware thread to the caller, which takes part in the pass: 8 reported
        // threads give 7 workers. A single reported thread still gives one worker, so this run
        // stays different from the one without.
        made->workers = std::make_unique<JobScheduler>((int)std::max(1u, std::thread::hardware_concurrency() - 1));
        return made.release();
    }();
    return *figure;
}

// Times whole passes through UpdateAllSkinnedMeshes with the given scheduler. The scheduler is set
// on the class, not on the renderer, so it is in force for the duration of the loop and taken away
// afterwards.
void RunPass(benchmark::State& state, JobScheduler& scheduler)
{
    Figure& figure = GetFigure();
    SkinnedMeshRenderer::SetSkinningJobScheduler(&scheduler);
    float angle = 0.0F;
    for (auto _ : state)
    {
        angle += 0.01F;
        // Gives each pass a new pose. Every vertex is weighted to all four bones, so moving this
        // one changes all 10,000 results.
        figure.bones[1]->SetPosition(Vector3f(std::sin(angle), 0.0F, 0.0F));
        SkinnedMeshRenderer::UpdateAllSkinnedMeshes();
    }
    SkinnedMeshRenderer::SetSkinningJobScheduler(nullptr);
    // Shows the worker count as a column of the result table, where a reader can judge the
    // parallel figure by it.
    state.counters["workers"] = scheduler.GetWorkerCount();
    state.SetItemsProcessed(state.iterations() * kVertices);
}

void BM_SkinningPassNoWorkers(benchmark::State& state)
{
    // The figure is built while the argument is evaluated, before the timed loop starts.
    RunPass(state, *GetFigure().noWorkers);
}
void BM_SkinningPassWorkers(benchmark::State& state)
{
    RunPass(state, *GetFigure().workers);
}

// The plain reference: the same vertex bytes copied into the mapped buffer.
void BM_MemcpyIntoMappedBuffer(benchmark::State& state)
{
    Figure& figure = GetFigure();
    VBO* vbo = figure.renderer->GetVBO();
    for (auto _ : state)
    {
        MeshBufferData mapped;
        if (vbo->BeginVertexWrite(mapped))
        {
            // Copies 320,000 bytes in one block through the position channel's pointer. This
            // relies on position standing first in an interleaved 32-byte vertex; a change to the
            // channel mask or the layout has to be followed in the size of the source.
            std::memcpy(mapped.channelData[kShaderChannelVertex], figure.source.data(), figure.source.size());
            benchmark::ClobberMemory();
            vbo->EndVertexAccess();
        }
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

BENCHMARK(BM_SkinningPassNoWorkers)->Unit(benchmark::kMicrosecond);
// Process CPU time adds the workers' share, which the calling thread's clock would miss. The
// library also appends "/process_time" to the benchmark's name.
BENCHMARK(BM_SkinningPassWorkers)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MemcpyIntoMappedBuffer)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("Skinning pass, 10,000 vertices, 4 bones, no workers", "BM_SkinningPassNoWorkers",
                         "BM_MemcpyIntoMappedBuffer", ReferenceReporter::kPerIteration, "frame");
        // The name carries the suffix that process timing adds; without it the result would not be
        // found under this name.
        reporter.Compare("Skinning pass, 10,000 vertices, 4 bones, with workers", "BM_SkinningPassWorkers/process_time",
                         "BM_MemcpyIntoMappedBuffer", ReferenceReporter::kPerIteration, "frame");
        // The same run once more, read by elapsed time: this shows what a frame gains from the
        // workers, while the line above shows what they cost in total.
        reporter.Compare("the same, with workers, wall clock", "BM_SkinningPassWorkers/process_time",
                         "BM_MemcpyIntoMappedBuffer", ReferenceReporter::kPerIterationWall, "frame");
        reporter.Describe("BM_MemcpyIntoMappedBuffer", "the 10,000 vertices' 32 bytes each copied into the "
                                                       "renderer's mapped vertex buffer on the calling thread");
    });
}
