// CompressedMesh: its stored form and the check of its packed vectors.
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Packs a mesh's arrays into bit vectors and rebuilds them from there. Compress fills the vectors
// from a Mesh, and Decompress walks the same layouts backwards, so a change to the order of pushed
// values must be made in both. After a read, ClearDamagedVectors comes first, and Mesh::Transfer
// lets Decompress follow only if it reported nothing. The vertex count is not stored: it is a
// third of the items in m_Vertices, and the UV, direction and skin channels are cut or filled to
// fit it.
INSTANTIATE_TEMPLATE_TRANSFER(CompressedMesh)

namespace
{
// Items of zero bits need no data, so their count alone could ask for any amount of memory: no vector
// of a stored mesh may hold more than this (1.4 million vertices' positions).
const UInt32 kMaxCompressedMeshItems = 1u << 22;

// The vector's own check runs first and the item limit second. A damaged vector is emptied in
// either case, but the shared text keeps only the first damage, so the message names the earliest
// culprit.
template <class Vector> void ClearIfDamaged(Vector& vector, const char* name, std::string& first)
{
    std::string damage = vector.DescribeDamage();
    // Exactly 4,194,304 items (1 << 22) still pass.
    if (damage.empty() && vector.m_NumItems > kMaxCompressedMeshItems)
        damage = FormatString("it holds %u items, more than a mesh may (%u)", vector.m_NumItems,
                              kMaxCompressedMeshItems);
    if (damage.empty())
        return;
    if (first.empty())
        first = std::string("the packed vector ") + name + " is damaged: " + damage;
    vector.Clear();
}
} // namespace

// Goes on after the first damage, so that no damaged vector is left filled. The order of the calls
// is that of Transfer and decides which damage gets reported.
std::string CompressedMesh::ClearDamagedVectors()
{
    std::string first;
    ClearIfDamaged(m_Vertices, "m_Vertices", first);
    ClearIfDamaged(m_UV, "m_UV", first);
    ClearIfDamaged(m_BindPoses, "m_BindPoses", first);
    ClearIfDamaged(m_Normals, "m_Normals", first);
    ClearIfDamaged(m_Tangents, "m_Tangents", first);
    ClearIfDamaged(m_Weights, "m_Weights", first);
    ClearIfDamaged(m_NormalSigns, "m_NormalSigns", first);
    ClearIfDamaged(m_TangentSigns, "m_TangentSigns", first);
    ClearIfDamaged(m_BoneIndices, "m_BoneIndices", first);
    ClearIfDamaged(m_Triangles, "m_Triangles", first);
    return first;
}

// ---- Compressing ----

namespace
{
const char kUV1WithoutUV0[] = "Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 "
                              "channel. UVs will be dropped.";
// The full weight in stored steps: 1.0 becomes 31, and 0.5 becomes 15 (15.5 cut down).
const int kWeightSteps = 31;

struct FloatBits
{
    int positions, uv, normals, tangents;
};
FloatBits BitsForLevel(int level)
{
    // 20 bits tell 1,048,576 values apart over the channel's range, so positions spread over 100
    // units end up about 0.0001 apart. The 8 bits of normals and tangents give 256 values.
    if (level >= 1 && level <= 3)
        return {20, 16, 8, 8};
    return {0, 0, 0, 0};
}

// w x 31 truncated towards zero; negative (or not a number) gives 0.
UInt32 WeightSteps(float weight)
{
    const float steps = weight * (float)kWeightSteps;
    // The test has to come before the cast: converting NaN, or a float of -1 or less, to an
    // unsigned integer is undefined in C++.
    return steps > 0.0F ? (UInt32)steps : 0U;
}

// The x, y pairs of a direction channel and its z > 0 signs (with w > 0 for tangents).
template <class V> void PackDirections(const std::vector<V>& in, int bits, bool withW, PackedFloatVector& pairs,
                                       PackedIntVector& signs)
{
    std::vector<float> xy;
    std::vector<UInt32> flags;
    xy.reserve(in.size() * 2);
    for (const V& v : in)
    {
        xy.push_back(v.x);
        xy.push_back(v.y);
        // One bit is enough for z, as RebuildDirection finds its size from x and y. A z of exactly
        // 0 counts as not positive.
        flags.push_back(v.z > 0.0F ? 1U : 0U);
        // Vector3f has no w, so this access must vanish at compile time; a plain if would not
        // compile for normals. With w the flags run z0, w0, z1, w1, which is why Decompress reads
        // tangents with two signs per vertex.
        if constexpr (sizeof(V) == 16)
            if (withW)
                flags.push_back(v.w > 0.0F ? 1U : 0U);
    }
    pairs.PackFloats(xy.data(), (int)xy.size(), bits, false);
    signs.PackInts(flags.data(), (int)flags.size());
}

// x, y from the pair, z from the unit length (or the pair normalised when it is longer than 1).
Vector3f RebuildDirection(float x, float y, bool positiveZ)
{
    // For a unit vector r is z squared. Quantising can push the pair outside the unit circle: 0.8
    // and 0.61 give 1 - 0.64 - 0.3721 = -0.0121, whose root would be NaN, so the pair is scaled to
    // length 1 and z stays 0.
    const float r = 1.0F - x * x - y * y;
    Vector3f v(x, y, 0.0F);
    if (r >= 0.0F)
        v.z = std::sqrt(r);
    else
    {
        const float length = std::sqrt(x * x + y * y);
        if (length > 0.0F)
            v = v / length;
    }
    if (!positiveZ)
        v.z = -v.z;
    return v;
}
} // namespace

void CompressedMesh::Compress(const Mesh& mesh, int level)
{
    *this = CompressedMesh();
    const FloatBits bits = BitsForLevel(level);
    const int vertexCount = mesh.GetVertexCount();

    std::vector<float> positions;
    positions.reserve((size_t)vertexCount * 3);
    for (const Vector3f& v : mesh.m_Vertices)
        positions.insert(positions.end(), {v.x, v.y, v.z});
    m_Vertices.PackFloats(positions.data(), (int)positions.size(), bits.positions, false);

    const std::vector<UInt8>& indices = mesh.m_IndexBuffer;
    // The buffer holds raw bytes, so they are copied into an array of the mesh's index width: 12
    // bytes are 6 indices of 16 bits or 3 of 32. The record does not keep the width; Decompress
    // takes it from the mesh's own flag.
    if (mesh.m_Use16BitIndices)
    {
        std::vector<UInt16> values(indices.size() / 2);
        if (!values.empty())
            std::memcpy(values.data(), indices.data(), values.size() * 2);
        m_Triangles.PackInts(values.data(), (int)values.size());
    }
    else
    {
        std::vector<UInt32> values(indices.size() / 4);
        if (!values.empty())
            std::memcpy(values.data(), indices.data(), values.size() * 4);
        m_Triangles.PackInts(values.data(), (int)values.size());
    }

    if (!mesh.m_UV.empty())
    {
        std::vector<float> uv;
        uv.reserve((size_t)vertexCount * 4);
        for (const Vector2f& v : mesh.m_UV)
            uv.insert(uv.end(), {v.x, v.y});
        // UV1 follows the whole of UV instead of alternating with it. With 100 vertices, 200 items
        // mean UV alone and 400 mean both, with UV1 starting at item 200.
        for (const Vector2f& v : mesh.m_UV1)
            uv.insert(uv.end(), {v.x, v.y});
        m_UV.PackFloats(uv.data(), (int)uv.size(), bits.uv, true);
    }
    else if (!mesh.m_UV1.empty())
        ErrorString(kUV1WithoutUV0);

    if (!mesh.m_Normals.empty())
        PackDirections(mesh.m_Normals, bits.normals, false, m_Normals, m_NormalSigns);
    if (!mesh.m_Tangents.empty())
        PackDirections(mesh.m_Tangents, bits.tangents, true, m_Tangents, m_TangentSigns);

    if (!mesh.m_Skin.empty())
    {
        std::vector<UInt32> weights, bones;
        for (const BoneInfluence& influence : mesh.m_Skin)
        {
            const float* w = influence.weight;
            // The highest slot with a weight other than zero. Slot 0 is the fallback, so even a
            // vertex without weights stores one entry, which is raised to 31 below.
            const int last = w[3] != 0.0F ? 3 : w[2] != 0.0F ? 2 : w[1] != 0.0F ? 1 : 0;
            UInt32 sum = 0;
            int stored = 0;
            for (int j = 0; j < 3 && j <= last && sum <= 30; ++j)
            {
                const UInt32 q = WeightSteps(w[j]);
                weights.push_back(q);
                bones.push_back((UInt32)influence.boneIndex[j]);
                sum += q;
                ++stored;
            }
            // Weights 0.5 and 0.5 give 15 and 15, and the second is raised to 16. Weights 0.4,
            // 0.3, 0.2 and 0.1 give 12, 9 and 6, a sum of 27: only the fourth bone is stored, and
            // its weight is read back as 4/31.
            if (stored < 3)
            {
                // The last stored weight absorbs what truncation lost, so the vertex sums to 31.
                if (sum <= 30)
                    weights.back() += (UInt32)kWeightSteps - sum;
            }
            else if (sum <= 30)
                bones.push_back((UInt32)influence.boneIndex[3]); // its weight 31 - sum is implied
        }
        m_Weights.PackInts(weights.data(), (int)weights.size());
        m_BoneIndices.PackInts(bones.data(), (int)bones.size());
    }
}

// ---- Decompressing ----

void CompressedMesh::Decompress(Mesh& mesh) const
{
    const size_t vertexCount = m_Vertices.m_NumItems / 3;

    if (mesh.m_Use16BitIndices)
    {
        std::vector<UInt16> values(m_Triangles.m_NumItems);
        if (m_Triangles.UnpackInts(values.data()))
        {
            mesh.m_IndexBuffer.resize(values.size() * 2);
            if (!values.empty())
                std::memcpy(mesh.m_IndexBuffer.data(), values.data(), values.size() * 2);
        }
    }
    else
    {
        std::vector<UInt32> values(m_Triangles.m_NumItems);
        if (m_Triangles.UnpackInts(values.data()))
        {
            mesh.m_IndexBuffer.resize(values.size() * 4);
            if (!values.empty())
                std::memcpy(mesh.m_IndexBuffer.data(), values.data(), values.size() * 4);
        }
    }

    // The vectors' item counts are not checked against each other when stored: every read below
    // stays inside what it allocated.
    if (m_Vertices.m_NumItems > 0)
    {
        std::vector<float> values(vertexCount * 3);
        mesh.m_Vertices.assign(vertexCount, Vector3f::zero);
        // Positions are sized before they are unpacked. If unpacking fails they stay at zero, but
        // their number still matches the other channels.
        if (!values.empty() && m_Vertices.UnpackFloats(values.data(), 0, (int)values.size()))
            for (size_t i = 0; i < vertexCount; ++i)
                mesh.m_Vertices[i] = Vector3f(values[3 * i], values[3 * i + 1], values[3 * i + 2]);
    }

    if (m_UV.m_NumItems > 0)
    {
        std::vector<float> values(m_UV.m_NumItems);
        if (m_UV.UnpackFloats(values.data(), 0, -1))
        {
            mesh.m_UV.assign(vertexCount, Vector2f(0.0F, 0.0F));
            const size_t first = std::min(vertexCount, values.size() / 2);
            for (size_t i = 0; i < first; ++i)
                mesh.m_UV[i] = Vector2f(values[2 * i], values[2 * i + 1]);
            if (values.size() == vertexCount * 4)
            {
                mesh.m_UV1.assign(vertexCount, Vector2f(0.0F, 0.0F));
                for (size_t i = 0; i < vertexCount; ++i)
                    mesh.m_UV1[i] = Vector2f(values[2 * vertexCount + 2 * i], values[2 * vertexCount + 2 * i + 1]);
            }
        }
    }

    // Compress leaves this vector empty, and then the bind poses already in the mesh are kept.
    if (m_BindPoses.m_NumItems > 0)
    {
        const size_t count = m_BindPoses.m_NumItems / 16;
        std::vector<float> values(m_BindPoses.m_NumItems);
        if (m_BindPoses.UnpackFloats(values.data(), 0, -1))
        {
            mesh.m_BindPose.resize(count);
            for (size_t i = 0; i < count; ++i)
                mesh.m_BindPose[i] = Matrix4x4f(&values[16 * i]);
        }
    }

    // Serves normals with one sign per vertex and tangents with two. It answers false before the
    // first store when either vector fails to unpack, so the callers swap in a whole channel or
    // none. A sign missing at the end reads as not positive.
    auto unpackDirections = [&](const PackedFloatVector& pairs, const PackedIntVector& signs, size_t signsPerVertex,
                                auto&& store) {
        std::vector<float> xy(pairs.m_NumItems);
        std::vector<UInt32> flags(signs.m_NumItems);
        if (!pairs.UnpackFloats(xy.data(), 0, -1) || !signs.UnpackInts(flags.data()))
            return false;
        const size_t count = std::min(vertexCount, xy.size() / 2);
        for (size_t k = 0; k < count; ++k)
        {
            const size_t signAt = k * signsPerVertex;
            const bool positiveZ = signAt < flags.size() && flags[signAt] != 0;
            const bool positiveW = signsPerVertex > 1 && signAt + 1 < flags.size() && flags[signAt + 1] != 0;
            store(k, RebuildDirection(xy[2 * k], xy[2 * k + 1], positiveZ), positiveW);
        }
        return true;
    };
    if (m_Normals.m_NumItems > 0)
    {
        std::vector<Vector3f> normals(vertexCount, Vector3f::zero);
        if (unpackDirections(m_Normals, m_NormalSigns, 1,
                             [&](size_t k, const Vector3f& v, bool) { normals[k] = v; }))
            mesh.m_Normals.swap(normals);
    }
    if (m_Tangents.m_NumItems > 0)
    {
        std::vector<Vector4f> tangents(vertexCount, Vector4f(0.0F, 0.0F, 0.0F, 0.0F));
        if (unpackDirections(m_Tangents, m_TangentSigns, 2, [&](size_t k, const Vector3f& v, bool positiveW) {
                tangents[k] = Vector4f(v.x, v.y, v.z, positiveW ? 1.0F : -1.0F);
            }))
            mesh.m_Tangents.swap(tangents);
    }

    if (m_Weights.m_NumItems > 0)
    {
        std::vector<UInt32> weights(m_Weights.m_NumItems), bones(m_BoneIndices.m_NumItems);
        if (m_Weights.UnpackInts(weights.data()) && m_BoneIndices.UnpackInts(bones.data()))
        {
            mesh.m_Skin.assign(vertexCount, BoneInfluence());
            size_t vertex = 0, boneAt = 0;
            int slot = 0;
            UInt32 sum = 0;
            // Must be called once per filled slot, in the order in which Compress pushed the
            // bones, or weights and bones fall out of step. Index 0 is used when the bones run
            // out.
            auto nextBone = [&]() { return boneAt < bones.size() ? (int)bones[boneAt++] : 0; };
            // Nothing stores how many weights a vertex has: it ends when its steps reach 31, or
            // after three entries with a fourth implied. In 15, 16, 31 the first two belong to
            // vertex 0 and the last is all of vertex 1. Vertices left without weights keep the
            // default BoneInfluence.
            for (size_t i = 0; i < weights.size() && vertex < vertexCount; ++i)
            {
                BoneInfluence& influence = mesh.m_Skin[vertex];
                influence.weight[slot] = (float)((double)weights[i] / kWeightSteps);
                influence.boneIndex[slot] = nextBone();
                ++slot;
                sum += weights[i];
                bool complete = sum > 30;
                if (!complete && slot == 3)
                {
                    // The sum is at most 30 here, so the unsigned subtraction cannot wrap and the
                    // implied weight is at least 1/31.
                    influence.weight[3] = (float)((double)(kWeightSteps - sum) / kWeightSteps);
                    influence.boneIndex[3] = nextBone();
                    complete = true;
                }
                if (complete)
                {
                    ++vertex;
                    slot = 0;
                    sum = 0;
                }
            }
        }
    }
}
