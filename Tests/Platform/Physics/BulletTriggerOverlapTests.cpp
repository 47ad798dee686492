// Trigger pairs of primitives answered by the exact overlap test: on random poses it says what
// Bullet's general algorithms say (GJK and EPA with the shapes' margins, the box-box clipper) for
// every pose not within a hair of touching, and in a scene a trigger still hears its partner enter,
// stay and leave, and a pair whose trigger is switched off while it overlaps meets as solid shapes.
#include "BulletKitFixture.h"
#include "BulletRandomPose.h"

#include "Platform/Physics/BulletTriggerOverlap.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <string>

namespace
{
// The least distance Bullet's general algorithms find between the two shapes (negative when they
// overlap); false when they report nothing within reach.
bool GeneralDistance(const btCollisionShape& a, const btTransform& poseA, const btCollisionShape& b,
                     const btTransform& poseB, btScalar& distance)
{
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE)
    {
        struct Deepest : btDiscreteCollisionDetectorInterface::Result
        {
            void setShapeIdentifiersA(int, int) override {}
            void setShapeIdentifiersB(int, int) override {}
            void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override
            {
                least = std::min(least, depth);
                found = true;
            }
            btScalar least = BT_LARGE_FLOAT;
            bool found = false;
        } deepest;
        btBoxBoxDetector detector(static_cast<const btBoxShape*>(&a), static_cast<const btBoxShape*>(&b));
        btDiscreteCollisionDetectorInterface::ClosestPointInput input;
        input.m_transformA = poseA;
        input.m_transformB = poseB;
        detector.getClosestPoints(input, deepest, nullptr);
        distance = deepest.least;
        return deepest.found;
    }
    btVoronoiSimplexSolver simplex;
    btGjkEpaPenetrationDepthSolver penetration;
    btGjkPairDetector detector(static_cast<const btConvexShape*>(&a), static_cast<const btConvexShape*>(&b), &simplex,
                               &penetration);
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = poseA;
    input.m_transformB = poseB;
    btPointCollector collector;
    detector.getClosestPoints(input, collector, nullptr);
    distance = collector.m_distance;
    return collector.m_hasResult;
}

struct Kind
{
    const char* name;
    std::unique_ptr<btCollisionShape> (*make)();
};

const Kind kKinds[] = {
    {"sphere", [] { return std::unique_ptr<btCollisionShape>(new btSphereShape(0.4F)); }},
    {"box", [] { return std::unique_ptr<btCollisionShape>(new btBoxShape(btVector3(0.5F, 0.3F, 0.8F))); }},
    {"thin box", [] { return std::unique_ptr<btCollisionShape>(new btBoxShape(btVector3(1.5F, 0.1F, 1.0F))); }},
    {"capsule", [] { return std::unique_ptr<btCollisionShape>(new btCapsuleShape(0.3F, 1.2F)); }},
};
} // namespace

TEST(BulletTriggerOverlap, SaysWhatTheGeneralAlgorithmsSayOnPosesAwayFromTouching)
{
    std::mt19937 random(126);
    for (const Kind& first : kKinds)
        for (const Kind& second : kKinds)
        {
            const std::unique_ptr<btCollisionShape> a = first.make(), b = second.make();
            if (!BulletTriggerOverlap::Handles(a->getShapeType(), b->getShapeType()))
                continue;
            const std::string pair = std::string(first.name) + " with " + second.name;
            int overlapping = 0, apart = 0;
            for (int i = 0; i < 4000; ++i)
            {
                const btTransform poseA = RandomBulletPose(random, 0.2F), poseB = RandomBulletPose(random, 1.4F);
                bool handled = false;
                btScalar depth = -1;
                const bool overlaps = BulletTriggerOverlap::Overlap(*a, poseA, *b, poseB, handled, depth);
                ASSERT_TRUE(handled) << pair;
                btScalar distance = 0;
                const bool reported = GeneralDistance(*a, poseA, *b, poseB, distance);
                if (reported && std::fabs(distance) < 2e-3F)
                    continue; // within a hair of touching, where the general solvers' tolerances rule
                const bool generalOverlaps = reported && distance <= 0;
                ASSERT_EQ(generalOverlaps, overlaps) << pair << " pose " << i << ": the general distance " << distance;
                if (overlaps)
                {
                    EXPECT_GE(depth, 0) << pair;
                    ++overlapping;
                }
                else
                    ++apart;
            }
            // Both verdicts came up often, so neither side of the test went unchecked.
            EXPECT_GT(overlapping, 200) << pair;
            EXPECT_GT(apart, 200) << pair;
        }
}

TEST(BulletTriggerOverlap, LeavesCapsulesAgainstBoxesAndOtherShapesToTheirOwnAlgorithms)
{
    btCapsuleShape capsule(0.3F, 1.0F);
    btBoxShape box(btVector3(1, 1, 1));
    btConvexHullShape hull;
    for (const btVector3& corner : {btVector3(0, 0, 0), btVector3(1, 0, 0), btVector3(0, 1, 0), btVector3(0, 0, 1)})
        hull.addPoint(corner);
    const btTransform here = btTransform::getIdentity();
    for (const auto& [a, b] : {std::pair<btCollisionShape*, btCollisionShape*>{&capsule, &box}, {&box, &capsule},
                               {&hull, &box}, {&capsule, &hull}})
    {
        bool handled = true;
        btScalar depth = 0;
        EXPECT_FALSE(BulletTriggerOverlap::Overlap(*a, here, *b, here, handled, depth));
        EXPECT_FALSE(handled) << a->getShapeType() << " with " << b->getShapeType();
    }
}

// A kinematic sphere trigger slid through a static box (and a static box trigger a sphere falls
// through) hears the box enter once, stay while they overlap and leave once.
TEST_F(BulletKitTest, APrimitiveTriggerHearsItsPartnerEnterStayAndLeave)
{
    NxActor* wall = MakeBox(Vector3f(0, 0, 0), Vector3f(0.5F, 2, 2), false);
    NxActor* sensor = MakeSphere(Vector3f(-3, 0, 0), 0.5F, true, 0, NX_TRIGGER_ENABLE);
    ASSERT_TRUE(wall && sensor);
    sensor->raiseBodyFlag(NX_BF_KINEMATIC);
    std::vector<int> statuses;
    std::vector<float> at;
    for (int step = 0; step < 60; ++step)
    {
        const float x = -3 + 0.1F * step;
        sensor->moveGlobalPosition(Vector3f(x, 0, 0));
        m_Reports.triggers.clear();
        Step(1);
        for (const TriggerEvent& event : m_Reports.triggers)
        {
            EXPECT_EQ(sensor->getShapes()[0], event.trigger);
            EXPECT_EQ(wall->getShapes()[0], event.other);
            statuses.push_back(event.status);
            at.push_back(x);
        }
    }
    ASSERT_FALSE(statuses.empty());
    EXPECT_EQ(NX_TRIGGER_STATUS_ENTER, statuses.front());
    EXPECT_EQ(NX_TRIGGER_STATUS_LEAVE, statuses.back());
    for (size_t i = 1; i + 1 < statuses.size(); ++i)
        EXPECT_EQ(NX_TRIGGER_STATUS_STAY, statuses[i]) << i;
    // The sphere of radius 0.5 overlaps the slab of half width 0.5 while its centre is within 1.
    EXPECT_NEAR(-1.0F, at.front(), 0.051F);
    EXPECT_NEAR(1.1F, at.back(), 0.051F);
    EXPECT_TRUE(m_Output.errors.empty());
}

// Boxes moved between steps: a query sees each move at once, and the step meets what each box
// stands on then, however many moves it made on the way: a trigger moved into a wall in ten
// small moves hears it enter, one moved out and back again within a frame hears it stay, one moved
// away hears it leave, and a moved actor released before the step leaves nothing behind.
TEST_F(BulletKitTest, BoxesMovedBetweenStepsMeetWhereTheyStandAtTheStep)
{
    NxActor* wall = MakeBox(Vector3f(0, 0, 0), Vector3f(0.5F, 2, 2), false);
    NxActor* sensor = MakeSphere(Vector3f(-6, 0, 0), 0.5F, true, 0, NX_TRIGGER_ENABLE);
    NxActor* doomed = MakeSphere(Vector3f(6, 0, 0), 0.5F, true, 0, NX_TRIGGER_ENABLE);
    ASSERT_TRUE(wall && sensor && doomed);
    sensor->raiseBodyFlag(NX_BF_KINEMATIC);
    sensor->getShapes()[0]->setGroup(1); // the rays' own group
    doomed->raiseBodyFlag(NX_BF_KINEMATIC);
    Step(1);
    auto heard = [this](NxActor* trigger) {
        std::vector<int> statuses;
        for (const TriggerEvent& event : m_Reports.triggers)
            if (event.trigger == trigger->getShapes()[0])
                statuses.push_back(event.status);
        return statuses;
    };
    auto stepHearing = [&](NxActor* trigger) {
        m_Reports.triggers.clear();
        Step(1);
        return heard(trigger);
    };
    // Moved a little at every step, so that its box stays among the moving ones.
    for (int step = 1; step <= 4; ++step)
    {
        sensor->setGlobalPosition(Vector3f(-6.0F - 0.3F * step, 0, 0));
        EXPECT_TRUE(stepHearing(sensor).empty());
    }

    NxRaycastHit hit;
    for (int move = 1; move <= 10; ++move)
    {
        sensor->setGlobalPosition(Vector3f(-6.0F + 0.55F * move, 0, 0));
        const NxRay down{Vector3f(-6.0F + 0.55F * move, 5, 0), Vector3f(0, -1, 0)};
        ASSERT_EQ(sensor->getShapes()[0], m_Scene->raycastClosestShape(down, NX_ALL_SHAPES, hit, 1u << 1, 100))
            << "the ray after move " << move;
    }
    doomed->setGlobalPosition(Vector3f(0.8F, 0, 0)); // into the wall, and gone before the step
    m_Scene->releaseActor(*doomed);
    EXPECT_EQ((std::vector<int>{NX_TRIGGER_STATUS_ENTER}), stepHearing(sensor));

    sensor->setGlobalPosition(Vector3f(-6, 0, 0));
    sensor->setGlobalPosition(Vector3f(-0.4F, 0, 0));
    EXPECT_EQ((std::vector<int>{NX_TRIGGER_STATUS_STAY}), stepHearing(sensor));

    for (float x : {-2.0F, -4.0F, -6.0F})
        sensor->setGlobalPosition(Vector3f(x, 0, 0));
    EXPECT_EQ((std::vector<int>{NX_TRIGGER_STATUS_LEAVE}), stepHearing(sensor));
    EXPECT_TRUE(stepHearing(sensor).empty());
    EXPECT_TRUE(m_Output.errors.empty());
}

// Several boxes moved between the same two steps into one another, triggers and solid bodies in
// turns: each pair of a trigger and a solid shape among them (the wall they all reach, and each
// body) is met once at the step, whichever of its two boxes is searched first; moved apart again,
// each such pair is left once, and so again in a second round. Two triggers do not meet.
TEST_F(BulletKitTest, BoxesMovedIntoOneAnotherBetweenStepsMeetEachOtherOnce)
{
    NxActor* wall = MakeBox(Vector3f(0, 0, 0), Vector3f(0.5F, 2, 2), false);
    ASSERT_NE(wall, nullptr);
    std::vector<NxActor*> moved;
    for (int i = 0; i < 6; ++i)
    {
        const bool trigger = i % 2 == 0;
        NxActor* actor = MakeSphere(Vector3f(-15.0F + 5.0F * i, 8, 0), 0.5F, true, 0, trigger ? NX_TRIGGER_ENABLE : 0);
        ASSERT_NE(actor, nullptr);
        actor->raiseBodyFlag(trigger ? NX_BF_KINEMATIC : NX_BF_DISABLE_GRAVITY);
        moved.push_back(actor);
    }
    auto shape = [](NxActor* actor) { return actor->getShapes()[0]; };
    std::map<std::pair<NxShape*, NxShape*>, int> everyPair;
    for (size_t i = 0; i < moved.size(); i += 2)
    {
        everyPair[std::minmax(shape(moved[i]), shape(wall))] = 1;
        for (size_t j = 1; j < moved.size(); j += 2)
            everyPair[std::minmax(shape(moved[i]), shape(moved[j]))] = 1;
    }
    // Every pair heard at a step with the status, each counted once whichever shape is the trigger.
    auto pairsHeard = [this](int status) {
        std::map<std::pair<NxShape*, NxShape*>, int> heard;
        for (const TriggerEvent& event : m_Reports.triggers)
            if (event.status == status)
                ++heard[std::minmax(event.trigger, event.other)];
        return heard;
    };
    Step(1);
    for (int round = 0; round < 2; ++round)
    {
        for (size_t i = 0; i < moved.size(); ++i)
        {
            moved[i]->setGlobalPosition(Vector3f(-0.6F + 0.2F * i, 4, 0));
            moved[i]->setGlobalPosition(Vector3f(-0.3F + 0.1F * i, 0, 0));
        }
        m_Reports.triggers.clear();
        Step(1);
        EXPECT_EQ(everyPair, pairsHeard(NX_TRIGGER_STATUS_ENTER)) << "round " << round;

        for (size_t i = 0; i < moved.size(); ++i)
            moved[i]->setGlobalPosition(Vector3f(-15.0F + 5.0F * i, 8, 0));
        m_Reports.triggers.clear();
        Step(1);
        EXPECT_EQ(everyPair, pairsHeard(NX_TRIGGER_STATUS_LEAVE)) << "round " << round;
    }
    EXPECT_TRUE(m_Output.errors.empty());
}

TEST_F(BulletKitTest, APairWhoseTriggerIsSwitchedOffWhileItOverlapsMeetsAsSolidShapes)
{
    // A thin static slab with its top at y = 0 and a falling body of two trigger spheres (so that
    // the body still has a trigger, and its pairs stay as they are, when one stops being one): it
    // falls into the slab and, a little inside, its lower sphere stops being a trigger. From then
    // on the lower sphere and the slab meet as solid shapes and the body comes to rest on the slab.
    NxActor* slab = MakeBox(Vector3f(0, -0.5F, 0), Vector3f(3, 0.5F, 3), false);
    NxSphereShapeDesc lower, upper;
    lower.radius = upper.radius = 0.25F;
    lower.shapeFlags = upper.shapeFlags = NX_TRIGGER_ENABLE;
    upper.localPose.t = Vector3f(0, 1, 0);
    NxActor* ball = MakeBody({&lower, &upper}, Vector3f(0, 1.5F, 0));
    ASSERT_TRUE(slab && ball);
    int steps = 0;
    while (ball->getGlobalPosition().y > 0.2F && steps < 200)
    {
        Step(1);
        ++steps;
    }
    ASSERT_LT(steps, 200);
    EXPECT_FALSE(m_Reports.triggers.empty()) << "the lower sphere entered the slab as a trigger";
    ball->getShapes()[0]->setFlag(NX_TRIGGER_ENABLE, false);
    Step(150);
    EXPECT_NEAR(0.25F, ball->getGlobalPosition().y, 0.05F);
    EXPECT_TRUE(m_Output.errors.empty());
}
