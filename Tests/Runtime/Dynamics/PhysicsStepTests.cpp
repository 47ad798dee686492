// The fixed step against the recording kit: delivery of queued trigger and contact reports in their
// order and to their receivers, the immediate-destruction lock, the depth order of the write-back
// (kept from step to step while the bodies stay), a resting scene writing nothing, the zero step
// keeping its reports, and interpolation.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// What the receivers saw: "<game object>:<message>[:flipped][:<argument's game object>]".
std::vector<std::string> gReceived;
// When set, the receiver of OnCollisionEnter tries to destroy this object at once.
int gDestroyOnEnter = 0;
// When set, the receiver of OnTriggerEnter destroys this object at once, past the lock, as engine
// code that does not ask for it could.
int gDestroyPastTheLock = 0;

const char* MessageName(int messageID)
{
    for (const MessageIdentifier* m :
         {&kCollisionEnter, &kCollisionExit, &kCollisionStay, &kTriggerEnter, &kTriggerExit, &kTriggerStay})
        if (m->messageID == messageID)
            return m->messageName;
    return "?";
}

void Record(void* receiver, int messageID, MessageData& data)
{
    Transform& transform = *static_cast<Transform*>(receiver);
    std::string line = std::string(transform.GetGameObject().GetName()) + ":" +
                       MessageName(messageID);
    if (data.type == ClassID_Collision)
        line += ":" + std::to_string((int)data.GetPointer<Collision>()->flipped);
    else if (data.type == CLASS_Collider && data.GetPointer<Collider>() != nullptr)
        line += std::string(":") + data.GetPointer<Collider>()->GetGameObject().GetName();
    gReceived.push_back(line);
    if (messageID == kCollisionEnter.messageID && gDestroyOnEnter != 0)
    {
        DestroyObjectImmediate(Object::IDToPointer(gDestroyOnEnter));
        DestroyObjectDelayed(Object::IDToPointer(gDestroyOnEnter));
    }
    if (messageID == kTriggerEnter.messageID && gDestroyPastTheLock != 0)
    {
        SetDestroyImmediateLocked(false);
        DestroyObjectImmediate(Object::IDToPointer(gDestroyPastTheLock));
        SetDestroyImmediateLocked(true);
        gDestroyPastTheLock = 0;
    }
}

class PhysicsStepTest : public FakePhysicsTest
{
protected:
    void SetUp() override
    {
        FakePhysicsTest::SetUp();
        Manager();
        static const bool registered = [] {
            for (const MessageIdentifier* m : {&kCollisionEnter, &kCollisionExit, &kCollisionStay})
                RegisterMessageHandler(ClassID(Transform), *m, &Record, ClassID_Collision);
            for (const MessageIdentifier* m : {&kTriggerEnter, &kTriggerExit, &kTriggerStay})
                RegisterMessageHandler(ClassID(Transform), *m, &Record, CLASS_Collider);
            return true;
        }();
        (void)registered;
        gReceived.clear();
        gDestroyOnEnter = 0;
        gDestroyPastTheLock = 0;
    }
    void TearDown() override
    {
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        FakePhysicsTest::TearDown();
    }
    GameObject& Make(const char* name, Transform* parent = nullptr)
    {
        GameObject& go = CreateGameObject(name, "Transform", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        if (parent != nullptr)
            go.GetTransformPtr()->SetParent(parent);
        return go;
    }
    // A body whose child has a box collider, and a box trigger of its own beside it.
    struct BodyAndTrigger
    {
        GameObject& body;
        GameObject& child;
        BoxCollider& childCollider;
        BoxCollider& trigger;
    };
    BodyAndTrigger MakeBodyAndTrigger()
    {
        GameObject& body = Make("Body");
        AddComponent<Rigidbody>(body);
        GameObject& child = Make("Child", body.GetTransformPtr());
        BoxCollider& childCollider = *AddComponent<BoxCollider>(child);
        BoxCollider& trigger = *AddComponent<BoxCollider>(Make("Trigger"));
        trigger.SetIsTrigger(true);
        return {body, child, childCollider, trigger};
    }
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(PhysicsStepTest, AContactRecordDeliversEachEventToBothSidesInOrder)
{
    Rigidbody& a = *AddComponent<Rigidbody>(Make("A"));
    BoxCollider& b = *AddComponent<BoxCollider>(Make("B"));
    Collision record;
    record.flags = NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH;
    record.rigidbodyA = &a;
    record.colliderB = &b; // a static collider receives on its own game object
    Manager().GetCollisionQueue().push_back(record);
    Manager().FixedUpdate();
    EXPECT_EQ((std::vector<std::string>{"A:OnCollisionEnter:0", "B:OnCollisionEnter:1", "A:OnCollisionStay:0",
                                        "B:OnCollisionStay:1"}),
              gReceived);
    EXPECT_TRUE(Manager().GetCollisionQueue().empty());
}

TEST_F(PhysicsStepTest, TriggersTellTheTriggerThenTheOthersBody)
{
    auto [body, child, childCollider, trigger] = MakeBodyAndTrigger();
    ASSERT_NE(nullptr, childCollider.GetRigidbody());
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_ENTER, &trigger, &childCollider});
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_STAY, &trigger, &childCollider});
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_LEAVE, &trigger, &childCollider});
    Manager().FixedUpdate();
    EXPECT_EQ((std::vector<std::string>{"Trigger:OnTriggerEnter:Child", "Body:OnTriggerEnter:Trigger",
                                        "Trigger:OnTriggerStay:Child", "Body:OnTriggerStay:Trigger",
                                        "Trigger:OnTriggerExit:Child", "Body:OnTriggerExit:Trigger"}),
              gReceived);
}

// The other side of a trigger entry is found again after the trigger's message when anything was
// destroyed meanwhile, and only then: a collider gone by then is told nothing, and a collider that
// stays is told with no look-up.
TEST_F(PhysicsStepTest, ATriggersOtherSideDestroyedByItsMessageIsToldNothing)
{
    auto [body, child, childCollider, trigger] = MakeBodyAndTrigger();
    BoxCollider& bystander = *AddComponent<BoxCollider>(Make("Bystander"));
    const int childID = child.GetInstanceID();
    gDestroyPastTheLock = body.GetInstanceID();
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_ENTER, &trigger, &childCollider});
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_STAY, &trigger, &bystander});
    Manager().FixedUpdate();
    EXPECT_EQ(nullptr, Object::IDToPointer(childID));
    EXPECT_EQ((std::vector<std::string>{"Trigger:OnTriggerEnter:Child", "Trigger:OnTriggerStay:Bystander",
                                        "Bystander:OnTriggerStay:Trigger"}),
              gReceived);
}

TEST_F(PhysicsStepTest, ImmediateDestructionIsRefusedDuringDelivery)
{
    Rigidbody& a = *AddComponent<Rigidbody>(Make("A"));
    GameObject& victim = Make("Victim");
    gDestroyOnEnter = victim.GetInstanceID();
    Collision record;
    record.flags = NX_NOTIFY_ON_START_TOUCH;
    record.rigidbodyA = &a;
    Manager().GetCollisionQueue().push_back(record);
    Manager().FixedUpdate();
    EXPECT_TRUE(m_Log->Contains("Destroying object immediately is not permitted during physics trigger and contact "
                                "callbacks. You must use Destroy instead."));
    EXPECT_NE(nullptr, Object::IDToPointer(gDestroyOnEnter)) << "refused, and Destroy waits for the end of the frame";
    EXPECT_FALSE(IsDestroyImmediateLocked());
    gDestroyOnEnter = 0;
}

TEST_F(PhysicsStepTest, PosesAreWrittenParentsFirstAndSleepingBodiesNotAtAll)
{
    GameObject& parent = Make("Parent");
    Rigidbody& parentBody = *AddComponent<Rigidbody>(parent);
    GameObject& child = Make("Child", parent.GetTransformPtr());
    Rigidbody& childBody = *AddComponent<Rigidbody>(child);
    // The kit moved both: the parent up by 1, the child to (5, 5, 5) in the world.
    parentBody.GetActor()->setGlobalPosition(Vector3f(0, 1, 0));
    childBody.GetActor()->setGlobalPosition(Vector3f(5, 5, 5));
    Manager().FixedUpdate();
    EXPECT_EQ(Vector3f(0, 1, 0), parent.GetTransformPtr()->GetPosition());
    EXPECT_EQ(Vector3f(5, 5, 5), child.GetTransformPtr()->GetPosition()) << "the child is written after its parent";

    // A resting scene: every actor sleeps, no transform is written.
    parentBody.GetActor()->putToSleep();
    childBody.GetActor()->putToSleep();
    parentBody.GetActor()->setGlobalPosition(Vector3f(9, 9, 9));
    Manager().FixedUpdate();
    EXPECT_EQ(Vector3f(0, 1, 0), parent.GetTransformPtr()->GetPosition());
}

// The write-back keeps its order of the bodies from one step to the next, as long as the depth
// buckets stay as they were: bodies that came, went or were destroyed since, and a parent whose
// body came after its child's, are written as the buckets stand at the step.
TEST_F(PhysicsStepTest, TheWriteBackFollowsTheBodiesAsTheyStandAtEachStep)
{
    GameObject& first = Make("First");
    Rigidbody& firstBody = *AddComponent<Rigidbody>(first);
    Manager().FixedUpdate();

    GameObject& parent = Make("Parent");
    GameObject& child = Make("Child", parent.GetTransformPtr());
    Rigidbody& childBody = *AddComponent<Rigidbody>(child);
    Rigidbody& parentBody = *AddComponent<Rigidbody>(parent);
    firstBody.GetActor()->setGlobalPosition(Vector3f(1, 2, 3));
    parentBody.GetActor()->setGlobalPosition(Vector3f(0, 1, 0));
    childBody.GetActor()->setGlobalPosition(Vector3f(5, 5, 5));
    Manager().FixedUpdate();
    EXPECT_EQ(Vector3f(1, 2, 3), first.GetTransformPtr()->GetPosition());
    EXPECT_EQ(Vector3f(0, 1, 0), parent.GetTransformPtr()->GetPosition());
    EXPECT_EQ(Vector3f(5, 5, 5), child.GetTransformPtr()->GetPosition()) << "the parent is written first";

    // A deactivated body has its actor in the inactive scene and is not written; a destroyed one is
    // not looked at.
    first.Deactivate();
    firstBody.GetActor()->setGlobalPosition(Vector3f(7, 7, 7));
    DestroyObjectImmediate(&child);
    parentBody.GetActor()->setGlobalPosition(Vector3f(0, 2, 0));
    Manager().FixedUpdate();
    EXPECT_EQ(Vector3f(0, 2, 0), parent.GetTransformPtr()->GetPosition());
    EXPECT_EQ(Vector3f(1, 2, 3), first.GetTransformPtr()->GetPosition());

    // Active again: written again.
    first.Activate();
    ASSERT_TRUE(firstBody.IsInActiveScene());
    firstBody.GetActor()->setGlobalPosition(Vector3f(3, 2, 1));
    Manager().FixedUpdate();
    EXPECT_EQ(Vector3f(3, 2, 1), first.GetTransformPtr()->GetPosition());
}

TEST_F(PhysicsStepTest, TooDeepHierarchiesAreReportedAndGoLast)
{
    Transform* parent = nullptr;
    for (int i = 0; i < 70; ++i)
        parent = Make("link", parent).GetTransformPtr();
    m_Log->Clear();
    AddComponent<Rigidbody>(parent->GetGameObject());
    EXPECT_TRUE(m_Log->Contains("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"));
}

TEST_F(PhysicsStepTest, TheZeroStepKeepsItsReportsForTheNextFixedStep)
{
    Rigidbody& a = *AddComponent<Rigidbody>(Make("A"));
    TakeCalls();
    Manager().SimulateZeroStep();
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_EQ(3u, calls.size());
    EXPECT_NE(std::string::npos, calls[0].find("simulate 0"));
    Collision record;
    record.flags = NX_NOTIFY_ON_START_TOUCH;
    record.rigidbodyA = &a;
    Manager().GetCollisionQueue().push_back(record);
    Manager().SimulateZeroStep();
    EXPECT_TRUE(gReceived.empty());
    EXPECT_EQ(1u, Manager().GetCollisionQueue().size());
    Manager().FixedUpdate();
    EXPECT_EQ(std::vector<std::string>{"A:OnCollisionEnter:0"}, gReceived);
}

TEST_F(PhysicsStepTest, KeptReportsNamingAColliderOrBodyDestroyedBeforeTheNextStepAreDropped)
{
    // Time stands still: the zero step queued these, then a script destroyed the trigger's partner
    // and a body at once in Update, before the next fixed step could deliver them.
    BoxCollider& trigger = *AddComponent<BoxCollider>(Make("Trigger"));
    trigger.SetIsTrigger(true);
    BoxCollider& doomed = *AddComponent<BoxCollider>(Make("Doomed"));
    BoxCollider& kept = *AddComponent<BoxCollider>(Make("Kept"));
    GameObject& bodyObject = Make("DoomedBody");
    Rigidbody& doomedBody = *AddComponent<Rigidbody>(bodyObject);
    Rigidbody& keptBody = *AddComponent<Rigidbody>(Make("KeptBody"));
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_ENTER, &trigger, &doomed});
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_ENTER, &trigger, &kept});
    Collision withBody;
    withBody.flags = NX_NOTIFY_ON_START_TOUCH;
    withBody.rigidbodyA = &doomedBody;
    withBody.colliderB = &kept;
    Collision byContact; // the body's actor is kept, but a contact names the doomed collider
    byContact.flags = NX_NOTIFY_ON_START_TOUCH;
    byContact.rigidbodyA = &keptBody;
    byContact.colliderB = &kept;
    byContact.contacts.push_back({&kept, &doomed, Vector3f(0, 0, 0), Vector3f(0, 1, 0)});
    Collision untouched;
    untouched.flags = NX_NOTIFY_ON_START_TOUCH;
    untouched.rigidbodyA = &keptBody;
    untouched.colliderB = &kept;
    for (const Collision* record : {&withBody, &byContact, &untouched})
        Manager().GetCollisionQueue().push_back(*record);
    Manager().SimulateZeroStep();
    ASSERT_TRUE(gReceived.empty());

    DestroyObjectImmediate(&doomed);
    DestroyObjectImmediate(&bodyObject);
    Manager().FixedUpdate();
    EXPECT_EQ((std::vector<std::string>{"Trigger:OnTriggerEnter:Kept", "Kept:OnTriggerEnter:Trigger",
                                        "KeptBody:OnCollisionEnter:0", "Kept:OnCollisionEnter:1"}),
              gReceived);

    // Disabling releases the shape too: its reports go with it.
    gReceived.clear();
    Manager().GetTriggerQueue().push_back({NX_TRIGGER_ON_STAY, &trigger, &kept});
    kept.SetEnabled(false);
    Manager().FixedUpdate();
    EXPECT_TRUE(gReceived.empty());
}

TEST_F(PhysicsStepTest, ExtrapolationDrawsTheBodyAheadByItsVelocity)
{
    Rigidbody& body = *AddComponent<Rigidbody>(Make("Body"));
    body.SetInterpolation(2);
    body.SetVelocity(Vector3f(0, -10, 0));
    ScopedManager<TimeManager> timeManager(ManagerContext::kTimeManager);
    TimeManager& time = *timeManager;
    time.SetTime(0.03);
    while (time.StepFixedTime())
        Manager().FixedUpdate(); // clears the skip flag
    const double elapsed = time.GetCurTime() - time.GetFixedTime();
    ASSERT_NEAR(0.01, elapsed, 1e-6);
    Manager().InterpolateRigidbodies();
    EXPECT_NEAR(-10.0 * elapsed, body.GetTransformPtr()->GetPosition().y, 1e-4);

    // A rotation of pi about Z over one second is a half turn.
    const Quaternionf half = PhysicsManager::ExtrapolationRotation(Vector3f(0, 0, 3.14159265F), 1.0F);
    EXPECT_NEAR(1.0F, std::fabs(half.z), 1e-5F);
    EXPECT_EQ(1.0F, PhysicsManager::ExtrapolationRotation(Vector3f(0, 0, 1e-6F), 1.0F).w);
}

// The same step on real Bullet: a unit box body dropped from 3 m onto a static floor whose top is
// at 0 comes to rest at 0.5, and its landing reaches both game objects.
class BulletPhysicsStepTest : public PhysicsStepTest
{
protected:
    void SetUp() override
    {
        PhysicsStepTest::SetUp();
        UseBulletKit();
    }
};

TEST_F(BulletPhysicsStepTest, ADroppedBoxLandsAndRestsOnTheFloor)
{
    GameObject& floor = Make("Floor");
    floor.GetTransformPtr()->SetPosition(Vector3f(0, -0.5F, 0));
    floor.GetTransformPtr()->SetLocalScale(Vector3f(20, 1, 20));
    AddComponent<BoxCollider>(floor);
    GameObject& box = Make("Box");
    box.GetTransformPtr()->SetPosition(Vector3f(0, 3, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(box);
    AddComponent<BoxCollider>(box);
    body.SupportedMessagesDidChange(2); // as for a script with OnCollisionEnter
    for (int step = 0; step < 150; ++step)
        Manager().FixedUpdate();
    EXPECT_NEAR(0.5F, box.GetTransformPtr()->GetPosition().y, 0.02F);
    // The kit names the pair in its own order; each side hears the landing once, the second flipped.
    ASSERT_GE(gReceived.size(), 2u);
    const std::vector<std::string> landing(gReceived.begin(), gReceived.begin() + 2);
    EXPECT_TRUE(landing == (std::vector<std::string>{"Box:OnCollisionEnter:0", "Floor:OnCollisionEnter:1"}) ||
                landing == (std::vector<std::string>{"Floor:OnCollisionEnter:0", "Box:OnCollisionEnter:1"}))
        << landing[0] << ", " << landing[1];
}

TEST_F(BulletPhysicsStepTest, AConstantForceAcceleratesItsBodyInTheFixedPass)
{
    struct Case
    {
        bool enabled;
        float speed;
    };
    std::vector<std::pair<Rigidbody*, Case>> bodies;
    for (Case c : {Case{true, 10.0F}, Case{false, 0.0F}})
    {
        GameObject& go = Make("Pushed");
        Rigidbody& body = *AddComponent<Rigidbody>(go);
        body.SetUseGravity(false);
        ConstantForce& force = *AddComponent<ConstantForce>(go);
        force.m_Force = Vector3f(0, 10, 0);
        force.SetEnabled(c.enabled);
        bodies.push_back({&body, c});
    }
    // One second of fixed steps of 0.02 s: the fixed behaviours, then the physics step.
    for (int step = 0; step < 50; ++step)
    {
        GetFixedBehaviourManager().Update();
        Manager().FixedUpdate();
    }
    for (const auto& [body, c] : bodies)
        EXPECT_NEAR(c.speed, body->GetVelocity().y, 0.1F) << (c.enabled ? "enabled" : "disabled");
}

TEST_F(BulletPhysicsStepTest, BodiesKeepTheirStateOnTheRealKit)
{
    // A body carrying only a trigger: mass from the body, centre of mass at the origin, unit inertia.
    GameObject& triggerObject = Make("TriggerBody");
    triggerObject.Deactivate();
    Rigidbody& triggerBody = *AddComponent<Rigidbody>(triggerObject);
    AddComponent<BoxCollider>(triggerObject)->SetIsTrigger(true);
    triggerObject.Activate();
    triggerBody.SetMass(4);
    triggerBody.UpdateMassDistribution();
    EXPECT_EQ(4.0F, triggerBody.GetMass());
    EXPECT_EQ(Vector3f(0, 0, 0), triggerBody.GetCenterOfMass());
    EXPECT_EQ(Vector3f(1, 1, 1), triggerBody.GetInertiaTensor());

    // Parked in the inactive scene and back: the Bullet actor is rebuilt with the same velocity.
    GameObject& moving = Make("Moving");
    Rigidbody& body = *AddComponent<Rigidbody>(moving);
    AddComponent<BoxCollider>(moving);
    body.SetUseGravity(false);
    body.SetVelocity(Vector3f(1, 0, 2));
    body.SetAngularVelocity(Vector3f(0, 0.5F, 0));
    moving.Deactivate();
    EXPECT_EQ(GetInactivePhysicsScene(), &body.GetActor()->getScene());
    moving.Activate();
    EXPECT_EQ(GetPhysicsScene(), &body.GetActor()->getScene());
    EXPECT_NEAR(1.0F, body.GetVelocity().x, 1e-5F);
    EXPECT_NEAR(2.0F, body.GetVelocity().z, 1e-5F);
    EXPECT_NEAR(0.5F, body.GetAngularVelocity().y, 1e-5F);
    Manager().FixedUpdate();
    EXPECT_NEAR(0.02F, moving.GetTransformPtr()->GetPosition().x, 1e-4F) << "and it goes on moving";
}

TEST_F(BulletPhysicsStepTest, InterpolationDrawsBetweenTheLastTwoPhysicsPoses)
{
    GameObject& go = Make("Falling");
    go.GetTransformPtr()->SetPosition(Vector3f(0, 10, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(go);
    AddComponent<SphereCollider>(go);
    body.SetInterpolation(1);
    ScopedManager<TimeManager> timeManager(ManagerContext::kTimeManager);
    TimeManager& time = *timeManager;
    float previous = 0.0F, current = 0.0F;
    for (double frame : {0.03, 0.07})
    {
        time.SetTime(frame);
        bool first = true;
        while (time.StepFixedTime())
        {
            if (first)
                Manager().RestoreInterpolatedPoses();
            first = false;
            // Scripts of the fixed step see the physics pose.
            EXPECT_FLOAT_EQ(body.GetActor()->getGlobalPosition().y, go.GetTransformPtr()->GetPosition().y);
            previous = body.GetActor()->getGlobalPosition().y;
            Manager().FixedUpdate();
            current = body.GetActor()->getGlobalPosition().y;
        }
        Manager().InterpolateRigidbodies();
    }
    // The frame at 0.07 is 0.01 after the step at 0.06: halfway between the two physics poses.
    ASSERT_LT(current, previous);
    EXPECT_NEAR(previous + 0.5F * (current - previous), go.GetTransformPtr()->GetPosition().y, 1e-4F);
}

TEST_F(BulletPhysicsStepTest, AColliderAtANonFinitePositionUnderABodyGetsNoShape)
{
    GameObject& bodyObject = Make("Body");
    Rigidbody& body = *AddComponent<Rigidbody>(bodyObject);
    GameObject& child = Make("Child", bodyObject.GetTransformPtr());
    child.GetTransformPtr()->SetLocalPosition(Vector3f(std::numeric_limits<float>::infinity(), 0, 0));
    m_Log->Clear();
    BoxCollider& box = *AddComponent<BoxCollider>(child);
    EXPECT_TRUE(m_Log->Contains("Invalid parameter because it was infinity or nan."));
    EXPECT_EQ(nullptr, box.GetShape());
    EXPECT_EQ(0u, body.GetActor()->getNbShapes());
    Manager().FixedUpdate();
    EXPECT_TRUE(std::isfinite(body.GetActor()->getGlobalPosition().y)) << "the body goes on unharmed";
}

TEST_F(BulletPhysicsStepTest, ContinuousCollisionStopsAFastBodyAtAThinWall)
{
    // A small ball at 400 m/s covers 8 m per step; the wall is 0.1 m thick.
    for (int mode : {0, 1})
    {
        GameObject& wall = Make("Wall");
        wall.GetTransformPtr()->SetPosition(Vector3f(0, 0, 5 + 10 * mode));
        AddComponent<BoxCollider>(wall)->SetSize(Vector3f(4, 4, 0.1F));
        GameObject& ball = Make("Ball");
        ball.GetTransformPtr()->SetPosition(Vector3f(0, 0, 10 * mode));
        ball.Deactivate();
        Rigidbody& body = *AddComponent<Rigidbody>(ball);
        body.SetUseGravity(false);
        body.SetCollisionDetectionMode(mode);
        AddComponent<SphereCollider>(ball)->SetRadius(0.2F);
        ball.Activate();
        body.SetVelocity(Vector3f(0, 0, 400));
        for (int step = 0; step < 3; ++step)
            Manager().FixedUpdate();
        const float z = ball.GetTransformPtr()->GetPosition().z - 10 * mode;
        if (mode == 0)
            EXPECT_GT(z, 5.0F) << "without a skeleton the ball passes through";
        else
            EXPECT_LT(z, 5.0F) << "with a skeleton the ball stops at the wall";
        DestroyObjectImmediate(&ball);
        DestroyObjectImmediate(&wall);
    }
}
