// SkinMeshInfo: the self-contained record of one skinned mesh's deformation for one pass, and the
// functions that deform it. Everything a record points to stays untouched by the main thread while a
// job runs it, so records of different renderers run in parallel on the job scheduler's workers.
#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/SkinKernelTypes.h"

#include <memory>

class AABB;
class SkinnedMeshRenderer;

struct SkinMeshInfo
{
    Matrix4x4f rootMatrix;                 // world space into the space the vertices are wanted in
    Matrix4x4f* boneMatrices = nullptr;    // boneCount local-to-world matrices; owned by the record
    const Matrix4x4f* bindPoses = nullptr; // the mesh's bind poses; not owned
    int bonesPerVertex = 0;                // 1, 2 or 4
    const void* influences = nullptr;      // the mesh's bone weights in the form for bonesPerVertex
    int boneCount = 0;
    const void* source = nullptr;
    void* destination = nullptr;
    int sourceStride = 0;
    int destinationStride = 0;
    int skinnedSize = 0; // 12 (position) or 24 (position and normal)
    int copySize = 0;    // bytes after the skinned part copied unchanged (never the tangent)
    int normalOffset = 0;
    int tangentOffset = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    bool mappedVBO = false;          // false: the destination is a position array owned by the record
    AABB* boundsTarget = nullptr;    // null: no bounds are computed
    int vertexCount = 0;
    const Matrix4x4f* skinMatrices = nullptr; // set by SkinMesh to its own scratch
    SkinnedMeshRenderer* renderer = nullptr;

    // What the record owns: the bone matrices and, for a bounds-only record, its position array.
    std::unique_ptr<Matrix4x4f[]> ownedBoneMatrices;
    std::unique_ptr<Vector3f[]> ownedPositions;
};

// Below this many scratch bytes (30 bones) the skinning matrices live on the stack.
constexpr int kSkinMatricesStackBytes = 2000;

// Builds the skinning matrices (root x bone x bind pose) and deforms every vertex; writes the
// destination and, when set, the bounds target. Any thread.
void SkinMesh(SkinMeshInfo& info);
// The job-scheduler entry of the per-frame pass: SkinMesh on the record, answers 0.
int SkinMeshJob(void* userData);
// Picks the loop for the record (skinMatrices filled) and runs it: the instruction-set kernels of the
// math library where they cover the layout and no bounds are wanted, else the portable loops.
void DispatchSkinVariant(SkinMeshInfo& info);
// The math library's kernel DispatchSkinVariant runs for the record, or null where the portable loop
// runs: bounds wanted, copy words other than 2 or 4, a tangent without a normal, or strides that are
// not the kernel's vertex size.
SkinVerticesFunc FindSkinKernel(const SkinMeshInfo& info);
// The portable loops alone, for every layout: the reference the kernels are measured against.
void DispatchSkinGeneric(SkinMeshInfo& info);
// Whether SkinMesh took the skinning matrices from the heap for the last record it ran on this
// thread (more than 30 bones).
bool LastSkinMatricesCameFromHeap();
// Frees the bone matrices, and the destination when it is not the mapped vertex buffer.
void FreeSkinMeshInfo(SkinMeshInfo& info);
