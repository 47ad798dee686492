// Trigger pairs of primitive shapes answered by an exact overlap test. A trigger only asks whether
// it overlaps its partner, but the general pair algorithms find a whole contact (GJK and EPA, or the
// box-box clipper) for it; in a crowd most broadphase pairs are triggers (zones the enemies walk
// through, the player's aim sensor over every enemy), and their contacts were most of the
// collision pass.
//
// The test keeps the general algorithms' verdict: the shapes are taken with Bullet's margins as
// those algorithms see them (a sphere against a box meets the box's core grown by its margin, so
// rounded at the edges; two boxes meet as sharp boxes; spheres and capsules meet as their centres
// and segments grown by their radii), and a trigger overlaps when the distance is at most zero. A
// capsule against a box keeps its own exact penetration (CapsuleBoxPenetration). An overlap leaves one point in the pair's own manifold, made at the
// moment the general algorithm would make it, so the scene reads triggers from the manifolds as
// before, in the same order. A pair whose shapes stop being triggers (a collider's flag changed)
// is handed to the general algorithm from then on.
#pragma once

#include "Platform/Physics/BulletCreateFunc.h"

#include <BulletCollision/BroadphaseCollision/btCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

class btTransform;

namespace BulletTriggerOverlap
{
// Whether the two primitive shapes (sphere, box or capsule) at their poses overlap as the general
// algorithms count it; `depth` is how far (at least zero), for the contact point. False for any
// other kind of shape (`handled` then false).
bool Overlap(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b, const btTransform& poseB,
             bool& handled, btScalar& depth);

// Whether a pair of these shape kinds has an exact test.
bool Handles(int shapeTypeA, int shapeTypeB);
} // namespace BulletTriggerOverlap

// Creates the exact algorithm for a trigger pair of primitive shapes, the `general` one for any other
// pair of the kinds it is registered for.
struct BulletTriggerOverlapCreateFunc : public BulletStandInCreateFunc
{
    using BulletStandInCreateFunc::BulletStandInCreateFunc;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* body0Wrap,
                                                   const btCollisionObjectWrapper* body1Wrap) override;
};
