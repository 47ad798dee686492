// The skinning kernels' records: the choice between the math library's vector kernels and the portable
// loops, the agreement of both, the skinning-matrix scratch, bounds, and the bytes each row writes.
#include "Runtime/Filters/Deformation/SkinMeshInfo.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/VertexKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// The kernels and the portable loops agree to this many units in the last place of the larger of 1
// and the portable value (fused multiply-adds and another summation order move the last bits).
const float kSkinUlps = 8.0F;

// One vertex format for the fixture. A row starts with a 12-byte position, then comes a 12-byte
// normal if wanted, then copyBytes of attributes that are not deformed, and last a 16-byte tangent
// if wanted. Position, normal and uv make 12 + 12 + 8 = 32 bytes.
struct Layout
{
    const char* name;
    bool normals;
    bool tangents;
    // Keep this a multiple of 4: the source is filled float by float, and the kernel lookup takes
    // the size in 4-byte words.
    int copyBytes;
};

// Builds a turn about z by angle in radians, a uniform scale and a translation. The scale is
// already inside c and s, so only the z diagonal needs it separately. Angle 0 with scale 1 leaves
// a pure translation, which the tests with hand-worked results rely on.
Matrix4x4f MakeBone(float angle, const Vector3f& offset, float scale)
{
    Matrix4x4f m;
    m.SetIdentity();
    const float c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    m.Get(0, 0) = c;
    m.Get(0, 1) = -s;
    m.Get(1, 0) = s;
    m.Get(1, 1) = c;
    m.Get(2, 2) = scale;
    m.SetPosition(offset);
    return m;
}

// Vertices, influences and matrices for one record; the record points into it.
struct SkinFixture
{
    std::vector<unsigned char> source, destination;
    // Raw bytes, because the shape of a record depends on the bone count: one int for a single
    // bone, otherwise the weights followed by the indices.
    std::vector<unsigned char> influences;
    std::vector<Matrix4x4f> bones, bindPoses;
    // The constructor does not connect this to the record; a test that wants bounds points
    // info.boundsTarget here.
    AABB bounds;
    // Holds raw pointers into the vectors above. Do not resize them after construction, and do not
    // copy a fixture: the copy's record would still point into the first one.
    SkinMeshInfo info;

    SkinFixture(const Layout& layout, int bonesPerVertex, int vertexCount, int boneCount)
    {
        // With a normal, 20 copy bytes and a tangent this gives 12 + 12 + 20 + 16 = 60.
        const int stride = 12 + (layout.normals ? 12 : 0) + layout.copyBytes + (layout.tangents ? 16 : 0);
        source.resize((size_t)stride * vertexCount);
        // The 16 extra bytes are a guard: they must still read 0xEE after a run, which shows that
        // nothing was written past the last vertex.
        destination.assign(source.size() + 16, 0xEE);
        for (size_t i = 0; i < source.size() / 4; ++i)
        {
            // Repeatable values between -2 and 2 that vary from float to float, so reading from a
            // wrong offset changes the result.
            const float value = std::sin((float)i * 0.37F) * 2.0F;
            std::memcpy(&source[i * 4], &value, 4);
        }
        for (int b = 0; b < boneCount; ++b)
        {
            // Each bone differs in turn, place and size. Bone 0 has no turn and scale 1; bone 2
            // turns by 0.6, sits at (0.2, -0.2, 0.1) and scales by 1.2.
            bones.push_back(MakeBone(0.3F * (float)b, Vector3f(0.1F * (float)b, -0.2F, 0.05F * (float)b), 1.0F + 0.1F * (float)b));
            bindPoses.push_back(MakeBone(-0.1F * (float)b, Vector3f(0.0F, 0.1F, 0.0F), 1.0F));
        }
        for (int v = 0; v < vertexCount; ++v)
        {
            auto push = [&](const void* p, size_t n) {
                const unsigned char* bytes = static_cast<const unsigned char*>(p);
                influences.insert(influences.end(), bytes, bytes + n);
            };
            if (bonesPerVertex == 1)
            {
                // The bones are used in rotation: with 5 bones, vertex 7 follows bone 2.
                const std::int32_t index = v % boneCount;
                push(&index, 4);
            }
            else
            {
                // Both weight sets add up to 1. For two bones the first two entries are replaced,
                // and only those are pushed.
                float weights[4] = {0.5F, 0.2F, 0.2F, 0.1F};
                if (bonesPerVertex == 2)
                    weights[0] = 0.7F, weights[1] = 0.3F;
                std::int32_t indices[4];
                // With fewer than four bones an index repeats: with 2 bones, vertex 1 gets 1, 0,
                // 1, 0.
                for (int k = 0; k < 4; ++k)
                    indices[k] = (v + k) % boneCount;
                // All weights of a vertex come before its indices, so a record takes 16 bytes for
                // two bones and 32 for four.
                push(weights, 4 * (size_t)bonesPerVertex);
                push(indices, 4 * (size_t)bonesPerVertex);
            }
        }
        info.rootMatrix = MakeBone(0.2F, Vector3f(1.0F, 2.0F, 3.0F), 1.0F);
        // The pointers are taken only now, after the loops, because push_back and insert may move
        // the storage.
        info.boneMatrices = bones.data();
        info.bindPoses = bindPoses.data();
        info.bonesPerVertex = bonesPerVertex;
        info.influences = influences.data();
        info.boneCount = boneCount;
        info.source = source.data();
        info.destination = destination.data();
        info.sourceStride = info.destinationStride = stride;
        info.hasNormals = layout.normals;
        info.hasTangents = layout.tangents;
        // Set for every layout; hasNormals tells whether there is a normal at this place.
        info.normalOffset = 12;
        // The deformed part is the position, plus the normal if there is one. The copied bytes
        // start where it ends and the tangent follows them: with a normal and 8 copy bytes the
        // tangent sits at 24 + 8 = 32.
        info.skinnedSize = layout.normals ? 24 : 12;
        info.copySize = layout.copyBytes;
        info.tangentOffset = info.skinnedSize + layout.copyBytes;
        info.vertexCount = vertexCount;
    }

    std::vector<float> Floats() const
    {
        std::vector<float> out(source.size() / 4);
        // Copies as many bytes as the source has, which leaves out the guard bytes at the end of
        // destination.
        std::memcpy(out.data(), destination.data(), source.size());
        return out;
    }
};

// Runs the portable loops on the fixture's record, with the skinning matrices SkinMesh
// would build.
std::vector<float> SkinWithPortableLoops(SkinFixture& fixture)
{
    std::vector<Matrix4x4f> skin(fixture.bones.size());
    MultiplyMatrixArrayWithBase4x4(&fixture.info.rootMatrix, fixture.bones.data(), fixture.bindPoses.data(),
                                   skin.data(), skin.size());
    // The portable loops take ready-made matrices from the record. The pointer is cleared again
    // afterwards because skin ends with this function while the fixture lives on.
    fixture.info.skinMatrices = skin.data();
    DispatchSkinGeneric(fixture.info);
    fixture.info.skinMatrices = nullptr;
    return fixture.Floats();
}

// Mixes copy sizes that the kernel choice test expects a vector kernel for, such as 8, with sizes
// it expects none for, such as 12 and 0. The results must agree on either path.
const Layout kLayouts[] = {
    {"position, normal, uv (the fixed layout)", true, false, 8},
    {"position, normal, uv, tangent", true, true, 8},
    {"position, normal, uv, uv1", true, false, 16},
    {"position, normal, colour, uv, uv1, tangent", true, true, 20},
    {"position, normal, colour, uv", true, false, 12},
    {"position, uv", false, false, 8},
    {"position, uv, uv1", false, false, 16},
    {"position only", false, false, 0},
};
} // namespace

TEST(SkinMesh, VectorKernelsMatchThePortableLoopsForEveryLayoutAndBoneCount)
{
    for (const Layout& layout : kLayouts)
        for (int bones : {1, 2, 4})
        {
            SCOPED_TRACE(testing::Message() << layout.name << ", " << bones << " bones");
            // 37 is odd, so a loop that takes vertices in groups of two, four or eight is left
            // with a remainder. The second fixture gets the same arguments and therefore the same
            // input, but has its own destination.
            SkinFixture expected(layout, bones, 37, 5);
            const std::vector<float> reference = SkinWithPortableLoops(expected);
            SkinFixture actual(layout, bones, 37, 5);
            SkinMesh(actual.info);
            const std::vector<float> result = actual.Floats();
            for (size_t i = 0; i < reference.size(); ++i)
            {
                // For values up to 1 this is 8 * 2^-23, about 9.5e-7; above that it grows with the
                // value, to about 3.8e-6 at 4.
                const float tolerance =
                    kSkinUlps * std::numeric_limits<float>::epsilon() * std::max(1.0F, std::fabs(reference[i]));
                ASSERT_NEAR(result[i], reference[i], tolerance) << "float " << i;
            }
            // Nothing past the last vertex.
            EXPECT_EQ(actual.destination[actual.source.size()], 0xEE);
        }
}

TEST(SkinMesh, KernelChoiceFollowsCopyWordsStrideAndBounds)
{
    struct Case
    {
        Layout layout;
        bool bounds;
        // Whether FindSkinKernel should return a function. The answer is expected to be the same
        // for one, two and four bones.
        bool kernel;
    } cases[] = {
        {{"fixed", true, false, 8}, false, true},
        {{"fixed with tangent", true, true, 8}, false, true},
        {{"four copy words", true, false, 16}, false, true},
        {{"position and uv", false, false, 8}, false, true},
        {{"copy size 12 (colour and uv)", true, false, 12}, false, false},
        {{"copy size 0 (bounds-only records)", false, false, 0}, false, false},
        {{"tangent without normal", false, true, 8}, false, false},
        {{"bounds wanted", true, false, 8}, true, false},
    };
    for (const Case& c : cases)
        for (int bones : {1, 2, 4})
        {
            SkinFixture fixture(c.layout, bones, 4, 2);
            // The last row has the same layout as the first, so the bounds target alone must be
            // what rules the kernel out.
            if (c.bounds)
                fixture.info.boundsTarget = &fixture.bounds;
            const SkinVerticesFunc kernel = FindSkinKernel(fixture.info);
            EXPECT_EQ(kernel != nullptr, c.kernel) << c.layout.name << ", " << bones << " bones";
            if (kernel != nullptr)
            {
                // The lookup counts copied data in words: 8 bytes are 2 and 16 bytes are 4.
                EXPECT_EQ(kernel, GetSkinVerticesKernel(bones, c.layout.normals, c.layout.tangents,
                                                        c.layout.copyBytes / 4));
            }
        }
}

TEST(SkinMesh, ThirtyBonesUseTheStackAndThirtyOneTheHeap)
{
    const Layout layout = {"fixed", true, false, 8};
    // 30 and 31 are the two sides of the limit. With 31 bones, vertex 27 is the first whose four
    // indices reach bone 30, so the matrix beyond the limit really is used.
    for (int bones : {1, 30, 31, 64})
    {
        SkinFixture fixture(layout, 4, 40, bones);
        const std::vector<float> reference = SkinWithPortableLoops(fixture);
        SkinFixture run(layout, 4, 40, bones);
        run.info.boundsTarget = &run.bounds; // the portable loop: exact agreement
        SkinMesh(run.info);
        // Ask straight after the run in question; a later SkinMesh call could change the answer.
        EXPECT_EQ(LastSkinMatricesCameFromHeap(), bones > 30) << bones << " bones";
        EXPECT_EQ(run.Floats(), reference) << bones << " bones";
        EXPECT_EQ(run.info.skinMatrices, nullptr) << "the record must not keep the dead scratch";
    }
}

TEST(SkinMesh, BoundsOnlyRecordsWritePackedPositionsAndTheBox)
{
    SkinFixture fixture({"position only", false, false, 0}, 1, 3, 1);
    // With identity bind pose and root, skinning only adds 10 to x: (1, 2, 3) becomes (11, 2, 3).
    fixture.bones[0] = MakeBone(0.0F, Vector3f(10.0F, 0.0F, 0.0F), 1.0F);
    fixture.bindPoses[0].SetIdentity();
    fixture.info.rootMatrix.SetIdentity();
    const float positions[9] = {0, 0, 0, 1, 2, 3, -1, -2, -3};
    std::memcpy(fixture.source.data(), positions, sizeof(positions));
    fixture.info.boundsTarget = &fixture.bounds;
    SkinMesh(fixture.info);
    const std::vector<float> out = fixture.Floats();
    EXPECT_EQ(out, (std::vector<float>{10, 0, 0, 11, 2, 3, 9, -2, -3}));
    // Three packed positions take 36 bytes, so byte 36 is the first guard byte.
    EXPECT_EQ(fixture.destination[36], 0xEE) << "12 bytes a vertex, nothing after the last";
    // The results span 9 to 11 in x, -2 to 2 in y and -3 to 3 in z. The extent is half of each
    // span: 1, 2 and 3.
    EXPECT_EQ(fixture.bounds.GetCenter(), Vector3f(10, 0, 0));
    EXPECT_EQ(fixture.bounds.GetExtent(), Vector3f(1, 2, 3));
}

TEST(SkinMesh, OneBoneReadsOnlyTheIndexAndTwoBonesTheirTwoWeights)
{
    // One bone: the influence record is one int; a weight there would be read as an index.
    SkinFixture one({"position only", false, false, 0}, 1, 1, 2);
    const std::int32_t index = 1;
    // Replaces the index 0 from the fixture with 1, so a run that ignored the record and took bone
    // 0 would give another position.
    std::memcpy(one.influences.data(), &index, 4);
    one.info.rootMatrix.SetIdentity();
    one.bindPoses[1].SetIdentity();
    one.bones[1] = MakeBone(0.0F, Vector3f(0, 5, 0), 1.0F);
    const float zero[3] = {0, 0, 0};
    std::memcpy(one.source.data(), zero, 12);
    SkinMesh(one.info);
    EXPECT_EQ(one.Floats(), (std::vector<float>{0, 5, 0}));

    // Two bones: weights 0.25 and 0.75 of translations 4 and 8 give 7.
    SkinFixture two({"position only", false, false, 0}, 2, 1, 2);
    const float weights[2] = {0.25F, 0.75F};
    const std::int32_t indices[2] = {0, 1};
    std::memcpy(two.influences.data(), weights, 8);
    // The indices start at byte 8, right behind the two 4-byte weights.
    std::memcpy(two.influences.data() + 8, indices, 8);
    two.info.rootMatrix.SetIdentity();
    for (int b = 0; b < 2; ++b)
    {
        two.bindPoses[(size_t)b].SetIdentity();
        two.bones[(size_t)b] = MakeBone(0.0F, Vector3f(4.0F * (float)(b + 1), 0, 0), 1.0F);
    }
    std::memcpy(two.source.data(), zero, 12);
    SkinMesh(two.info);
    // 0.25 * 4 + 0.75 * 8 = 1 + 6. These numbers are exact in binary, so no tolerance is needed.
    EXPECT_EQ(two.Floats(), (std::vector<float>{7, 0, 0}));
}

TEST(SkinMesh, EmptyOrUnknownRecordsPublishTheZeroBoxNeverAnEmptyOne)
{
    struct Case
    {
        const char* name;
        int bonesPerVertex;
        int vertexCount;
        int boneCount;
    } cases[] = {
        {"zero vertices", 4, 0, 2},
        {"three bones per vertex", 3, 5, 2},
        {"no bones", 1, 5, 0},
    };
    for (const Case& c : cases)
    {
        // The buffers are built for usable counts, and the record is changed afterwards. The case
        // without bones still builds one, because the fixture takes v % boneCount, which is
        // undefined for zero.
        SkinFixture fixture({"fixed", true, false, 8}, c.bonesPerVertex == 3 ? 4 : c.bonesPerVertex, c.vertexCount,
                            std::max(c.boneCount, 1));
        fixture.info.bonesPerVertex = c.bonesPerVertex;
        fixture.info.boneCount = c.boneCount;
        // Starts from a box that is not zero, so the check fails if SkinMesh leaves the target
        // alone.
        fixture.bounds = AABB(Vector3f(1, 1, 1), Vector3f(1, 1, 1));
        fixture.info.boundsTarget = &fixture.bounds;
        const std::vector<unsigned char> before = fixture.destination;
        SkinMesh(fixture.info);
        EXPECT_EQ(fixture.bounds, AABB()) << c.name;
        EXPECT_EQ(fixture.destination, before) << c.name << ": nothing written";
    }
}

TEST(SkinMesh, PositionOnlyRowsCarryTheTangentBytesOver)
{
    // Position, uv and a tangent without a normal: the tangent cannot be deformed, but a freshly
    // mapped buffer must not keep undefined bytes there.
    SkinFixture fixture({"position, uv, tangent", false, true, 8}, 2, 6, 3);
    SkinMesh(fixture.info);
    const int stride = fixture.info.sourceStride;
    for (int v = 0; v < 6; ++v)
    {
        // A row is 12 + 8 + 16 = 36 bytes with the tangent at 20, so for vertex 1 the tangent
        // starts at byte 56 and the uv at 48.
        const size_t at = (size_t)v * (size_t)stride + (size_t)fixture.info.tangentOffset;
        EXPECT_EQ(std::memcmp(&fixture.destination[at], &fixture.source[at], 16), 0) << "vertex " << v;
        const size_t uv = (size_t)v * (size_t)stride + 12;
        EXPECT_EQ(std::memcmp(&fixture.destination[uv], &fixture.source[uv], 8), 0) << "vertex " << v;
    }
}
