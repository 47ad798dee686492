// A kit convex mesh over Bullet: the cooked hull's points and triangles; each convex shape built on it
// makes its own Bullet hull from the points.
#pragma once

#include "Platform/Physics/BulletCookedMesh.h"
#include "Platform/Physics/NxConvexMesh.h"

class BulletConvexMesh : public NxConvexMesh
{
public:
    explicit BulletConvexMesh(CookedMeshData data) : m_Data(std::move(data)) {}

    NxU32 getNbVertices() const override { return (NxU32)m_Data.points.size(); }
    NxU32 getNbTriangles() const override { return (NxU32)(m_Data.triangles.size() / 3); }
    NxU32 getReferenceCount() const override { return m_References; }

    // ---- For the shapes. ----
    const CookedMeshData& GetData() const { return m_Data; }
    void AddReference() { ++m_References; }
    void RemoveReference() { --m_References; }

private:
    CookedMeshData m_Data;
    NxU32 m_References = 0;
};
