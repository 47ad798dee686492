// CompressedMesh: the packed form a mesh is stored in when it is written compressed: ten packed bit
// vectors for positions, texture coordinates, bind poses, normals, tangents, bone weights, the signs
// of normals and tangents, bone indices and triangles. The encoding is lossy: float channels are
// quantised over the range of the whole channel, normal and tangent z is rebuilt from x, y and a sign,
// bone weights are kept in 31sts.
#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <string>

class Mesh;

struct CompressedMesh
{
    // Fills every vector from the mesh's arrays (bind poses stay plain); channels the mesh lacks stay
    // empty. Levels 1, 2 and 3 give the same data; other levels keep no float precision at all.
    void Compress(const Mesh& mesh, int level);
    // Rebuilds the mesh's indices, positions, texture coordinates, bind poses (when stored), normals,
    // tangents and bone weights from the vectors (checked by ClearDamagedVectors first); empty vectors
    // leave their arrays alone. Marks nothing dirty: the read mesh's own awakening follows.
    void Decompress(Mesh& mesh) const;

    // In memory in this order; the file order is the one of Transfer.
    PackedFloatVector m_Vertices;
    PackedFloatVector m_UV;
    PackedFloatVector m_BindPoses;
    PackedFloatVector m_Normals;
    PackedIntVector m_NormalSigns;
    PackedFloatVector m_Tangents;
    PackedIntVector m_TangentSigns;
    PackedIntVector m_Weights;
    PackedIntVector m_BoneIndices;
    PackedIntVector m_Triangles;

    DECLARE_SERIALIZE_NO_PPTR(CompressedMesh)

    // Empties every vector whose data cannot hold its items or that holds more items than a mesh may;
    // answers what was wrong with the first of them ("" when all are sound).
    std::string ClearDamagedVectors();
};

template <class TransferFunction> void CompressedMesh::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Vertices);
    TRANSFER(m_UV);
    TRANSFER(m_BindPoses);
    TRANSFER(m_Normals);
    TRANSFER(m_Tangents);
    TRANSFER(m_Weights);
    TRANSFER(m_NormalSigns);
    TRANSFER(m_TangentSigns);
    TRANSFER(m_BoneIndices);
    TRANSFER(m_Triangles);
}
