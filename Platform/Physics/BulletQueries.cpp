// The kit scene's queries over Bullet: rays through the broadphase, each box, sphere and capsule met
// exactly and every other shape through Bullet's ray test of its actor, capsule and shape sweeps
// through its convex sweep, sphere overlaps from the broadphase's boxes tested shape by shape, and
// capsule overlaps through its contact test. Every candidate is a child of an actor's compound; the
// kit's filters (static or dynamic, the groups mask, the no-raycast flag) decide per child.
#include "Platform/Physics/BulletScene.h"

#include "Platform/Physics/BulletActor.h"
#include "Platform/Physics/BulletConversions.h"
#include "Platform/Physics/BulletShape.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// How many shapes an overlap gathers before it calls the report: 150 shapes arrive as 64, 64 and
// 22.
const NxU32 kOverlapBatch = 64;

// The actor behind a broadphase entry, or null when the entry has no collision object or the
// object no actor.
const BulletActor* ActorOfProxy(const btBroadphaseProxy* proxy)
{
    // Both links are untyped pointers, so the casts hold only while the client object is a
    // btCollisionObject and its user pointer was stored as a BulletActor, not as one of its bases.
    const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return object != nullptr ? static_cast<const BulletActor*>(object->getUserPointer()) : nullptr;
}

const BulletShape* ChildOf(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info)
{
    const BulletActor* actor = object != nullptr ? static_cast<const BulletActor*>(object->getUserPointer()) : nullptr;
    // A compound's child index arrives as the triangle index.
    return actor != nullptr && info != nullptr ? actor->ShapeAtChild(info->m_triangleIndex) : nullptr;
}

} // namespace

// The state of one ray. WalkRay fills in the segment and passes primitive hits straight to Take;
// Bullet's hits on other shapes come through addSingleResult and end in Take too, so both kinds
// compete by the same fraction.
struct BulletScene::RayQuery : btCollisionWorld::RayResultCallback
{
    enum Mode
    {
        kClosest,
        kAny,
        kAll,
    };
    RayQuery(Mode inMode, NxU32 inTypes, NxU32 inGroups) : mode(inMode), types(inTypes), groups(inGroups) {}
    // An actor none of whose shapes the query accepts is passed over before its shapes are tested.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Once the query has its answer, every remaining actor is turned away here.
        if (stopped)
            return false;
        const BulletActor* actor = ActorOfProxy(proxy);
        return actor == nullptr || actor->MayAnswerQuery(types, groups, true);
    }
    // Bullet's hit on a shape other than a primitive (those are met by Take from WalkRay).
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        const BulletShape* shape = ChildOf(result.m_collisionObject, result.m_localShapeInfo);
        // Handing back the unchanged fraction ignores the hit without shortening the ray, so a
        // shape behind a refused one can still be found.
        if (shape == nullptr || shape->IsPrimitive() || stopped || !BulletScene::QueryAccepts(*shape, types, groups, true))
            return m_closestHitFraction;
        NxRaycastHit hit;
        hit.shape = const_cast<BulletShape*>(shape);
        hit.worldImpact = FromBullet(from.lerp(to, result.m_hitFraction));
        // Bullet says by the flag whether the normal is already in world space; if not, the
        // object's rotation takes it there.
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.worldNormal = FromBullet(normal.normalized());
        // The fraction runs over the walked segment: 0.25 of a length of 40 gives 10. The length
        // counts in multiples of the ray's direction, so this is a world distance when the
        // direction is a unit vector.
        hit.distance = result.m_hitFraction * length;
        // A concave child reports its part and triangle.
        if (result.m_localShapeInfo != nullptr && result.m_localShapeInfo->m_shapePart >= 0)
            shape->FillTriangleHit(result.m_localShapeInfo->m_triangleIndex, hit);
        Take(hit, result.m_hitFraction);
        return m_closestHitFraction;
    }

    // A hit at that fraction of the walked segment; a closest query keeps it when it is nearer.
    void Take(const NxRaycastHit& hit, btScalar fraction)
    {
        // After a closest hit at 0.5 one at 0.7 is dropped. The test of count lets the first hit
        // in even at fraction 1, where the closest fraction starts.
        if (stopped || (mode == kClosest && count > 0 && fraction >= m_closestHitFraction))
            return;
        // In a closest query this counts each improvement, not the shapes met, so callers there
        // only compare it with zero.
        ++count;
        switch (mode)
        {
        case kClosest:
            closest = hit;
            // Bullet reads this fraction as the end of the ray, so later tests skip whatever lies
            // farther away.
            m_closestHitFraction = fraction;
            break;
        case kAny:
            // The hit itself is not kept: raycastAnyShape needs only the count.
            stopped = true;
            m_closestHitFraction = 0.0F;
            break;
        case kAll:
            // The fraction stays at 1 while the report wants more, so nearer hits never hide
            // farther ones. A hit on which the report stops the query has already been counted.
            if (!report->onHit(hit))
            {
                stopped = true;
                m_closestHitFraction = 0.0F;
            }
            break;
        }
    }

    Mode mode;
    NxU32 types, groups;
    // Set by WalkRay before any shape is tested; addSingleResult works out impact and distance
    // from them.
    btVector3 from{0, 0, 0}, to{0, 0, 0};
    float length = 0.0F;
    // Needed in kAll mode only, where Take uses it without a null check.
    NxUserRaycastReport* report = nullptr;
    NxRaycastHit closest;
    NxU32 count = 0;
    bool stopped = false;
};

namespace
{
// Collects the hits of a convex sweep in the caller's array: either one nearest hit in slot 0, or
// with NX_SF_ALL_HITS as many as fit.
struct SweepQuery : btCollisionWorld::ConvexResultCallback
{
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        // Keeps a sweep from meeting the body it belongs to, which it would otherwise touch at its
        // start.
        if (exclude != nullptr && proxy->m_clientObject == exclude->GetBody())
            return false;
        const BulletActor* actor = ActorOfProxy(proxy);
        // The sweep's static and dynamic flags are passed on as shape types, which relies on the
        // two sets of flags sharing the same bit values.
        return actor == nullptr || actor->MayAnswerQuery(flags & (NX_SF_STATICS | NX_SF_DYNAMICS), groups, false);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override
    {
        const BulletShape* shape = ChildOf(result.m_hitCollisionObject, result.m_localShapeInfo);
        if (shape == nullptr || &shape->GetBulletActor() == exclude ||
            !BulletScene::QueryAccepts(*shape, flags & (NX_SF_STATICS | NX_SF_DYNAMICS), groups, false))
            return m_closestHitFraction;
        NxSweepQueryHit hit;
        // A fraction of the motion, not a distance: 0.5 on a motion of 4 units means contact after
        // 2.
        hit.t = result.m_hitFraction;
        hit.hitShape = const_cast<BulletShape*>(shape);
        hit.sweepShape = sweepShape;
        hit.userData = userData;
        // Despite the field's name, Bullet's convex sweep gives this point in world space.
        hit.point = FromBullet(result.m_hitPointLocal);
        const btVector3 normal = normalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        hit.normal = FromBullet(normal.normalized());
        if ((flags & NX_SF_ALL_HITS) != 0)
        {
            // Hits beyond the array's size are dropped. They come in Bullet's order, so a full
            // array does not necessarily hold the nearest ones.
            if (written < count)
                hits[written++] = hit;
            // Unchanged, so the sweep goes on to shapes behind this one.
            return m_closestHitFraction;
        }
        // Slot 0 may already hold the hit of an earlier sweep, which is replaced only by a nearer
        // one.
        if (written == 0 || hit.t < hits[0].t)
        {
            hits[0] = hit;
            written = 1;
        }
        m_closestHitFraction = hit.t;
        return hit.t;
    }

    NxU32 flags = 0, groups = 0;
    const BulletActor* exclude = nullptr;
    NxShape* sweepShape = nullptr;
    void* userData = nullptr;
    NxU32 count = 0;
    NxSweepQueryHit* hits = nullptr;
    NxU32 written = 0;
};

// Gathers the actors whose broadphase boxes meet the box asked for; their shapes are still
// untested.
struct BoxCandidates : btBroadphaseAabbCallback
{
    bool process(const btBroadphaseProxy* proxy) override
    {
        const btCollisionObject* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (BulletActor* actor = object != nullptr ? static_cast<BulletActor*>(object->getUserPointer()) : nullptr)
            actors->push_back(actor);
        // True asks the broadphase to go on; false would end the search at the first entry.
        return true;
    }
    std::vector<BulletActor*>* actors = nullptr;
};

// Answers only whether some accepted shape touches the query's object, and keeps no contact.
struct CapsuleContacts : btCollisionWorld::ContactResultCallback
{
    // Replaces Bullet's own collision filter: until something is found each pair is tested, and
    // the kit's filters decide in addSingleResult.
    bool needsCollision(btBroadphaseProxy*) const override { return !found; }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                             const btCollisionObjectWrapper* wrap1, int, int index1) override
    {
        // Bullet also reports points that are still a little apart. Only a distance of zero or
        // less is an overlap, so bare touching counts.
        if (found || point.getDistance() > 0.0F)
            return 0.0F;
        // The query's own object is one side; the other side's child index names the kit shape.
        const bool firstIsQuery = wrap0->getCollisionObject() == query;
        const btCollisionObject* other = firstIsQuery ? wrap1->getCollisionObject() : wrap0->getCollisionObject();
        const BulletActor* actor = static_cast<const BulletActor*>(other->getUserPointer());
        const BulletShape* shape = actor != nullptr ? actor->ShapeAtChild(firstIsQuery ? index1 : index0) : nullptr;
        if (shape != nullptr && BulletScene::QueryAccepts(*shape, types, groups, false))
            found = true;
        return 0.0F;
    }
    const btCollisionObject* query = nullptr;
    NxU32 types = 0, groups = 0;
    bool found = false;
};

// The pose of a capsule shape (along its Y axis) from p0 to p1.
btTransform CapsulePose(const NxCapsule& capsule)
{
    btTransform pose = btTransform::getIdentity();
    // The middle of the two ends: (0,0,0) and (4,0,0) give (2,0,0), with the Y axis then turned
    // onto X.
    pose.setOrigin(ToBullet((capsule.p0 + capsule.p1) * 0.5F));
    // Both vectors are local copies that can change, because shortestArcQuatNormalize2 normalises
    // its arguments in place.
    btVector3 axis = ToBullet(capsule.p1 - capsule.p0);
    btVector3 up(0, 1, 0);
    // Equal ends give no direction to normalise. The capsule is then a sphere, and the identity
    // rotation serves.
    if (axis.length2() > 0.0F)
        pose.setRotation(shortestArcQuatNormalize2(up, axis));
    return pose;
}
} // namespace

// The filter every query shares. The shape's kind must be among the types and its group's bit set
// in the mask: a mask of 5 lets groups 0 and 2 through.
bool BulletScene::QueryAccepts(const BulletShape& shape, NxU32 types, NxU32 groups, bool ray)
{
    const NxU32 kind = shape.GetBulletActor().isDynamic() ? NX_DYNAMIC_SHAPES : NX_STATIC_SHAPES;
    // A group of 32 or more has no bit in the mask, and shifting a 32-bit value that far is
    // undefined, so it is refused before the shift.
    if ((types & kind) == 0 || shape.getGroup() >= 32 || ((groups >> shape.getGroup()) & 1u) == 0)
        return false;
    // Only rays heed the flag; sweeps and overlaps pass false and still meet such a shape.
    return !ray || (shape.getFlags() & NX_SF_DISABLE_RAYCASTING) == 0;
}

// Cuts a ray to the part that can meet anything: no farther than the most distant corner of the
// broadphase's bounds. Without it a maxDist near the largest float would overflow once the
// segment's length is squared.
float BulletScene::RayReach(const Vector3f& origin, float maxDist) const
{
    // Written as a negation so that a NaN distance is refused along with zero and negative ones.
    if (!(maxDist > 0.0F) || !NxIsFinite(origin))
        return 0.0F;
    btVector3 low, high;
    m_Broadphase->getBroadphaseAabb(low, high);
    float farthest = 0.0F;
    for (int corner = 0; corner < 8; ++corner)
    {
        // Each bit of the corner number picks the high or low side of one axis: corner 5 is high
        // x, low y, high z.
        const btVector3 point((corner & 1) ? high.x() : low.x(), (corner & 2) ? high.y() : low.y(),
                              (corner & 4) ? high.z() : low.z());
        farthest = std::max(farthest, (point - ToBullet(origin)).length());
    }
    // The extra unit keeps the end clear of the farthest corner. From the middle of a box reaching
    // 10 each way that corner is about 17.3 away, so the ray is cut at 18.3 unless maxDist is
    // shorter.
    return std::min(maxDist, farthest + 1.0F);
}

namespace
{
// The actors whose broadphase bounds the segment crosses and that the query wants tested, in the
// broadphase's order.
struct RayCandidates : btBroadphaseRayCallback
{
    // Prepares what Bullet's tree walk reads from the callback. The two points must differ, which
    // WalkRay sees to, or there is no direction to normalise.
    RayCandidates(const btVector3& from, const btVector3& to, const btCollisionWorld::RayResultCallback& inQuery) : query(inQuery)
    {
        btVector3 direction = to - from;
        direction.normalize();
        for (int i = 0; i < 3; ++i)
        {
            // An axis the ray does not move along gets a huge inverse in place of a division by
            // zero; the signs tell the box test which side the ray enters first.
            m_rayDirectionInverse[i] = direction[i] == btScalar(0.0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1.0) / direction[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0;
        }
        // With a unit direction this is the segment's length: from the origin to (3,0,4) it is 5.
        m_lambda_max = direction.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override
    {
        const BulletActor* actor = ActorOfProxy(proxy);
        // The actor is only listed here; its shapes are tested after the broadphase walk has
        // ended.
        if (actor != nullptr && query.needsCollision(const_cast<btBroadphaseProxy*>(proxy)))
            actors.push_back(actor);
        return true;
    }
    // Refers to the caller's query, which must outlive this object.
    const btCollisionWorld::RayResultCallback& query;
    std::vector<const BulletActor*> actors;
};

// The static actors' tree hands its leaves (actors) to the candidates as their broadphase boxes.
struct StaticLeaves : btDbvt::ICollide
{
    explicit StaticLeaves(RayCandidates& inCandidates) : candidates(inCandidates) {}
    void Process(const btDbvtNode* leaf) override
    {
        const BulletActor* actor = static_cast<const BulletActor*>(leaf->data);
        // An actor in the static tree must have a body with a broadphase entry, since process
        // reads the entry at once.
        candidates.process(actor->GetBody()->getBroadphaseHandle());
    }
    RayCandidates& candidates;
};
} // namespace

// Walks the ray through the world with the query; false when there is nothing to walk. The
// actors along it are met shape by shape: a primitive exactly, the rest by Bullet's ray test of the
// actor's compound (which leaves the primitives to the first).
bool BulletScene::WalkRay(const NxRay& ray, NxReal maxDist, RayQuery& query) const
{
    const float length = RayReach(ray.orig, maxDist);
    if (length <= 0.0F || !NxIsFinite(ray.dir) || SqrMagnitude(ray.dir) == 0.0F)
        return false;
    query.from = ToBullet(ray.orig);
    query.to = ToBullet(ray.orig + ray.dir * length);
    query.length = length;
    RayCandidates candidates(query.from, query.to, query);
    // When no body outside the static tree can answer, the search walks that tree alone and leaves
    // the full broadphase out.
    if (RayMayMeetBodies(query.types, query.groups))
        m_Broadphase->rayTest(query.from, query.to, candidates);
    else if (m_StaticTree->m_root != nullptr)
    {
        // Kept between rays so that its memory is reused, and one per thread so that rays on
        // different threads do not share it.
        thread_local btAlignedObjectArray<const btDbvtNode*> stack;
        StaticLeaves leaves(candidates);
        // The two zero vectors give the ray no thickness.
        m_StaticTree->rayTestInternal(m_StaticTree->m_root, query.from, query.to, candidates.m_rayDirectionInverse,
                                      candidates.m_signs, candidates.m_lambda_max, btVector3(0, 0, 0),
                                      btVector3(0, 0, 0), stack, leaves);
    }
    btTransform fromPose = btTransform::getIdentity(), toPose = btTransform::getIdentity();
    fromPose.setOrigin(query.from);
    toPose.setOrigin(query.to);
    for (const BulletActor* actor : candidates.actors)
    {
        // Notes whether the actor has a shape that needs Bullet's ray test, so that the whole
        // compound is tested at most once, after the primitives.
        bool others = false;
        for (NxU32 i = 0; i < actor->getNbShapes() && !query.stopped; ++i)
        {
            const BulletShape& shape = *static_cast<const BulletShape*>(actor->getShapes()[i]);
            if (!shape.IsInCompound())
                continue;
            if (!shape.IsPrimitive())
            {
                others = true;
                continue;
            }
            NxRaycastHit hit;
            // Dividing by the length puts an exact hit on Bullet's scale, 5 along a ray of 20
            // being 0.25, so Take can compare the two kinds.
            if (QueryAccepts(shape, query.types, query.groups, true) && shape.PrimitiveRaycast(ray, length, hit))
                query.Take(hit, hit.distance / length);
        }
        if (query.stopped)
            break;
        btRigidBody* body = actor->GetBody();
        // The test covers the whole compound, primitives too; addSingleResult ignores those, so
        // none is counted twice.
        if (others && body != nullptr && body->getBroadphaseHandle() != nullptr)
            btCollisionWorld::rayTestSingle(fromPose, toPose, body, body->getCollisionShape(), body->getWorldTransform(), query);
    }
    // True means the ray was walked, not that it met something: callers look at the count.
    return true;
}

// The caller's hit is written only when a shape is found.
NxShape* BulletScene::raycastClosestShape(const NxRay& ray, NxShapesType types, NxRaycastHit& hit, NxU32 groups,
                                          NxReal maxDist) const
{
    RayQuery query(RayQuery::kClosest, types, groups);
    if (!WalkRay(ray, maxDist, query) || query.count == 0)
        return nullptr;
    hit = query.closest;
    return hit.shape;
}

bool BulletScene::raycastAnyShape(const NxRay& ray, NxShapesType types, NxU32 groups, NxReal maxDist) const
{
    RayQuery query(RayQuery::kAny, types, groups);
    return WalkRay(ray, maxDist, query) && query.count != 0;
}

// Hits are reported as they are met, actor by actor and primitives first, not sorted by distance.
NxU32 BulletScene::raycastAllShapes(const NxRay& ray, NxUserRaycastReport& report, NxShapesType types, NxU32 groups,
                                    NxReal maxDist) const
{
    RayQuery query(RayQuery::kAll, types, groups);
    query.report = &report;
    return WalkRay(ray, maxDist, query) ? query.count : 0;
}

// Sweeps one shape and returns how many hits the array holds, those from before included. Passing
// that number back in as written lets the sweeps of several shapes share one array.
NxU32 BulletScene::SweepConvex(const btConvexShape& shape, const btTransform& from, const Vector3f& motion, NxU32 flags,
                               NxU32 groups, const BulletActor* exclude, NxShape* sweepShape, void* userData,
                               NxU32 count, NxSweepQueryHit* hits, NxU32 written) const
{
    if (count == 0 || hits == nullptr || !NxIsFinite(motion) || motion == Vector3f(0, 0, 0))
        return written;
    // Only the origin moves, so the shape keeps its rotation along the sweep.
    btTransform to = from;
    to.setOrigin(from.getOrigin() + ToBullet(motion));
    SweepQuery query;
    query.flags = flags;
    query.groups = groups;
    query.exclude = exclude;
    query.sweepShape = sweepShape;
    query.userData = userData;
    query.count = count;
    query.hits = hits;
    query.written = written;
    // Starts from the best hit so far: if an earlier shape hit at 0.3, this one counts only before
    // that.
    if ((flags & NX_SF_ALL_HITS) == 0 && written > 0)
        query.m_closestHitFraction = hits[0].t;
    CollisionWorld().convexSweepTest(&shape, from, to, query);
    return query.written;
}

NxU32 BulletScene::linearCapsuleSweep(const NxCapsule& capsule, const Vector3f& motion, NxU32 flags, void* userData,
                                      NxU32 count, NxSweepQueryHit* hits, NxU32 groups) const
{
    if (!NxIsFinite(capsule.p0) || !NxIsFinite(capsule.p1) || !(capsule.radius > 0.0F))
        return 0;
    // Bullet's height is the distance between the centres of the caps: ends 2 apart with radius
    // 0.5 make a capsule 3 long overall.
    btCapsuleShape shape(capsule.radius, Magnitude(capsule.p1 - capsule.p0));
    return SweepConvex(shape, CapsulePose(capsule), motion, flags, groups, nullptr, nullptr, userData, count, hits, 0);
}

// Adds to the list without clearing it.
void BulletScene::ActorsInBox(const Vector3f& minimum, const Vector3f& maximum, std::vector<BulletActor*>& actors) const
{
    BoxCandidates candidates;
    candidates.actors = &actors;
    m_Broadphase->aabbTest(ToBullet(minimum), ToBullet(maximum), candidates);
}

NxU32 BulletScene::overlapSphereShapes(const NxSphere& sphere, NxShapesType types, NxUserShapeReport& report,
                                       NxU32 groups, bool accurate) const
{
    // A radius of zero is allowed and tests a point; a negative or NaN radius is refused.
    if (!NxIsFinite(sphere.center) || !(sphere.radius >= 0.0F))
        return 0;
    const Vector3f reach(sphere.radius, sphere.radius, sphere.radius);
    // The actors are listed first, so the report is not called from inside the broadphase walk.
    std::vector<BulletActor*> actors;
    ActorsInBox(sphere.center - reach, sphere.center + reach, actors);
    std::vector<NxShape*> batch;
    NxU32 reported = 0;
    for (BulletActor* actor : actors)
    {
        NxShape* const* shapes = actor->getShapes();
        for (NxU32 i = 0; i < actor->getNbShapes(); ++i)
        {
            const BulletShape& shape = *static_cast<const BulletShape*>(shapes[i]);
            if (!QueryAccepts(shape, types, groups, false))
                continue;
            Vector3f minimum, maximum;
            shape.getWorldBounds(minimum, maximum);
            // The point of the shape's box nearest the centre: on an axis where the box spans 0 to
            // 3 and the centre is at 5, it is 3. The actor's box covers all its shapes, so each
            // needs this test of its own.
            const Vector3f closest(std::clamp(sphere.center.x, minimum.x, maximum.x),
                                   std::clamp(sphere.center.y, minimum.y, maximum.y),
                                   std::clamp(sphere.center.z, minimum.z, maximum.z));
            if (SqrMagnitude(closest - sphere.center) > sphere.radius * sphere.radius)
                continue;
            // Without accurate, touching the shape's box is enough, so a shape the sphere itself
            // misses may be reported.
            if (accurate && !shape.checkOverlapSphere(sphere))
                continue;
            batch.push_back(shapes[i]);
            if (batch.size() == kOverlapBatch)
            {
                // Counted before the call, so a batch on which the report stops is part of the
                // result.
                reported += (NxU32)batch.size();
                if (!report.onEvent((NxU32)batch.size(), batch.data()))
                    return reported;
                batch.clear();
            }
        }
    }
    // The last, partly filled batch. The report's answer no longer matters, as nothing follows.
    if (!batch.empty())
    {
        reported += (NxU32)batch.size();
        report.onEvent((NxU32)batch.size(), batch.data());
    }
    return reported;
}

bool BulletScene::checkOverlapSphere(const NxSphere& sphere, NxShapesType types, NxU32 groups) const
{
    // Remembers that a batch came and stops the search. Shapes are still gathered up to a full
    // batch or the end of the list before the first call.
    struct First : NxUserShapeReport
    {
        bool onEvent(NxU32 count, NxShape**) override
        {
            found = count > 0;
            return false;
        }
        bool found = false;
    } first;
    overlapSphereShapes(sphere, types, first, groups, true);
    return first.found;
}

bool BulletScene::checkOverlapCapsule(const NxCapsule& capsule, NxShapesType types, NxU32 groups) const
{
    if (!NxIsFinite(capsule.p0) || !NxIsFinite(capsule.p1) || !(capsule.radius > 0.0F))
        return false;
    btCapsuleShape shape(capsule.radius, Magnitude(capsule.p1 - capsule.p0));
    // A temporary object that is never added to the world. It only points to the shape, so both
    // must live until contactTest returns.
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(CapsulePose(capsule));
    CapsuleContacts contacts;
    // Tells the callback which side of each contact is the capsule, as Bullet may pass it as
    // either.
    contacts.query = &object;
    contacts.types = types;
    contacts.groups = groups;
    CollisionWorld().contactTest(&object, contacts);
    return contacts.found;
}
