// Throughput of the matrix and vertex kernels next to plain reference loops doing the same work.
// Each kernel runs as "<name>/kernel" and "<name>/reference"; after the table the program prints
// the kernel-to-reference ratio of items per second for every pair (above 1: the kernel is faster).
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/VertexKernels.h"

namespace
{
const int kMatrixCount = 256;
const int kVertexCount = 4096;

// Builds the same matrices for the same count and seed, so kernel and reference work on identical
// input. With seed 0.7, f runs from 0.7 to 3.25 over 256 matrices, and the z scale 1 - 0.1f falls
// only from 0.93 to 0.675, so no matrix is flattened.
std::vector<Matrix4x4f> MakeMatrices(int count, float seed)
{
    std::vector<Matrix4x4f> matrices(count);
    for (int i = 0; i < count; ++i)
    {
        float f = seed + (float)i * 0.01F;
        matrices[i].SetTRS(Vector3f(f, -f, 2 * f), AxisAngleToQuaternion(Normalize(Vector3f(1, f, 2)), f),
                           Vector3f(1 + f, 1, 1 - f * 0.1F));
    }
    return matrices;
}

// Textbook product on the element accessors.
void ReferenceMultiply(const Matrix4x4f& a, const Matrix4x4f& b, Matrix4x4f& out)
{
    // Each element of out is written while a and b are still being read, so out must not be the
    // same matrix as either input.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
        {
            float sum = 0.0F;
            for (int k = 0; k < 4; ++k)
                sum += a.Get(r, k) * b.Get(k, c);
            out.Get(r, c) = sum;
        }
}

void BM_MultiplyMatrices(benchmark::State& state, bool kernel)
{
    std::vector<Matrix4x4f> a = MakeMatrices(kMatrixCount, 0.1F), b = MakeMatrices(kMatrixCount, 0.7F);
    std::vector<Matrix4x4f> out(kMatrixCount);
    for (auto _ : state)
    {
        for (int i = 0; i < kMatrixCount; ++i)
        {
            // The flag is tested for every matrix in both variants, so its cost is shared and does
            // not favour one side.
            if (kernel)
                MultiplyMatrices4x4(&a[i], &b[i], &out[i]);
            else
                ReferenceMultiply(a[i], b[i], out[i]);
        }
        // Passing the pointer out and then clobbering memory makes the compiler treat the results
        // as read, so it cannot drop the products as unused.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}

// Each output is base * a[i] * b[i]. It counts as one item although the reference does two
// products for it, so these rates are not comparable with those of BM_MultiplyMatrices.
void BM_MultiplyMatrixArrayWithBase(benchmark::State& state, bool kernel)
{
    std::vector<Matrix4x4f> a = MakeMatrices(kMatrixCount, 0.1F), b = MakeMatrices(kMatrixCount, 0.7F);
    std::vector<Matrix4x4f> out(kMatrixCount);
    Matrix4x4f base = MakeMatrices(1, 0.3F)[0];
    for (auto _ : state)
    {
        if (kernel)
            MultiplyMatrixArrayWithBase4x4(&base, a.data(), b.data(), out.data(), kMatrixCount);
        else
            for (int i = 0; i < kMatrixCount; ++i)
            {
                // The first product needs its own matrix because ReferenceMultiply cannot write
                // over an input it is still reading.
                Matrix4x4f temp;
                ReferenceMultiply(base, a[i], temp);
                ReferenceMultiply(temp, b[i], out[i]);
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}

// Position, normal, 2 copied words (the usual colour + texcoord split), 32 bytes apart.
void BM_TransformVerticesXYZN2(benchmark::State& state, bool kernel)
{
    // 12 bytes of position, 12 of normal and 8 copied make up the 32; the offsets 12 and 24 below
    // follow from this layout.
    const int stride = 32;
    std::vector<std::uint8_t> source(stride * kVertexCount);
    // Fills the buffer as 4096 * 32 / 4 = 32768 floats that cycle through 0.0 to 9.6, so the
    // copied words hold float bits too.
    for (int i = 0; i < kVertexCount * stride / 4; ++i)
    {
        float f = (float)(i % 97) * 0.1F;
        std::memcpy(&source[i * 4], &f, 4);
    }
    std::vector<std::uint8_t> out(stride * kVertexCount);
    Matrix4x4f m = MakeMatrices(1, 0.5F)[0];
    for (auto _ : state)
    {
        // The kernel gets the start and end of the source, then the address of the first vertex's
        // copied words, 24 bytes in.
        if (kernel)
            s_TransformVertices_Strided_XYZN_2(source.data(), source.data() + source.size(), source.data() + 24, m,
                                               out.data(), stride);
        else
            for (int i = 0; i < kVertexCount; ++i)
            {
                const std::uint8_t* s = &source[i * stride];
                std::uint8_t* o = &out[i * stride];
                Vector3f p, n;
                std::memcpy(&p, s, 12);
                std::memcpy(&n, s + 12, 12);
                // The normal is transformed by the same matrix but not normalized afterwards.
                p = m.MultiplyPoint3(p);
                n = m.MultiplyVector3(n);
                std::memcpy(o, &p, 12);
                std::memcpy(o + 12, &n, 12);
                std::memcpy(o + 24, s + 24, 8);
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

// Four bones per vertex, position, normal, 2 copied words.
void BM_SkinVertices4Bones(benchmark::State& state, bool kernel)
{
    // The reference loop has its offsets written out for position, normal and two words, 32 bytes
    // in all. Asking for another vertex layout here means changing that loop as well.
    const int size = GetSkinKernelVertexSize(true, false, 2);
    std::vector<Matrix4x4f> bones = MakeMatrices(32, 0.2F);
    std::vector<SkinInfluence4> influences(kVertexCount);
    // The weights add up to 1, and the remainder keeps each index within the 32 bones. Vertex 30
    // gets bones 30, 3, 9 and 15; the different offsets give every vertex four distinct bones.
    for (int i = 0; i < kVertexCount; ++i)
        influences[i] = {{0.4F, 0.3F, 0.2F, 0.1F}, {i % 32, (i + 5) % 32, (i + 11) % 32, (i + 17) % 32}};
    std::vector<std::uint8_t> source(size * kVertexCount), out(size * kVertexCount);
    for (int i = 0; i < kVertexCount * size / 4; ++i)
    {
        float f = (float)(i % 89) * 0.1F;
        std::memcpy(&source[i * 4], &f, 4);
    }
    for (auto _ : state)
    {
        if (kernel)
            s_SkinVertices4Bones(bones.data(), source.data(), source.data() + source.size(), influences.data(),
                                 out.data());
        else
            for (int i = 0; i < kVertexCount; ++i)
            {
                const std::uint8_t* s = &source[i * size];
                std::uint8_t* o = &out[i * size];
                Vector3f p, n, sumP, sumN;
                std::memcpy(&p, s, 12);
                std::memcpy(&n, s + 12, 12);
                // Position and normal are transformed by each bone in turn and summed by weight,
                // rather than blending the four matrices first. The summed normal is not
                // normalized.
                for (int b = 0; b < 4; ++b)
                {
                    const Matrix4x4f& bone = bones[influences[i].boneIndex[b]];
                    sumP += bone.MultiplyPoint3(p) * influences[i].weight[b];
                    sumN += bone.MultiplyVector3(n) * influences[i].weight[b];
                }
                std::memcpy(o, &sumP, 12);
                std::memcpy(o + 12, &sumN, 12);
                std::memcpy(o + 24, s + 24, 8);
            }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
}

// Console output as usual, plus a record of each run's items per second for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    // The base class prints the usual rows first. A run without the items counter leaves no rate,
    // and a later run of the same name replaces the earlier one.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end())
                m_Rates[run.benchmark_name()] = it->second.value;
        }
    }
    // Pairs names by swapping the ending: BM_MultiplyMatrices/kernel is looked up against
    // BM_MultiplyMatrices/reference. Rates of 300 and 150 million items print as 2.00.
    void PrintRatios() const
    {
        std::printf("\nkernel / reference (items per second):\n");
        for (const auto& entry : m_Rates)
        {
            const std::string& name = entry.first;
            std::size_t slash = name.rfind("/kernel");
            if (slash == std::string::npos)
                continue;
            auto reference = m_Rates.find(name.substr(0, slash) + "/reference");
            // A kernel whose reference did not run, for example because a filter left it out, gets
            // no line; the rate check also keeps the division away from zero.
            if (reference == m_Rates.end() || reference->second <= 0.0)
                continue;
            std::printf("  %-34s %.2f\n", name.substr(0, slash).c_str(), entry.second / reference->second);
        }
    }

private:
    // Keyed by the full benchmark name, so the ratio lines come out in name order, not in the
    // order of the runs.
    std::map<std::string, double> m_Rates;
};
} // namespace

// The second argument becomes the name's ending after the slash and the third is the kernel flag.
// PrintRatios finds pairs by these endings, so a new benchmark needs both spellings exactly.
BENCHMARK_CAPTURE(BM_MultiplyMatrices, kernel, true);
BENCHMARK_CAPTURE(BM_MultiplyMatrices, reference, false);
BENCHMARK_CAPTURE(BM_MultiplyMatrixArrayWithBase, kernel, true);
BENCHMARK_CAPTURE(BM_MultiplyMatrixArrayWithBase, reference, false);
BENCHMARK_CAPTURE(BM_TransformVerticesXYZN2, kernel, true);
BENCHMARK_CAPTURE(BM_TransformVerticesXYZN2, reference, false);
BENCHMARK_CAPTURE(BM_SkinVertices4Bones, kernel, true);
BENCHMARK_CAPTURE(BM_SkinVertices4Bones, reference, false);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already taken the library's own flags out of argv; anything left over is
    // reported and ends the program before a run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    const int errors = RunBenchmarksCountingErrors(&reporter);
    // The ratios need both halves of each pair, so they are printed only after all the runs have
    // been reported.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return errors > 0 ? 1 : 0;
}
