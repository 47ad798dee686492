// Skinning one large mesh on the job scheduler's workers: the vertex range split into runs, each
// run skinned by the same kernel.
#pragma once

#include "Runtime/Math/SkinKernelTypes.h"

class JobScheduler;

// Meshes below this many vertices are skinned on the caller alone; each run has at least this many.
constexpr int kMinSkinVerticesPerJob = 8192;

// Skins vertexCount vertices of vertexSize bytes (GetSkinKernelVertexSize) with the kernel, whose
// influences hold bonesPerVertex (1, 2 or 4) bones. The range is split into as many runs as the
// scheduler has workers plus one (the caller skins a run too); returns when every run is done. Each
// vertex is written by one run only, so the result is the kernel's own, byte for byte. A small mesh,
// a scheduler without workers or without a free job group skins on the caller.
void SkinVerticesOnWorkers(JobScheduler& scheduler, SkinVerticesFunc kernel, int bonesPerVertex, int vertexSize,
                           const Matrix4x4f* skinMatrices, const void* source, int vertexCount, const void* influences,
                           void* destination);
