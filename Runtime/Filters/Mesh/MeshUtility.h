// Vertex utilities of the mesh code: smooth normals from positions and triangles, and the transform of
// an interleaved vertex stream into a packed one (over the vertex kernels where they fit).
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

class Matrix4x4f;
class Vector3f;

// Writes vertexCount normals: each the normalised sum of the (unnormalised) cross products of the
// triangles that use the vertex; (0, 0, 0) for a vertex no real triangle uses. Triangles holds three
// indices each, all below vertexCount.
void CalculateNormals(const Vector3f* positions, const UInt32* triangles, int vertexCount, int triangleCount,
                      Vector3f* normals);

// Transforms count vertices whose channels are read at their own pointers, all stepping by stride
// bytes (null: the channel is absent; positions are required). The destination receives, per vertex
// and packed, the position by the full matrix (12 bytes), the normal by its 3x3 part (12), the colour
// (4), uv0 (8), uv1 (8) and the tangent direction by the 3x3 part with w copied (16), each only when
// present. Normals and tangents are not renormalised.
void TransformVerticesStrided(const void* positions, const void* normals, const void* colors, const void* uv0,
                              const void* uv1, const void* tangents, void* destination, const Matrix4x4f& matrix,
                              int count, int stride);
