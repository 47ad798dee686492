// Reading a mesh of 65,000 vertices with every channel (positions, normals, tangents, two texture
// coordinate sets, colours, bone weights) and 64,998 triangle-strip indices from its stored bytes,
// checked and awoken (which interleaves every channel into its vertex buffer through GetSharedVBO, on
// the recording device that keeps the interleaved copy in memory), next to a memcpy of the same
// bytes. Both run as "Mesh/read" and "Mesh/memcpy"; after the table the read's cost per stored byte
// stands next to memcpy's.
#include <benchmark/benchmark.h>

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "bench/Support/ReferenceReporter.h"

#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Builds the stored form of a synthetic mesh once, then times two ways of consuming it. StoredMesh
// serializes the mesh into a byte vector on first use, and both benchmarks fetch that vector
// before their timed loops, so neither pays for building it. Building it also runs Prepare, which
// the read benchmark depends on for a registered Mesh class and a graphics device. Both hand the
// same byte count to SetRate, which lets main compare them per byte.
const int kVertices = 65000;

void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    if (!ObjectIsClassRegistered(CLASS_Mesh))
        Mesh::RegisterClass();
    SetGfxDevice(std::make_unique<GfxDeviceRecording>());
}

// The lambda runs on the first call only; later calls return a reference to the same vector.
const std::vector<UInt8>& StoredMesh()
{
    static const std::vector<UInt8> bytes = [] {
        Prepare();
        std::vector<Vector3f> positions(kVertices), normals(kVertices, Vector3f(0, 1, 0));
        std::vector<Vector4f> tangents(kVertices, Vector4f(1, 0, 0, 1));
        std::vector<Vector2f> uv(kVertices), uv1(kVertices);
        std::vector<ColorRGBA32> colors(kVertices, ColorRGBA32(200, 100, 50, 255));
        std::vector<BoneInfluence> skin(kVertices);
        std::vector<UInt16> strip(kVertices);
        for (int i = 0; i < kVertices; ++i)
        {
            // Even vertices lie on y = 0 and odd ones on y = 1, with x stepping every second
            // vertex: 0 to 3 land on (0,0), (0,1), (1,0), (1,1), so the strip zigzags along a
            // ribbon.
            positions[(size_t)i] = Vector3f((float)(i / 2), (float)(i % 2), 0);
            uv[(size_t)i] = Vector2f((float)i / kVertices, (float)(i % 2));
            uv1[(size_t)i] = uv[(size_t)i];
            skin[(size_t)i].weight[0] = 1;
            skin[(size_t)i].boneIndex[0] = i % 8;
            // The highest index, 64,999, still fits 16 bits (at most 65,535); kVertices has to
            // respect that if it is raised.
            strip[(size_t)i] = (UInt16)i;
        }
        Mesh* mesh = CreateObjectFromCode<Mesh>();
        mesh->SetVertices(positions.data(), kVertices);
        mesh->SetNormals(normals.data(), kVertices);
        mesh->SetTangents(tangents.data(), kVertices);
        mesh->SetUV(uv.data(), kVertices);
        mesh->SetUV1(uv1.data(), kVertices);
        mesh->SetColors32(colors.data(), kVertices);
        mesh->SetBoneWeights(skin.data(), kVertices);
        mesh->SetIndices(strip.data(), kVertices, 0, kMeshIndices16Bit | kMeshIndicesStrip);
        std::vector<UInt8> out;
        BinaryWriteTransfer writer(out);
        mesh->VirtualRedirectTransfer(writer);
        writer.Flush();
        DestroyObject(mesh);
        return out;
    }();
    return bytes;
}

// Items are set to bytes too, so that the per-item comparison in main gives time per stored byte
// and not per mesh.
void SetRate(benchmark::State& state, size_t bytes)
{
    state.SetBytesProcessed(state.iterations() * (int64_t)bytes);
    state.SetItemsProcessed(state.iterations() * (int64_t)bytes);
}

void BM_Read(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = StoredMesh();
    for (auto _ : state)
    {
        // Creating and destroying the mesh happen inside the timed loop, so their cost is part of
        // the result.
        Mesh* mesh = NewObject<Mesh>();
        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        mesh->VirtualRedirectTransfer(reader);
        mesh->AwakeAfterLoad(kDidLoadFromDisk);
        // A load that stopped early would pass for a fast one, so it is reported as an error
        // instead.
        if (reader.HasError() || mesh->GetVBOChannels() != 63)
            state.SkipWithError("the mesh did not load whole");
        benchmark::DoNotOptimize(mesh->GetVBO());
        DestroyObject(mesh);
        benchmark::ClobberMemory();
    }
    SetRate(state, bytes.size());
}

void BM_Memcpy(benchmark::State& state)
{
    const std::vector<UInt8>& bytes = StoredMesh();
    std::vector<UInt8> copy(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(copy.data(), bytes.data(), bytes.size());
        // Nothing reads the copy, so these two calls keep the compiler from dropping the memcpy.
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    SetRate(state, bytes.size());
}
} // namespace

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // Compare finds its two results by these names, so they have to match the strings passed
        // below.
        benchmark::RegisterBenchmark("Mesh/read", BM_Read)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark("Mesh/memcpy", BM_Memcpy)->Unit(benchmark::kMillisecond);
        reporter.Compare("Reading a 65,000-vertex mesh with every channel", "Mesh/read", "Mesh/memcpy",
                         ReferenceReporter::kPerItem, "stored byte");
    });
}
