// Mesh combining: one mesh built from a list of (mesh, sub-mesh, matrix) instances, every vertex
// channel concatenated and each instance's sub-mesh rebased onto the combined vertices, as one
// sub-mesh per instance or one merged sub-mesh.
#pragma once

#include "Runtime/Math/Matrix4x4.h"

#include <vector>

class Mesh;

// One input: null meshes are skipped and make no sub-mesh.
struct CombineInstance
{
    Mesh* mesh = nullptr;
    int subMeshIndex = 0;
    Matrix4x4f transform = Matrix4x4f::identity;
};

// Rebuilds the output in place; with useMatrices every instance's vertices move by its matrix. The
// output stays untouched, with an error logged, when it is one of the inputs, a sub-mesh index is out
// of range or the result would not fit 16-bit indices (65,536 vertices or more).
void CombineMeshes(const std::vector<CombineInstance>& instances, Mesh& output, bool mergeSubMeshes,
                   bool useMatrices);
