// RaycastCollider: the ray as a swept capsule.
#include "Runtime/Dynamics/RaycastCollider.h"

#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>

// Keeps a downward ray in the kit as a thin swept capsule and makes it follow its transform.
// Create builds the capsule from GetScaledLength and hands it to FinishCreate. Later moves arrive
// through TransformChanged, which updates the pose first and the height only when the scale
// changed. The stored centre and length stay in local, unscaled units; scale is applied when the
// height or the pose is computed.
IMPLEMENT_CLASS(RaycastCollider)
IMPLEMENT_OBJECT_SERIALIZE(RaycastCollider)

namespace
{
// Floor for the capsule height, so that a zero scale or length never reaches the kit as a height
// of zero.
const float kMinimumLength = 0.00001F;
// Half a turn about X: the kit capsule's axis points down the transform's Y axis.
const Quaternionf kDown(1.0F, 0.0F, 0.0F, 0.0F);
} // namespace

RaycastCollider::RaycastCollider(BaseAllocator* allocator, ObjectCreationMode mode) : Collider(allocator, mode)
{
    m_Center = Vector3f(0, 0, 0);
    m_Length = 1.0F;
}

RaycastCollider::~RaycastCollider()
{
    Cleanup();
}

template <class TransferFunction> void RaycastCollider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Align();
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Center, "m_Center", kSettingFlag);
    transfer.Transfer(m_Length, "m_Length", kSettingFlag);
}

void RaycastCollider::Reset()
{
    Super::Reset();
    m_Center = Vector3f(0, 0, 0);
    m_Length = 1.0F;
}

void RaycastCollider::ResetFromContext()
{
    AABB bounds;
    if (CalculateColliderLocalBounds(GetGameObjectPtr(), bounds))
    {
        SetLength(bounds.m_Extent.y);
        SetCenter(bounds.m_Center);
        return;
    }
    SetLength(1.0F);
    SetCenter(Vector3f(0, 0, 0));
}

void RaycastCollider::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    if (m_Shape != nullptr)
    {
        SetLength(m_Length);
        SetCenter(m_Center);
    }
    Super::AwakeAfterLoad(mode);
}

void RaycastCollider::SetLength(float length)
{
    if (length == m_Length)
        return;
    m_Length = length;
    if (m_Shape != nullptr)
        m_Shape->isCapsule()->setHeight(GetScaledLength());
}

void RaycastCollider::SetCenter(const Vector3f& center)
{
    if (center == m_Center)
        return;
    m_Center = center;
    // A new centre is a pose change, so it takes the same path as a moved transform. The scale bit
    // stays out, which leaves the height alone.
    if (m_Shape != nullptr)
        TransformChanged(Transform::kPositionChanged | Transform::kRotationChanged);
}

float RaycastCollider::GetScaledLength() const
{
    const Transform* transform = GetTransformPtr();
    const float scale = transform != nullptr ? transform->GetLossyScale().y : 1.0F;
    // A mirrored scale still gives a positive height: scale -2 and length 3 give 6, while scale 0
    // gives 0.00001.
    return std::max(kMinimumLength, std::fabs(scale * m_Length));
}

NxMat34 RaycastCollider::GetShapePose() const
{
    const Transform& transform = *GetTransformPtr();
    // The kit places a capsule by its middle. With the centre at the origin and length 2 the
    // middle is (0, -1, 0), so the ray runs from y = 0 to y = -2 before the transform is applied.
    const Vector3f middle(m_Center.x, m_Center.y - 0.5F * m_Length, m_Center.z);
    return NxMat34::FromQuat(transform.GetRotation() * kDown, transform.TransformPoint(middle));
}

void RaycastCollider::Create(Rigidbody* ignoreBody)
{
    if (m_Shape != nullptr)
        Cleanup();
    if (GetTransformPtr() == nullptr)
        return;
    NxCapsuleShapeDesc desc;
    desc.radius = m_IsTrigger ? 0.05F : 0.00001F;
    desc.height = GetScaledLength();
    desc.flags = NX_SWEPT_SHAPE;
    FinishCreate(desc, true, ignoreBody);
}

void RaycastCollider::ScaleChanged()
{
    if (m_Shape != nullptr)
        m_Shape->isCapsule()->setHeight(GetScaledLength());
}

bool RaycastCollider::ComputeLocalPose(const Transform&, const Transform& body, NxMat34& pose) const
{
    // The collider transform passed in is not used, since GetShapePose reads the component's own.
    return PoseInBody(body, GetShapePose(), pose);
}

void RaycastCollider::TransformChanged(int mask)
{
    // A parent change may move the shape to another body (the base's one test); the body's mass is
    // never asked to follow.
    Collider::TransformChanged(mask);
    // Tested after the base call, so that the code below works on whatever shape that call left
    // behind.
    if (m_Shape == nullptr)
        return;
    FollowTransform();
    if ((mask & Transform::kScaleChanged) != 0)
        ScaleChanged();
}

void RaycastCollider::SyncStaticPose()
{
    m_Shape->setGlobalPose(GetShapePose());
}
