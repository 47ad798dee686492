// CapsuleCollider: the capsule primitive.
#include "Runtime/Dynamics/CapsuleCollider.h"

#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(CapsuleCollider)
IMPLEMENT_OBJECT_SERIALIZE(CapsuleCollider)

namespace
{
const float kMinimumSize = 0.00001F;
const float kPi = 3.14159265358979F;

// The kit capsule runs along its Y axis; this turns it onto the collider's direction.
Quaternionf DirectionRotation(int direction)
{
    auto rotation = [](const Vector3f& axis, float degrees) {
        const float a = degrees / 360.0F * 2.0F * kPi;
        const float s = std::sin(a * 0.5F);
        return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(a * 0.5F));
    };
    switch (direction)
    {
    case 0: return rotation(Vector3f(0, 0, 1), 90.0F);
    case 2: return rotation(Vector3f(1, 0, 0), 90.0F);
    default: return rotation(Vector3f(1, 0, 0), 180.0F);
    }
}
} // namespace

CapsuleCollider::CapsuleCollider(BaseAllocator* allocator, ObjectCreationMode mode) : Collider(allocator, mode)
{
    m_Radius = 0.5F;
    m_Height = 1.0F;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

CapsuleCollider::~CapsuleCollider()
{
    Cleanup();
}

template <class TransferFunction> void CapsuleCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Radius, "m_Radius", kSettingFlag);
    transfer.Transfer(m_Height, "m_Height", kSettingFlag);
    TRANSFER(m_Direction);
    TRANSFER(m_Center);
}

void CapsuleCollider::Reset()
{
    Super::Reset();
    m_Radius = 0.5F;
    m_Height = 1.0F;
    m_Direction = 1;
    m_Center = Vector3f(0, 0, 0);
}

void CapsuleCollider::ResetFromContext()
{
    AABB bounds;
    if (CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
    {
        const Vector3f& e = bounds.m_Extent;
        SetRadius(std::max(e.x, e.z));
        SetHeight(2.0F * e.y);
        SetCenter(bounds.m_Center);
        return;
    }
    SetRadius(0.5F);
    SetHeight(1.0F);
    SetCenter(Vector3f(0, 0, 0));
}

void CapsuleCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetRadius(m_Radius);
        SetHeight(m_Height);
        SetCenter(m_Center);
        SetDirection(m_Direction);
    }
    Super::AwakeAfterLoad(mode);
}

void CapsuleCollider::SetRadius(float radius)
{
    m_Radius = radius;
    if (m_Shape == nullptr)
        return;
    m_Shape->isCapsule()->setRadius(GetScaledDimensions().x);
    NotifyBodyShapeChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    m_Height = height;
    if (m_Shape == nullptr)
        return;
    m_Shape->isCapsule()->setHeight(GetScaledDimensions().y);
    NotifyBodyShapeChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    m_Direction = direction;
    if (m_Shape != nullptr)
        TransformChanged(kOwnChange);
}

void CapsuleCollider::SetCenter(const Vector3f& center)
{
    m_Center = center;
    if (m_Shape != nullptr)
        TransformChanged(Transform::kPositionChanged | Transform::kRotationChanged | kOwnChange);
}

Vector2f ScaledCapsuleDimensions(const Transform* transform, float radius, float height)
{
    const Vector3f s = transform != nullptr ? transform->GetLossyScale() : Vector3f(1, 1, 1);
    const float h = std::max(kMinimumSize, std::fabs(height * s.y));
    const float r = radius * std::max(std::fabs(s.x), std::fabs(s.z));
    return Vector2f(std::max(kMinimumSize, r), std::max(kMinimumSize, h - 2.0F * r));
}

Vector2f CapsuleCollider::GetScaledDimensions() const
{
    return ScaledCapsuleDimensions(GetTransformPtr(), m_Radius, m_Height);
}

NxMat34 CapsuleCollider::GetShapePose() const
{
    const Transform& transform = *GetTransformPtr();
    return NxMat34::FromQuat(transform.GetRotation() * DirectionRotation(m_Direction), transform.TransformPoint(m_Center));
}

AABB CapsuleCollider::GetBounds()
{
    if (GetTransformPtr() == nullptr)
        return AABB();
    const Vector2f dimensions = GetScaledDimensions();
    const NxMat34 pose = GetShapePose();
    const Vector3f top = pose.MultiplyPoint(Vector3f(0, dimensions.y * 0.5F, 0));
    const Vector3f bottom = pose.MultiplyPoint(Vector3f(0, -dimensions.y * 0.5F, 0));
    const Vector3f r(dimensions.x, dimensions.x, dimensions.x);
    const Vector3f halfSpan((float)std::fabs(top.x - bottom.x) * 0.5F, (float)std::fabs(top.y - bottom.y) * 0.5F,
                            (float)std::fabs(top.z - bottom.z) * 0.5F);
    return AABB((top + bottom) * 0.5F, halfSpan + r);
}

void CapsuleCollider::Create(Rigidbody* ignoreBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    const Vector2f dimensions = GetScaledDimensions();
    NxCapsuleShapeDesc desc;
    desc.radius = dimensions.x;
    desc.height = dimensions.y;
    FinishCreate(desc, true, ignoreBody);
}

void CapsuleCollider::ScaleChanged()
{
    const Vector2f dimensions = GetScaledDimensions();
    m_Shape->isCapsule()->setRadius(dimensions.x);
    m_Shape->isCapsule()->setHeight(dimensions.y);
}

bool CapsuleCollider::ComputeLocalPose(const Transform&, const Transform& body, NxMat34& pose) const
{
    return PoseInBody(body, GetShapePose(), pose);
}

void CapsuleCollider::TransformChanged(int mask)
{
    PrimitiveTransformChanged(mask);
}

void CapsuleCollider::SyncStaticPose()
{
    m_Shape->setGlobalPose(GetShapePose());
}

NxCCDSkeleton* CapsuleCollider::MakeCCDSkeleton(float scale)
{
    // Two tips and two rings of four along Y, then turned onto the direction and moved to the centre.
    const float b = scale * m_Radius;
    const float d = scale * m_Height * 0.5F;
    Vector3f vertices[10] = {Vector3f(0, -b - d, 0), Vector3f(-b, -d, 0), Vector3f(0, -d, -b), Vector3f(b, -d, 0),
                             Vector3f(0, -d, b),     Vector3f(-b, d, 0),  Vector3f(0, d, -b),  Vector3f(b, d, 0),
                             Vector3f(0, d, b),      Vector3f(0, b + d, 0)};
    const NxMat34 pose = NxMat34::FromQuat(DirectionRotation(m_Direction), m_Center);
    for (Vector3f& vertex : vertices)
        vertex = pose.MultiplyPoint(vertex);
    static const UInt32 kTriangles[] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 5, 6, 1, 6, 2, 2, 6, 7, 2, 7, 3,
                                        3, 7, 8, 3, 8, 4, 4, 8, 5, 4, 5, 1, 9, 6, 5, 9, 7, 6, 9, 8, 7, 9, 5, 8};
    return CreateCCDSkeleton(vertices, 10, kTriangles, 16);
}
