// A kit shape over Bullet: the primitive, its pose in the actor, its filtering and material data.
#include "Platform/Physics/BulletShape.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletHeightField.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

BulletShape::BulletShape(BulletActor& actor, const NxShapeDesc& desc)
    : m_Actor(actor), m_Type(desc.type), m_LocalPose(desc.localPose), m_Flags(desc.shapeFlags), m_Group(desc.group),
      m_MaterialIndex(desc.materialIndex), m_Density(desc.density),
      m_CCDSkeleton(desc.ccdSkeleton)
{
    userData = desc.userData;
    switch (desc.type)
    {
    case NX_SHAPE_BOX: m_Dimensions = static_cast<const NxBoxShapeDesc&>(desc).dimensions; break;
    case NX_SHAPE_SPHERE: m_Radius = static_cast<const NxSphereShapeDesc&>(desc).radius; break;
    case NX_SHAPE_CAPSULE:
        m_Radius = static_cast<const NxCapsuleShapeDesc&>(desc).radius;
        m_Height = static_cast<const NxCapsuleShapeDesc&>(desc).height;
        break;
    case NX_SHAPE_HEIGHTFIELD:
    {
        const NxHeightFieldShapeDesc& field = static_cast<const NxHeightFieldShapeDesc&>(desc);
        m_HeightField = static_cast<BulletHeightField*>(field.heightField);
        m_HeightFieldScale = Vector3f(field.rowScale, field.heightScale, field.columnScale);
        m_HeightField->AddShape(*this);
        break;
    }
    default: break;
    }
    RebuildCollisionShape();
}

BulletShape::~BulletShape()
{
    if (m_HeightField != nullptr)
        m_HeightField->RemoveShape(*this);
}

NxMat34 BulletShape::GetChildPose() const
{
    if (m_HeightField == nullptr)
        return m_LocalPose;
    const Vector3f& s = m_HeightFieldScale;
    const float middle = 0.5F * ((float)m_HeightField->GetMinimumHeight() + (float)m_HeightField->GetMaximumHeight());
    const Vector3f centre(0.5F * (float)(m_HeightField->getNbRows() - 1) * s.x, middle * s.y,
                          0.5F * (float)(m_HeightField->getNbColumns() - 1) * s.z);
    return m_LocalPose * NxMat34(Matrix3x3f::identity, centre);
}

void BulletShape::HeightFieldChanged()
{
    RebuildCollisionShape();
}

void BulletShape::RebuildCollisionShape()
{
    std::unique_ptr<btCollisionShape> shape;
    switch (m_Type)
    {
    case NX_SHAPE_BOX: shape = std::make_unique<btBoxShape>(ToBullet(m_Dimensions)); break;
    case NX_SHAPE_SPHERE: shape = std::make_unique<btSphereShape>(m_Radius); break;
    case NX_SHAPE_HEIGHTFIELD:
    {
        // Bullet's x runs along the rows and its z along the columns; the flipped quad edges split
        // each cell along the diagonal from (row, column) to (row + 1, column + 1).
        const BulletHeightField& field = *m_HeightField;
        const float heightScale = m_HeightFieldScale.y;
        auto terrain = std::make_unique<btHeightfieldTerrainShape>(
            (int)field.getNbRows(), (int)field.getNbColumns(), field.GetBulletHeights(), heightScale,
            (float)field.GetMinimumHeight() * heightScale, (float)field.GetMaximumHeight() * heightScale, 1, true);
        terrain->setLocalScaling(btVector3(m_HeightFieldScale.x, 1.0F, m_HeightFieldScale.z));
        shape = std::move(terrain);
        break;
    }
    default: shape = std::make_unique<btCapsuleShape>(m_Radius, m_Height); break;
    }
    // A box's margin lies inside its half extents; a small box gets a margin it can hold.
    if (m_Type == NX_SHAPE_BOX)
    {
        const float smallest = std::min(m_Dimensions.x, std::min(m_Dimensions.y, m_Dimensions.z));
        shape->setMargin(std::min(0.04F, smallest * 0.5F));
    }
    shape->setUserPointer(this);
    std::unique_ptr<btCollisionShape> old = std::move(m_CollisionShape);
    m_CollisionShape = std::move(shape);
    m_Actor.ReplaceChildShape(*this, old.get());
}

NxActor& BulletShape::getActor() const
{
    return m_Actor;
}

void BulletShape::setLocalPose(const NxMat34& pose)
{
    if (!pose.IsFinite())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxShape::setLocalPose: the pose is not finite");
        return;
    }
    m_LocalPose = pose;
    m_Actor.ChildPoseChanged(*this);
}

void BulletShape::setGlobalPose(const NxMat34& pose)
{
    if (!pose.IsFinite())
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxShape::setGlobalPose: the pose is not finite");
        return;
    }
    setLocalPose(m_Actor.getGlobalPose().InverseRigid() * pose);
}

NxMat34 BulletShape::getGlobalPose() const
{
    return m_Actor.getGlobalPose() * m_LocalPose;
}

void BulletShape::setGroup(NxU16 group)
{
    if (group >= 32)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxShape::setGroup: groups are 0 to 31");
        return;
    }
    m_Group = group;
}

void BulletShape::setFlag(NxShapeFlag flag, bool value)
{
    const bool wasTrigger = IsTrigger();
    m_Flags = value ? (m_Flags | flag) : (m_Flags & ~(NxU32)flag);
    if (wasTrigger != IsTrigger())
        m_Actor.Wake();
}

void BulletShape::getWorldBounds(Vector3f& minimum, Vector3f& maximum) const
{
    btVector3 low, high;
    m_CollisionShape->getAabb(ToBullet(m_Actor.getGlobalPose() * GetChildPose()), low, high);
    minimum = FromBullet(low);
    maximum = FromBullet(high);
}

void BulletShape::setDimensions(const Vector3f& halfExtents)
{
    if (m_Type != NX_SHAPE_BOX)
        return;
    if (!NxIsFinite(halfExtents) || halfExtents.x < 0.0F || halfExtents.y < 0.0F || halfExtents.z < 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxBoxShape::setDimensions: half extents must be finite and not negative");
        return;
    }
    m_Dimensions = halfExtents;
    RebuildCollisionShape();
}

void BulletShape::setRadius(NxReal radius)
{
    if (m_Type != NX_SHAPE_SPHERE && m_Type != NX_SHAPE_CAPSULE)
        return;
    if (!NxIsFinite(radius) || radius <= 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "setRadius: the radius must be finite and positive");
        return;
    }
    m_Radius = radius;
    RebuildCollisionShape();
}

void BulletShape::setHeight(NxReal height)
{
    if (m_Type != NX_SHAPE_CAPSULE)
        return;
    if (!NxIsFinite(height) || height < 0.0F)
    {
        m_Actor.Report(NXE_INVALID_PARAMETER, "NxCapsuleShape::setHeight: the height must be finite and not negative");
        return;
    }
    m_Height = height;
    RebuildCollisionShape();
}

NxReal BulletShape::GetVolume() const
{
    const float pi = 3.14159265358979F;
    switch (m_Type)
    {
    case NX_SHAPE_BOX: return 8.0F * m_Dimensions.x * m_Dimensions.y * m_Dimensions.z;
    case NX_SHAPE_SPHERE: return 4.0F / 3.0F * pi * m_Radius * m_Radius * m_Radius;
    case NX_SHAPE_CAPSULE: return pi * m_Radius * m_Radius * (m_Height + 4.0F / 3.0F * m_Radius);
    default: return 0.0F;
    }
}

Vector3f BulletShape::GetLocalInertia(NxReal mass) const
{
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
    {
        const Vector3f& h = m_Dimensions;
        return Vector3f(mass / 3.0F * (h.y * h.y + h.z * h.z), mass / 3.0F * (h.x * h.x + h.z * h.z),
                        mass / 3.0F * (h.x * h.x + h.y * h.y));
    }
    case NX_SHAPE_SPHERE:
    {
        const float i = 0.4F * mass * m_Radius * m_Radius;
        return Vector3f(i, i, i);
    }
    case NX_SHAPE_CAPSULE:
    {
        // A cylinder along Y between two half spheres, sharing the mass by volume.
        const float r = m_Radius, h = m_Height;
        const float cylinder = r * r * h, spheres = 4.0F / 3.0F * r * r * r;
        const float total = cylinder + spheres;
        const float mc = total > 0.0F ? mass * cylinder / total : 0.0F;
        const float ms = mass - mc;
        const float along = mc * r * r / 2.0F + ms * 0.4F * r * r;
        const float across =
            mc * (h * h / 12.0F + r * r / 4.0F) + ms * (0.4F * r * r + h * h / 4.0F + 3.0F * h * r / 8.0F);
        return Vector3f(across, along, across);
    }
    default: return Vector3f(0, 0, 0);
    }
}

bool BulletShape::raycast(const NxRay& ray, NxReal maxDist, NxRaycastHit& hit) const
{
    if (!NxIsFinite(ray.orig) || !NxIsFinite(ray.dir) || !(maxDist > 0.0F))
        return false;
    // An infinite ray is cut where it leaves the shape's bounds (and a little beyond).
    Vector3f minimum, maximum;
    getWorldBounds(minimum, maximum);
    const float reach = Magnitude(ray.orig - (minimum + maximum) * 0.5F) + Magnitude(maximum - minimum) + 1.0F;
    const float length = std::min(maxDist, reach);
    const btVector3 from = ToBullet(ray.orig), to = ToBullet(ray.orig + ray.dir * length);
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionObject object;
    object.setCollisionShape(m_CollisionShape.get());
    object.setWorldTransform(ToBullet(getGlobalPose()));
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, &object, m_CollisionShape.get(), object.getWorldTransform(), result);
    if (!result.hasHit())
        return false;
    hit = NxRaycastHit();
    hit.shape = const_cast<BulletShape*>(this);
    hit.worldImpact = FromBullet(from.lerp(to, result.m_closestHitFraction));
    hit.worldNormal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.distance = result.m_closestHitFraction * length;
    return true;
}

bool BulletShape::checkOverlapSphere(const NxSphere& sphere) const
{
    if (!NxIsFinite(sphere.center) || !(sphere.radius >= 0.0F))
        return false;
    // The centre in the shape's frame, against the primitive's closest point.
    const Vector3f c = getGlobalPose().InverseRigid().MultiplyPoint(sphere.center);
    Vector3f closest(0, 0, 0);
    float reach = sphere.radius;
    switch (m_Type)
    {
    case NX_SHAPE_BOX:
        closest = Vector3f(std::clamp(c.x, -m_Dimensions.x, m_Dimensions.x), std::clamp(c.y, -m_Dimensions.y, m_Dimensions.y),
                           std::clamp(c.z, -m_Dimensions.z, m_Dimensions.z));
        break;
    case NX_SHAPE_SPHERE: reach += m_Radius; break;
    default:
        closest = Vector3f(0, std::clamp(c.y, -m_Height * 0.5F, m_Height * 0.5F), 0);
        reach += m_Radius;
        break;
    }
    return SqrMagnitude(c - closest) <= reach * reach;
}
