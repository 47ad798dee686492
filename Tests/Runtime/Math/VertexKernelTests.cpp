/*
 * Runs the vertex transform and skinning kernels on small byte buffers and compares each output
 * vertex with a reference. Transform kernels must match Affine to the bit; skinning kernels are
 * checked against blended matrix results, and each further instruction set against the portable
 * one within a tolerance. Copied words and tangent w must come through unchanged everywhere. Most
 * output buffers end in guard bytes that must survive the call. ForEachSkinKernel enumerates the
 * kernels that the processor can run, so coverage depends on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/Math/VertexKernels.h"
#include "Tests/Runtime/Math/MathTestUtils.h"

namespace
{
const int kVertexCount = 5;
// Output buffers are prefilled with this value, so a changed byte behind the last vertex reveals a
// write past the end.
const std::uint8_t kGuard = 0xCD;

// memcpy avoids reading a Vector3f through a byte pointer, which would break the aliasing rules;
// 12 bytes are its three floats.
Vector3f ReadVec(const std::uint8_t* p)
{
    Vector3f v;
    std::memcpy(&v, p, 12);
    return v;
}
// Stores the values back to back; the caller must leave 4 bytes of room for each.
void WriteFloats(std::uint8_t* p, std::initializer_list<float> values)
{
    for (float f : values)
    {
        std::memcpy(p, &f, 4);
        p += 4;
    }
}

// The matrix's columns times the coordinates, added in order (and the translation last for a
// point): what every kernel writes, to the bit, whichever instructions it uses.
Vector3f Affine(const Matrix4x4f& m, const Vector3f& v, bool point)
{
    float r[3];
    for (int c = 0; c < 3; ++c)
    {
        // m_Data stores whole columns one after another and c is the row, so m_Data[4 + c] belongs
        // to the second column and the translation sits at 12 to 14. Float addition is not
        // associative: summing in another order could change the last bit and fail the SameBits
        // checks.
        float sum = m.m_Data[c] * v.x;
        sum += m.m_Data[4 + c] * v.y;
        sum += m.m_Data[8 + c] * v.z;
        // Normals and tangents are directions, so they leave the translation out.
        if (point)
            sum += m.m_Data[12 + c];
        r[c] = sum;
    }
    return Vector3f(r[0], r[1], r[2]);
}

// Stricter than ==: 0.0 and -0.0 differ here, while NaNs with the same bits are equal.
bool SameBits(const Vector3f& a, const Vector3f& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

Matrix4x4f TestMatrix()
{
    Matrix4x4f m;
    // A slanted axis, a different scale on each axis with one of them negative, and a non-zero
    // translation make swapped rows and columns or a dropped translation show up in the results.
    m.SetTRS(Vector3f(1, -2, 3), AxisAngleToQuaternion(Normalize(Vector3f(1, 2, 3)), 0.7F),
             Vector3f(2, 0.5F, -1));
    return m;
}
} // namespace

// Source vertices are 56 bytes apart: position, normal, then words that the kernels must not read
// as position data. Copy words and tangents come from their own streams with the same stride.
TEST(VertexKernels, StridedTransformKernelsWritePackedPositionNormalCopiedWordsTangent)
{
    const int stride = 56;
    std::vector<std::uint8_t> source(stride * kVertexCount), copySource(stride * kVertexCount),
        tangents(stride * kVertexCount);
    for (int i = 0; i < kVertexCount; ++i)
    {
        float f = (float)i;
        // The two 999 values follow the normal at byte 24; a kernel that strayed beyond position
        // and normal would carry them into its output.
        WriteFloats(&source[i * stride], {f, f + 1, -f, 0.5F, -1.0F, f * 0.25F, 999, 999});
        // 20 bytes are the five words that the largest copy count needs. The values run from 0 to
        // 99 without repeating, so words taken from the wrong vertex are noticed.
        for (int b = 0; b < 20; ++b)
            copySource[i * stride + b] = (std::uint8_t)(i * 20 + b);
        // w alternates between -1 and 1, so a fixed w in the output would fail.
        WriteFloats(&tangents[i * stride], {1.0F, f, 0.0F, i % 2 ? 1.0F : -1.0F});
    }
    const Matrix4x4f m = TestMatrix();

    // Layout 0 is position only, 1 adds the normal, 2 adds normal and tangent.
    for (int layout = 0; layout < 3; ++layout)
    {
        for (int k = 0; k <= 5; ++k)
        {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " copy words " << k);
            const bool normals = layout >= 1, tangent = layout == 2;
            // Output vertices are packed, whatever the source stride. Layout 2 with five copy
            // words takes 12 + 12 + 20 + 16 = 60 bytes, more than the 56 of the source.
            const int outSize = 12 + (normals ? 12 : 0) + 4 * k + (tangent ? 16 : 0);
            std::vector<std::uint8_t> out(outSize * kVertexCount + 8, kGuard);
            const std::uint8_t* begin = source.data();
            const std::uint8_t* end = source.data() + stride * kVertexCount;
            if (layout == 0)
                GetTransformVerticesKernelXYZ(k)(begin, end, copySource.data(), m, out.data(), stride);
            else if (layout == 1)
                GetTransformVerticesKernelXYZN(k)(begin, end, copySource.data(), m, out.data(), stride);
            else
                GetTransformVerticesKernelXYZNT(k)(begin, end, copySource.data(), m, out.data(), stride,
                                                   tangents.data());

            for (int i = 0; i < kVertexCount; ++i)
            {
                const std::uint8_t* o = &out[i * outSize];
                const std::uint8_t* s = &source[i * stride];
                // Near checks against the matrix class's own multiplication, SameBits against the
                // exact order of additions; the second alone would miss an error shared with
                // Affine.
                EXPECT_TRUE(Near(ReadVec(o), m.MultiplyPoint3(ReadVec(s))));
                EXPECT_TRUE(SameBits(ReadVec(o), Affine(m, ReadVec(s), true))) << "vertex " << i;
                int offset = 12;
                if (normals)
                {
                    EXPECT_TRUE(Near(ReadVec(o + offset), m.MultiplyVector3(ReadVec(s + 12))));
                    EXPECT_TRUE(SameBits(ReadVec(o + offset), Affine(m, ReadVec(s + 12), false))) << "vertex " << i;
                    offset += 12;
                }
                // With k = 0 this compares no bytes and passes.
                EXPECT_EQ(std::memcmp(o + offset, &copySource[i * stride], 4 * k), 0);
                offset += 4 * k;
                if (tangent)
                {
                    const std::uint8_t* t = &tangents[i * stride];
                    EXPECT_TRUE(Near(ReadVec(o + offset), m.MultiplyVector3(ReadVec(t))));
                    EXPECT_TRUE(SameBits(ReadVec(o + offset), Affine(m, ReadVec(t), false))) << "vertex " << i;
                    EXPECT_EQ(std::memcmp(o + offset + 12, t + 12, 4), 0); // w copied
                }
            }
            for (int g = 0; g < 8; ++g)
                EXPECT_EQ(out[outSize * kVertexCount + g], kGuard); // nothing written past the end
        }
    }
    // Copy counts run from 0 to 5; a count on either side of that range must give null and not
    // some other kernel.
    EXPECT_EQ(GetTransformVerticesKernelXYZ(6), nullptr);
    EXPECT_EQ(GetTransformVerticesKernelXYZNT(-1), nullptr);
}

// Positions and normals packed tight (24 bytes a vertex) into an output of exactly the vertices'
// size: the kernels read and write inside the buffers (the sanitizer build sees a byte past them).
TEST(VertexKernels, TightlyPackedPositionsAndNormalsStayInsideTheirBuffers)
{
    const int count = 7;
    // Six floats a vertex, 24 bytes, with no padding: a kernel that loads four floats for the last
    // normal would read beyond the vector.
    std::vector<float> source(6 * count);
    for (int i = 0; i < 6 * count; ++i)
        source[i] = 0.25F * static_cast<float>(i) - 3.0F;
    const Matrix4x4f m = TestMatrix();
    // Exactly 7 * 24 = 168 bytes and no guard, so that even a single byte too many falls outside
    // the allocation.
    std::vector<std::uint8_t> out(24 * count);
    // With zero copy words there is no copy stream, hence the null pointer.
    GetTransformVerticesKernelXYZN(0)(source.data(), source.data() + 6 * count, nullptr, m, out.data(), 24);
    for (int i = 0; i < count; ++i)
    {
        const Vector3f position(source[6 * i], source[6 * i + 1], source[6 * i + 2]);
        const Vector3f normal(source[6 * i + 3], source[6 * i + 4], source[6 * i + 5]);
        EXPECT_TRUE(SameBits(ReadVec(&out[24 * i]), Affine(m, position, true))) << "vertex " << i;
        EXPECT_TRUE(SameBits(ReadVec(&out[24 * i + 12]), Affine(m, normal, false))) << "vertex " << i;
    }
}

// Every kernel set this processor runs (the test of a set the processor lacks is skipped).
std::vector<SkinKernelSet> SupportedSkinKernelSets()
{
    std::vector<SkinKernelSet> sets;
    for (int set = 0; set < kSkinKernelSetCount; ++set)
        if (IsSkinKernelSetSupported((SkinKernelSet)set))
            sets.push_back((SkinKernelSet)set);
    return sets;
}

// Calls check(set, bones per vertex, normals, tangents, copy words) for every kernel of every set
// this processor runs, the portable set first (or left out).
template <class Check> void ForEachSkinKernel(Check check, bool withPortable = true)
{
    for (SkinKernelSet set : SupportedSkinKernelSets())
    {
        // Lets a test that uses the portable set as its reference skip comparing it with itself.
        if (!withPortable && set == kSkinKernelsPortable)
            continue;
        // Three bone counts, three layouts and two copy sizes make 18 kernels per set.
        for (int bonesPerVertex : {1, 2, 4})
            for (int layout = 0; layout < 3; ++layout)
                for (int copyWords : {2, 4})
                {
                    // The trace lasts until the end of the loop body, so failures inside check
                    // name the kernel.
                    SCOPED_TRACE(testing::Message() << GetSkinKernelSetName(set) << ", " << bonesPerVertex
                                                    << " bones, layout " << layout << ", copy " << copyWords);
                    // Layout 2 turns on normals as well as tangents, because a tangent kernel
                    // without normals does not exist.
                    check(set, bonesPerVertex, layout >= 1, layout == 2, copyWords);
                }
    }
}

TEST(VertexKernels, SkinningKernelsBlendBonesAndCarryTheRestOver)
{
    Matrix4x4f bones[3];
    bones[0] = TestMatrix();
    bones[1].SetTranslate(Vector3f(0, 10, 0));
    bones[2].SetTRS(Vector3f(-1, 0, 4), AxisAngleToQuaternion(Vector3f::yAxis, 1.2F), Vector3f(3, 3, 3));

    // One array for each influence form. The one-bone form is a bare index without a weight.
    int single[kVertexCount];
    SkinInfluence2 two[kVertexCount];
    SkinInfluence4 four[kVertexCount];
    for (int i = 0; i < kVertexCount; ++i)
    {
        single[i] = i % 3;
        two[i] = {{0.75F, 0.25F}, {i % 3, (i + 1) % 3}};
        // The last index repeats one of the first three, so a bone may appear twice: for vertex 1,
        // bone 1 weighs 0.3 + 0.1 = 0.4.
        four[i] = {{0.4F, 0.3F, 0.2F, 0.1F}, {0, 1, 2, i % 3}};
    }

    ForEachSkinKernel(
        [&](SkinKernelSet set, int bonesPerVertex, bool normals, bool tangents, int copyWords)
        {
            SkinVerticesFunc kernel =
                GetSkinVerticesKernel(bonesPerVertex, normals, tangents, copyWords, set);
            // Returns from this lambda only, so the loop goes on with the next kernel.
            ASSERT_NE(kernel, nullptr);
            const int size = GetSkinKernelVertexSize(normals, tangents, copyWords);
            std::vector<std::uint8_t> source(size * kVertexCount);
            for (int i = 0; i < kVertexCount; ++i)
            {
                std::uint8_t* v = &source[i * size];
                float f = (float)i;
                // Skinning reads one interleaved stream in the order position, normal, copy words,
                // tangent, unlike the transform kernels with their separate copy and tangent
                // streams.
                WriteFloats(v, {f, 2 - f, f * f});
                int offset = 12;
                if (normals)
                {
                    WriteFloats(v + offset, {0, 1, f});
                    offset += 12;
                }
                // Bytes start at 0x40 and move on by 16 per vertex. That is the largest copy
                // block, so no two vertices share a value.
                for (int b = 0; b < copyWords * 4; ++b)
                    v[offset + b] = (std::uint8_t)(0x40 + i * 16 + b);
                offset += copyWords * 4;
                if (tangents)
                    WriteFloats(v + offset, {1, 0, f, -1});
            }
            std::vector<std::uint8_t> out(source.size() + 8, kGuard);
            // The kernel takes untyped influences, so nothing but this choice keeps the element
            // type in step with the bone count; a mismatch would compile and read wrong indices.
            const void* influences = bonesPerVertex == 1   ? (const void*)single
                                     : bonesPerVertex == 2 ? (const void*)two
                                                           : (const void*)four;
            kernel(bones, source.data(), source.data() + source.size(), influences, out.data());

            for (int i = 0; i < kVertexCount; ++i)
            {
                // Reference: blend the transformed results (linear, so equal to blending matrices).
                auto blend = [&](const Vector3f& v, bool point)
                {
                    auto apply = [&](int bone)
                    { return point ? bones[bone].MultiplyPoint3(v) : bones[bone].MultiplyVector3(v); };
                    if (bonesPerVertex == 1)
                        return apply(single[i]);
                    if (bonesPerVertex == 2)
                        return apply(two[i].boneIndex[0]) * two[i].weight[0] +
                               apply(two[i].boneIndex[1]) * two[i].weight[1];
                    Vector3f sum;
                    for (int b = 0; b < 4; ++b)
                        sum += apply(four[i].boneIndex[b]) * four[i].weight[b];
                    return sum;
                };
                const std::uint8_t* s = &source[i * size];
                const std::uint8_t* o = &out[i * size];
                // Not compared to the bit: blending matrices first and blending results afterwards
                // round differently.
                EXPECT_TRUE(Near(ReadVec(o), blend(ReadVec(s), true), 1e-4F));
                int offset = 12;
                if (normals)
                {
                    EXPECT_TRUE(Near(ReadVec(o + offset), blend(ReadVec(s + offset), false), 1e-4F));
                    offset += 12;
                }
                // Source and output share one layout here, so the same offset serves both.
                EXPECT_EQ(std::memcmp(o + offset, s + offset, copyWords * 4), 0);
                offset += copyWords * 4;
                if (tangents)
                {
                    EXPECT_TRUE(Near(ReadVec(o + offset), blend(ReadVec(s + offset), false), 1e-4F));
                    EXPECT_EQ(std::memcmp(o + offset + 12, s + offset + 12, 4), 0);
                }
            }
            for (int g = 0; g < 8; ++g)
                EXPECT_EQ(out[source.size() + g], kGuard);
        });
    // Bone counts are 1, 2 or 4 and copy words 2 or 4; the two calls each break one of these
    // rules.
    EXPECT_EQ(GetSkinVerticesKernel(3, true, false, 2), nullptr);
    EXPECT_EQ(GetSkinVerticesKernel(2, true, false, 3), nullptr);
    EXPECT_EQ(GetSkinVerticesKernel(1, false, true, 2), nullptr); // tangents need normals
}

TEST(VertexKernels, TransformPoints3x4IgnoresTheBottomRow)
{
    Matrix4x4f m = TestMatrix();
    // If the row were used, the first point would get w = 5 * 1 + 1 = 6 and be divided by it. The
    // expected points come from a fresh TestMatrix without this change.
    m.Get(3, 0) = 5.0F; // a projective row must not change the result
    Vector3f in[2] = {{1, 2, 3}, {-4, 0, 0.5F}};
    Vector3f out[2];
    TransformPoints3x4(m, in, out, 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(Near(out[i], TestMatrix().MultiplyPoint3(in[i])));
}

namespace
{
// A mesh of random vertices (every layout part filled), bones with a projective bottom row that
// the kernels must ignore, and influences of each form over those bones.
struct RandomSkinMesh
{
    std::vector<Matrix4x4f> bones;
    std::vector<int> single;
    std::vector<SkinInfluence2> two;
    std::vector<SkinInfluence4> four;
    std::vector<std::uint8_t> source;

    RandomSkinMesh(int vertexCount, int vertexSize)
    {
        // A fixed start value gives the same mesh on each run of a build.
        std::uint32_t state = 12345;
        auto next = [&state]
        {
            state = state * 1664525u + 1013904223u;
            // The upper 24 bits convert to float exactly. 0 gives -1 and 0x800000 gives 0; the
            // upper end stays just below 1.
            return (float)(state >> 8) / (float)(1u << 24) * 2.0F - 1.0F; // -1 .. 1
        };
        for (int b = 0; b < 7; ++b)
        {
            Matrix4x4f m;
            // The order in which call arguments draw their numbers is up to the compiler, so the
            // bones may differ between builds. That does no harm, since both kernels under
            // comparison read the same mesh. The fixed 1.5 keeps the axis away from zero length,
            // and the scales stay between 0.5 and 1.5.
            m.SetTRS(Vector3f(next() * 5, next() * 5, next() * 5),
                     AxisAngleToQuaternion(Normalize(Vector3f(next(), next(), 1.5F)), next() * 3),
                     Vector3f(1 + next() * 0.5F, 1 + next() * 0.5F, 1 + next() * 0.5F));
            m.Get(3, 0) = next();
            m.Get(3, 3) = 2.0F;
            bones.push_back(m);
        }
        for (int i = 0; i < vertexCount; ++i)
        {
            // 5 and 7 share no factor, so seven vertices in a row visit all seven bones.
            single.push_back((i * 5) % 7);
            // w lies between 0 and 1, and its partner 1 - w completes the sum to 1.
            float w = 0.5F + next() * 0.5F;
            two.push_back({{w, 1 - w}, {(i * 3) % 7, (i + 4) % 7}});
            // The two draws are independent, so these weights add up to anything from about 0.8 to
            // 1.2; kernels must apply them as given and not assume a sum of 1. Indices repeat as
            // well: vertex 3 uses bones 3, 3, 3 and 6.
            four.push_back({{0.4F, 0.3F + next() * 0.1F, 0.2F, 0.1F - next() * 0.1F},
                            {i % 7, 6 - i % 7, 3, (i * 2) % 7}});
        }
        source.resize((size_t)vertexCount * vertexSize);
        // Copy words and tangent w are filled with finite floats between -100 and 100 too.
        for (size_t i = 0; i + 4 <= source.size(); i += 4)
        {
            float f = next() * 100;
            std::memcpy(&source[i], &f, 4);
        }
    }
    // The pointer refers to this mesh's own vectors, so the mesh must outlive the kernel call.
    const void* Influences(int bonesPerVertex) const
    {
        return bonesPerVertex == 1   ? (const void*)single.data()
               : bonesPerVertex == 2 ? (const void*)two.data()
                                     : (const void*)four.data();
    }
};

// Floats equal within a relative tolerance (fused multiply-adds round differently).
bool NearRelative(float a, float b)
{
    // The floor of 1 makes the tolerance absolute for small values, where cancellation would ruin
    // a purely relative test. For 250 the allowed difference is 0.005.
    float scale = std::max(1.0F, std::max(std::fabs(a), std::fabs(b)));
    return std::fabs(a - b) <= 2e-5F * scale;
}
} // namespace

// Each set's kernels give the portable kernels' results (to rounding) on a mesh whose vertex count
// is no multiple of any vector width, copy words and tangent w bit for bit, and write nothing past
// the last vertex.
TEST(VertexKernels, EverySkinKernelSetMatchesThePortableKernels)
{
    // 1003 leaves 3 vertices over after groups of 4 or 8, so the handling of the tail is
    // exercised.
    const int vertexCount = 1003;
    ForEachSkinKernel(
        [&](SkinKernelSet set, int bonesPerVertex, bool normals, bool tangents, int copyWords)
        {
            const int size = GetSkinKernelVertexSize(normals, tangents, copyWords);
            RandomSkinMesh mesh(vertexCount, size);
            std::vector<std::uint8_t> expected(mesh.source.size()), out(mesh.source.size() + 16, kGuard);
            const std::uint8_t* begin = mesh.source.data();
            const std::uint8_t* end = begin + mesh.source.size();
            GetSkinVerticesKernel(bonesPerVertex, normals, tangents, copyWords, kSkinKernelsPortable)(
                mesh.bones.data(), begin, end, mesh.Influences(bonesPerVertex), expected.data());
            SkinVerticesFunc kernel =
                GetSkinVerticesKernel(bonesPerVertex, normals, tangents, copyWords, set);
            ASSERT_NE(kernel, nullptr);
            kernel(mesh.bones.data(), begin, end, mesh.Influences(bonesPerVertex), out.data());

            // Position, and the normal if there is one, are computed floats; the copy words start
            // right behind them.
            const int floatEnd = normals ? 24 : 12;
            const int tangentOffset = floatEnd + copyWords * 4;
            // Counting gives one failure per kernel, not one for each of thousands of words.
            int mismatches = 0;
            for (int i = 0; i < vertexCount; ++i)
                for (int offset = 0; offset < size; offset += 4)
                {
                    const std::uint8_t* e = &expected[(size_t)i * size + offset];
                    const std::uint8_t* o = &out[(size_t)i * size + offset];
                    // With normals, tangents and four copy words the tangent starts at 24 + 16 =
                    // 40, so bytes 40 to 51 are compared with a tolerance and w at 52 bit for bit.
                    bool computed = offset < floatEnd ||
                                    (tangents && offset >= tangentOffset && offset < tangentOffset + 12);
                    float a, b;
                    std::memcpy(&a, e, 4);
                    std::memcpy(&b, o, 4);
                    if (computed ? !NearRelative(a, b) : std::memcmp(e, o, 4) != 0)
                        ++mismatches;
                }
            EXPECT_EQ(mismatches, 0);
            for (int g = 0; g < 16; ++g)
                EXPECT_EQ(out[mesh.source.size() + g], kGuard);
        },
        false);
}

// The portable set runs everywhere, SSE on x86-64, AVX2 exactly where the processor has AVX2 and
// FMA; the kernel asked for without a set comes from the fastest set, and a set the processor
// lacks gives no kernel.
TEST(VertexKernels, SkinKernelChoiceFollowsTheProcessor)
{
    EXPECT_TRUE(IsSkinKernelSetSupported(kSkinKernelsPortable));
#if defined(__x86_64__)
    EXPECT_TRUE(IsSkinKernelSetSupported(kSkinKernelsSSE));
    // Fills in the processor data that __builtin_cpu_supports reads.
    __builtin_cpu_init();
    // Both features are required: a processor with AVX2 but no FMA must report the set as
    // unsupported and fall back to SSE.
    const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
    EXPECT_EQ(IsSkinKernelSetSupported(kSkinKernelsAVX2), avx2);
    EXPECT_EQ(GetFastestSkinKernelSet(), avx2 ? kSkinKernelsAVX2 : kSkinKernelsSSE);
#endif
    // The count is one past the last set and must be refused like a set the processor lacks.
    EXPECT_FALSE(IsSkinKernelSetSupported(kSkinKernelSetCount));
    for (int set = 0; set < kSkinKernelSetCount; ++set)
    {
        // Four bones, normals, tangents and two copy words are a valid combination, so null can
        // only come from the set itself.
        SkinVerticesFunc kernel = GetSkinVerticesKernel(4, true, true, 2, (SkinKernelSet)set);
        EXPECT_EQ(kernel != nullptr, IsSkinKernelSetSupported((SkinKernelSet)set))
            << GetSkinKernelSetName((SkinKernelSet)set);
    }
    // Leaving out the set must pick the same function as naming the fastest one.
    EXPECT_EQ(GetSkinVerticesKernel(2, false, false, 4),
              GetSkinVerticesKernel(2, false, false, 4, GetFastestSkinKernelSet()));
    // Ties the lookup to one concrete function, so a wrong entry for this combination is caught
    // even if its results look plausible.
    EXPECT_EQ(GetSkinVerticesKernel(4, true, true, 2, kSkinKernelsPortable), &s_SkinVertices4Bones_Tangents);
}
