// A kit capsule controller over Bullet: collide-and-slide over the world's convex sweeps.
#include "Platform/Physics/BulletController.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletScene.h"
#include "Platform/Physics/BulletShape.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace
{
const int kSlideIterations = 4;
const float kTinyMotion = 1e-6F;

// Whether the shape of the actor can stop a move in the active groups: never a trigger, a shape of
// a group outside them or of an actor others do not collide with.
bool Blocks(const BulletActor* actor, const BulletShape* shape, NxU32 groups)
{
    return actor != nullptr && shape != nullptr && !shape->IsTrigger() && shape->getGroup() < 32 &&
           ((groups >> shape->getGroup()) & 1) != 0 && !actor->readActorFlag(NX_AF_DISABLE_COLLISION) &&
           !shape->getFlag(NX_SF_DISABLE_COLLISION);
}

// The closest shape the swept capsule moves into, never its own actor's, of the shapes that can stop
// it. Another character's capsule that the capsule already overlaps at the start is not swept: the
// sweep's penetration solver spends its every iteration on two coincident capsules, and a crowd of
// them took minutes a frame. It is decided here at once instead: it stops the move where it starts
// when the motion goes deeper into it (as the sweep found it), and is passed by otherwise, so that
// characters placed inside one another can walk apart.
struct ControllerSweep : btCollisionWorld::ClosestConvexResultCallback
{
    ControllerSweep(const BulletController& inMover, const BulletActor& inOwn, const btVector3& from, const btVector3& to,
                    NxU32 inGroups)
        : ClosestConvexResultCallback(from, to), mover(inMover), own(inOwn), groups(inGroups), start(from),
          direction((to - from).normalized())
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        if (proxy->m_clientObject == own.GetBody())
            return false;
        const BulletActor* actor =
            static_cast<const BulletActor*>(static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
        const BulletController* other = actor != nullptr ? actor->GetController() : nullptr;
        btVector3 normal;
        if (other == nullptr || !mover.OverlapsAt(start, *other, normal))
            return true;
        const BulletShape* shape = actor->getNbShapes() > 0 ? static_cast<const BulletShape*>(actor->getShapes()[0]) : nullptr;
        if (startShape == nullptr && Blocks(actor, shape, groups) && normal.dot(direction) < -1e-4F)
        {
            startShape = const_cast<BulletShape*>(shape);
            startNormal = normal;
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const BulletActor* actor = static_cast<const BulletActor*>(result.m_hitCollisionObject->getUserPointer());
        // A compound's child index arrives as the triangle index.
        const BulletShape* shape = actor != nullptr && result.m_localShapeInfo != nullptr
                                       ? actor->ShapeAtChild(result.m_localShapeInfo->m_triangleIndex)
                                       : nullptr;
        if (!Blocks(actor, shape, groups))
            return m_closestHitFraction;
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        // Touching a surface while moving away from it (or along it) stops nothing.
        if (normal.dot(direction) > -1e-4F)
            return m_closestHitFraction;
        hitShape = const_cast<BulletShape*>(shape);
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }
    const BulletController& mover;
    const BulletActor& own;
    NxU32 groups;
    btVector3 start;
    btVector3 direction;
    BulletShape* hitShape = nullptr;
    // An overlapping character the motion goes deeper into, found while the sweep gathers its pairs.
    mutable BulletShape* startShape = nullptr;
    mutable btVector3 startNormal{0, 1, 0};
};
// The closest shape under the capsule, filtered as the sweeps are.
struct GroundRay : btCollisionWorld::ClosestRayResultCallback
{
    GroundRay(const BulletActor& inOwn, const btVector3& from, const btVector3& to, NxU32 inGroups)
        : ClosestRayResultCallback(from, to), own(inOwn), groups(inGroups)
    {
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override { return proxy->m_clientObject != own.GetBody(); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const BulletActor* actor = static_cast<const BulletActor*>(result.m_collisionObject->getUserPointer());
        const BulletShape* shape = actor != nullptr && result.m_localShapeInfo != nullptr
                                       ? actor->ShapeAtChild(result.m_localShapeInfo->m_triangleIndex)
                                       : nullptr;
        if (shape == nullptr || shape->IsTrigger() || shape->getGroup() >= 32 || ((groups >> shape->getGroup()) & 1) == 0)
            return m_closestHitFraction;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    const BulletActor& own;
    NxU32 groups;
};
} // namespace

struct BulletController::Hit
{
    float distance = 0.0F; // along the motion, to the touching pose
    float travel = 0.0F;   // how far the move goes: a skin short of touching, never past the motion
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};
    BulletShape* shape = nullptr;
};

bool NxCapsuleControllerDesc::isValid() const
{
    return NxIsFinite((float)position.x) && NxIsFinite((float)position.y) && NxIsFinite((float)position.z) &&
           NxIsFinite(radius) && radius > 0.0F && NxIsFinite(height) && height >= 0.0F && NxIsFinite(slopeLimit) &&
           NxIsFinite(skinWidth) && skinWidth >= 0.0F && NxIsFinite(stepOffset) && stepOffset >= 0.0F;
}

BulletController::BulletController(BulletScene& scene, BulletActor& actor, const NxCapsuleControllerDesc& desc)
    : m_Scene(scene), m_Actor(actor), m_Position(desc.position), m_FilteredPosition(desc.position),
      m_Radius(desc.radius), m_Height(desc.height), m_SlopeLimit(desc.slopeLimit), m_SkinWidth(desc.skinWidth),
      m_StepOffset(desc.stepOffset), m_Callback(desc.callback)
{
    userData = desc.userData;
    m_Actor.SetController(this);
}

BulletController::~BulletController()
{
    m_Actor.SetController(nullptr);
    m_Scene.releaseActor(m_Actor);
}

bool BulletController::OverlapsAt(const btVector3& centre, const BulletController& other, btVector3& normal) const
{
    // Both capsules stand upright: the shortest way between their axes is level while their
    // vertical spans overlap, else it joins the nearer ends.
    const btVector3 d = centre - btVector3((float)other.m_Position.x, (float)other.m_Position.y, (float)other.m_Position.z);
    const float gap = std::max(0.0F, std::fabs(d.y()) - 0.5F * (m_Height + other.m_Height));
    const btVector3 between(d.x(), d.y() < 0.0F ? -gap : gap, d.z());
    const float radii = m_Radius + other.m_Radius;
    if (between.length2() >= radii * radii)
        return false;
    const float length = between.length();
    normal = length > kTinyMotion ? between / length : btVector3(0, 0, 0);
    return true;
}

NxActor* BulletController::getActor() const
{
    return &m_Actor;
}

void BulletController::PlaceActor()
{
    m_Actor.setGlobalPosition(Vector3f((float)m_Position.x, (float)m_Position.y, (float)m_Position.z));
}

bool BulletController::setPosition(const NxExtendedVec3& position)
{
    if (!NxIsFinite((float)position.x) || !NxIsFinite((float)position.y) || !NxIsFinite((float)position.z))
        return false;
    m_Position = position;
    PlaceActor();
    return true;
}

void BulletController::setStepOffset(NxReal offset)
{
    if (NxIsFinite(offset) && offset >= 0.0F)
        m_StepOffset = offset;
}

void BulletController::setCollision(bool enabled)
{
    if (enabled)
        m_Actor.clearActorFlag(NX_AF_DISABLE_COLLISION);
    else
        m_Actor.raiseActorFlag(NX_AF_DISABLE_COLLISION);
}

bool BulletController::setRadius(NxReal radius)
{
    if (!NxIsFinite(radius) || radius <= 0.0F)
        return false;
    m_Radius = radius;
    if (m_Actor.getNbShapes() > 0)
        m_Actor.getShapes()[0]->isCapsule()->setRadius(radius);
    return true;
}

bool BulletController::setHeight(NxReal height)
{
    if (!NxIsFinite(height) || height < 0.0F)
        return false;
    m_Height = height;
    if (m_Actor.getNbShapes() > 0)
        m_Actor.getShapes()[0]->isCapsule()->setHeight(height);
    return true;
}

bool BulletController::Sweep(const btVector3& from, const btVector3& motion, NxU32 activeGroups, Hit& hit) const
{
    const float length = motion.length();
    if (length < kTinyMotion)
        return false;
    // Swept a skin further than asked, so that what lies within the skin of the end stops the move too.
    const btVector3 direction = motion / length;
    const float reach = length + m_SkinWidth;
    btCapsuleShape capsule(m_Radius, m_Height);
    btTransform start = btTransform::getIdentity(), end = btTransform::getIdentity();
    start.setOrigin(from);
    end.setOrigin(from + direction * reach);
    ControllerSweep sweep(*this, m_Actor, from, from + direction * reach, activeGroups);
    m_Scene.GetCollisionWorld().convexSweepTest(&capsule, start, end, sweep, 0.0F);
    if (sweep.startShape != nullptr)
    {
        // Stopped where it stands, touching the other on its way out.
        hit.distance = 0.0F;
        hit.travel = 0.0F;
        hit.point = from - sweep.startNormal * m_Radius;
        hit.normal = sweep.startNormal;
        hit.shape = sweep.startShape;
        return true;
    }
    if (!sweep.hasHit() || sweep.hitShape == nullptr)
        return false;
    hit.distance = sweep.m_closestHitFraction * reach;
    hit.travel = std::clamp(hit.distance - m_SkinWidth, 0.0F, length);
    hit.point = sweep.m_hitPointWorld;
    hit.normal = sweep.m_hitNormalWorld.normalized();
    hit.shape = sweep.hitShape;
    return true;
}

bool BulletController::WalkableBelow(const btVector3& centre, NxU32 activeGroups) const
{
    const btVector3 to = centre - btVector3(0, m_Height * 0.5F + m_Radius + m_StepOffset + m_SkinWidth, 0);
    GroundRay ray(m_Actor, centre, to, activeGroups);
    m_Scene.GetCollisionWorld().rayTest(centre, to, ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().y() >= m_SlopeLimit;
}

void BulletController::Report(const Hit& hit, const btVector3& motion)
{
    if (m_Callback == nullptr || std::find(m_Touched.begin(), m_Touched.end(), hit.shape) != m_Touched.end())
        return;
    m_Touched.push_back(hit.shape);
    NxControllerShapeHit report;
    report.controller = this;
    report.shape = hit.shape;
    report.worldPos = NxExtendedVec3(hit.point.x(), hit.point.y(), hit.point.z());
    report.worldNormal = FromBullet(hit.normal);
    report.length = motion.length();
    report.dir = FromBullet(motion / report.length);
    m_Callback->onShapeHit(report);
}

bool BulletController::MovePass(const Vector3f& displacement, NxU32 activeGroups, bool climb, btVector3& centre,
                                NxU32& flags)
{
    const btVector3 up(0, 1, 0);
    const float vertical = displacement.y;
    const float startHeight = centre.y();
    btVector3 side(displacement.x, 0.0F, displacement.z);
    const bool moveSideways = side.length() > kTinyMotion;
    Hit hit;

    // Up: the rise asked for, plus the step offset when walking (so low steps pass underneath).
    const float rise = std::max(0.0F, vertical);
    const float climbRise = climb && moveSideways ? m_StepOffset : 0.0F;
    float risen = rise + climbRise;
    if (risen > 0.0F && Sweep(centre, up * risen, activeGroups, hit))
    {
        risen = hit.travel;
        if (rise > 0.0F)
            flags |= NXCC_COLLISION_UP;
        Report(hit, up * (rise + climbRise));
    }
    centre += up * risen;
    const float stepped = std::max(0.0F, risen - rise);

    // Across: slide along what is met; slopes too steep to walk act as walls.
    btVector3 remaining = side;
    for (int i = 0; i < kSlideIterations && remaining.length() > kTinyMotion; ++i)
    {
        if (!Sweep(centre, remaining, activeGroups, hit))
        {
            centre += remaining;
            break;
        }
        const float length = remaining.length();
        const btVector3 direction = remaining / length;
        const float travel = hit.travel;
        Report(hit, remaining);
        flags |= NXCC_COLLISION_SIDES;
        centre += direction * travel;
        remaining = direction * (length - travel);
        btVector3 normal = hit.normal;
        if (normal.y() < m_SlopeLimit)
        {
            normal.setY(0.0F);
            if (normal.length() < kTinyMotion)
                break;
            normal.normalize();
        }
        remaining -= normal * remaining.dot(normal);
    }

    // Down: the fall asked for, plus the climbed step.
    const float fall = std::max(0.0F, -vertical) + stepped;
    if (fall > 0.0F)
    {
        if (Sweep(centre, up * -fall, activeGroups, hit))
        {
            centre -= up * hit.travel;
            Report(hit, up * -fall);
            if (hit.normal.y() > 0.0F)
                flags |= NXCC_COLLISION_DOWN;
            // A climbed step that ends higher than the step offset above the feet, or on a slope too
            // steep to stand on, is not climbed. The contact normal of a step's edge is tilted too: what
            // lies under the capsule's middle decides.
            const float feet = startHeight - m_Height * 0.5F - m_Radius - m_SkinWidth;
            if (stepped > 0.0F && (hit.point.y() - feet > m_StepOffset + 1e-4F ||
                                   (hit.normal.y() < m_SlopeLimit && !WalkableBelow(centre, activeGroups))))
                return false;
        }
        else
            centre -= up * fall;
    }
    return true;
}

void BulletController::move(const Vector3f& displacement, NxU32 activeGroups, NxReal minDist, NxU32& collisionFlags,
                            NxReal, const void*)
{
    collisionFlags = 0;
    m_Touched.clear();
    if (!NxIsFinite(displacement) || Magnitude(displacement) < minDist)
        return;
    const btVector3 start((float)m_Position.x, (float)m_Position.y, (float)m_Position.z);
    btVector3 centre = start;
    NxU32 flags = 0;
    if (!MovePass(displacement, activeGroups, true, centre, flags))
    {
        centre = start;
        flags = 0;
        MovePass(displacement, activeGroups, false, centre, flags);
    }
    collisionFlags = flags;
    m_Position = NxExtendedVec3(centre.x(), centre.y(), centre.z());
    PlaceActor();
}
