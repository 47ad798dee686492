// SphereCollider: the sphere primitive.
#include "Runtime/Dynamics/SphereCollider.h"

#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

// Keeps a kit sphere shape in step with a stored radius and centre and with the transform's scale.
// The component holds the unscaled values, and GetScaledRadius turns the radius into the size
// given to the shape. Create builds the shape from that size; afterwards the setters and
// ScaleChanged push new values to it. While m_Shape is null the setters only store, so a radius
// set early reaches the kit at the next Create.
IMPLEMENT_CLASS(SphereCollider)
IMPLEMENT_OBJECT_SERIALIZE(SphereCollider)

namespace
{
const float kMinimumSize = 0.00001F;
}

SphereCollider::SphereCollider(BaseAllocator* allocator, ObjectCreationMode mode) : Collider(allocator, mode)
{
    m_Radius = 0.5F;
    m_Center = Vector3f(0, 0, 0);
}

SphereCollider::~SphereCollider()
{
    Cleanup();
}

template <class TransferFunction> void SphereCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Radius, "m_Radius", static_cast<TransferMetaFlags>(0x800));
    TRANSFER(m_Center);
}

void SphereCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5F;
    m_Center = Vector3f(0, 0, 0);
}

void SphereCollider::ResetFromContext()
{
    AABB bounds;
    if (CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
    {
        const Vector3f& e = bounds.m_Extent;
        // Extents are half sizes, so (1, 2, 0.5) gives radius 2: the sphere reaches the box's
        // furthest faces, though not its corners. The setters are used, unlike in Reset, so a live
        // shape follows at once.
        SetRadius(std::max(e.x, std::max(e.y, e.z)));
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5F);
    SetCenter(Vector3f(0, 0, 0));
}

void SphereCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // A shape that already exists still has the old values after a load, so the setters run again
    // with the stored ones.
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetCenter(m_Center);
    }
    Super::AwakeAfterLoad(mode);
}

void SphereCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->isSphere()->setRadius(GetScaledRadius());
    NotifyBodyShapeChanged();
}

void SphereCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    // The centre is part of the shape's local pose, so a new one is handled like a moved
    // transform.
    if (m_Shape != nullptr)
        TransformChanged(Transform::kPositionChanged | Transform::kRotationChanged | kOwnChange);
}

float SphereCollider::GetScaledRadius() const
{
    const Transform* transform = GetTransformPtr();
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float largest = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
    // Radius 0.5 under scale (1, -3, 2) gives 1.5. A zero scale or radius gives 0.00001, so the
    // kit never receives a zero or negative radius.
    return std::max(kMinimumSize, std::fabs(m_Radius * largest));
}

AABB SphereCollider::GetBounds()
{
    const Transform* transform = GetTransformPtr();
    const float r = GetScaledRadius();
    return AABB(transform != nullptr ? transform->TransformPoint(m_Center) : m_Center, Vector3f(r, r, r));
}

void SphereCollider::Create(Rigidbody* ignoreBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxSphereShapeDesc desc;
    desc.radius = GetScaledRadius();
    FinishCreate(desc, true, ignoreBody);
}

void SphereCollider::ScaleChanged()
{
    // Needs an existing shape; m_Shape is not tested here.
    m_Shape->isSphere()->setRadius(GetScaledRadius());
}

bool SphereCollider::ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const
{
    return ComputeLocalPoseWithCenter(collider, body, m_Center, pose);
}

void SphereCollider::TransformChanged(int mask)
{
    PrimitiveTransformChanged(mask);
}

void SphereCollider::SyncStaticPose()
{
    SyncStaticPoseWithCenter(m_Center);
}

NxCCDSkeleton* SphereCollider::MakeCCDSkeleton(float scale)
{
    // An octahedron inside the sphere.
    const float a = scale * m_Radius;
    const Vector3f vertices[6] = {m_Center + Vector3f(0, -a, 0), m_Center + Vector3f(-a, 0, 0), m_Center + Vector3f(0, 0, -a),
                                  m_Center + Vector3f(a, 0, 0),  m_Center + Vector3f(0, 0, a),  m_Center + Vector3f(0, a, 0)};
    // Vertex 0 is the bottom, 5 the top and 1 to 4 the ring between. The top four triangles run
    // round the ring the other way, so all eight keep the same winding.
    static const UInt32 kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 5, 2, 1, 5, 3, 2, 5, 4, 3, 5, 1, 4};
    return CreateCCDSkeleton(vertices, 6, kTriangles, 8);
}
