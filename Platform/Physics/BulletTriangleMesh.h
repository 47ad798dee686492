// A kit triangle mesh over Bullet: the cooked points and triangles with one bounding-volume tree over
// them, which every triangle-mesh shape built on the mesh shares.
#pragma once

#include "Platform/Physics/BulletCookedMesh.h"
#include "Platform/Physics/NxTriangleMesh.h"

#include <memory>

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

class BulletTriangleMesh : public NxTriangleMesh
{
public:
    explicit BulletTriangleMesh(CookedMeshData data);
    ~BulletTriangleMesh() override;

    NxU32 getNbVertices() const override { return (NxU32)m_Data.points.size(); }
    NxU32 getNbTriangles() const override { return (NxU32)(m_Data.triangles.size() / 3); }
    NxU32 getReferenceCount() const override { return m_References; }

    // ---- For the shapes. ----
    const CookedMeshData& GetData() const { return m_Data; }
    btBvhTriangleMeshShape& GetBulletShape() const { return *m_Shape; }
    void AddReference() { ++m_References; }
    void RemoveReference() { --m_References; }

private:
    CookedMeshData m_Data;
    std::unique_ptr<btTriangleIndexVertexArray> m_Arrays;
    std::unique_ptr<btBvhTriangleMeshShape> m_Shape;
    NxU32 m_References = 0;
};
