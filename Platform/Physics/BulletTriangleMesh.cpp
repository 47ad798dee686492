// A kit triangle mesh over Bullet: the shared tree over the cooked triangles.
#include "Platform/Physics/BulletTriangleMesh.h"

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

BulletTriangleMesh::BulletTriangleMesh(CookedMeshData data) : m_Data(std::move(data))
{
    // Bullet stores these pointers and does not copy the arrays, so the points and triangles must
    // neither move nor change size while the shape lives.
    btIndexedMesh part;
    part.m_numTriangles = (int)(m_Data.triangles.size() / 3);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m_Data.triangles.data());
    part.m_triangleIndexStride = 3 * sizeof(NxU32);
    part.m_numVertices = (int)m_Data.points.size();
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(m_Data.points.data());
    part.m_vertexStride = sizeof(Vector3f);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    m_Arrays = std::make_unique<btTriangleIndexVertexArray>();
    m_Arrays->addIndexedMesh(part, PHY_INTEGER);
    // The two flags ask for quantized bounds and for the tree to be built now.
    m_Shape = std::make_unique<btBvhTriangleMeshShape>(m_Arrays.get(), true, true);
}

// Defined here because unique_ptr needs the complete Bullet types, which the header only
// forward-declares.
BulletTriangleMesh::~BulletTriangleMesh() = default;
