#include "Platform/Physics/BulletCapsuleBox.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <cmath>

bool CapsuleBoxPenetration::RoundShape(const btConvexShape& shape, const btTransform& pose, btVector3& from,
                                       btVector3& to, btScalar& radius)
{
    if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE)
    {
        const btCapsuleShape& capsule = static_cast<const btCapsuleShape&>(shape);
        const btVector3 axis = pose.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
        from = pose.getOrigin() - axis;
        to = pose.getOrigin() + axis;
        radius = capsule.getRadius();
        return true;
    }
    if (shape.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
    {
        from = to = pose.getOrigin();
        radius = static_cast<const btSphereShape&>(shape).getRadius();
        return true;
    }
    return false;
}

bool CapsuleBoxPenetration::Penetration(const btCapsuleShape& capsule, const btTransform& capsulePose,
                                        const btBoxShape& box, const btTransform& boxPose, btVector3& normal,
                                        btScalar& depth, btVector3& onCapsule, btVector3& onBox)
{
    btVector3 from, to;
    btScalar radius;
    RoundShape(capsule, capsulePose, from, to, radius);
    return Penetration(from, to, radius, box, boxPose, normal, depth, onCapsule, onBox);
}

bool CapsuleBoxPenetration::Penetration(const btVector3& from, const btVector3& to, btScalar radius,
                                        const btBoxShape& box, const btTransform& boxPose, btVector3& normal,
                                        btScalar& depth, btVector3& onCapsule, btVector3& onBox)
{
    // The segment in the box's space.
    const btTransform toBox = boxPose.inverse();
    const btVector3 p0 = toBox * from;
    const btVector3 p1 = toBox * to;
    const btVector3 middle = (p0 + p1) * 0.5F;
    const btVector3 half = (p1 - p0) * 0.5F;
    const btVector3 extents = box.getHalfExtentsWithMargin();

    // The segment swept over the box is a polytope whose faces are the box's faces and the planes
    // through the box's edges along the segment: the segment meets the box when the two overlap on
    // every such axis, and then the least overlap, with the radius, is the capsule's depth.
    btVector3 candidates[6] = {btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)};
    int edgeOf[6] = {-1, -1, -1}; // for an edge's axis, the box axis the edge runs along
    int count = 3;
    const btScalar halfLength2 = half.length2();
    for (int i = 0; i < 3 && halfLength2 > btScalar(1e-12); ++i)
    {
        const btVector3 cross = candidates[i].cross(half);
        const btScalar length2 = cross.length2();
        if (length2 > btScalar(1e-8) * halfLength2)
        {
            edgeOf[count] = i;
            candidates[count++] = cross / btSqrt(length2);
        }
    }
    btScalar least = BT_LARGE_FLOAT;
    btVector3 best(0, 1, 0);
    int bestIndex = 1;
    for (int i = 0; i < count; ++i)
    {
        const btVector3& n = candidates[i];
        const btScalar boxReach = extents.x() * std::fabs(n.x()) + extents.y() * std::fabs(n.y()) + extents.z() * std::fabs(n.z());
        const btScalar centre = middle.dot(n);
        const btScalar overlap = boxReach + std::fabs(half.dot(n)) - std::fabs(centre);
        if (overlap < 0.0F)
            return false;
        if (overlap < least)
        {
            least = overlap;
            best = centre < 0.0F ? -n : n;
            bestIndex = i;
        }
    }

    depth = least + radius;
    btVector3 onBoxLocal;
    if (edgeOf[bestIndex] < 0)
    {
        // A face: the capsule's deepest point is its segment's end farthest into the box along the
        // normal (for a segment lying along the face, its point nearest the box's centre); its
        // partner on the face, kept within the face.
        const btScalar along0 = p0.dot(best), along1 = p1.dot(best);
        btVector3 deepest;
        if (std::fabs(along0 - along1) <= btScalar(2e-4) * btSqrt(halfLength2) || halfLength2 <= btScalar(1e-12))
        {
            const btScalar t = halfLength2 > btScalar(1e-12) ? btClamped(-middle.dot(half) / halfLength2, btScalar(-1), btScalar(1)) : 0.0F;
            deepest = middle + half * t;
        }
        else
            deepest = along0 < along1 ? p0 : p1;
        onBoxLocal = deepest + best * (depth - radius);
        for (int k = 0; k < 3; ++k)
            onBoxLocal[k] = btClamped(onBoxLocal[k], -extents[k], extents[k]);
    }
    else
    {
        // An edge along box axis i, the one farthest along the normal: the partner is its point
        // nearest the segment.
        const int i = edgeOf[bestIndex];
        btVector3 edgeMiddle(0, 0, 0);
        for (int k = 0; k < 3; ++k)
            if (k != i)
                edgeMiddle[k] = best[k] < 0.0F ? -extents[k] : extents[k];
        btVector3 edgeHalf(0, 0, 0);
        edgeHalf[i] = extents[i];
        // The nearest points of the segment (middle + half s) and the edge (edgeMiddle + edgeHalf t).
        const btVector3 between = middle - edgeMiddle;
        const btScalar a = halfLength2, b = half.dot(edgeHalf), c = edgeHalf.length2();
        const btScalar d = half.dot(between), e = edgeHalf.dot(between);
        const btScalar denominator = a * c - b * b;
        btScalar sSeg = denominator > btScalar(1e-12) ? btClamped((b * e - c * d) / denominator, btScalar(-1), btScalar(1)) : 0.0F;
        btScalar tEdge = c > btScalar(1e-12) ? btClamped((e + b * sSeg) / c, btScalar(-1), btScalar(1)) : 0.0F;
        sSeg = a > btScalar(1e-12) ? btClamped((b * tEdge - d) / a, btScalar(-1), btScalar(1)) : 0.0F;
        tEdge = c > btScalar(1e-12) ? btClamped((e + b * sSeg) / c, btScalar(-1), btScalar(1)) : 0.0F;
        onBoxLocal = edgeMiddle + edgeHalf * tEdge;
    }
    const btVector3 inside = onBoxLocal - best * depth;
    normal = boxPose.getBasis() * best;
    onCapsule = boxPose * inside;
    onBox = boxPose * onBoxLocal;
    return true;
}

bool CapsuleBoxPenetration::calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA,
                                         const btConvexShape* convexB, const btTransform& transA,
                                         const btTransform& transB, btVector3& v, btVector3& pa, btVector3& pb,
                                         btIDebugDraw* debugDraw)
{
    btVector3 from, to, normal, onRound, onBox;
    btScalar radius, depth;
    if (convexB->getShapeType() == BOX_SHAPE_PROXYTYPE && RoundShape(*convexA, transA, from, to, radius) &&
        Penetration(from, to, radius, *static_cast<const btBoxShape*>(convexB), transB, normal, depth, onRound, onBox))
    {
        v = normal;
        pa = onRound;
        pb = onBox;
        return true;
    }
    if (convexA->getShapeType() == BOX_SHAPE_PROXYTYPE && RoundShape(*convexB, transB, from, to, radius) &&
        Penetration(from, to, radius, *static_cast<const btBoxShape*>(convexA), transA, normal, depth, onRound, onBox))
    {
        v = -normal;
        pa = onBox;
        pb = onRound;
        return true;
    }
    return m_General.calcPenDepth(simplexSolver, convexA, convexB, transA, transB, v, pa, pb, debugDraw);
}
