// CompressedMesh: its stored form and the check of its packed vectors.
#include "Runtime/Filters/Mesh/CompressedMesh.h"

#include "Runtime/Serialize/TransferFunctions.h"

INSTANTIATE_TEMPLATE_TRANSFER(CompressedMesh)

namespace
{
template <class Vector> void ClearIfDamaged(Vector& vector, const char* name, std::string& first)
{
    const std::string damage = vector.DescribeDamage();
    if (damage.empty())
        return;
    if (first.empty())
        first = std::string("the packed vector ") + name + " is damaged: " + damage;
    vector.Clear();
}
} // namespace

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
