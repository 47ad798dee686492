// BoxCollider: the box primitive.
#include "Runtime/Dynamics/BoxCollider.h"

#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <cmath>

IMPLEMENT_CLASS(BoxCollider)
IMPLEMENT_OBJECT_SERIALIZE(BoxCollider)

BoxCollider::BoxCollider(BaseAllocator* allocator, ObjectCreationMode mode) : Collider(allocator, mode)
{
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
}

BoxCollider::~BoxCollider()
{
    Cleanup();
}

template <class TransferFunction> void BoxCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Size, "m_Size", static_cast<TransferMetaFlags>(0x800));
    TRANSFER(m_Center);
}

void BoxCollider::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1, 1, 1);
    m_Center = Vector3f(0, 0, 0);
}

void BoxCollider::ResetFromContext()
{
    AABB bounds;
    if (CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
    {
        SetSize(bounds.m_Extent * 2.0F);
        SetCenter(bounds.m_Center);
        return;
    }
    SetSize(Vector3f(1, 1, 1));
    SetCenter(Vector3f(0, 0, 0));
}

void BoxCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetSize(m_Size);
        SetCenter(m_Center);
    }
    Super::AwakeAfterLoad(mode);
}

void BoxCollider::SetSize(const Vector3f& size)
{
    m_Size = size;
    if (m_Shape == nullptr)
        return;
    m_Shape->isBox()->setDimensions(GetScaledHalfExtents());
    NotifyBodyShapeChanged();
}

void BoxCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(Transform::kPositionChanged | Transform::kRotationChanged | kOwnChange);
}

Vector3f BoxCollider::GetScaledHalfExtents() const
{
    const Transform* transform = GetTransformPtr();
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    return Vector3f(std::fabs(s.x * m_Size.x * 0.5F), std::fabs(s.y * m_Size.y * 0.5F), std::fabs(s.z * m_Size.z * 0.5F));
}

void BoxCollider::Create(Rigidbody* ignoreBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    NxBoxShapeDesc desc;
    desc.dimensions = GetScaledHalfExtents();
    FinishCreate(desc, true, ignoreBody);
}

void BoxCollider::ScaleChanged()
{
    m_Shape->isBox()->setDimensions(GetScaledHalfExtents());
}

bool BoxCollider::ComputeLocalPose(const Transform& collider, const Transform& body, NxMat34& pose) const
{
    return ComputeLocalPoseWithCenter(collider, body, m_Center, pose);
}

void BoxCollider::TransformChanged(int mask)
{
    PrimitiveTransformChanged(mask);
}

void BoxCollider::SyncStaticPose()
{
    SyncStaticPoseWithCenter(m_Center);
}

NxCCDSkeleton* BoxCollider::MakeCCDSkeleton(float scale)
{
    const Vector3f h = m_Size * 0.5F * scale;
    Vector3f vertices[8];
    for (int i = 0; i < 8; ++i)
        vertices[i] = m_Center + Vector3f((i & 4) != 0 ? -h.x : h.x, (i & 2) != 0 ? h.y : -h.y, (i & 1) != 0 ? h.z : -h.z);
    static const UInt32 kTriangles[] = {0, 1, 3, 0, 3, 2, 3, 7, 6, 3, 6, 2, 1, 5, 7, 1, 7, 3,
                                        4, 6, 7, 4, 7, 5, 1, 0, 4, 5, 1, 4, 4, 0, 2, 4, 2, 6};
    return CreateCCDSkeleton(vertices, 8, kTriangles, 12);
}
