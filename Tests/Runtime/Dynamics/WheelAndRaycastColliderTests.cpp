// The raycast and wheel colliders on the real kit: the kit values each takes from its fields and the
// transform's scale, the wheel's pass-through values, its refusals, and a four-wheeled body that rests
// on its suspensions and drives forward under motor torque.
#include "Tests/Runtime/Dynamics/KitColliderFixture.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxWheelShape.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Dynamics/WheelGroundHit.h"

#include <cmath>

namespace
{
const float kPi = 3.14159265358979F;

// The helpers build and advance a small scene, and each test reads the result from the collider's
// own getters or from the kit shape behind it. Time passes only through Step, so a test that never
// calls it checks values as they stand right after creation or a setter.
class WheelColliderTest : public KitColliderTest
{
protected:
    // A static floor box whose top is y = 0.
    BoxCollider& Floor()
    {
        // The box is 1 high and centred at y = -0.5, so it spans -1 to 0.
        return Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider& b) { b.SetSize(Vector3f(200, 1, 200)); },
                                 Vector3f(0, -0.5F, 0));
    }
    // A body with a 2 x 0.5 x 4 box and four wheels of radius 0.4 at its corners.
    Rigidbody& Car(const Vector3f& position, std::vector<WheelCollider*>& wheels)
    {
        // The trailing true asks for a body. The QueryComponent below depends on it, since its
        // result is dereferenced unchecked.
        BoxCollider& chassis = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider& b) { b.SetSize(Vector3f(2, 0.5F, 4)); },
                                                 position, true);
        GameObject& go = chassis.GetGameObject();
        Rigidbody& body = *go.QueryComponent<Rigidbody>();
        body.SetMass(100.0F);
        // All four wheels are components of the one game object, so only their centres tell them
        // apart. The first two are at +Z and the last two at -Z; wheels[0] is the one at (-1, 0,
        // 1.5).
        for (const Vector3f& corner : {Vector3f(-1, 0, 1.5F), Vector3f(1, 0, 1.5F), Vector3f(-1, 0, -1.5F), Vector3f(1, 0, -1.5F)})
        {
            WheelCollider& wheel = *AddComponent<WheelCollider>(go);
            wheel.SetCenter(corner);
            wheel.SetRadius(0.4F);
            wheel.SetSuspensionDistance(0.3F);
            JointSpring spring;
            // The body weighs about 981, or 245 a wheel. Against a stiffness of 20000 that is
            // roughly 0.012 units of spring deflection, small beside the 0.3 of travel.
            spring.spring = 20000.0F;
            spring.damper = 500.0F;
            wheel.SetSuspensionSpring(spring);
            wheel.SetMass(10.0F);
            wheels.push_back(&wheel);
        }
        return body;
    }
    // Advances count x 0.02 seconds, so 100 steps are 2 seconds. The true passed to fetchResults
    // waits for the step to finish, so poses and contacts can be read as soon as this returns.
    void Step(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            GetPhysicsScene()->simulate(0.02F);
            GetPhysicsScene()->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }
    // Null when the collider has no shape, so tests assert on it before using the result.
    static NxWheelShape* Kit(const WheelCollider& wheel)
    {
        return wheel.GetShape() != nullptr ? wheel.GetShape()->isWheel() : nullptr;
    }
};
} // namespace

TEST_F(WheelColliderTest, TheRaycastCollidersCapsuleSpansItsScaledLengthDownTheYAxis)
{
    RaycastCollider& ray = Make<RaycastCollider>(Vector3f(1, 3, 1), [](RaycastCollider& r) { r.SetLength(2.0F); },
                                                 Vector3f(0, 10, 0));
    ASSERT_NE(nullptr, ray.GetShape());
    NxCapsuleShape* capsule = ray.GetShape()->isCapsule();
    ASSERT_NE(nullptr, capsule);
    // Length 2 times the Y scale of 3 gives 6. The capsule hangs from the origin, so its middle is
    // at 10 - 6 / 2 = 7.
    EXPECT_FLOAT_EQ(6.0F, capsule->getHeight());
    EXPECT_FLOAT_EQ(0.00001F, capsule->getRadius());
    const NxMat34 pose = ray.GetShape()->getGlobalPose();
    EXPECT_NEAR(7.0F, pose.t.y, 1e-4F) << "the middle lies 3 units below the origin";
    EXPECT_NEAR(-1.0F, pose.MultiplyVector(Vector3f(0, 1, 0)).y, 1e-5F) << "the capsule's axis points down";

    ray.SetIsTrigger(true);
    EXPECT_FLOAT_EQ(0.00001F, capsule->getRadius()) << "the trigger radius waits for the next creation";
    // The shape is fetched again from here on, because the pointer taken earlier may not outlive a
    // new creation.
    ray.Create(nullptr);
    EXPECT_FLOAT_EQ(0.05F, ray.GetShape()->isCapsule()->getRadius());

    ray.GetTransformPtr()->SetLocalScale(Vector3f(1, 0.5F, 1));
    EXPECT_FLOAT_EQ(1.0F, ray.GetShape()->isCapsule()->getHeight());
}

TEST_F(WheelColliderTest, ARaycastColliderLeavesItsBodysMassAlone)
{
    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider&) {}, Vector3f(0, 0, 0), true);
    Rigidbody& body = *box.GetGameObject().QueryComponent<Rigidbody>();
    // The baseline is taken before the ray exists. The ray is then placed well off centre and made
    // long, so counting it as mass would shift both values.
    const Vector3f inertia = body.GetActor()->getMassSpaceInertiaTensor();
    const Vector3f centre = body.GetActor()->getCMassLocalPosition();
    RaycastCollider& ray = *AddComponent<RaycastCollider>(box.GetGameObject());
    ray.SetCenter(Vector3f(0, -3, 0));
    ray.SetLength(5.0F);
    ASSERT_NE(nullptr, ray.GetShape());
    // The ray must really sit on this actor, or the unchanged mass would prove nothing.
    EXPECT_EQ(body.GetActor(), &ray.GetShape()->getActor());
    EXPECT_EQ(inertia, body.GetActor()->getMassSpaceInertiaTensor());
    EXPECT_EQ(centre, body.GetActor()->getCMassLocalPosition());
}

TEST_F(WheelColliderTest, TheWheelPassesItsValuesToTheKit)
{
    std::vector<WheelCollider*> wheels;
    Rigidbody& car = Car(Vector3f(0, 1, 0), wheels);
    (void)car;
    WheelCollider& wheel = *wheels[0];
    ASSERT_NE(nullptr, Kit(wheel));

    // Zero is raised to 0.00001, which keeps the inverse mass finite: 1 / 0.00001 = 100000.
    wheel.SetMass(0.0F);
    EXPECT_FLOAT_EQ(0.00001F, wheel.GetMass());
    EXPECT_NEAR(100000.0F, Kit(wheel)->getInverseWheelMass(), 1.0F);
    wheel.SetSteerAngle(30.0F);
    EXPECT_NEAR(30.0F, wheel.GetSteerAngle(), 1e-4F);
    // An axle speed of 2 pi radians a second is one turn a second, hence 60 rpm.
    Kit(wheel)->setAxleSpeed(2.0F * kPi);
    EXPECT_NEAR(60.0F, wheel.GetRpm(), 1e-4F);
    wheel.SetMotorTorque(12.0F);
    wheel.SetBrakeTorque(3.0F);
    EXPECT_FLOAT_EQ(12.0F, wheel.GetMotorTorque());
    EXPECT_FLOAT_EQ(3.0F, wheel.GetBrakeTorque());
    EXPECT_EQ(NX_SHAPE_WHEEL, wheel.GetShape()->getType());
    EXPECT_EQ(2, wheel.GetShape()->getMaterial()) << "the scene's frictionless material";

    WheelCollider& scaled = Make<WheelCollider>(Vector3f(2, 3, 4), [](WheelCollider& w) { w.SetRadius(0.4F); },
                                                Vector3f(0, 5, 0), true);
    ASSERT_NE(nullptr, Kit(scaled));
    // 0.4 x 3 = 1.2, where the X scale would give 0.8 and the Z scale 1.6. The suspension distance
    // is not set here, so the 0.3 below rests on the collider's default.
    EXPECT_NEAR(1.2F, Kit(scaled)->getRadius(), 1e-5F) << "only the Y scale counts";
    EXPECT_NEAR(0.3F, Kit(scaled)->getSuspensionTravel(), 1e-5F);
    scaled.SetIsTrigger(true);
    scaled.Create(nullptr);
    EXPECT_FALSE(scaled.GetIsTrigger()) << "a wheel is never a trigger";
}

TEST_F(WheelColliderTest, AWheelWithoutABodyOrWithAnIllegalCurveHasNoShape)
{
    WheelCollider& alone = Make<WheelCollider>(Vector3f(1, 1, 1), [](WheelCollider&) {});
    EXPECT_EQ(nullptr, alone.GetShape());
    EXPECT_TRUE(m_Log->Contains("WheelCollider requires an attached Rigidbody to function."));
    EXPECT_FLOAT_EQ(0.0F, alone.GetSteerAngle());
    EXPECT_FLOAT_EQ(0.0F, alone.GetRpm());
    EXPECT_FALSE(alone.IsGrounded());
    WheelHit hit;
    // A marker value: a failed query must return false without writing to the caller's hit.
    hit.force = 7.0F;
    EXPECT_FALSE(alone.GetGroundHit(hit));
    EXPECT_FLOAT_EQ(7.0F, hit.force) << "left untouched";
    alone.SetMotorTorque(5.0F);
    EXPECT_FLOAT_EQ(0.0F, alone.GetMotorTorque()) << "lost without a shape";

    AddComponent<Rigidbody>(alone.GetGameObject());
    // The wheel is created again explicitly, so the test does not depend on the new body doing it.
    alone.Create(nullptr);
    EXPECT_NE(nullptr, alone.GetShape()) << "a body added later makes the wheel appear";

    // Drops the earlier warning, so that the message checked below comes from this wheel.
    m_Log->Clear();
    WheelCollider& illegal = Make<WheelCollider>(Vector3f(1, 1, 1), [](WheelCollider& w) {
        WheelFrictionCurve curve;
        // The extremum slip lies beyond the asymptote slip, which makes the curve illegal. This
        // wheel does have a body, so the curve alone accounts for the missing shape.
        curve.extremumSlip = 2.0F;
        curve.asymptoteSlip = 1.0F;
        w.SetForwardFriction(curve);
    }, Vector3f(0, 0, 0), true);
    EXPECT_EQ(nullptr, illegal.GetShape());
    EXPECT_TRUE(m_Log->Contains("This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."));
}

TEST_F(WheelColliderTest, AFourWheeledBodyRestsOnItsSuspensionsAndDrivesForward)
{
    BoxCollider& floor = Floor();
    std::vector<WheelCollider*> wheels;
    // Travel 0.3 plus radius 0.4 reaches 0.7 below the wheel centres, so the car starts about 0.1
    // above the floor and settles during the first 2 seconds.
    Rigidbody& car = Car(Vector3f(0, 0.8F, 0), wheels);
    Step(100);
    const Vector3f rest = car.GetActor()->getGlobalPosition();
    // The chassis is 0.5 high, so lying on the floor would put its centre at 0.25.
    EXPECT_GT(rest.y, 0.3F) << "held up by the wheels, the chassis does not touch the floor";
    EXPECT_LT(rest.y, 0.8F);
    float load = 0.0F;
    for (WheelCollider* wheel : wheels)
    {
        EXPECT_TRUE(wheel->IsGrounded());
        WheelHit hit;
        ASSERT_TRUE(wheel->GetGroundHit(hit));
        EXPECT_EQ(&floor, hit.collider);
        EXPECT_NEAR(1.0F, hit.normal.y, 1e-4F);
        EXPECT_GT(hit.force, 0.0F);
        load += hit.force;
    }
    // 100 x 9.81 = 981. The wide tolerance leaves room for springs that have not fully settled.
    EXPECT_NEAR(981.0F, load, 150.0F) << "the wheels carry the weight";

    // Torque is set once and stays in force for all the steps. Four wheels at 40 / 0.4 push with
    // about 400, or 4 units per second squared on a mass of 100; the 1 unit asked for below is far
    // less than 2 seconds of that.
    for (WheelCollider* wheel : wheels)
        wheel->SetMotorTorque(40.0F);
    Step(100);
    const Vector3f driven = car.GetActor()->getGlobalPosition();
    EXPECT_GT(driven.z - rest.z, 1.0F) << "forward is the wheels' Z axis";
    EXPECT_NEAR(rest.x, driven.x, 0.2F) << "straight ahead";
    for (WheelCollider* wheel : wheels)
        EXPECT_GT(wheel->GetRpm(), 0.0F);

    for (WheelCollider* wheel : wheels)
    {
        // The motor is switched off first, so the brakes work only against the car's remaining
        // motion.
        wheel->SetMotorTorque(0.0F);
        wheel->SetBrakeTorque(500.0F);
    }
    Step(150);
    EXPECT_NEAR(0.0F, car.GetActor()->getLinearVelocity().z, 0.05F) << "the brakes stop it";
}
