// The exact capsule-into-box (and sphere-into-box) penetration on poses where the capsule's segment meets the box: no
// direction of a search over them (by the support functions of the two shapes) separates the shapes
// with a shorter move than its depth along its normal, its witnesses agree with them, and the solver's answer for either
// order of the pair is the same move. Bullet's general solver (GJK and EPA) gives the same answer
// for an upright capsule beside an upright box turned about its axis (a character in a crowd); on
// tilted poses its answers fall short of the least move by up to a few hundredths.
#include "Platform/Physics/BulletCapsuleBox.h"

#include "BulletRandomPose.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace
{
// The round shape: a segment (a sphere's of no length) swept by a radius.
struct Round
{
    btVector3 from, to;
    float radius;
};

Round Capsule(const btCapsuleShape& capsule, const btTransform& pose)
{
    const btVector3 axis = pose.getBasis().getColumn(1) * capsule.getHalfHeight();
    return {pose.getOrigin() - axis, pose.getOrigin() + axis, capsule.getRadius()};
}

// How far the round shape must move against direction n to leave the box along n.
double MoveAlong(const Round& round, const btBoxShape& box, const btTransform& boxPose, const btVector3& n)
{
    const double capsuleLow = std::min(round.from.dot(n), round.to.dot(n)) - round.radius;
    const btVector3 local = boxPose.getBasis().transpose() * n;
    const btVector3 e = box.getHalfExtentsWithMargin();
    const double boxHigh = boxPose.getOrigin().dot(n) + e.x() * std::fabs(local.x()) + e.y() * std::fabs(local.y()) +
                           e.z() * std::fabs(local.z());
    return boxHigh - capsuleLow;
}

// The least such move over all directions: a grid of directions, then a shrinking search about the best.
double LeastMove(const Round& round, const btBoxShape& box, const btTransform& boxPose, btVector3& direction)
{
    double best = 1e30, theta = 0, phi = 0;
    for (int a = 0; a < 60; ++a)
        for (int b = 0; b < 120; ++b)
        {
            const double t = M_PI * (a + 0.5) / 60, p = 2 * M_PI * b / 120;
            const double move = MoveAlong(round, box, boxPose,
                                          btVector3(std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)));
            if (move < best)
                best = move, theta = t, phi = p;
        }
    for (double step = 0.05; step > 1e-6; step *= 0.7)
        for (bool improved = true; improved;)
        {
            improved = false;
            for (const auto& [dt, dp] : {std::pair{step, 0.0}, {-step, 0.0}, {0.0, step}, {0.0, -step}})
            {
                const double t = theta + dt, p = phi + dp;
                const double move = MoveAlong(round, box, boxPose,
                                              btVector3(std::sin(t) * std::cos(p), std::sin(t) * std::sin(p), std::cos(t)));
                if (move < best - 1e-12)
                    best = move, theta = t, phi = p, improved = true;
            }
        }
    direction = btVector3(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
    return best;
}
} // namespace

TEST(CapsuleBoxPenetration, IsTheLeastMoveThatSeparatesTheShapes)
{
    std::mt19937 random(126);
    btCapsuleShape capsule(0.4F, 1.1F);
    btBoxShape box(btVector3(0.5F, 1.0F, 0.5F));
    box.setMargin(0.04F);
    CapsuleBoxPenetration exact;
    btGjkEpaPenetrationDepthSolver general;
    btVoronoiSimplexSolver simplex;
    std::uniform_real_distribution<float> unit(-1.0F, 1.0F);
    int compared = 0, missed = 0, spheres = 0;
    for (int i = 0; i < 200; ++i)
    {
        SCOPED_TRACE(i);
        // An upright capsule beside an upright box turned about its axis (a character in a crowd)
        // first, then any poses.
        const bool upright = i < 60;
        const btTransform boxPose = upright ? btTransform(btQuaternion(btVector3(0, 1, 0), unit(random) * 3.0F), btVector3(0, 1, 0))
                                            : RandomBulletPose(random, 0.3F);
        const btTransform capsulePose =
            upright ? btTransform(btQuaternion::getIdentity(), btVector3(unit(random) * 0.8F, 1.0F + unit(random) * 0.4F, unit(random) * 0.8F))
                    : RandomBulletPose(random, 0.3F);
        btVector3 normal, onCapsule, onBox;
        btScalar depth;
        if (!CapsuleBoxPenetration::Penetration(capsule, capsulePose, box, boxPose, normal, depth, onCapsule, onBox))
        {
            ++missed;
            continue;
        }
        ++compared;
        btVector3 direction;
        const Round round = Capsule(capsule, capsulePose);
        const double least = LeastMove(round, box, boxPose, direction);
        // No direction searched separates with less, and the normal's own move is the depth.
        EXPECT_LE(depth, least + 1e-4);
        EXPECT_NEAR(depth, MoveAlong(round, box, boxPose, normal), 1e-4);
        EXPECT_LT(((onBox - onCapsule) - normal * depth).length(), 1e-4F);
        // The deepest point lies on the capsule's surface, its partner on the box's.
        const btVector3 axis = capsulePose.getBasis().getColumn(1) * capsule.getHalfHeight();
        const btVector3 a = capsulePose.getOrigin() - axis, b = capsulePose.getOrigin() + axis;
        const btScalar t = btClamped((onCapsule - a).dot(b - a) / (b - a).length2(), btScalar(0), btScalar(1));
        EXPECT_NEAR(capsule.getRadius(), (onCapsule - (a + (b - a) * t)).length(), 1e-3F);
        const btVector3 local = boxPose.inverse() * onBox;
        const btVector3 e = box.getHalfExtentsWithMargin();
        EXPECT_LE(std::max({std::fabs(local.x()) - e.x(), std::fabs(local.y()) - e.y(), std::fabs(local.z()) - e.z()}), 1e-3F);
        if (upright)
        {
            btVector3 v, pa, pb;
            ASSERT_TRUE(general.calcPenDepth(simplex, &capsule, &box, capsulePose, boxPose, v, pa, pb, nullptr));
            EXPECT_NEAR((pb - pa).length(), depth, 2e-3F);
            EXPECT_NEAR(1.0F, normal.dot(v.normalized()), 2e-3F);
        }

        // Through the solver interface, in both orders: the normal on the second shape, towards the
        // first, and the first's deepest point with its partner on the second.
        btVector3 v1, pa1, pb1, v2, pa2, pb2;
        ASSERT_TRUE(exact.calcPenDepth(simplex, &capsule, &box, capsulePose, boxPose, v1, pa1, pb1, nullptr));
        ASSERT_TRUE(exact.calcPenDepth(simplex, &box, &capsule, boxPose, capsulePose, v2, pa2, pb2, nullptr));
        EXPECT_LT(((pb1 - pa1) - v1 * depth).length(), 1e-4F);
        EXPECT_LT(((pb2 - pa2) - v2 * depth).length(), 1e-4F);
        EXPECT_LT((v1 + v2).length(), 1e-5F);

        // A sphere at the capsule's centre: a segment of no length.
        btSphereShape sphere(0.45F);
        const Round ball{capsulePose.getOrigin(), capsulePose.getOrigin(), 0.45F};
        if (CapsuleBoxPenetration::Penetration(ball.from, ball.to, ball.radius, box, boxPose, normal, depth, onCapsule, onBox))
        {
            ++spheres;
            EXPECT_LE(depth, LeastMove(ball, box, boxPose, direction) + 1e-4);
            EXPECT_NEAR(depth, MoveAlong(ball, box, boxPose, normal), 1e-4);
            ASSERT_TRUE(exact.calcPenDepth(simplex, &box, &sphere, boxPose, capsulePose, v2, pa2, pb2, nullptr));
            EXPECT_LT(((pb2 - pa2) - v2 * depth).length(), 1e-4F);
            EXPECT_NEAR(0.45F, (pb2 - capsulePose.getOrigin()).length(), 1e-3F) << "the sphere's witness on its surface";
        }
    }
    EXPECT_GE(compared, 100);
    EXPECT_GE(spheres, 20);
    EXPECT_GE(missed, 1);
}

// A capsule lying just outside the box, within the box's margin, is no penetration of the segment:
// the general solver answers it.
TEST(CapsuleBoxPenetration, ACapsuleClearOfTheBoxIsLeftToTheGeneralSolver)
{
    btCapsuleShape capsule(0.4F, 1.1F);
    btBoxShape box(btVector3(0.5F, 1.0F, 0.5F));
    const btTransform boxPose = btTransform::getIdentity();
    const btTransform capsulePose(btQuaternion::getIdentity(), btVector3(0.95F, 0, 0));
    btVector3 normal, onCapsule, onBox;
    btScalar depth;
    EXPECT_FALSE(CapsuleBoxPenetration::Penetration(capsule, capsulePose, box, boxPose, normal, depth, onCapsule, onBox));
    CapsuleBoxPenetration exact;
    btVoronoiSimplexSolver simplex;
    btVector3 v, pa, pb;
    if (exact.calcPenDepth(simplex, &capsule, &box, capsulePose, boxPose, v, pa, pb, nullptr))
    {
        EXPECT_NEAR(0.35F, (pb - pa).length(), 0.01F);
    }
}
