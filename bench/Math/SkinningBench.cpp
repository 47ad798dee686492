// Four-bone skinning of 4 096 and 65 536 vertices (position, normal, two copied words: 32 bytes) by
// each kernel set and split across the job scheduler's workers. The split is timed as the CPU time of
// the whole process (the workers' time with the caller's), and on the wall clock beside it. Each
// figure is next to "plain", a loop that moves the bytes skinning moves without its arithmetic: per
// vertex it reads the 32 source bytes and the 32-byte influence (weights and bone indices) and writes
// the 32 destination bytes (a memcpy of the vertex bytes alone reads half as much, and at 4 096
// vertices takes the library's string-copy path). Items are vertices.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Math/SkinVerticesJobs.h"
#include "Runtime/Math/VertexKernels.h"
#include "Runtime/Threads/JobScheduler.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
const int kVertexCounts[] = {4096, 65536};
const int kVertexSize = 32;

struct Mesh
{
    std::vector<Matrix4x4f> bones;
    std::vector<SkinInfluence4> influences;
    std::vector<std::uint8_t> source, destination;

    explicit Mesh(int count)
    {
        for (int b = 0; b < 32; ++b)
        {
            float f = 0.2F + (float)b * 0.01F;
            Matrix4x4f m;
            m.SetTRS(Vector3f(f, -f, 2 * f), AxisAngleToQuaternion(Normalize(Vector3f(1, f, 2)), f), Vector3f(1, 1 + f, 1));
            bones.push_back(m);
        }
        for (int i = 0; i < count; ++i)
            influences.push_back({{0.4F, 0.3F, 0.2F, 0.1F}, {i % 32, (i + 5) % 32, (i + 11) % 32, (i + 17) % 32}});
        source.resize((size_t)count * kVertexSize);
        destination.resize(source.size());
        for (size_t i = 0; i + 4 <= source.size(); i += 4)
        {
            float f = (float)(i % 89) * 0.1F;
            std::memcpy(&source[i], &f, 4);
        }
    }
};

void BM_Skin4Bones(benchmark::State& state, SkinKernelSet set, bool threaded)
{
    const int count = (int)state.range(0);
    SkinVerticesFunc kernel = GetSkinVerticesKernel(4, true, false, 2, set);
    if (kernel == nullptr)
    {
        state.SkipWithError("this processor does not run the kernel set");
        return;
    }
    Mesh mesh(count);
    JobScheduler& scheduler = GetJobScheduler();
    for (auto _ : state)
    {
        if (threaded)
            SkinVerticesOnWorkers(scheduler, kernel, 4, kVertexSize, mesh.bones.data(), mesh.source.data(), count,
                                  mesh.influences.data(), mesh.destination.data());
        else
            kernel(mesh.bones.data(), mesh.source.data(), mesh.source.data() + mesh.source.size(),
                   mesh.influences.data(), mesh.destination.data());
        benchmark::DoNotOptimize(mesh.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * (int64_t)mesh.source.size());
}

// The reference: each vertex's bytes copied and its influence read, as a skinning pass moves them.
void BM_PlainVertexMove(benchmark::State& state)
{
    const int count = (int)state.range(0);
    Mesh mesh(count);
    for (auto _ : state)
    {
        const std::uint8_t* in = mesh.source.data();
        std::uint8_t* out = mesh.destination.data();
        const SkinInfluence4* influence = mesh.influences.data();
        std::uint32_t check = 0;
        for (int i = 0; i < count; ++i, in += kVertexSize, out += kVertexSize, ++influence)
        {
            std::memcpy(out, in, kVertexSize);
            // The influence is read as the kernels read it: its weights and its bone indices.
            std::uint32_t weight, bone;
            std::memcpy(&weight, &influence->weight[0], 4);
            std::memcpy(&bone, &influence->boneIndex[3], 4);
            check += weight ^ bone;
        }
        benchmark::DoNotOptimize(check);
        benchmark::DoNotOptimize(mesh.destination.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * (int64_t)mesh.source.size());
}

struct Variant
{
    const char* name;
    SkinKernelSet set;
    bool threaded;
};
const Variant kVariants[] = {
    {"portable", kSkinKernelsPortable, false},
    {"SSE", kSkinKernelsSSE, false},
    {"AVX2+FMA", kSkinKernelsAVX2, false},
    {"threaded", kSkinKernelSetCount, true}, // the fastest set, on the workers
};
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        benchmark::RegisterBenchmark("plain", BM_PlainVertexMove)->Arg(kVertexCounts[0])->Arg(kVertexCounts[1]);
        for (const Variant& v : kVariants)
        {
            SkinKernelSet set = v.threaded ? GetFastestSkinKernelSet() : v.set;
            std::string name = std::string("skin4/") + v.name;
            benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name.c_str(), BM_Skin4Bones, set, v.threaded)
                                          ->Arg(kVertexCounts[0])
                                          ->Arg(kVertexCounts[1]);
            // The workers' time is not the caller's: the split counts the whole process's CPU time.
            if (v.threaded)
                b->MeasureProcessCPUTime();
        }
        for (int count : kVertexCounts)
            for (const Variant& v : kVariants)
            {
                SkinKernelSet set = v.threaded ? GetFastestSkinKernelSet() : v.set;
                std::string label = "skin 4 bones, " + std::to_string(count) + " vertices, " + v.name +
                                    (v.threaded ? std::string(" (") + GetSkinKernelSetName(set) + ")" : "");
                std::string suffix = "/" + std::to_string(count);
                // A benchmark timed over the process carries "/process_time" in its name.
                const std::string figure = std::string("skin4/") + v.name + suffix + (v.threaded ? "/process_time" : "");
                reporter.Compare(label, figure, "plain" + suffix, ReferenceReporter::kPerItem, "vertex");
                if (v.threaded)
                    reporter.Compare(label + ", wall", figure, "plain" + suffix, ReferenceReporter::kPerIterationWall);
            }
        reporter.Describe("plain", "per vertex, the 32 source bytes and the 32-byte influence read and the 32 "
                                   "destination bytes written, as skinning moves them, without its arithmetic");
    });
}
