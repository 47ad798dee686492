// The penetration of a capsule or a sphere into a box, found exactly by separating axes where the
// general solver (EPA) iterates over a polytope: a character's capsule pressed by a crowd of boxes,
// and the crowd's sphere zones overlapping boxes, spent most of the physics step there. Any other
// pair, and a capsule whose segment (a sphere whose centre) misses the box, grazing only the box's
// margin, goes to the general solver.
#pragma once

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>

class btBoxShape;
class btCapsuleShape;

// Used for the capsule-box and sphere-box pairs' convex algorithm.
class CapsuleBoxPenetration : public btConvexPenetrationDepthSolver
{
public:
    // As every penetration solver answers: v the normal on B (pointing to A), pa the deepest point
    // of A inside B, pb its partner on B's surface (pb - pa is the normal times the depth).
    bool calcPenDepth(btSimplexSolverInterface& simplexSolver, const btConvexShape* convexA, const btConvexShape* convexB,
                      const btTransform& transA, const btTransform& transB, btVector3& v, btVector3& pa, btVector3& pb,
                      class btIDebugDraw* debugDraw) override;

    // The capsule's penetration into the box when its segment meets the box: the normal from the
    // box to the capsule, the depth, the capsule's deepest point and its partner on the box (world
    // space). False when the segment misses the box.
    static bool Penetration(const btCapsuleShape& capsule, const btTransform& capsulePose, const btBoxShape& box,
                            const btTransform& boxPose, btVector3& normal, btScalar& depth, btVector3& onCapsule,
                            btVector3& onBox);
    // The same for the segment from `from` to `to` (a point when they are one) swept by `radius`.
    static bool Penetration(const btVector3& from, const btVector3& to, btScalar radius, const btBoxShape& box,
                            const btTransform& boxPose, btVector3& normal, btScalar& depth, btVector3& onCapsule,
                            btVector3& onBox);

    // A capsule's or a sphere's segment (a sphere's of no length, at its centre) and radius, in
    // world space at the pose; false for another shape.
    static bool RoundShape(const btConvexShape& shape, const btTransform& pose, btVector3& from, btVector3& to,
                           btScalar& radius);

private:
    btGjkEpaPenetrationDepthSolver m_General;
};
