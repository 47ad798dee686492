// Registration of the mesh group: the internal calls of Mesh, MeshFilter and SkinnedMeshRenderer,
// and the managed CombineInstance as it crosses.
#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>

struct InternalCallEntry;

// The managed CombineInstance as the runtime lays it out (a reference, an int, then the matrix's 16
// floats at 4-byte alignment): one element of a CombineInstance array.
struct ManagedCombineInstance
{
    MonoObject* mesh;
    int subMeshIndex;
    Matrix4x4f transform;
};

// The group's tables in declaration order (Mesh's 34 calls, MeshFilter's 4, SkinnedMeshRenderer's 10).
const InternalCallEntry* GetMeshInternalCalls(size_t& count);
const InternalCallEntry* GetMeshFilterInternalCalls(size_t& count);
const InternalCallEntry* GetSkinnedMeshRendererInternalCalls(size_t& count);

// Adds the group's internal calls (once).
void RegisterMeshInternalCalls();
