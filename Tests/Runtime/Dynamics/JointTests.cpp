// The joint components over the real kit: the frames and records they hand the kit (read back from
// the kit joint), their defaults and stored forms, and what the joints do through the fixed step:
// a limited hinge, a weld, a spring's range, and a break that reaches the game object once.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxD6Joint.h"
#include "Platform/Physics/NxDistanceJoint.h"
#include "Platform/Physics/NxRevoluteJoint.h"
#include "Platform/Physics/NxScene.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/FixedJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/JointKitRecords.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cmath>
#include <type_traits>
#include <limits>
#include <string>
#include <vector>

namespace
{
const float kPi = 3.14159265F;
const float kInfinity = std::numeric_limits<float>::infinity();

// What the OnJointBreak receivers saw, and whether they try to destroy the joint at once.
std::vector<std::pair<std::string, float>> gBreaks;
// An instance ID, not a pointer, so the handler looks the joint up at the moment the message
// arrives. 0 means the handler leaves every joint alone.
int gDestroyInHandler = 0;

// Bound to Transform, which Body() gives each game object, so a break message can be observed
// without any script component. The message's float is the force that broke the joint.
void RecordBreak(void* receiver, int, MessageData& data)
{
    Transform& transform = *static_cast<Transform*>(receiver);
    // The name is copied into a string, so the record stays readable after the game object or the
    // joint has been destroyed.
    gBreaks.emplace_back(transform.GetGameObject().GetName(), data.GetFloat());
    if (gDestroyInHandler != 0)
        DestroyObjectImmediate(Object::IDToPointer(gDestroyInHandler));
}

// Bounds with centre (0, 1, 0) and half extents of 0.5, so the top face lies at y = 1 + 0.5 = 1.5.
// The centre is off the origin so that a result taken from these bounds can't be mistaken for a
// default.
bool UnitBoxBounds(GameObject&, AABB& bounds)
{
    bounds = AABB(Vector3f(0, 1, 0), Vector3f(0.5F, 0.5F, 0.5F));
    return true;
}

// Runs each test on the real kit with a captured log. Tests build objects with Body(), add a
// joint, and then either read its settings back from the kit through the descriptor helpers or
// advance the scene and look at where the bodies end up.
class JointTest : public FakePhysicsTest
{
protected:
    void SetUp() override
    {
        FakePhysicsTest::SetUp();
        UseBulletKit();
        // The function-local static runs its initialiser on the first SetUp() of the process, so
        // later tests reuse the one registration instead of adding the handler again.
        static const bool registered = [] {
            RegisterMessageHandler(ClassID(Transform), kJointBreak, &RecordBreak, ClassID_float);
            return true;
        }();
        (void)registered;
        // These globals outlive a test; without the reset, breaks or a handler target from an
        // earlier test would leak into the counts of this one.
        gBreaks.clear();
        gDestroyInHandler = 0;
    }
    void TearDown() override
    {
        // The bounds source is global too. Clearing it here covers a test that ended before
        // restoring it itself.
        SetColliderLocalBoundsSource(nullptr);
        // IDs are looked up again because a test may already have destroyed an object; a lookup
        // that gives null is skipped. This runs before the base class's teardown, while its part
        // of the setup still stands.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        FakePhysicsTest::TearDown();
    }
    // A game object at the position, with a body (and a unit box) unless told otherwise.
    GameObject& Body(const char* name, const Vector3f& position, bool rigidbody = true)
    {
        // The component names form a list that must end with nullptr. Transform is the one
        // component every object gets.
        GameObject& go = CreateGameObject(name, "Transform", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        // The position is set before the body and the box are added, so both are created in place
        // and no move from the origin has to reach the kit.
        go.GetTransformPtr()->SetPosition(position);
        if (rigidbody)
        {
            AddComponent<Rigidbody>(go);
            AddComponent<BoxCollider>(go);
        }
        return go;
    }
    // Drives the physics directly, without frame timing. At 0.02 s a step, Step(20) is 0.4 s of
    // simulated time.
    void Step(int steps)
    {
        for (int i = 0; i < steps; ++i)
            Manager().FixedUpdate();
    }
    // Counts log entries, not occurrences: an entry holding the text twice still adds one.
    static int ErrorsContaining(const LogCapture& log, const std::string& text)
    {
        int count = 0;
        for (const CapturedLogEntry& e : log.Entries())
            count += e.message.find(text) != std::string::npos;
        return count;
    }
    // The static_cast checks nothing, so the joint must have a live kit joint and Kit must be its
    // actual kind. The result is a snapshot: after changing a setting, read the record again.
    template <class Kit, class Desc> static Desc KitDesc(const Joint& joint)
    {
        Desc desc;
        static_cast<Kit*>(joint.GetKitJoint())->saveToDesc(desc);
        return desc;
    }
    static NxRevoluteJointDesc RevoluteDesc(const Joint& joint) { return KitDesc<NxRevoluteJoint, NxRevoluteJointDesc>(joint); }
    static NxD6JointDesc D6Desc(const Joint& joint) { return KitDesc<NxD6Joint, NxD6JointDesc>(joint); }
    static NxDistanceJointDesc DistanceDesc(const Joint& joint) { return KitDesc<NxDistanceJoint, NxDistanceJointDesc>(joint); }
    // Instance IDs of what Body() made, for TearDown() to destroy.
    std::vector<int> m_Objects;
};

// Stored forms: a record or an object written and read back, and its type tree.
template <class T> std::vector<UInt8> Write(T& value)
{
    // Bytes produced here are meant for Read() with the same type; the two take the same branch
    // below, so the layouts agree.
    std::vector<UInt8> out;
    BinaryWriteTransfer writer(out);
    // Objects go through their virtual redirect, so a plain Joint reference still writes the
    // fields of its concrete type. Records have no such virtual and are transferred as one named
    // value.
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(writer);
    else
        writer.Transfer(value, "value");
    return out;
}
template <class T> bool Read(T& value, const std::vector<UInt8>& bytes)
{
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(reader);
    else
        reader.Transfer(value, "value");
    // Leftover bytes count as failure as well as reader errors, so a read that consumes fewer
    // fields than were written doesn't pass unnoticed.
    return !reader.HasError() && reader.GetRemaining() == 0;
}
// The tree's shape depends on the argument: an object's fields are direct children of the root,
// while a record sits under the root as a single child, with its fields one level further down.
template <class T> TypeTree Describe(T& value)
{
    TypeTree tree;
    TypeTreeTransfer transfer(tree);
    if constexpr (std::is_base_of_v<Object, T>)
        value.VirtualRedirectTransfer(transfer);
    else
        transfer.Transfer(value, "value");
    return tree;
}
// Direct children only, in stored order, so comparing the result with a list checks the order of
// the fields as well as their names.
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}

// The default tolerance absorbs float rounding from turning points and axes between world and body
// space.
void ExpectNear(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-4F)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

// ---- Records. ----

TEST(JointRecordTest, RecordsReachTheKitInRadiansWithPairsInOrder)
{
    // The limits are given the wrong way round on purpose, with a different bounce on each side,
    // to show which bounce ends up where.
    JointLimits limits;
    limits.min = 30;
    limits.minBounce = 0.1F;
    limits.max = -30;
    limits.maxBounce = 0.2F;
    // The conversion sorts the pair: max = -30 becomes the low side, -pi/6, and brings its bounce
    // of 0.2; min = 30 becomes the high side with 0.1.
    const NxJointLimitPairDesc pair = ToKit(limits);
    EXPECT_NEAR(-kPi / 6, pair.low.value, 1e-6F);
    EXPECT_FLOAT_EQ(0.2F, pair.low.restitution); // the bounce travels with its value
    EXPECT_NEAR(kPi / 6, pair.high.value, 1e-6F);
    EXPECT_FLOAT_EQ(0.1F, pair.high.restitution);

    JointMotor motor;
    motor.targetVelocity = 180;
    motor.force = 7;
    motor.freeSpin = 1;
    const NxMotorDesc kitMotor = ToKit(motor);
    // Target velocity goes from degrees to radians per second, 180 to pi, while the force passes
    // through unchanged.
    EXPECT_NEAR(kPi, kitMotor.velTarget, 1e-6F);
    EXPECT_EQ(7.0F, kitMotor.maxForce);
    EXPECT_TRUE(kitMotor.freeSpin);

    SoftJointLimit soft;
    soft.limit = 0.5F;
    // A linear limit is a distance, so 0.5 stays 0.5; the angular conversion below turns 90
    // degrees into pi/2.
    EXPECT_EQ(0.5F, ToKitLinear(soft).value);
    soft.limit = 90;
    EXPECT_NEAR(kPi / 2, ToKitAngular(soft).value, 1e-6F);
    SoftJointLimit low, high;
    low.limit = 30;
    low.spring = 1;
    high.limit = -30;
    high.damper = 2;
    // The soft pair is sorted like the plain one. Low was 30 with spring 1 and high was -30 with
    // damping 2, so the kit's low side carries the damping and its high side the spring.
    const NxJointLimitSoftPairDesc twist = ToKitAngularPair(low, high);
    EXPECT_NEAR(-kPi / 6, twist.low.value, 1e-6F);
    EXPECT_EQ(2.0F, twist.low.damping); // swapped whole
    EXPECT_EQ(1.0F, twist.high.spring);

    JointDrive drive;
    drive.mode = 3;
    drive.positionSpring = 4;
    // Mode is a set of bits: 3 turns on both the position and the velocity drive. Mode 0 below
    // turns both off, yet the spring of 4 is still handed over.
    EXPECT_EQ((NxU32)(NX_D6JOINT_DRIVE_POSITION | NX_D6JOINT_DRIVE_VELOCITY), ToKit(drive).driveType);
    drive.mode = 0;
    EXPECT_EQ(0u, ToKit(drive).driveType);
    EXPECT_EQ(4.0F, ToKit(drive).spring);
}

TEST(JointRecordTest, LimitsAreStoredWithoutTheirHardness)
{
    JointLimits limits;
    limits.min = -10;
    limits.max = 20;
    limits.minBounce = 0.25F;
    limits.maxBounce = 0.5F;
    limits.minHardness = 0.75F;
    const TypeTree tree = Describe(limits);
    // Describe() puts a record under the root as one child, so the field names are read from that
    // child and not from the tree itself.
    ASSERT_EQ(1u, tree.m_Children.size());
    EXPECT_EQ("JointLimits", tree.m_Children[0].m_Type);
    EXPECT_EQ((std::vector<std::string>{"min", "max", "minBounce", "maxBounce"}), ChildNames(tree.m_Children[0]));
    JointLimits read;
    // Preset to values different from the 0.75 that was set on the written record, so the checks
    // below can tell a hardness that was left alone from one that was read.
    read.minHardness = 0.3F;
    read.maxHardness = 0.4F;
    ASSERT_TRUE(Read(read, Write(limits)));
    EXPECT_EQ(-10.0F, read.min);
    EXPECT_EQ(20.0F, read.max);
    EXPECT_EQ(0.25F, read.minBounce);
    EXPECT_EQ(0.5F, read.maxBounce);
    EXPECT_EQ(0.3F, read.minHardness); // the record's own hardness stays
    EXPECT_EQ(0.4F, read.maxHardness);
}

// ---- Frames and the shared part. ----

TEST_F(JointTest, AJointWithoutConnectedBodyHasTheGlobalFrameAsItsSecondFrame)
{
    GameObject& go = Body("Door", Vector3f(1, 2, 3));
    // With no rotation, body axes and world axes coincide, so the two frames may differ in their
    // anchors but must agree in axis and normal.
    go.GetTransformPtr()->SetRotation(Quaternionf::identity());
    HingeJoint& hinge = *AddComponent<HingeJoint>(go);
    hinge.SetAnchor(Vector3f(0, 1, 0));
    hinge.SetAxis(Vector3f(0, 0, 0)); // degenerate: the frame takes (1, 0, 0)
    // Builds the kit joint anew from the stored anchor and axis, which is what the record read
    // below reflects.
    hinge.Create();
    ASSERT_NE(nullptr, hinge.GetKitJoint());
    const NxRevoluteJointDesc desc = RevoluteDesc(hinge);
    EXPECT_EQ(go.QueryComponent<Rigidbody>()->GetActor(), desc.actor[0]);
    EXPECT_EQ(nullptr, desc.actor[1]);
    ExpectNear(Vector3f(1, 0, 0), desc.localAxis[0]);
    ExpectNear(Vector3f(0, 1, 0), desc.localAnchor[0]);
    // The body's position (1, 2, 3) plus its local anchor (0, 1, 0) gives (1, 3, 3).
    ExpectNear(Vector3f(1, 3, 3), desc.localAnchor[1]); // world space
    ExpectNear(Vector3f(1, 0, 0), desc.localAxis[1]);
    ExpectNear(desc.localNormal[0], desc.localNormal[1]);
    EXPECT_NEAR(0.0F, Dot(desc.localAxis[1], desc.localNormal[1]), 1e-5F);
    // The kit's user pointer is untyped, so it has to be compared with the address of the joint as
    // an Object, the type it was stored as.
    EXPECT_EQ(static_cast<Object*>(&hinge), desc.userData);
}

TEST_F(JointTest, InfiniteBreakThresholdsReachTheKitAsTheLargestFloat)
{
    GameObject& go = Body("Weld", Vector3f(0, 0, 0));
    FixedJoint& weld = *AddComponent<FixedJoint>(go);
    ASSERT_NE(nullptr, weld.GetKitJoint());
    NxReal force = 0, torque = 0;
    weld.GetKitJoint()->getBreakable(force, torque);
    EXPECT_EQ(3.4028235e38F, force);
    EXPECT_EQ(3.4028235e38F, torque);
    weld.SetBreakForce(50);
    weld.SetBreakTorque(kInfinity);
    // The kit joint is fetched again after the setters, and the two thresholds are converted
    // separately: 50 goes through as it is, infinity becomes the largest float.
    weld.GetKitJoint()->getBreakable(force, torque);
    EXPECT_EQ(50.0F, force);
    EXPECT_EQ(3.4028235e38F, torque);
    EXPECT_EQ(kInfinity, weld.GetBreakTorque()); // the component keeps +infinity
}

TEST_F(JointTest, ConnectedBodiesBindBothActorsUnlessInactiveOrTheJointsOwn)
{
    GameObject& a = Body("A", Vector3f(0, 0, 0));
    GameObject& b = Body("B", Vector3f(0, 2, 0));
    Rigidbody& bodyB = *b.QueryComponent<Rigidbody>();
    HingeJoint& hinge = *AddComponent<HingeJoint>(a);
    hinge.SetConnectedBody(&bodyB);
    NxRevoluteJointDesc desc = RevoluteDesc(hinge);
    EXPECT_EQ(bodyB.GetActor(), desc.actor[1]);
    // A's anchor is at the world origin and B stands at y = 2, so B sees the point at 0 - 2 = -2.
    ExpectNear(Vector3f(0, -2, 0), desc.localAnchor[1]); // in B's frame

    // An inactive connected body: the world, with the global frame.
    b.Deactivate(kNormalDeactivate);
    // Setting the same body again makes the joint bind afresh, now that the body is inactive. The
    // reference itself is kept, as the last check of this block shows, although the kit joint is
    // tied to the world.
    hinge.SetConnectedBody(&bodyB);
    ASSERT_NE(nullptr, hinge.GetKitJoint());
    desc = RevoluteDesc(hinge);
    EXPECT_EQ(nullptr, desc.actor[1]);
    ExpectNear(Vector3f(0, 0, 0), desc.localAnchor[1]);
    EXPECT_EQ(&bodyB, hinge.GetConnectedBody());

    // Loaded with its own body as the connected one: the world.
    hinge.SetConnectedBody(a.QueryComponent<Rigidbody>());
    EXPECT_EQ(nullptr, hinge.GetKitJoint()); // the kit refuses a joint of one body with itself
    // The order matters: the consistency pass drops the reference to the joint's own body, and the
    // awake after it can then create a kit joint tied to the world.
    hinge.CheckConsistency();
    EXPECT_EQ(nullptr, hinge.GetConnectedBody());
    hinge.AwakeAfterLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(nullptr, hinge.GetKitJoint());
    EXPECT_EQ(nullptr, RevoluteDesc(hinge).actor[1]);
}

TEST_F(JointTest, AJointWithoutABodyLogsOneErrorNamingItsGameObject)
{
    // The last argument leaves out both the Rigidbody and the box, so the joint has no actor to
    // attach to.
    GameObject& go = Body("Loose", Vector3f(0, 0, 0), false);
    HingeJoint& hinge = *AddComponent<HingeJoint>(go);
    EXPECT_EQ(nullptr, hinge.GetKitJoint());
    EXPECT_EQ(1, ErrorsContaining(*m_Log, "\"Loose\" needs a Rigidbody"));
    EXPECT_EQ(0u, GetPhysicsScene()->getNbJoints());
    // Without a kit joint the angle reads as 0 instead of failing.
    EXPECT_EQ(0.0F, hinge.GetAngle());
}

TEST_F(JointTest, ResetPutsTheAnchorOnTopOfTheBounds)
{
    GameObject& go = Body("Box", Vector3f(0, 0, 0));
    SpringJoint& spring = *AddComponent<SpringJoint>(go);
    SetColliderLocalBoundsSource(&UnitBoxBounds);
    spring.Reset();
    // The anchor goes to the centre of the top face: 1 + 0.5 = 1.5 from the bounds above.
    ExpectNear(Vector3f(0, 1.5F, 0), spring.GetAnchor());
    ExpectNear(Vector3f(1, 0, 0), spring.GetAxis());
    SetColliderLocalBoundsSource(nullptr);
    spring.Reset();
    // With no bounds source the anchor falls back to the body's origin, even though the object has
    // a box collider.
    ExpectNear(Vector3f(0, 0, 0), spring.GetAnchor());
}

TEST_F(JointTest, DeactivationReleasesTheKitJointAndActivationMakesANewOne)
{
    GameObject& go = Body("Door", Vector3f(0, 0, 0));
    HingeJoint& hinge = *AddComponent<HingeJoint>(go);
    ASSERT_NE(nullptr, hinge.GetKitJoint());
    go.Deactivate(kNormalDeactivate);
    EXPECT_EQ(nullptr, hinge.GetKitJoint());
    EXPECT_EQ(0u, GetPhysicsScene()->getNbJoints());
    hinge.SetAnchor(Vector3f(0, 2, 0)); // only stored
    EXPECT_EQ(Vector3f(0, 2, 0), hinge.GetAnchor());
    go.Activate();
    // Activation reads the stored settings, so the anchor changed while the object was inactive
    // shows up in the new kit joint.
    ASSERT_NE(nullptr, hinge.GetKitJoint());
    ExpectNear(Vector3f(0, 2, 0), RevoluteDesc(hinge).localAnchor[0]);
}

// ---- Hinge. ----

TEST_F(JointTest, HingeSettingsReachTheLiveKitJoint)
{
    GameObject& go = Body("Door", Vector3f(0, 0, 0));
    HingeJoint& hinge = *AddComponent<HingeJoint>(go);
    EXPECT_FALSE(hinge.GetUseLimits() || hinge.GetUseMotor() || hinge.GetUseSpring());
    EXPECT_EQ(0.0F, hinge.GetLimits().max);
    // This reference is used across the setters below, which work on the live kit joint. Create()
    // replaces that joint, so the last check fetches the pointer again.
    NxRevoluteJoint& kit = *static_cast<NxRevoluteJoint*>(hinge.GetKitJoint());
    EXPECT_EQ(0u, kit.getFlags());

    JointLimits limits;
    limits.min = -30;
    limits.max = 60;
    hinge.SetLimits(limits); // handed over though the limits are off
    NxJointLimitPairDesc kitLimits;
    // The kit's return value tells whether limits are enabled; the record is filled in either way,
    // here with 60 degrees as pi/3.
    EXPECT_FALSE(kit.getLimits(kitLimits));
    EXPECT_NEAR(kPi / 3, kitLimits.high.value, 1e-6F);

    // useMotor changes only its own bit of the kit's flags.
    kit.setFlags(NX_RJF_LIMIT_ENABLED | NX_RJF_SPRING_ENABLED);
    hinge.SetUseMotor(true);
    EXPECT_EQ((NxU32)(NX_RJF_LIMIT_ENABLED | NX_RJF_SPRING_ENABLED | NX_RJF_MOTOR_ENABLED), kit.getFlags());
    hinge.SetUseMotor(false);
    EXPECT_EQ((NxU32)(NX_RJF_LIMIT_ENABLED | NX_RJF_SPRING_ENABLED), kit.getFlags());

    // Setting the limits sends the motor again.
    JointMotor motor;
    motor.targetVelocity = 90;
    motor.force = 5;
    hinge.SetMotor(motor);
    // Puts a foreign motor into the kit behind the component's back. If SetLimits() didn't resend
    // the stored one, the velocity below would still be 1 and not pi/2.
    NxMotorDesc other;
    other.velTarget = 1;
    kit.setMotor(other);
    hinge.SetLimits(limits);
    NxMotorDesc kitMotor;
    kit.getMotor(kitMotor);
    EXPECT_NEAR(kPi / 2, kitMotor.velTarget, 1e-6F);
    EXPECT_EQ(5.0F, kitMotor.maxForce);

    // Creation takes the flags from the stored switches alone.
    hinge.SetUseLimits(true);
    // Leaves the kit with the opposite of the stored switches, where limits are on and motor and
    // spring off. Flags carried over from the old kit joint would show in the check below.
    kit.setFlags(NX_RJF_SPRING_ENABLED | NX_RJF_MOTOR_ENABLED);
    hinge.Create();
    EXPECT_EQ((NxU32)NX_RJF_LIMIT_ENABLED, static_cast<NxRevoluteJoint*>(hinge.GetKitJoint())->getFlags());
}

TEST_F(JointTest, HingeAngleIsTheBodysTurnAboutTheAxisInDegrees)
{
    GameObject& go = Body("Door", Vector3f(0, 0, 0));
    go.QueryComponent<Rigidbody>()->SetUseGravity(false);
    HingeJoint& hinge = *AddComponent<HingeJoint>(go);
    EXPECT_NEAR(0.0F, hinge.GetAngle(), 1e-3F);
    NxActor& actor = *go.QueryComponent<Rigidbody>()->GetActor();
    // The actor is turned directly and no step is run, so the angle must come from the kit's
    // current pose. The hinge still has its default axis, X: pi/2 about it reads as 90 degrees.
    actor.setGlobalOrientationQuat(AxisAngleToQuaternion(Vector3f(1, 0, 0), kPi / 2));
    EXPECT_NEAR(90.0F, hinge.GetAngle(), 0.01F);
    actor.setAngularVelocity(Vector3f(kPi, 0, 0));
    EXPECT_NEAR(180.0F, hinge.GetVelocity(), 0.01F);
    go.Deactivate(kNormalDeactivate);
    // Deactivation released the kit joint, so both readings drop to 0 although the door was left
    // turned and spinning.
    EXPECT_EQ(0.0F, hinge.GetAngle());
    EXPECT_EQ(0.0F, hinge.GetVelocity());
}

TEST_F(JointTest, ALimitedHingePushedHardStaysInsideItsLimits)
{
    // A rod hanging from a hinge at the world origin, turning about Z, pushed both ways.
    GameObject& go = Body("Pendulum", Vector3f(0, -1, 0));
    Rigidbody& body = *go.QueryComponent<Rigidbody>();
    body.SetMaxAngularVelocity(100); // the kit's cap of 7 would cut the turn but not the swing
    HingeJoint& hinge = *AddComponent<HingeJoint>(go);
    // The body's centre is at (0, -1, 0), so this anchor falls on the world origin. That is why
    // the plain length of the position below is the rod's radius.
    hinge.SetAnchor(Vector3f(0, 1, 0));
    hinge.SetAxis(Vector3f(0, 0, 1));
    JointLimits limits;
    limits.min = -30;
    limits.max = 60;
    hinge.SetLimits(limits);
    hinge.SetUseLimits(true);
    float lowest = 0, highest = 0;
    for (int step = 0; step < 300; ++step)
    {
        // 150 steps one way, then 150 the other, 3 s each, so the rod is driven into both stops
        // and held there.
        body.AddTorque(Vector3f(0, 0, step < 150 ? 100.0F : -100.0F), 0);
        Manager().FixedUpdate();
        lowest = std::min(lowest, hinge.GetAngle());
        highest = std::max(highest, hinge.GetAngle());
        // The body stays on its circle about the anchor, within 3 cm when it hits a stop.
        EXPECT_NEAR(1.0F, Magnitude(go.GetTransformPtr()->GetPosition()), 0.03F);
    }
    // Checks from both sides: the rod must reach the stop, and must not be pressed more than a
    // degree past it.
    EXPECT_NEAR(60.0F, highest, 1.0F);
    EXPECT_NEAR(-30.0F, lowest, 1.0F);
}

// ---- Fixed and spring. ----

TEST_F(JointTest, AFixedJointHoldsItsBodyInTheWorld)
{
    GameObject& go = Body("Held", Vector3f(0, 3, 0));
    go.QueryComponent<Rigidbody>()->SetMass(20);
    AddComponent<FixedJoint>(go);
    // Keeps the worst distance over the whole run, so a joint that sags and recovers fails too.
    // The limit below is 1 mm.
    float drift = 0;
    for (int step = 0; step < 250; ++step) // 5 s
    {
        Manager().FixedUpdate();
        drift = std::max(drift, Magnitude(go.GetTransformPtr()->GetPosition() - Vector3f(0, 3, 0)));
    }
    EXPECT_LT(drift, 0.001F);
}

TEST_F(JointTest, ASpringJointKeepsItsRangeAndPullsBack)
{
    // Both anchors start at one point: the bodies are thrown away from it. One falls and hangs at
    // the maximum; the other, without gravity, is pulled back by its spring to the minimum.
    struct Case
    {
        const char* name;
        bool gravity;
        // The last number is where the body should settle. Hanging falls to its maximum of 2;
        // Floating has its 2 and 1 sorted into a range of 1 to 2, and the spring draws it to 1.
        float minimum, maximum, spring, rest;
    } cases[] = {{"Hanging", true, 0.0F, 2.0F, 2.0F, 2.0F}, {"Floating", false, 2.0F, 1.0F, 20.0F, 1.0F}};
    for (const Case& c : cases)
    {
        GameObject& go = Body(c.name, Vector3f(0, 0, 0));
        Rigidbody& body = *go.QueryComponent<Rigidbody>();
        body.SetUseGravity(c.gravity);
        SpringJoint& joint = *AddComponent<SpringJoint>(go);
        joint.SetMinDistance(c.minimum); // the floating one's are given the wrong way round
        joint.SetMaxDistance(c.maximum);
        joint.SetSpring(c.spring);
        const NxDistanceJointDesc desc = DistanceDesc(joint);
        EXPECT_EQ(std::max(c.minimum, c.maximum), desc.maxDistance) << c.name;
        EXPECT_EQ(std::min(c.minimum, c.maximum), desc.minDistance) << c.name;
        EXPECT_EQ((NxU32)7, desc.flags) << c.name;
        // With no connected body the second anchor is in world space, so it serves as the fixed
        // point from which distances are measured.
        const Vector3f worldAnchor = desc.localAnchor[1];
        body.SetVelocity(Vector3f(0, -4, 0));
        const float low = std::min(c.minimum, c.maximum), high = std::max(c.minimum, c.maximum);
        // Starting at the upper end of the range lets the first distance counted replace it.
        float farthest = 0, nearestAfterMinimum = high;
        bool reachedMinimum = false;
        for (int step = 0; step < 250; ++step)
        {
            Manager().FixedUpdate();
            const float d = Magnitude(go.GetTransformPtr()->GetPosition() - worldAnchor);
            farthest = std::max(farthest, d);
            // The body starts on the anchor, at distance 0. Floating is therefore below its
            // minimum of 1 at first, and the lower bound is tested only once it has got there; for
            // Hanging, with a minimum of 0, it holds from the first step.
            reachedMinimum = reachedMinimum || d >= low;
            if (reachedMinimum)
                nearestAfterMinimum = std::min(nearestAfterMinimum, d);
        }
        // Both bounds give 2 percent: a maximum of 2 allows 2.04, a minimum of 1 allows 0.98.
        EXPECT_LE(farthest, high * 1.02F) << c.name;
        EXPECT_GE(nearestAfterMinimum, low * 0.98F) << c.name;
        EXPECT_NEAR(c.rest, Magnitude(go.GetTransformPtr()->GetPosition() - worldAnchor), 0.02F * c.rest) << c.name;
    }
}

TEST_F(JointTest, ABrokenJointTellsItsGameObjectOnceAndIsGone)
{
    GameObject& go = Body("Weight", Vector3f(0, 3, 0));
    go.QueryComponent<Rigidbody>()->SetMass(100);
    FixedJoint& weld = *AddComponent<FixedJoint>(go);
    weld.SetBreakForce(50);
    // Taken while the joint exists. After the step the reference is dead, and the ID is the way to
    // ask whether the object is gone.
    const int weldID = weld.GetInstanceID();
    // Makes the handler try to destroy the joint during the step. That attempt is refused with the
    // one error checked below, and the joint is still gone when the step ends.
    gDestroyInHandler = weldID;
    Step(1);
    ASSERT_EQ(1u, gBreaks.size());
    EXPECT_EQ("Weight", gBreaks[0].first);
    EXPECT_GT(gBreaks[0].second, 50.0F); // the force that broke it: about the weight, 981 N
    EXPECT_EQ(nullptr, Object::IDToPointer(weldID));
    EXPECT_EQ(0u, GetPhysicsScene()->getNbJoints());
    EXPECT_EQ(1, ErrorsContaining(*m_Log, "Destroying object immediately is not permitted during physics"));
    // 20 more steps show that no second message follows. In 0.4 s of free fall the weight drops by
    // about 0.5 x 9.81 x 0.16 = 0.78 m, well below the 2.9 checked here.
    Step(20);
    EXPECT_EQ(1u, gBreaks.size());
    EXPECT_LT(go.GetTransformPtr()->GetPosition().y, 2.9F); // falling freely
}

// ---- Character and configurable. ----

TEST_F(JointTest, ACharacterJointStartsWithItsDefaultsAndClampsLoadedLimits)
{
    GameObject& go = Body("Arm", Vector3f(0, 0, 0));
    // A turned body makes the target rotation check meaningful: at the identity, a target that was
    // never set would look the same.
    go.GetTransformPtr()->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5F));
    CharacterJoint& joint = *AddComponent<CharacterJoint>(go);
    EXPECT_EQ(-20.0F, joint.GetLowTwistLimit().limit);
    EXPECT_EQ(70.0F, joint.GetHighTwistLimit().limit);
    EXPECT_EQ(40.0F, joint.GetSwing1Limit().limit);
    EXPECT_EQ(0.0F, joint.GetSwing2Limit().limit);
    EXPECT_EQ(50.0F, joint.GetRotationDrive().positionSpring);
    EXPECT_EQ(5.0F, joint.GetRotationDrive().positionDamper);
    EXPECT_EQ(20.0F, joint.GetRotationDrive().maximumForce);
    EXPECT_EQ(Vector3f(0, 1, 0), joint.GetSwingAxis());
    // After creation the target is the Transform's rotation.
    const Quaternionf rotation = go.GetTransformPtr()->GetRotation();
    EXPECT_NEAR(rotation.y, joint.GetTargetRotation().y, 1e-5F);
    EXPECT_NEAR(rotation.w, joint.GetTargetRotation().w, 1e-5F);
    NxD6JointDesc desc = D6Desc(joint);
    EXPECT_EQ((NxU32)NX_D6JOINT_MOTION_LOCKED, desc.xMotion);
    EXPECT_EQ((NxU32)NX_D6JOINT_MOTION_LIMITED, desc.twistMotion);
    // The default low twist of -20 degrees is -pi/9 in radians.
    EXPECT_NEAR(-kPi / 9, desc.twistLimit.low.value, 1e-5F);
    EXPECT_EQ(0u, desc.slerpDrive.driveType); // the drives stay off
    EXPECT_EQ(50.0F, desc.slerpDrive.spring);

    SoftJointLimit low, high;
    low.limit = 30;
    low.bounciness = 0.5F;
    high.limit = -30;
    joint.SetLowTwistLimit(low);
    joint.SetHighTwistLimit(high);
    // The stored limits are now low 30 and high -30, so the kit gets them swapped whole: the
    // bounciness of 0.5 moves to the high side with its 30 degrees.
    desc = D6Desc(joint);
    EXPECT_NEAR(-kPi / 6, desc.twistLimit.low.value, 1e-5F);
    EXPECT_EQ(0.0F, desc.twistLimit.low.restitution);
    EXPECT_EQ(0.5F, desc.twistLimit.high.restitution);

    // A stored joint with limits out of range loads clamped.
    low.limit = 200;
    joint.SetLowTwistLimit(low);
    SoftJointLimit swing;
    swing.limit = -10;
    joint.SetSwing1Limit(swing);
    swing.limit = 250;
    joint.SetSwing2Limit(swing);
    const std::vector<UInt8> bytes = Write(joint);
    // A second joint on the same game object, since the stored bytes name the game object they
    // belong to.
    CharacterJoint& loaded = *AddComponent<CharacterJoint>(go);
    ASSERT_TRUE(Read(loaded, bytes));
    // Reading is followed by the consistency pass, after which the limits lie in range: 200
    // becomes 180, -10 becomes 0 and 250 becomes 180.
    loaded.CheckConsistency();
    EXPECT_EQ(180.0F, loaded.GetLowTwistLimit().limit);
    EXPECT_EQ(0.0F, loaded.GetSwing1Limit().limit);
    EXPECT_EQ(180.0F, loaded.GetSwing2Limit().limit);

    // Without a kit joint the target rotation is not taken.
    go.Deactivate(kNormalDeactivate);
    // A copy taken before the call, to show that the call leaves the stored target as it was.
    const Quaternionf before = joint.GetTargetRotation();
    joint.SetTargetRotation(AxisAngleToQuaternion(Vector3f(1, 0, 0), 1.0F));
    EXPECT_EQ(before.x, joint.GetTargetRotation().x);
}

TEST_F(JointTest, AConfigurableJointStartsFreeAndSwitchesToWorldSpaceAtOnce)
{
    GameObject& go = Body("Free", Vector3f(0, 0, 0));
    ConfigurableJoint& joint = *AddComponent<ConfigurableJoint>(go);
    EXPECT_EQ(2, joint.GetXMotion());
    EXPECT_EQ(2, joint.GetAngularZMotion());
    EXPECT_EQ(3.4028235e38F, joint.GetSlerpDrive().maximumForce);
    EXPECT_EQ(Vector3f(0, 1, 0), joint.GetSecondaryAxis());
    NxD6JointDesc desc = D6Desc(joint);
    EXPECT_EQ((NxU32)NX_D6JOINT_MOTION_FREE, desc.twistMotion);
    // 0.0873 radians is about 5 degrees.
    EXPECT_NEAR(0.0873F, desc.projectionAngle, 1e-4F);
    EXPECT_FLOAT_EQ(0.1F, desc.projectionDistance);
    EXPECT_EQ(0u, desc.flags);

    SoftJointLimit low, high;
    low.limit = 45;
    high.limit = -45;
    joint.SetLowAngularXLimit(low);
    joint.SetHighAngularXLimit(high);
    joint.SetRotationDriveMode(2);
    desc = D6Desc(joint);
    // 45 and -45 were given the wrong way round, so the kit's low side is -45 degrees, -pi/4.
    EXPECT_NEAR(-kPi / 4, desc.twistLimit.low.value, 1e-5F);
    EXPECT_EQ((NxU32)NX_D6JOINT_SLERP_DRIVE, desc.flags);
    // Its length is the square root of 8, not 1. The w of 2 below shows that the rotation reaches
    // the kit without being normalised.
    const Quaternionf unnormalised(0, 0, 2, 2);
    joint.SetTargetRotation(unnormalised);
    EXPECT_EQ(2.0F, D6Desc(joint).driveOrientation.w);

    // The world-space switch on an inactive game object still makes a kit joint.
    go.Deactivate(kNormalDeactivate);
    EXPECT_EQ(nullptr, joint.GetKitJoint());
    // Unlike a hinge's anchor, which is just stored while the object is inactive, this switch
    // creates the kit joint at once, so code that calls it can't assume an inactive object has
    // none.
    joint.SetConfiguredInWorldSpace(true);
    EXPECT_NE(nullptr, joint.GetKitJoint());
}

// ---- Stored forms. ----

TEST_F(JointTest, StoredJointsKeepTheirFieldsAndLeaveOutWhatTheirTypeDoesNotSave)
{
    GameObject& a = Body("A", Vector3f(0, 0, 0));
    GameObject& b = Body("B", Vector3f(3, 0, 0));
    struct Case
    {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing. Each adds its own
        // joint type and returns it as the common base.
        Joint* (*make)(GameObject&);
        std::vector<std::string> fields;
    };
    const std::vector<Case> cases = {
        {"HingeJoint", [](GameObject& g) -> Joint* { return AddComponent<HingeJoint>(g); },
         {"m_GameObject", "m_ConnectedBody", "m_Anchor", "m_Axis", "m_UseSpring", "m_Spring", "m_UseMotor", "m_Motor",
          "m_UseLimits", "m_Limits", "m_BreakForce", "m_BreakTorque"}},
        {"SpringJoint", [](GameObject& g) -> Joint* { return AddComponent<SpringJoint>(g); },
         {"m_GameObject", "m_ConnectedBody", "m_Anchor", "m_Spring", "m_Damper", "m_MinDistance", "m_MaxDistance",
          "m_BreakForce", "m_BreakTorque"}},
        {"FixedJoint", [](GameObject& g) -> Joint* { return AddComponent<FixedJoint>(g); },
         {"m_GameObject", "m_ConnectedBody", "m_BreakForce", "m_BreakTorque"}},
    };
    for (const Case& c : cases)
    {
        Joint& joint = *c.make(a);
        // These setters belong to the base, so they are called for each type, including those that
        // don't store the value. The checks below separate the two cases.
        joint.SetConnectedBody(b.QueryComponent<Rigidbody>());
        joint.SetAnchor(Vector3f(1, 2, 3));
        joint.SetAxis(Vector3f(0, 0, 1));
        joint.SetBreakForce(12);
        const TypeTree tree = Describe(joint);
        // Compares names and order: a reordered, added or missing field changes the stored form
        // and fails here.
        EXPECT_EQ(c.fields, ChildNames(tree)) << c.name;
        // Read onto a joint of the same game object: the stored form names its game object.
        Joint& loaded = *c.make(a);
        ASSERT_TRUE(Read(loaded, Write(joint))) << c.name;
        EXPECT_EQ(12.0F, loaded.GetBreakForce()) << c.name;
        EXPECT_EQ(kInfinity, loaded.GetBreakTorque()) << c.name;
        EXPECT_EQ(b.QueryComponent<Rigidbody>(), loaded.GetConnectedBody()) << c.name;
        const bool anchorSaved = std::string(c.name) != "FixedJoint";
        const bool axisSaved = std::string(c.name) == "HingeJoint";
        // A field the type doesn't save keeps the new joint's default: anchor (0, 0, 0) for the
        // fixed joint, axis (1, 0, 0) for the fixed and spring joints.
        EXPECT_EQ(anchorSaved ? Vector3f(1, 2, 3) : Vector3f(0, 0, 0), loaded.GetAnchor()) << c.name;
        EXPECT_EQ(axisSaved ? Vector3f(0, 0, 1) : Vector3f(1, 0, 0), loaded.GetAxis()) << c.name;
        // Both joints go before the next type is tried, so the same two bodies start each case
        // unjoined.
        DestroyObjectImmediate(&joint);
        DestroyObjectImmediate(&loaded);
    }
}

TEST_F(JointTest, AStoredConfigurableJointReadsBackEveryField)
{
    GameObject& go = Body("Free", Vector3f(0, 0, 0));
    ConfigurableJoint& joint = *AddComponent<ConfigurableJoint>(go);
    // The motions start out as 2, so 1 and 0 can't be mistaken for defaults when they are read
    // back.
    joint.SetYMotion(1);
    joint.SetAngularXMotion(0);
    SoftJointLimit limit;
    limit.limit = 2;
    limit.damper = 0.5F;
    joint.SetLinearLimit(limit);
    JointDrive drive;
    drive.mode = 3;
    drive.positionSpring = 9;
    joint.SetAngularYZDrive(drive);
    joint.SetTargetVelocity(Vector3f(1, 2, 3));
    joint.SetProjectionMode(1);
    joint.SetConfiguredInWorldSpace(true);
    const TypeTree tree = Describe(joint);
    const std::vector<std::string> names = ChildNames(tree);
    // The position counts too: the secondary axis is the fifth stored field, and the world-space
    // switch is the third from the end, with two fields after it.
    EXPECT_EQ("m_SecondaryAxis", names[4]);
    EXPECT_EQ("m_ConfiguredInWorldSpace", names[names.size() - 3]);
    ConfigurableJoint& loaded = *AddComponent<ConfigurableJoint>(go);
    // The switch to world space is part of the stored form, so the loaded joint must report it
    // without the setter being called.
    ASSERT_TRUE(Read(loaded, Write(joint)));
    EXPECT_EQ(1, loaded.GetYMotion());
    EXPECT_EQ(0, loaded.GetAngularXMotion());
    EXPECT_EQ(0.5F, loaded.GetLinearLimit().damper);
    EXPECT_EQ(9.0F, loaded.GetAngularYZDrive().positionSpring);
    EXPECT_EQ(3, loaded.GetAngularYZDrive().mode);
    EXPECT_EQ(Vector3f(1, 2, 3), loaded.GetTargetVelocity());
    EXPECT_EQ(1, loaded.GetProjectionMode());
    EXPECT_TRUE(loaded.GetConfiguredInWorldSpace());
}
