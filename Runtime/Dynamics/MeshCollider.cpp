// MeshCollider: convex and triangle-mesh shapes on kit meshes cooked from a Mesh.
#include "Runtime/Dynamics/MeshCollider.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxConvexMesh.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxTriangleMesh.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Builds a collision shape from a mesh and keeps track of who owns the kit mesh under it. Create
// drops the old shape, picks the mesh's shared kit mesh or cooks a private one, and passes it to
// CreateShape; Cleanup undoes this and releases only a private one. m_Shared carries that choice
// between them, so it must describe the current shape until that shape is gone. The setters and
// scale changes lead back to Create, while Recreate keeps the kit mesh and replaces only the
// shape.
IMPLEMENT_CLASS_HAS_INIT(MeshCollider)
IMPLEMENT_OBJECT_SERIALIZE(MeshCollider)

namespace
{
const int kScaledKinds = kUniformScaleTransform | kNonUniformScaleTransform;

// Only the shape goes; m_Mesh and m_MeshInUse keep their IDs.
void OnMeshDeleted(void* receiver, int, MessageData&)
{
    static_cast<MeshCollider*>(receiver)->Cleanup();
}

// The pointer is untyped, so convex must tell the real kind of the kit mesh, or the cast below is
// wrong.
void ReleaseKitMesh(bool convex, void* kitMesh)
{
    NxPhysicsSDK* sdk = GetPhysicsSDK();
    if (sdk == nullptr || kitMesh == nullptr)
        return;
    if (convex)
        sdk->releaseConvexMesh(*static_cast<NxConvexMesh*>(kitMesh));
    else
        sdk->releaseTriangleMesh(*static_cast<NxTriangleMesh*>(kitMesh));
}
} // namespace

void MeshCollider::InitializeClass()
{
    RegisterMessageHandler(ClassID(MeshCollider), kDidDeleteMesh, &OnMeshDeleted, 0);
}

MeshCollider::MeshCollider(BaseAllocator* allocator, ObjectCreationMode mode) : Collider(allocator, mode) {}

MeshCollider::~MeshCollider()
{
    // Once the base destructor runs, a virtual call no longer reaches this class's override.
    Cleanup();
    m_MeshNode.RemoveFromList();
}

template <class TransferFunction> void MeshCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_SmoothSphereCollisions);
    TRANSFER(m_Convex);
    transfer.Align();
    TRANSFER(m_Mesh);
}

void MeshCollider::Reset()
{
    Super::Reset();
    // The switches first, so that a shape built below is built with them.
    m_SmoothSphereCollisions = false;
    m_Convex = false;
    // Without a mesh of its own the collider takes its game object's visible mesh.
    Talmar::GameObject* go = GetGameObjectPtr();
    MeshFilter* filter = go != nullptr ? go->QueryComponent<MeshFilter>() : nullptr;
    if (filter != nullptr && m_Mesh.GetInstanceID() == 0)
    {
        const int mesh = filter->GetSharedMesh().GetInstanceID();
        // m_Mesh is 0 here, so this holds only when the filter has a mesh to offer.
        if (mesh != m_Mesh.GetInstanceID())
        {
            m_Mesh.SetInstanceID(mesh);
            if (IsActive())
                Create(nullptr);
        }
    }
}

void MeshCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // Loading writes the fields directly, so the live shape is asked what it was built with and
    // rebuilt where it differs.
    if (m_Shape != nullptr && m_Convex != (m_Shape->getConvexMesh() != nullptr))
        SetConvex(m_Convex);
    // Tested again because the rebuild above may have ended without a shape.
    if (m_Shape != nullptr)
    {
        if (((m_Shape->getMeshFlags() & 1) != 0) != m_SmoothSphereCollisions)
            SetSmoothSphereCollisions(m_SmoothSphereCollisions);
        SetSharedMesh(m_Mesh.GetInstanceID());
    }
    Super::AwakeAfterLoad(mode);
}

void MeshCollider::SetSharedMesh(int meshInstanceID)
{
    // After a load m_Mesh already holds the new ID; only m_MeshInUse, set by the last Create,
    // shows that the shape is out of date.
    if (meshInstanceID == m_MeshInUse && m_Mesh.GetInstanceID() == meshInstanceID)
        return;
    m_Mesh.SetInstanceID(meshInstanceID);
    if (IsActive())
        Create(nullptr);
}

Mesh* MeshCollider::GetSharedMesh() const
{
    return m_Mesh;
}

Vector2f MeshCollider::GetRaycastTexCoord(const Vector2f& barycentric, const Vector3f&, int faceIndex, int uvSet) const
{
    const Mesh* mesh = GetSharedMesh();
    UInt32 corners[3];
    if (mesh == nullptr || !mesh->GetTriangle(faceIndex, corners))
        return Vector2f(0.0F, 0.0F);
    const std::vector<Vector2f>& uv = uvSet == 1 && !mesh->GetUV1().empty() ? mesh->GetUV1() : mesh->GetUV();
    // The texture coordinates may be fewer than the vertices, so each corner is checked before it
    // is used.
    if (uv.empty() || corners[0] >= uv.size() || corners[1] >= uv.size() || corners[2] >= uv.size())
        return Vector2f(0.0F, 0.0F);
    const float u = barycentric.x, v = barycentric.y;
    // u weighs the second corner, v the third and the rest the first: (0.2, 0.3) takes 0.5 of
    // corner 0.
    return uv[corners[1]] * u + uv[corners[2]] * v + uv[corners[0]] * (1.0F - u - v);
}

void MeshCollider::SetConvex(bool convex)
{
    m_Convex = convex;
    // Without a shape the switch is only stored, and the next Create uses it.
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::SetSmoothSphereCollisions(bool smooth)
{
    m_SmoothSphereCollisions = smooth;
    if (m_Shape != nullptr)
        Create(nullptr);
}

void MeshCollider::Create(Rigidbody* ignoreBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    Mesh* mesh = m_Mesh;
    if (mesh == nullptr)
    {
        m_MeshInUse = 0;
        return;
    }
    // Recorded before the checks below, so setting the same unusable mesh again does not retry the
    // build.
    m_MeshInUse = mesh->GetInstanceID();
    if (mesh->GetCollisionTriangles().size() < 3 || mesh->GetCollisionVertexCount() <= 0 || GetTransformPtr() == nullptr)
        return;
    Matrix4x4f scale;
    const int kind = GetTransformPtr()->CalculateScaleMatrixIfScaled(scale);
    void* kitMesh = nullptr;
    // The shared kit meshes carry no scale of this collider, so any scaling needs a private one.
    if ((kind & kScaledKinds) != 0 || mesh->GetCollisionMeshDirty())
    {
        m_Shared = false;
        const CookedPhysicsMesh own = mesh->CookPhysicsMesh(m_Convex, scale, kind);
        kitMesh = m_Convex ? (void*)own.convex : (void*)own.triangles;
    }
    else
    {
        m_Shared = true;
        kitMesh = m_Convex ? (void*)mesh->GetSharedConvexMesh() : (void*)mesh->GetSharedTriangleMesh();
    }
    if (kitMesh == nullptr)
        return;
    mesh->GetUsers().push_back(m_MeshNode);
    CreateShape(kitMesh, ignoreBody);
    // A private kit mesh no shape took goes back at once.
    if (m_Shape == nullptr && !m_Shared)
        ReleaseKitMesh(m_Convex, kitMesh);
}

void MeshCollider::CreateShape(void* kitMesh, Rigidbody* ignoreBody)
{
    if (kitMesh == nullptr)
        return;
    // AwakeAfterLoad reads this same bit back from the shape.
    const NxU32 flags = m_SmoothSphereCollisions ? 1 : 0;
    if (m_Convex)
    {
        NxConvexShapeDesc desc;
        desc.meshFlags = flags;
        desc.meshData = static_cast<NxConvexMesh*>(kitMesh);
        FinishCreate(desc, true, ignoreBody);
        return;
    }
    NxTriangleMeshShapeDesc desc;
    desc.meshFlags = flags;
    desc.meshPagingMode = 0;
    desc.meshData = static_cast<NxTriangleMesh*>(kitMesh);
    FinishCreate(desc, true, ignoreBody);
}

void* MeshCollider::ShapeKitMesh() const
{
    if (m_Shape == nullptr)
        return nullptr;
    if (NxConvexMesh* convex = m_Shape->getConvexMesh())
        return convex;
    return m_Shape->getTriangleMesh();
}

void MeshCollider::Cleanup()
{
    m_MeshNode.RemoveFromList();
    if (m_Shape == nullptr)
        return;
    // Asked of the shape, not m_Convex: SetConvex stores the new value before Create gets here,
    // and the old kit mesh must be released as its own kind.
    const bool convex = m_Shape->getConvexMesh() != nullptr;
    // Fetched before the base clean-up, since it can only be reached through the shape.
    void* kitMesh = ShapeKitMesh();
    Collider::Cleanup();
    if (!m_Shared)
        ReleaseKitMesh(convex, kitMesh);
}

void MeshCollider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    void* kitMesh = ShapeKitMesh();
    // The base version is called on purpose: this class's own would release a private kit mesh
    // that the next line still needs.
    Collider::Cleanup();
    CreateShape(kitMesh, nullptr);
    // A private kit mesh the new shape did not take goes back.
    if (m_Shape == nullptr && !m_Shared)
        ReleaseKitMesh(m_Convex, kitMesh);
}

void MeshCollider::ScaleChanged()
{
    // Scale is baked into the kit mesh, so a full build is needed; a collider back at no scale
    // returns to the shared one if that is up to date.
    Create(nullptr);
}

void MeshCollider::TransformChanged(int mask)
{
    Collider::TransformChanged(mask);
    if (m_Shape == nullptr)
        return;
    if (Rigidbody* body = FollowTransform())
    {
        // A body on another game object is told of every change that gets here, one on this game
        // object only of a change of scale.
        if (body->GetGameObjectPtr() != GetGameObjectPtr() || (mask & Transform::kScaleChanged) != 0)
            NotifyBodyShapeChanged();
        return;
    }
    // With no body to follow, a move or turn alone causes no rebuild here.
    if ((mask & Transform::kScaleChanged) != 0)
        ScaleChanged();
}
