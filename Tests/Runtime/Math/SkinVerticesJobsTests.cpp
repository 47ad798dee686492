/*
 * Skins a mesh through SkinVerticesOnWorkers and compares the output with one direct call of the
 * same kernel. MakeMesh builds deterministic bones, influences and vertex bytes, so both paths get
 * identical input. Each case creates its own scheduler, optionally occupies all its job groups
 * first, and then checks the bytes, the guard bytes behind them and the number of logged messages.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/Math/SkinVerticesJobs.h"
#include "Runtime/Math/VertexKernels.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Utilities/LogCapture.h"

namespace
{
// influences holds one entry per vertex, and its bone indices must stay below bones.size().
struct Mesh
{
    std::vector<Matrix4x4f> bones;
    std::vector<SkinInfluence2> influences;
    std::vector<std::uint8_t> source;
};

Mesh MakeMesh(int vertexCount, int vertexSize)
{
    Mesh mesh;
    for (int b = 0; b < 5; ++b)
    {
        Matrix4x4f m;
        m.SetTRS(Vector3f((float)b, 1, -2), AxisAngleToQuaternion(Vector3f::yAxis, 0.3F * (float)b), Vector3f(1, 2, 1));
        mesh.bones.push_back(m);
    }
    // The weights add up to 1. Vertex 3 uses bones 3 and (3 * 3 + 1) % 5 = 0; vertex 2 gets bone 2
    // twice.
    for (int i = 0; i < vertexCount; ++i)
        mesh.influences.push_back({{0.6F, 0.4F}, {i % 5, (i * 3 + 1) % 5}});
    mesh.source.resize((size_t)vertexCount * vertexSize);
    // Each 4-byte word is a finite float from 0 to 10.12, copy words included.
    for (size_t i = 0; i + 4 <= mesh.source.size(); i += 4)
    {
        float f = (float)(i % 1013) * 0.01F;
        std::memcpy(&mesh.source[i], &f, 4);
    }
    return mesh;
}
} // namespace

// A mesh split into runs on the workers gives the single-call result byte for byte, whatever the
// split: no workers, runs of unequal length, more workers than runs, and no free job group (then
// the caller skins it all).
TEST(SkinVerticesOnWorkers, GivesTheSingleCallResultForEverySplit)
{
    const int size = GetSkinKernelVertexSize(true, false, 2);
    SkinVerticesFunc kernel = GetSkinVerticesKernel(2, true, false, 2);
    struct Case
    {
        int workers;
        int vertices;
        bool groupsTaken;
    };
    // The +7 and +1 rows leave a remainder after division by the job minimum, and the -1 row is
    // too small to fill one job.
    const Case cases[] = {
        {0, kMinSkinVerticesPerJob * 3, false},
        {3, kMinSkinVerticesPerJob * 3 + 7, false},
        {7, kMinSkinVerticesPerJob * 2 + 1, false},
        {3, kMinSkinVerticesPerJob - 1, false},
        {3, kMinSkinVerticesPerJob * 4, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.workers << " workers, " << c.vertices << " vertices");
        Mesh mesh = MakeMesh(c.vertices, size);
        std::vector<std::uint8_t> expected(mesh.source.size()), out(mesh.source.size() + 4, 0xCD);
        kernel(mesh.bones.data(), mesh.source.data(), mesh.source.data() + mesh.source.size(), mesh.influences.data(),
               expected.data());

        JobScheduler scheduler(c.workers);
        std::vector<JobGroupID> taken;
        // Taking all groups beforehand leaves none for the skinning call, which forces the path
        // where the caller does the work.
        if (c.groupsTaken)
            for (int g = 0; g < scheduler.GetGroupCount(); ++g)
                taken.push_back(scheduler.BeginGroup());
        LogCapture log;
        SkinVerticesOnWorkers(scheduler, kernel, 2, size, mesh.bones.data(), mesh.source.data(), c.vertices,
                              mesh.influences.data(), out.data());
        for (JobGroupID group : taken)
            scheduler.WaitForGroup(group);

        EXPECT_EQ(std::memcmp(out.data(), expected.data(), expected.size()), 0);
        for (int g = 0; g < 4; ++g)
            EXPECT_EQ(out[expected.size() + g], 0xCD);
        // Falling back for lack of a group logs exactly one message; the other cases must stay
        // silent.
        EXPECT_EQ(log.Messages().size(), c.groupsTaken ? 1u : 0u);
    }
}
