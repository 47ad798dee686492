/*
 * Decides whether a pair of shapes that includes a trigger overlaps, by direct geometric tests on
 * spheres, capsules and boxes, and reports the answer to Bullet as a contact. The create function
 * places the trigger algorithm in the dispatcher's pool or hands the pair on to the general create
 * function. On every pass the algorithm reads the trigger flags again: with a trigger it writes at
 * most one contact into its own manifold, otherwise it passes the work to a general algorithm that
 * it makes and owns. Overlap reduces a handled pair to one signed distance, negative when the
 * shapes interpenetrate.
 */
#include "Platform/Physics/BulletTriggerOverlap.h"

#include "Platform/Physics/BulletCapsuleBox.h"
#include "Platform/Physics/BulletShape.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace
{
// The distance between two segments (either may be a point).
btScalar SegmentDistance(const btVector3& p0, const btVector3& p1, const btVector3& q0, const btVector3& q1)
{
    // The closest points are p0 + d1 * s and q0 + d2 * t, with s and t kept within 0 to 1.
    const btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    // Squared lengths this small count as points, which keeps the divisions by a and e below away
    // from zero.
    if (a <= btScalar(1e-20) && e <= btScalar(1e-20))
        return r.length();
    if (a <= btScalar(1e-20))
        t = btClamped(f / e, btScalar(0), btScalar(1));
    else
    {
        const btScalar c = d1.dot(r);
        if (e <= btScalar(1e-20))
            s = btClamped(-c / a, btScalar(0), btScalar(1));
        else
        {
            const btScalar b = d1.dot(d2), denominator = a * e - b * b;
            // Parallel segments have no single closest pair, so s starts at 0 and t follows from
            // it. For p from (0,0,0) to (2,0,0) and q from (3,1,0) to (3,5,0), s is 96/64, clamped
            // to 1, and t is -4/16.
            s = denominator > btScalar(1e-20) ? btClamped((b * f - c * e) / denominator, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // Once t is clamped to an end of the second segment, the earlier s no longer fits and
            // is solved again for that end point. In the example t becomes 0, s stays 1 and the
            // distance is the square root of 2.
            if (t < 0)
            {
                t = 0;
                s = btClamped(-c / a, btScalar(0), btScalar(1));
            }
            else if (t > 1)
            {
                t = 1;
                s = btClamped((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length();
}

// A sphere's centre against a box's core: the distance from the point to the core box (zero inside).
btScalar PointBoxCoreDistance(const btVector3& point, const btBoxShape& box, const btTransform& boxPose)
{
    // In the box's own frame the box is symmetric about the origin, so absolute coordinates are
    // enough. With half extents of 1, the point (4,5,0) lies 3 and 4 outside, which gives 5.
    const btVector3 local = boxPose.invXform(point);
    // The margin is left out here because the caller subtracts it along with the sphere's radius.
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    btScalar sum = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const btScalar outside = std::fabs(local[axis]) - half[axis];
        if (outside > 0)
            sum += outside * outside;
    }
    return std::sqrt(sum);
}

// Two sharp boxes by separating axes (the faces of each and the cross products of their edges);
// `depth` is the least overlap along a face axis.
bool BoxesOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB,
                  btScalar& depth)
{
    // The margin is included, so these are the full outer sizes and no margin is subtracted later.
    const btVector3 halfA = a.getHalfExtentsWithMargin(), halfB = b.getHalfExtentsWithMargin();
    const btMatrix3x3& basisA = poseA.getBasis();
    const btMatrix3x3& basisB = poseB.getBasis();
    const btVector3 between = poseB.getOrigin() - poseA.getOrigin();
    btVector3 axesA[3], axesB[3];
    for (int i = 0; i < 3; ++i)
    {
        axesA[i] = basisA.getColumn(i);
        axesB[i] = basisB.getColumn(i);
    }
    // Half the length of a box's shadow on a unit axis. Two boxes overlap along an axis when their
    // two reaches add up to at least the distance between the centres on it.
    auto reach = [&](const btVector3& axis, const btVector3* axes, const btVector3& half) {
        return std::fabs(axis.dot(axes[0])) * half[0] + std::fabs(axis.dot(axes[1])) * half[1] +
               std::fabs(axis.dot(axes[2])) * half[2];
    };
    depth = BT_LARGE_FLOAT;
    for (int i = 0; i < 6; ++i)
    {
        const btVector3& axis = i < 3 ? axesA[i] : axesB[i - 3];
        const btScalar overlap = reach(axis, axesA, halfA) + reach(axis, axesB, halfB) - std::fabs(axis.dot(between));
        // One separating axis is enough to prove a miss. Boxes that only touch have an overlap of
        // 0 and go on as a hit.
        if (overlap < 0)
            return false;
        // Two aligned boxes with half extents of 1, set 1.5 apart along x, overlap by 0.5 on x and
        // 2 on y and z, so the depth is 0.5.
        depth = std::min(depth, overlap);
    }
    for (const btVector3& edgeA : axesA)
        for (const btVector3& edgeB : axesB)
        {
            btVector3 axis = edgeA.cross(edgeB);
            const btScalar length = axis.length();
            if (length <= SIMD_EPSILON)
                continue; // parallel edges: the face axes decide
            // Reaches are true distances only along a unit axis. The small tolerance below keeps
            // rounding in this division from separating boxes that touch.
            axis /= length;
            if (reach(axis, axesA, halfA) + reach(axis, axesB, halfB) - std::fabs(axis.dot(between)) < -SIMD_EPSILON)
                return false;
        }
    return true;
}

bool IsTriggerShape(const btCollisionShape* shape)
{
    // The cast from void is valid only if the user pointer was stored as a BulletShape pointer,
    // not as one of its several bases. A shape with no user pointer counts as no trigger.
    const BulletShape* owner = shape != nullptr ? static_cast<const BulletShape*>(shape->getUserPointer()) : nullptr;
    return owner != nullptr && owner->IsTrigger();
}

// A trigger pair's algorithm: the exact test while either shape is a trigger, the general algorithm
// (made when first needed) once neither is.
class TriggerOverlapAlgorithm : public btActivatingCollisionAlgorithm
{
public:
    TriggerOverlapAlgorithm(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* body0Wrap,
                            const btCollisionObjectWrapper* body1Wrap, btCollisionAlgorithmCreateFunc* general)
        : btActivatingCollisionAlgorithm(info, body0Wrap, body1Wrap), m_General(general), m_SharedManifold(info.m_manifold)
    {
    }

    ~TriggerOverlapAlgorithm() override
    {
        if (m_Manifold != nullptr)
            m_dispatcher->releaseManifold(m_Manifold);
        if (m_Fallback != nullptr)
        {
            // The general algorithm lives in the dispatcher's memory, so it is destroyed by hand
            // and its block given back, never deleted. The shared manifold is not owned and is
            // left alone.
            m_Fallback->~btCollisionAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(m_Fallback);
        }
    }

    void processCollision(const btCollisionObjectWrapper* body0Wrap, const btCollisionObjectWrapper* body1Wrap,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override
    {
        const btCollisionShape* shape0 = body0Wrap->getCollisionShape();
        const btCollisionShape* shape1 = body1Wrap->getCollisionShape();
        // Tested on each pass because a shape's trigger flag can change while the pair exists.
        if (!IsTriggerShape(shape0) && !IsTriggerShape(shape1))
        {
            if (m_Fallback == nullptr)
            {
                // The construction info leaves its manifold unset: the general algorithm gets the one
                // this pair was made with (none but under a compound that shares one).
                btCollisionAlgorithmConstructionInfo info(m_dispatcher, 0);
                info.m_manifold = m_SharedManifold;
                m_Fallback = m_General->CreateCollisionAlgorithm(info, body0Wrap, body1Wrap);
            }
            if (m_Fallback != nullptr)
                m_Fallback->processCollision(body0Wrap, body1Wrap, dispatchInfo, resultOut);
            return;
        }
        // Made on the first pass, as the general algorithms make theirs.
        if (m_Manifold == nullptr)
            m_Manifold = m_dispatcher->getNewManifold(body0Wrap->getCollisionObject(), body1Wrap->getCollisionObject());
        // The result writes added points into the manifold set here, so this must come before
        // addContactPoint.
        resultOut->setPersistentManifold(m_Manifold);
        // Clearing first means that a pair which has moved apart keeps no contact from an earlier
        // pass.
        m_Manifold->clearManifold();
        bool handled = false;
        btScalar depth = 0;
        const btTransform& pose0 = body0Wrap->getWorldTransform();
        const btTransform& pose1 = body1Wrap->getWorldTransform();
        // The handled result needs no check: an unhandled pair also returns false and adds no
        // contact.
        if (BulletTriggerOverlap::Overlap(*shape0, pose0, *shape1, pose1, handled, depth))
        {
            // Bullet expects the normal to point from the second body towards the first. The line
            // between the origins serves for it, with straight up when they coincide and have no
            // direction.
            btVector3 normal = pose0.getOrigin() - pose1.getOrigin();
            normal = normal.length2() > SIMD_EPSILON ? normal.normalized() : btVector3(0, 1, 0);
            // The negative distance marks penetration. With origins (0,3,0) and (0,0,0) and a
            // depth of 0.5, the point is (0,2.5,0) and the distance -0.5.
            resultOut->addContactPoint(normal, pose0.getOrigin() - normal * depth, -depth);
        }
        resultOut->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override
    {
        // A fraction of 1 means no impact within the step, so this algorithm does not shorten a
        // body's motion.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& manifoldArray) override
    {
        if (m_Manifold != nullptr)
            manifoldArray.push_back(m_Manifold);
        if (m_Fallback != nullptr)
            m_Fallback->getAllContactManifolds(manifoldArray);
    }

private:
    // Not owned, and it must outlive this algorithm, which may first call it many passes after
    // construction.
    btCollisionAlgorithmCreateFunc* m_General;
    btPersistentManifold* m_SharedManifold;
    btPersistentManifold* m_Manifold = nullptr;
    btCollisionAlgorithm* m_Fallback = nullptr;
};

// The dispatcher's pool holds elements the size of its largest general algorithm.
static_assert(sizeof(TriggerOverlapAlgorithm) <= sizeof(btConvexConvexAlgorithm), "fits the algorithm pool");
} // namespace

// The order of the two types does not matter. A hull, mesh or other type on either side gives
// false.
bool BulletTriggerOverlap::Handles(int a, int b)
{
    auto primitive = [](int type) {
        return type == SPHERE_SHAPE_PROXYTYPE || type == BOX_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
    };
    // A capsule against a box is left to its own exact penetration (CapsuleBoxPenetration).
    return primitive(a) && primitive(b) &&
           !((a == CAPSULE_SHAPE_PROXYTYPE && b == BOX_SHAPE_PROXYTYPE) ||
             (a == BOX_SHAPE_PROXYTYPE && b == CAPSULE_SHAPE_PROXYTYPE));
}

bool BulletTriggerOverlap::Overlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                                   const btTransform& poseB, bool& handled, btScalar& depth)
{
    // When handled is false, the returned false means that no test was made, not that the shapes
    // are apart.
    handled = Handles(a.getShapeType(), b.getShapeType());
    depth = 0;
    if (!handled)
        return false;
    // A sphere's centre or a capsule's segment, and its radius.
    struct Round
    {
        btVector3 from, to;
        btScalar radius = 0;
    } roundA, roundB;
    // The casts to btConvexShape rely on the check above, which lets through only spheres, boxes
    // and capsules, all convex in Bullet.
    const bool isRoundA = CapsuleBoxPenetration::RoundShape(static_cast<const btConvexShape&>(a), poseA, roundA.from,
                                                            roundA.to, roundA.radius);
    const bool isRoundB = CapsuleBoxPenetration::RoundShape(static_cast<const btConvexShape&>(b), poseB, roundB.from,
                                                            roundB.to, roundB.radius);
    btScalar distance = 0;
    // Spheres of radius 1 and 0.5 with centres 1.2 apart give 1.2 - 1.5 = -0.3, a depth of 0.3.
    if (isRoundA && isRoundB)
        distance = SegmentDistance(roundA.from, roundA.to, roundB.from, roundB.to) - roundA.radius - roundB.radius;
    else if (isRoundA || isRoundB)
    {
        // A sphere against a box (the capsule's pairs are not handled): the box's core and margin.
        const Round& round = isRoundA ? roundA : roundB;
        const btBoxShape& box = static_cast<const btBoxShape&>(isRoundA ? b : a);
        const btTransform& boxPose = isRoundA ? poseB : poseA;
        // One end point is enough, as only a sphere gets here. A centre inside the core has
        // distance 0, so the depth is then the radius plus the margin.
        distance = PointBoxCoreDistance(round.from, box, boxPose) - round.radius - box.getMargin();
    }
    else
    {
        btScalar overlap = 0;
        if (!BoxesOverlap(static_cast<const btBoxShape&>(a), poseA, static_cast<const btBoxShape&>(b), poseB, overlap))
            return false;
        distance = -overlap;
    }
    // Shapes that exactly touch count as overlapping, with a depth of 0.
    if (distance > 0)
        return false;
    depth = -distance;
    return true;
}

btCollisionAlgorithm* BulletTriggerOverlapCreateFunc::CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                                              const btCollisionObjectWrapper* body0Wrap,
                                                                              const btCollisionObjectWrapper* body1Wrap)
{
    const btCollisionShape* shape0 = body0Wrap->getCollisionShape();
    const btCollisionShape* shape1 = body1Wrap->getCollisionShape();
    if ((IsTriggerShape(shape0) || IsTriggerShape(shape1)) &&
        BulletTriggerOverlap::Handles(shape0->getShapeType(), shape1->getShapeType()))
    {
        // The algorithm is built in place in the dispatcher's memory, and whoever destroys it must
        // return the block there.
        void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(TriggerOverlapAlgorithm));
        return new (memory) TriggerOverlapAlgorithm(info, body0Wrap, body1Wrap, m_General);
    }
    return m_General->CreateCollisionAlgorithm(info, body0Wrap, body1Wrap);
}
