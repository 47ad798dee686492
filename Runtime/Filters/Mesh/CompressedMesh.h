// CompressedMesh: the packed form a mesh is stored in when it is written compressed: ten packed bit
// vectors for positions, texture coordinates, bind poses, normals, tangents, bone weights, the signs
// of normals and tangents, bone indices and triangles. Only its stored form lives here so far; until
// it can be decompressed, a mesh stored this way loads empty with a message.
#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <string>

struct CompressedMesh
{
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

    // Empties every vector whose data cannot hold its items; answers what was wrong with the first
    // of them ("" when all are sound).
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
