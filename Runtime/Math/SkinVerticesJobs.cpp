// Splitting a mesh's skinning into runs on the job scheduler.
#include "Runtime/Math/SkinVerticesJobs.h"

#include "Runtime/Threads/JobScheduler.h"

#include <algorithm>
#include <cstdint>

namespace
{
// Enough for the workers of any machine this runs on; more runs than that only cost overhead.
constexpr int kMaxSkinJobs = 64;

// The arguments of one kernel call, packed so they fit through a job's single userData pointer.
// The pointers are borrowed: the buffers and the SkinRun itself must outlive the job.
struct SkinRun
{
    SkinVerticesFunc kernel;
    const Matrix4x4f* skinMatrices;
    const unsigned char* source;
    const unsigned char* sourceEnd;
    const unsigned char* influences;
    unsigned char* destination;
};

int RunSkinJob(void* userData)
{
    const SkinRun& run = *static_cast<const SkinRun*>(userData);
    run.kernel(run.skinMatrices, run.source, run.sourceEnd, run.influences, run.destination);
    return 0;
}

// Bytes per influence record: 4 for one bone, 16 for two, and 32 for every other value, so
// bonesPerVertex must match the kernel.
int InfluenceSize(int bonesPerVertex)
{
    return bonesPerVertex == 1 ? (int)sizeof(std::int32_t)
           : bonesPerVertex == 2 ? (int)sizeof(SkinInfluence2)
                                 : (int)sizeof(SkinInfluence4);
}
} // namespace

void SkinVerticesOnWorkers(JobScheduler& scheduler, SkinVerticesFunc kernel, int bonesPerVertex, int vertexSize,
                           const Matrix4x4f* skinMatrices, const void* source, int vertexCount, const void* influences,
                           void* destination)
{
    if (kernel == nullptr || vertexCount <= 0)
        return;
    const unsigned char* src = static_cast<const unsigned char*>(source);
    const unsigned char* in = static_cast<const unsigned char*>(influences);
    unsigned char* dst = static_cast<unsigned char*>(destination);
    // Held in 64 bits so that the byte offsets below, stride times a vertex index, don't overflow
    // int on a large mesh.
    const std::int64_t stride = vertexSize;
    const int influenceSize = InfluenceSize(bonesPerVertex);

    // With 7 workers and 20000 vertices this is min(8, 2, 64) = 2 runs. Fewer than 16384 vertices
    // give at most one run, and then no group is opened.
    int runs = std::min({scheduler.GetWorkerCount() + 1, vertexCount / kMinSkinVerticesPerJob, kMaxSkinJobs});
    JobGroupID group = runs > 1 ? scheduler.BeginGroup() : -1;
    if (group < 0)
    {
        kernel(skinMatrices, src, src + stride * vertexCount, in, dst);
        return;
    }

    SkinRun jobs[kMaxSkinJobs];
    int first = 0;
    for (int i = 0; i < runs; ++i)
    {
        // Runs differ by at most one vertex.
        int count = vertexCount / runs + (i < vertexCount % runs ? 1 : 0);
        // 20001 vertices in 2 runs give counts 10001 and 10000, starting at 0 and 10001. Source,
        // influences and destination all advance by the same vertex index, each with its own
        // record size.
        jobs[i] = SkinRun{kernel,
                          skinMatrices,
                          src + stride * first,
                          src + stride * (first + count),
                          in + (std::int64_t)influenceSize * first,
                          dst + stride * first};
        first += count;
    }
    for (int i = 1; i < runs; ++i)
        scheduler.SubmitJob(group, &RunSkinJob, &jobs[i], nullptr);
    RunSkinJob(&jobs[0]);
    // The submitted jobs point into the jobs array on this stack frame, so the function must not
    // return before they finish.
    scheduler.WaitForGroup(group);
}
