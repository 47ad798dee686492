// PhysicsManager's scene queries (rays, capsule casts, sphere overlaps and checks, collision
// ignoring) and the per-collider and per-body queries, over the kit's queries on the active scene.
#include "Runtime/Dynamics/PhysicsManager.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// This is both the size of the hit arrays on the stack and the capacity told to the kit, so the
// two can't drift apart.
const int kMaxSweepHits = 128;
// An infinite sweep moves this far.
const float kInfiniteSweep = 1e6F;

// The kit takes the largest finite float for an infinite ray.
float RayDistance(float distance)
{
    // Only positive infinity is replaced; a finite distance such as 50 passes unchanged.
    return distance == std::numeric_limits<float>::infinity() ? std::numeric_limits<float>::max() : distance;
}

float SweepDistance(float distance)
{
    // Sweeps multiply the distance into the direction, where infinity times a zero component would
    // give NaN. With the replacement, direction (0, 0, 1) becomes the motion (0, 0, 1e6).
    return distance == std::numeric_limits<float>::infinity() ? kInfiniteSweep : distance;
}

NxRay KitRay(const Ray& ray)
{
    NxRay kit;
    kit.orig = ray.GetOrigin();
    kit.dir = ray.GetDirection();
    return kit;
}

RaycastHit FromKit(const NxRaycastHit& hit)
{
    RaycastHit out;
    out.point = hit.worldImpact;
    out.normal = hit.worldNormal;
    out.faceID = hit.faceID;
    out.distance = hit.distance;
    out.uv = Vector2f(hit.u, hit.v);
    // The cast relies on userData of each shape in the scene holding a Collider pointer; anything
    // else stored there would be misread here.
    out.collider = hit.shape != nullptr ? static_cast<Collider*>(hit.shape->userData) : nullptr;
    return out;
}

RaycastHit FromKit(const NxSweepQueryHit& hit, float sweepLength)
{
    RaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceID = hit.faceID;
    // The kit gives t as a fraction of the motion, so the caller must pass the length it really
    // swept, after SweepDistance. With t = 0.25 over a length of 8 the hit lies at 2. The uv is
    // not assigned for sweeps.
    out.distance = hit.t * sweepLength;
    out.collider = hit.hitShape != nullptr ? static_cast<Collider*>(hit.hitShape->userData) : nullptr;
    return out;
}

// Appends every hit of an all-hits raycast.
class RaycastCollector : public NxUserRaycastReport
{
public:
    explicit RaycastCollector(std::vector<RaycastHit>& hits) : m_Hits(hits) {}
    bool onHit(const NxRaycastHit& hit) override
    {
        m_Hits.push_back(FromKit(hit));
        // Returning true asks the kit to go on to the next hit; false would end the query early.
        return true;
    }

private:
    std::vector<RaycastHit>& m_Hits;
};

// Keeps the candidates of a sphere overlap that the sphere itself meets.
class CollideShapesReport : public NxUserShapeReport
{
public:
    CollideShapesReport(const NxSphere& sphere, std::vector<Collider*>& colliders) : m_Sphere(sphere), m_Colliders(colliders) {}
    bool onEvent(NxU32 count, NxShape** shapes) override
    {
        // The kit may deliver shapes in several batches, so room is added on top of what earlier
        // batches stored.
        m_Colliders.reserve(m_Colliders.size() + count);
        // Candidates can lie near the sphere without touching it. For radius 1 at the origin, a
        // box whose nearest corner is (0.9, 0.9, 0.9) is inside the sphere's bounds but about 1.56
        // away, so it is dropped.
        for (NxU32 i = 0; i < count; ++i)
            if (shapes[i]->checkOverlapSphere(m_Sphere))
                m_Colliders.push_back(static_cast<Collider*>(shapes[i]->userData));
        return true;
    }

private:
    NxSphere m_Sphere;
    std::vector<Collider*>& m_Colliders;
};

NxCapsule KitCapsule(const Vector3f& p1, const Vector3f& p2, float radius)
{
    // The two points are the centres of the round ends, not the tips: points 2 apart with radius
    // 0.5 make a capsule 3 long.
    NxCapsule capsule;
    capsule.p0 = p1;
    capsule.p1 = p2;
    capsule.radius = radius;
    return capsule;
}
} // namespace

bool PhysicsManager::Raycast(const Ray& ray, float distance, RaycastHit& hit, int mask)
{
    // Counted before the scene is checked, so a call without a scene counts as well.
    ++m_SingleRayCount;
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    NxRaycastHit kitHit;
    if (scene->raycastClosestShape(KitRay(ray), NX_ALL_SHAPES, kitHit, (NxU32)mask, RayDistance(distance)) == nullptr)
        return false;
    // The caller's hit is written only on success; after a miss it keeps its old contents.
    hit = FromKit(kitHit);
    return true;
}

bool PhysicsManager::RaycastTest(const Ray& ray, float distance, int mask)
{
    ++m_SingleRayCount;
    NxScene* scene = GetPhysicsScene();
    return scene != nullptr && scene->raycastAnyShape(KitRay(ray), NX_ALL_SHAPES, (NxU32)mask, RayDistance(distance));
}

bool PhysicsManager::LineOfSightTest(const Vector3f& from, const Vector3f& to, int layerMask)
{
    const Vector3f delta = to - from;
    const float length = Magnitude(delta);
    // Points this close count as unobstructed. Leaving here also avoids dividing by a zero length
    // below, and no ray is counted.
    if (length <= 0.00001F)
        return false;
    // The ray ends at the target, so shapes behind it don't block. From (0, 0, 0) to (0, 0, 4) it
    // casts direction (0, 0, 1) over distance 4.
    return RaycastTest(Ray(from, delta / length), length, layerMask);
}

const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, float distance, int mask)
{
    // The list outlives the call because a reference to it is returned. Emptying it with resize
    // keeps its capacity for the next query, and without a scene the result is empty, not stale.
    static std::vector<RaycastHit> hits;
    hits.resize(0);
    if (NxScene* scene = GetPhysicsScene())
    {
        RaycastCollector collector(hits);
        scene->raycastAllShapes(KitRay(ray), collector, NX_ALL_SHAPES, (NxU32)mask, RayDistance(distance));
    }
    return hits;
}

bool PhysicsManager::CapsuleCast(const Vector3f& p1, const Vector3f& p2, float radius, const Vector3f& direction,
                                 float distance, RaycastHit& hit, int mask)
{
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    // One length serves both the motion and the conversion of the hit's fraction back to a
    // distance; using the raw distance for the latter would break infinite casts.
    const float length = SweepDistance(distance);
    NxSweepQueryHit kitHit;
    // Without NX_SF_ALL_HITS the kit reports just the closest hit, so room for one is enough.
    if (scene->linearCapsuleSweep(KitCapsule(p1, p2, radius), direction * length, NX_SF_STATICS | NX_SF_DYNAMICS,
                                  nullptr, 1, &kitHit, (NxU32)mask) == 0)
        return false;
    hit = FromKit(kitHit, length);
    return true;
}

const std::vector<RaycastHit>& PhysicsManager::CapsuleCastAll(const Vector3f& p1, const Vector3f& p2, float radius,
                                                              const Vector3f& direction, float distance, int mask)
{
    // Separate from the list in RaycastAll, so results of one survive a call of the other.
    static std::vector<RaycastHit> hits;
    hits.resize(0);
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return hits;
    const float length = SweepDistance(distance);
    NxSweepQueryHit kitHits[kMaxSweepHits];
    const NxU32 count = scene->linearCapsuleSweep(KitCapsule(p1, p2, radius), direction * length,
                                                  NX_SF_STATICS | NX_SF_DYNAMICS | NX_SF_ALL_HITS, nullptr,
                                                  kMaxSweepHits, kitHits, (NxU32)mask);
    // The clamp keeps the loop inside kitHits whatever count comes back: 200 would be cut to 128.
    hits.resize(std::min<NxU32>(count, kMaxSweepHits));
    for (size_t i = 0; i < hits.size(); ++i)
        hits[i] = FromKit(kitHits[i], length);
    return hits;
}

const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& centre, float radius, int mask)
{
    m_OverlapColliders.clear();
    if (NxScene* scene = GetPhysicsScene())
    {
        NxSphere sphere;
        sphere.center = centre;
        sphere.radius = radius;
        CollideShapesReport report(sphere, m_OverlapColliders);
        // The last argument asks for the coarse test only; the exact one is made per shape in
        // CollideShapesReport, which fills m_OverlapColliders during this call.
        scene->overlapSphereShapes(sphere, NX_ALL_SHAPES, report, (NxU32)mask, false);
    }
    return m_OverlapColliders;
}

bool PhysicsManager::CheckSphere(const Vector3f& centre, float radius, int mask)
{
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return false;
    NxSphere sphere;
    sphere.center = centre;
    sphere.radius = radius;
    // Needs just a yes or no, so no report is used and the list of the last OverlapSphere stays
    // intact.
    return scene->checkOverlapSphere(sphere, NX_ALL_SHAPES, (NxU32)mask);
}

bool PhysicsManager::CheckCapsule(const Vector3f& start, const Vector3f& end, float radius, int mask)
{
    NxScene* scene = GetPhysicsScene();
    return scene != nullptr && scene->checkOverlapCapsule(KitCapsule(start, end, radius), NX_ALL_SHAPES, (NxU32)mask);
}

void PhysicsManager::IgnoreCollision(Collider& a, Collider& b, bool ignore)
{
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    if (a.GetShape() == nullptr || b.GetShape() == nullptr)
    {
        ErrorString("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision");
        return;
    }
    // The flag is stored for this pair of shapes, not for the colliders. Passing 0 clears it, so
    // the pair collides again.
    scene->setShapePairFlags(*a.GetShape(), *b.GetShape(), ignore ? NX_IGNORE_PAIR : 0);
}

// ---- Collider and body queries. ----

bool Collider::Raycast(const Ray& ray, float distance, RaycastHit& hit) const
{
    // Tests this collider's shape alone, so no layer mask applies and the manager's ray count
    // doesn't change.
    if (m_Shape == nullptr)
        return false;
    NxRaycastHit kitHit;
    if (!m_Shape->raycast(KitRay(ray), RayDistance(distance), kitHit))
        return false;
    hit = FromKit(kitHit);
    return true;
}

Vector3f Collider::ClosestPointOnBounds(const Vector3f& point, float& squaredDistance) const
{
    // Without a shape there are no bounds, so the transform's position stands in for them, or the
    // origin when there is no transform.
    if (m_Shape == nullptr)
    {
        const Transform* transform = GetTransformPtr();
        const Vector3f position = transform != nullptr ? transform->GetPosition() : Vector3f::zero;
        squaredDistance = SqrMagnitude(point - position);
        return position;
    }
    Vector3f minimum, maximum;
    m_Shape->getWorldBounds(minimum, maximum);
    // Clamping each axis gives the nearest point of the world-aligned box, not of the shape's
    // surface. With bounds from 0 to 2 on each axis, (3, 1, -1) gives (2, 1, 0) and a squared
    // distance of 2; a point inside is returned as it is, with 0.
    const Vector3f closest(std::clamp(point.x, minimum.x, maximum.x), std::clamp(point.y, minimum.y, maximum.y),
                           std::clamp(point.z, minimum.z, maximum.z));
    squaredDistance = SqrMagnitude(point - closest);
    return closest;
}

bool Rigidbody::SweepTest(const Vector3f& direction, float distance, RaycastHit& hit)
{
    if (m_Actor == nullptr)
        return false;
    const float length = SweepDistance(distance);
    NxSweepQueryHit kitHit;
    // The actor's own shapes are swept, and no layer mask is passed, unlike in CapsuleCast.
    if (m_Actor->linearSweep(direction * length, NX_SF_STATICS | NX_SF_DYNAMICS, nullptr, 1, &kitHit) == 0)
        return false;
    hit = FromKit(kitHit, length);
    return true;
}

const std::vector<RaycastHit>& Rigidbody::SweepTestAll(const Vector3f& direction, float distance)
{
    // Shared by all bodies: a sweep of another body overwrites the results of this one.
    static std::vector<RaycastHit> hits;
    hits.resize(0);
    if (m_Actor == nullptr)
        return hits;
    const float length = SweepDistance(distance);
    NxSweepQueryHit kitHits[kMaxSweepHits];
    const NxU32 count = m_Actor->linearSweep(direction * length, NX_SF_STATICS | NX_SF_DYNAMICS | NX_SF_ALL_HITS,
                                             nullptr, kMaxSweepHits, kitHits);
    // Cut to the array's capacity, as in CapsuleCastAll.
    hits.resize(std::min<NxU32>(count, kMaxSweepHits));
    for (size_t i = 0; i < hits.size(); ++i)
        hits[i] = FromKit(kitHits[i], length);
    return hits;
}

Vector2f CalculateRaycastTexCoord(Collider* collider, const Vector2f& uv, const Vector3f& point, UInt32 face, int uvSet)
{
    // Each collider type knows its own texture space: a mesh collider its triangle's coordinates, a
    // terrain collider its place over the terrain; the primitives answer (0, 0).
    if (collider == nullptr)
        return Vector2f(0, 0);
    // The check above matters because FromKit leaves a hit's collider null when the kit names no
    // shape.
    return collider->GetRaycastTexCoord(uv, point, (int)face, uvSet);
}
