// Smooth normals and the strided vertex transform.
#include "Runtime/Filters/Mesh/MeshUtility.h"

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/VertexKernels.h"

#include <cstring>

// Computes smooth vertex normals and transforms interleaved vertices into a packed stream.
// CalculateNormals adds each triangle's normal to its three corners and normalises at the end.
// TransformVerticesStrided checks whether the channel layout suits one of the vertex kernels and
// otherwise falls back to TransformEachVertex, which takes any mix of channels. Both ways write
// the channels in the same order.
void CalculateNormals(const Vector3f* positions, const UInt32* triangles, int vertexCount, int triangleCount,
                      Vector3f* normals)
{
    for (int i = 0; i < vertexCount; ++i)
        normals[i] = Vector3f::zero;
    for (int t = 0; t < triangleCount; ++t)
    {
        const UInt32 a = triangles[3 * t], b = triangles[3 * t + 1], c = triangles[3 * t + 2];
        const Vector3f& pa = positions[a];
        // The length of the cross product is twice the triangle's area, so large triangles weigh
        // more in the sum and a triangle without area adds nothing.
        const Vector3f n = Cross(positions[b] - pa, positions[c] - pa);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (int i = 0; i < vertexCount; ++i)
        normals[i] = NormalizeFast(normals[i]);
}

namespace
{
const UInt8* At(const void* base, int vertex, int stride)
{
    // Widening before the multiplication keeps large offsets from overflowing an int.
    return static_cast<const UInt8*>(base) + (size_t)vertex * (size_t)stride;
}

void TransformEachVertex(const void* positions, const void* normals, const void* colors, const void* uv0,
                         const void* uv1, const void* tangents, UInt8* out, const Matrix4x4f& matrix, int count,
                         int stride)
{
    for (int i = 0; i < count; ++i)
    {
        Vector3f v;
        // The bytes are copied rather than read through a Vector3f pointer, so the channel need
        // not be aligned for floats.
        std::memcpy(&v, At(positions, i, stride), 12);
        v = matrix.MultiplyPoint3(v);
        std::memcpy(out, &v, 12);
        out += 12;
        if (normals)
        {
            std::memcpy(&v, At(normals, i, stride), 12);
            v = matrix.MultiplyVector3(v);
            std::memcpy(out, &v, 12);
            out += 12;
        }
        if (colors)
        {
            std::memcpy(out, At(colors, i, stride), 4);
            out += 4;
        }
        if (uv0)
        {
            std::memcpy(out, At(uv0, i, stride), 8);
            out += 8;
        }
        if (uv1)
        {
            std::memcpy(out, At(uv1, i, stride), 8);
            out += 8;
        }
        if (tangents)
        {
            const UInt8* tangent = At(tangents, i, stride);
            std::memcpy(&v, tangent, 12);
            v = matrix.MultiplyVector3(v);
            std::memcpy(out, &v, 12);
            std::memcpy(out + 12, tangent + 12, 4);
            out += 16;
        }
    }
}
} // namespace

void TransformVerticesStrided(const void* positions, const void* normals, const void* colors, const void* uv0,
                              const void* uv1, const void* tangents, void* destination, const Matrix4x4f& matrix,
                              int count, int stride)
{
    if (count <= 0)
        return;
    // Words of four bytes: a colour takes one and each uv set two, so a colour with both sets
    // makes 5.
    const int copyWords = (colors ? 1 : 0) + (uv0 ? 2 : 0) + (uv1 ? 2 : 0);
    // The kernels copy one run of words from one source, read the normal right after the position and
    // the tangent only beside a normal; any other layout takes the loop, which gives the same results.
    const bool copiedApart = colors && uv1 && !uv0;
    // Vertex 0 with stride 1 is just the channel's start as a byte pointer, so this asks whether
    // the normal begins 12 bytes after the position.
    const bool normalApart = normals && normals != At(positions, 0, 1) + 12;
    // The copied channels must touch: uv0 4 bytes after the colour, uv1 8 bytes after uv0. A gap
    // would be copied in place of the data behind it.
    const bool copyGap = (colors && uv0 && uv0 != At(colors, 0, 1) + 4) || (uv0 && uv1 && uv1 != At(uv0, 0, 1) + 8);
    if (copiedApart || normalApart || copyGap || (tangents && !normals))
    {
        TransformEachVertex(positions, normals, colors, uv0, uv1, tangents, static_cast<UInt8*>(destination), matrix,
                            count, stride);
        return;
    }
    // The run starts at the first channel present, in the order colour, uv0, uv1. With none of
    // them copyWords is 0, and the positions only fill the parameter.
    const void* copySource = colors ? colors : (uv0 ? uv0 : (uv1 ? uv1 : positions));
    // One stride past the last vertex: 10 vertices of 32 bytes end at byte 320.
    const void* end = At(positions, count, stride);
    if (normals && tangents)
        GetTransformVerticesKernelXYZNT(copyWords)(positions, end, copySource, matrix, destination, stride, tangents);
    else if (normals)
        GetTransformVerticesKernelXYZN(copyWords)(positions, end, copySource, matrix, destination, stride);
    else
        GetTransformVerticesKernelXYZ(copyWords)(positions, end, copySource, matrix, destination, stride);
}
