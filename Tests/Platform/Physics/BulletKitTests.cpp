// The rigid-body kit layer on real Bullet: resting and sleeping, exact steps, mass from shapes,
// forces, frozen axes, friction combine modes, material changes of touching pairs and anisotropy,
// kinematic moves and teleports, and the refusal of values Bullet must never see.
#include "Tests/Platform/Physics/BulletKitFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
const Vector3f kUnitHalf(0.5F, 0.5F, 0.5F);
} // namespace

class BulletKitDynamicsTest : public BulletKitTest
{
protected:
    // A static box whose top is at y = 0.
    NxActor* Ground(NxU16 material = 0) { return MakeBox(Vector3f(0, -5, 0), Vector3f(50, 5, 50), false, 0, 0, 0, material); }
};

TEST_F(BulletKitDynamicsTest, DroppedBoxRestsOnTheGroundThenSleeps)
{
    Ground();
    NxActor* box = MakeBox(Vector3f(0, 10, 0), kUnitHalf, true);
    ASSERT_NE(nullptr, box);
    Step(150);
    EXPECT_NEAR(0.5F, box->getGlobalPosition().y, 0.01F);
    EXPECT_NEAR(0.0F, box->getGlobalPosition().x, 0.01F);
    int steps = 0;
    while (!box->isSleeping() && steps < 300)
    {
        Step(1);
        ++steps;
    }
    EXPECT_TRUE(box->isSleeping());
    EXPECT_NEAR(0.5F, box->getGlobalPosition().y, 0.01F);
    box->wakeUp(0.4F);
    EXPECT_FALSE(box->isSleeping());
    box->putToSleep();
    EXPECT_TRUE(box->isSleeping());
    EXPECT_TRUE(m_Output.errors.empty());
}

// A collider that follows its transform gives its shape a pose on every move, mostly the pose it
// has: that still wakes the sleeping body, and a new pose still moves the shape at once (a ray
// between steps meets it where it now is).
TEST_F(BulletKitDynamicsTest, AShapeGivenItsOwnPoseWakesItsBodyAndANewPoseMovesItAtOnce)
{
    Ground();
    NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true);
    ASSERT_NE(nullptr, box);
    for (int steps = 0; !box->isSleeping() && steps < 400; ++steps)
        Step(1);
    ASSERT_TRUE(box->isSleeping());
    NxShape* shape = box->getShapes()[0];
    shape->setLocalPose(shape->getLocalPose());
    EXPECT_FALSE(box->isSleeping());

    NxMat34 raised = shape->getLocalPose();
    raised.t = Vector3f(0, 3, 0);
    shape->setLocalPose(raised);
    NxRaycastHit hit;
    const NxRay across{Vector3f(-5, 3.5F, 0), Vector3f(1, 0, 0)};
    EXPECT_EQ(shape, m_Scene->raycastClosestShape(across, NX_ALL_SHAPES, hit, 0xFFFFFFFFu, 100));
    const NxRay below{Vector3f(-5, 0.9F, 0), Vector3f(1, 0, 0)};
    EXPECT_EQ(nullptr, m_Scene->raycastClosestShape(below, NX_ALL_SHAPES, hit, 0xFFFFFFFFu, 100));
    EXPECT_TRUE(m_Output.errors.empty());
}

TEST_F(BulletKitDynamicsTest, SleepThresholdsFollowEveryChangeOfTheActorOrTheDefaults)
{
    // A resting box falls asleep once slow for two seconds, and never with thresholds of zero;
    // each change holds from the next step, whether made on the actor or on the defaults.
    Ground();
    NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true);
    const float defaultLinear = m_SDK->getParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED);
    const float defaultAngular = m_SDK->getParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED);
    struct Case
    {
        const char* name;
        float actorLinear, actorAngular;        // below zero: the defaults
        float defaultLinear, defaultAngular;    // squared
        bool sleeps;
    };
    const Case cases[] = {
        {"the actor's own zero", 0.0F, 0.0F, defaultLinear, defaultAngular, false},
        {"back to the defaults", -1.0F, -1.0F, defaultLinear, defaultAngular, true},
        {"zero defaults", -1.0F, -1.0F, 0.0F, 0.0F, false},
        {"the actor's own again", 0.5F, 0.5F, 0.0F, 0.0F, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        box->wakeUp(0.0F);
        box->setSleepLinearVelocity(c.actorLinear);
        box->setSleepAngularVelocity(c.actorAngular);
        m_SDK->setParameter(NX_DEFAULT_SLEEP_LIN_VEL_SQUARED, c.defaultLinear);
        m_SDK->setParameter(NX_DEFAULT_SLEEP_ANG_VEL_SQUARED, c.defaultAngular);
        Step(150);
        EXPECT_EQ(c.sleeps, box->isSleeping());
    }
}

TEST_F(BulletKitDynamicsTest, SwitchingAnActorsCollisionOffPartsAPairThatTouchedForSteps)
{
    // A box kept awake rests on the ground for a while; then either actor stops colliding and the
    // box falls through at once, though the pair touched in every step before.
    const struct
    {
        const char* name;
        bool onGround;
    } cases[] = {{"the ground's flag", true}, {"the box's flag", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxActor* ground = Ground();
        NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true);
        box->setSleepLinearVelocity(0.0F);
        box->setSleepAngularVelocity(0.0F);
        Step(30);
        EXPECT_NEAR(0.5F, box->getGlobalPosition().y, 0.02F);
        (c.onGround ? ground : box)->raiseActorFlag(NX_AF_DISABLE_COLLISION);
        Step(30);
        EXPECT_LT(box->getGlobalPosition().y, -1.0F);
        m_Scene->releaseActor(*box);
        m_Scene->releaseActor(*ground);
    }
}

TEST_F(BulletKitDynamicsTest, AStepClampsTheTurnToTheActorsOwnMaximumOrTheDefault)
{
    // A box turning about y in a scene without gravity, one step: its turn is cut to its own
    // maximum when it has one, else to the scene's default (7 rad/s).
    m_Scene->setGravity(Vector3f(0, 0, 0));
    const float defaultMaximum = m_SDK->getParameter(NX_MAX_ANGULAR_VELOCITY);
    ASSERT_NEAR(7.0F, defaultMaximum, 1e-6F);
    const struct
    {
        const char* name;
        std::vector<float> ownMaxima; // given in turn (none: the default)
        float turn, expected;
    } cases[] = {
        {"the default cuts", {}, 10.0F, 7.0F},
        {"below the default", {}, 5.0F, 5.0F},
        {"an own maximum below the default", {2.0F}, 5.0F, 2.0F},
        {"an own maximum above the default", {20.0F}, 10.0F, 10.0F},
        {"an own maximum lowered", {20.0F, 3.0F}, 5.0F, 3.0F},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxActor* box = MakeBox(Vector3f(0, 0, 0), kUnitHalf, true);
        for (float maximum : c.ownMaxima)
            box->setMaxAngularVelocity(maximum);
        box->setAngularDamping(0.0F);
        box->setAngularVelocity(Vector3f(0, c.turn, 0));
        Step(1);
        EXPECT_NEAR(c.expected, Magnitude(box->getAngularVelocity()), c.expected * 1e-3F);
        m_Scene->releaseActor(*box);
    }
}

TEST_F(BulletKitDynamicsTest, SimulateAdvancesExactlyTheTimeGiven)
{
    m_Scene->setGravity(Vector3f(0, 0, 0));
    NxActor* box = MakeBox(Vector3f(0, 0, 0), kUnitHalf, true);
    box->setLinearVelocity(Vector3f(1, 0, 0));
    Step(1, 0.02F);
    EXPECT_NEAR(0.02F, box->getGlobalPosition().x, 1e-5F);
    Step(1, 0.5F);
    EXPECT_NEAR(0.52F, box->getGlobalPosition().x, 1e-5F);
    Step(1, 0.0F); // a zero step moves nothing
    EXPECT_NEAR(0.52F, box->getGlobalPosition().x, 1e-5F);
}

TEST_F(BulletKitDynamicsTest, MassCentreAndInertiaComeFromTheShapes)
{
    // Two unit boxes at x = 0 and x = 2, the second twice as dense: centre at x = 4/3.
    NxBoxShapeDesc a, b;
    a.dimensions = b.dimensions = kUnitHalf;
    b.localPose.t = Vector3f(2, 0, 0);
    b.density = 2.0F;
    NxBodyDesc body;
    NxActorDesc desc;
    desc.shapes = {&a, &b};
    desc.body = &body;
    desc.density = 1.0F;
    NxActor* actor = m_Scene->createActor(desc);
    ASSERT_NE(nullptr, actor);
    EXPECT_NEAR(3.0F, actor->getMass(), 1e-4F);
    EXPECT_NEAR(4.0F / 3.0F, actor->getCMassLocalPosition().x, 1e-4F);
    // About x: each box m/6; about y and z: plus m d² for both boxes.
    const Vector3f inertia = actor->getMassSpaceInertiaTensor();
    const float boxes = 1.0F / 6.0F + 2.0F / 6.0F;
    const float shifted = boxes + 1.0F * (4.0F / 3.0F) * (4.0F / 3.0F) + 2.0F * (2.0F / 3.0F) * (2.0F / 3.0F);
    std::vector<float> sorted = {inertia.x, inertia.y, inertia.z};
    std::sort(sorted.begin(), sorted.end());
    EXPECT_NEAR(boxes, sorted[0], 1e-3F);
    EXPECT_NEAR(shifted, sorted[1], 1e-3F);
    EXPECT_NEAR(shifted, sorted[2], 1e-3F);
    // A total mass scales the distribution and keeps the centre.
    ASSERT_TRUE(actor->updateMassFromShapes(0.0F, 6.0F));
    EXPECT_NEAR(6.0F, actor->getMass(), 1e-4F);
    EXPECT_NEAR(4.0F / 3.0F, actor->getCMassLocalPosition().x, 1e-4F);
    // The actor's pose stays where it was while its centre of mass moved.
    EXPECT_NEAR(0.0F, actor->getGlobalPosition().x, 1e-5F);
    EXPECT_NEAR(4.0F / 3.0F, actor->getCMassGlobalPosition().x, 1e-4F);
}

TEST_F(BulletKitDynamicsTest, TriggerShapesCarryNoMass)
{
    NxBoxShapeDesc trigger;
    trigger.dimensions = kUnitHalf;
    trigger.shapeFlags = NX_TRIGGER_ENABLE;
    NxBodyDesc body;
    body.mass = 2.0F;
    body.massSpaceInertia = Vector3f(1, 1, 1);
    NxActorDesc desc;
    desc.shapes = {&trigger};
    desc.body = &body;
    NxActor* actor = m_Scene->createActor(desc);
    ASSERT_NE(nullptr, actor);
    EXPECT_FALSE(actor->updateMassFromShapes(0.0F, 2.0F));
    EXPECT_EQ(Vector3f(1, 1, 1), actor->getMassSpaceInertiaTensor());
}

TEST_F(BulletKitDynamicsTest, ForceModesChangeVelocityAsTheirUnitsSay)
{
    m_Scene->setGravity(Vector3f(0, 0, 0));
    struct Case
    {
        NxForceMode mode;
        float expected; // velocity after one 0.1 s step for a value of 4 on a body of mass 2
    };
    const Case cases[] = {{NX_FORCE, 0.2F},          {NX_ACCELERATION, 0.4F},     {NX_IMPULSE, 2.0F},
                          {NX_VELOCITY_CHANGE, 4.0F}, {NX_SMOOTH_IMPULSE, 2.0F}, {NX_SMOOTH_VELOCITY_CHANGE, 4.0F}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mode);
        NxActor* box = MakeBox(Vector3f(0, 100.0F * (float)(int)c.mode, 0), kUnitHalf, true);
        box->setMass(2.0F);
        box->addForce(Vector3f(4, 0, 0), c.mode, true);
        Step(1, 0.1F);
        EXPECT_NEAR(c.expected, box->getLinearVelocity().x, 1e-4F);
        Step(1, 0.1F); // forces last one step
        EXPECT_NEAR(c.expected, box->getLinearVelocity().x, 1e-4F);
        m_Scene->releaseActor(*box);
    }
}

TEST_F(BulletKitDynamicsTest, KinematicAndStaticActorsIgnoreForcesAndFrozenAxesHold)
{
    m_Scene->setGravity(Vector3f(0, -10, 0));
    NxActor* frozen = MakeBox(Vector3f(0, 0, 0), kUnitHalf, true);
    frozen->raiseBodyFlag((NxBodyFlag)(NX_BF_FROZEN_POS_Y | NX_BF_FROZEN_ROT_X | NX_BF_FROZEN_ROT_Y | NX_BF_FROZEN_ROT_Z));
    frozen->addForce(Vector3f(10, 10, 0), NX_VELOCITY_CHANGE, true);
    frozen->addTorque(Vector3f(5, 5, 5), NX_VELOCITY_CHANGE, true);
    NxActor* kinematic = MakeBox(Vector3f(10, 0, 0), kUnitHalf, true);
    kinematic->raiseBodyFlag(NX_BF_KINEMATIC);
    kinematic->addForce(Vector3f(10, 0, 0), NX_VELOCITY_CHANGE, true);
    NxActor* noGravity = MakeBox(Vector3f(20, 0, 0), kUnitHalf, true);
    noGravity->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
    Step(5);
    EXPECT_NEAR(0.0F, frozen->getGlobalPosition().y, 1e-5F);
    EXPECT_NEAR(1.0F, frozen->getGlobalPosition().x, 1e-3F);
    EXPECT_NEAR(0.0F, Magnitude(frozen->getAngularVelocity()), 1e-5F);
    EXPECT_EQ(Vector3f(10, 0, 0), kinematic->getGlobalPosition());
    EXPECT_NEAR(0.0F, noGravity->getGlobalPosition().y, 1e-6F);
    noGravity->clearBodyFlag(NX_BF_DISABLE_GRAVITY);
    Step(1);
    EXPECT_LT(noGravity->getGlobalPosition().y, 0.0F);
}

TEST_F(BulletKitDynamicsTest, FrictionCombineModesAverageMinimumProductMaximum)
{
    // The ground's material 1 (0.2) under a sliding box of material 2 (0.6) with the box's mode.
    NxMaterialDesc groundMaterial, boxMaterial;
    groundMaterial.dynamicFriction = groundMaterial.staticFriction = 0.2F;
    boxMaterial.dynamicFriction = boxMaterial.staticFriction = 0.6F;
    const float expected[] = {0.4F, 0.2F, 0.12F, 0.6F};
    for (int mode = 0; mode < 4; ++mode)
    {
        SCOPED_TRACE(mode);
        boxMaterial.frictionCombineMode = (NxCombineMode)mode;
        NxMaterial* ground = m_Scene->createMaterial(groundMaterial);
        NxMaterial* sliding = m_Scene->createMaterial(boxMaterial);
        ASSERT_NE(nullptr, sliding);
        NxActor* floor = Ground((NxU16)ground->getMaterialIndex());
        NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true, 0, 0, 0, (NxU16)sliding->getMaterialIndex());
        Step(5); // settle
        box->setLinearVelocity(Vector3f(5, 0, 0));
        const float before = box->getLinearVelocity().x;
        Step(10);
        const float measured = (before - box->getLinearVelocity().x) / (9.81F * 0.2F);
        EXPECT_NEAR(expected[mode], measured, 0.03F);
        m_Scene->releaseActor(*box);
        m_Scene->releaseActor(*floor);
        m_Scene->releaseMaterial(*ground);
        m_Scene->releaseMaterial(*sliding);
    }
}

TEST_F(BulletKitDynamicsTest, FrictionFollowsMaterialChangesOfAPairAlreadyTouching)
{
    // A box resting on the ground (friction 1) with its own material (0.2, minimum combine): the
    // pair's friction is combined while it rests; each change made then holds from the next step.
    struct Case
    {
        const char* name;
        std::function<void(NxMaterial& own, NxShape& shape, NxMaterial& other)> change;
        float expected;
    };
    const Case cases[] = {
        {"unchanged", [](NxMaterial&, NxShape&, NxMaterial&) {}, 0.2F},
        {"friction set", [](NxMaterial& own, NxShape&, NxMaterial&) { own.setDynamicFriction(0.6F); own.setStaticFriction(0.6F); }, 0.6F},
        {"combine mode set", [](NxMaterial& own, NxShape&, NxMaterial&) { own.setFrictionCombineMode(NX_CM_AVERAGE); }, 0.6F},
        {"description loaded", [](NxMaterial& own, NxShape&, NxMaterial&) {
             NxMaterialDesc desc;
             own.saveToDesc(desc);
             desc.dynamicFriction = desc.staticFriction = 0.1F;
             own.loadFromDesc(desc);
         }, 0.1F},
        {"shape given another material", [](NxMaterial&, NxShape& shape, NxMaterial& other) { shape.setMaterial((NxU16)other.getMaterialIndex()); }, 0.4F},
        // The default material (0.5, average) in its place.
        {"material released", [this](NxMaterial& own, NxShape&, NxMaterial&) { m_Scene->releaseMaterial(own); }, 0.75F},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NxMaterialDesc groundDesc, ownDesc, otherDesc;
        groundDesc.dynamicFriction = groundDesc.staticFriction = 1.0F;
        ownDesc.dynamicFriction = ownDesc.staticFriction = 0.2F;
        ownDesc.frictionCombineMode = otherDesc.frictionCombineMode = NX_CM_MIN;
        otherDesc.dynamicFriction = otherDesc.staticFriction = 0.4F;
        NxMaterial* ground = m_Scene->createMaterial(groundDesc);
        NxMaterial* own = m_Scene->createMaterial(ownDesc);
        NxMaterial* other = m_Scene->createMaterial(otherDesc);
        ASSERT_NE(nullptr, other);
        NxActor* floor = Ground((NxU16)ground->getMaterialIndex());
        NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true, 0, 0, 0, (NxU16)own->getMaterialIndex());
        Step(5);
        c.change(*own, *box->getShapes()[0], *other);
        box->setLinearVelocity(Vector3f(5, 0, 0));
        const float before = box->getLinearVelocity().x;
        Step(10);
        EXPECT_NEAR(c.expected, (before - box->getLinearVelocity().x) / (9.81F * 0.2F), 0.03F);
        m_Scene->releaseActor(*box);
        m_Scene->releaseActor(*floor);
        for (NxMaterial* material : {ground, own, other})
            for (NxU16 index = 1; index < 8; ++index)
                if (m_Scene->getMaterialFromIndex(index) == material)
                    m_Scene->releaseMaterial(*material);
    }
}

TEST_F(BulletKitDynamicsTest, AnisotropicFrictionActsAlongItsDirection)
{
    // Friction 0 along x, 0.8 across: a box pushed along x keeps its speed, along z it stops.
    NxMaterialDesc rails;
    rails.dynamicFriction = rails.staticFriction = 0.8F;
    rails.dynamicFrictionV = rails.staticFrictionV = 0.0F;
    rails.dirOfAnisotropy = Vector3f(1, 0, 0);
    rails.flags = NX_MF_ANISOTROPIC;
    rails.frictionCombineMode = NX_CM_MIN;
    NxMaterial* material = m_Scene->createMaterial(rails);
    ASSERT_NE(nullptr, material);
    Ground((NxU16)material->getMaterialIndex());
    NxActor* alongX = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true);
    NxActor* alongZ = MakeBox(Vector3f(0, 0.5F, 10), kUnitHalf, true);
    Step(5);
    alongX->setLinearVelocity(Vector3f(3, 0, 0));
    alongZ->setLinearVelocity(Vector3f(0, 0, 3));
    Step(10);
    EXPECT_GT(alongX->getLinearVelocity().x, 2.9F);
    EXPECT_LT(alongZ->getLinearVelocity().z, 3.0F - 0.4F * 9.81F * 0.2F * 0.9F);
}

TEST_F(BulletKitDynamicsTest, KinematicMovePushesTeleportDoesNot)
{
    Ground();
    NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true);
    NxActor* pusher = MakeBox(Vector3f(-1.5F, 0.5F, 0), kUnitHalf, true);
    pusher->raiseBodyFlag(NX_BF_KINEMATIC);
    Step(10);
    ASSERT_NEAR(0.0F, box->getGlobalPosition().x, 0.01F);

    // A move reaches its pose during the next step, with the velocity that takes.
    pusher->moveGlobalPosition(Vector3f(-1.45F, 0.5F, 0));
    EXPECT_NEAR(-1.5F, pusher->getGlobalPosition().x, 1e-6F);
    Step(1);
    EXPECT_NEAR(-1.45F, pusher->getGlobalPosition().x, 1e-5F);
    EXPECT_NEAR(2.5F, pusher->getLinearVelocity().x, 1e-3F);
    for (int i = 2; i <= 30; ++i)
    {
        pusher->moveGlobalPosition(Vector3f(-1.5F + 0.05F * i, 0.5F, 0));
        Step(1);
    }
    EXPECT_GT(box->getGlobalPosition().x, 0.4F);
    EXPECT_GE(box->getGlobalPosition().x, pusher->getGlobalPosition().x + 0.95F);

    // A teleport is there at once and moves with no velocity.
    Step(50);
    const float boxX = box->getGlobalPosition().x;
    pusher->setGlobalPosition(Vector3f(-10, 0.5F, 0));
    EXPECT_NEAR(-10.0F, pusher->getGlobalPosition().x, 1e-6F);
    Step(1);
    EXPECT_NEAR(0.0F, Magnitude(pusher->getLinearVelocity()), 1e-5F);
    EXPECT_NEAR(boxX, box->getGlobalPosition().x, 0.01F);
}

TEST_F(BulletKitDynamicsTest, NonFiniteValuesAreRefusedBeforeBulletSeesThem)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    NxBoxShapeDesc badBox;
    badBox.dimensions = Vector3f(1, nan, 1);
    NxSphereShapeDesc badSphere;
    badSphere.radius = inf;
    NxCapsuleShapeDesc badCapsule;
    badCapsule.height = -1.0F;
    NxBoxShapeDesc badPose;
    badPose.localPose.t = Vector3f(inf, 0, 0);
    for (NxShapeDesc* shape : std::vector<NxShapeDesc*>{&badBox, &badSphere, &badCapsule, &badPose})
        EXPECT_EQ(nullptr, MakeActor(*shape, Vector3f(0, 0, 0), true, 0));
    NxBoxShapeDesc good;
    NxBodyDesc body;
    body.mass = nan;
    NxActorDesc desc;
    desc.shapes = {&good};
    desc.body = &body;
    EXPECT_EQ(nullptr, m_Scene->createActor(desc));
    EXPECT_EQ(0u, m_Scene->getNbActors());

    NxActor* box = MakeBox(Vector3f(1, 2, 3), kUnitHalf, true);
    box->setGlobalPosition(Vector3f(nan, 0, 0));
    box->setMass(inf);
    box->setMass(-1.0F);
    NxShape* shape = box->getShapes()[0];
    shape->isBox()->setDimensions(Vector3f(-1, 1, 1));
    shape->setLocalPose(NxMat34(Matrix3x3f(), Vector3f(nan, nan, nan)));
    EXPECT_EQ(Vector3f(1, 2, 3), box->getGlobalPosition());
    EXPECT_EQ(1.0F, box->getMass());
    EXPECT_EQ(kUnitHalf, shape->isBox()->getDimensions());
    EXPECT_EQ(Vector3f(0, 0, 0), shape->getLocalPose().t);
    EXPECT_EQ(10u, m_Output.errors.size());
    Step(1);
    EXPECT_TRUE(NxIsFinite(box->getGlobalPosition()));
}

TEST_F(BulletKitDynamicsTest, ShapesCanBeAddedResizedAndReleased)
{
    Ground();
    NxActor* ball = MakeSphere(Vector3f(0, 3, 0), 0.5F, true);
    NxShape* sphere = ball->getShapes()[0];
    ASSERT_NE(nullptr, sphere->isSphere());
    sphere->isSphere()->setRadius(1.0F);
    NxCapsuleShapeDesc capsule;
    capsule.radius = 0.25F;
    capsule.height = 2.0F;
    capsule.localPose.t = Vector3f(0, 2, 0);
    NxShape* added = ball->createShape(capsule);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ(2u, ball->getNbShapes());
    Step(100);
    // Resting on the sphere of radius 1.
    EXPECT_NEAR(1.0F, ball->getGlobalPosition().y, 0.02F);
    ball->releaseShape(*sphere);
    EXPECT_EQ(1u, ball->getNbShapes());
    EXPECT_EQ(added, ball->getShapes()[0]);
    Step(100);
    // Now it rests on the capsule's lower cap: 2 - 1 - 0.25 below the actor's origin.
    Vector3f low, high;
    added->getWorldBounds(low, high);
    EXPECT_NEAR(0.0F, low.y, 0.05F);
}

// A query passes over an actor none of whose shapes it may find, by groups the actor keeps for its
// shapes: every change of a shape's group or raycast flag, a shape added or released, counts from
// the next query. The ray runs down through a kinematic box; the sweep drops a capsule on it.
TEST(BulletKitQueryGroups, QueriesFollowEveryChangeOfTheActorsShapes)
{
    SetPhysicsSDKFactory(nullptr);
    NxPhysicsSDK* sdk = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, nullptr);
    ASSERT_NE(nullptr, sdk);
    NxSceneDesc sceneDesc;
    NxScene* scene = sdk->createScene(sceneDesc);
    ASSERT_NE(nullptr, scene);
    NxBoxShapeDesc box;
    box.dimensions = Vector3f(0.5F, 0.5F, 0.5F);
    box.group = 3;
    NxBodyDesc body;
    body.mass = 1.0F;
    body.flags = NX_BF_KINEMATIC;
    NxActorDesc desc;
    desc.shapes.push_back(&box);
    desc.body = &body;
    NxActor* actor = scene->createActor(desc);
    ASSERT_NE(nullptr, actor);
    NxShape* first = actor->getShapes()[0];
    const NxU32 group4 = 1u << 4;
    auto rayHits = [&] {
        NxRaycastHit hit;
        return scene->raycastClosestShape(NxRay{Vector3f(0, 5, 0), Vector3f(0, -1, 0)}, NX_ALL_SHAPES, hit, group4, 10.0F) != nullptr;
    };
    auto sweepHits = [&] {
        NxCapsule capsule;
        capsule.p0 = Vector3f(0, 4, 0);
        capsule.p1 = Vector3f(0, 5, 0);
        capsule.radius = 0.2F;
        NxSweepQueryHit hit;
        return scene->linearCapsuleSweep(capsule, Vector3f(0, -6, 0), NX_SF_STATICS | NX_SF_DYNAMICS, nullptr, 1, &hit, group4) > 0;
    };
    const struct
    {
        const char* name;
        std::function<void()> change;
        bool ray, sweep;
    } steps[] = {
        {"the box in group 3", [] {}, false, false},
        {"moved to group 4", [&] { first->setGroup(4); }, true, true},
        {"not raycastable", [&] { first->setFlag(NX_SF_DISABLE_RAYCASTING, true); }, false, true},
        {"a raycastable sphere of group 4 added", [&] {
             NxSphereShapeDesc sphere;
             sphere.radius = 0.3F;
             sphere.group = 4;
             ASSERT_NE(nullptr, actor->createShape(sphere));
         },
         true, true},
        {"the sphere released", [&] { actor->releaseShape(*actor->getShapes()[1]); }, false, true},
        {"back to group 3", [&] { first->setGroup(3); }, false, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(step.ray, rayHits());
        EXPECT_EQ(step.sweep, sweepHits());
    }
    sdk->release();
}
