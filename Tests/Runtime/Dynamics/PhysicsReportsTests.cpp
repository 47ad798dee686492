// The kit's report callbacks: trigger, contact and joint-break reports become plain queue records.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Platform/Physics/NxJoint.h"
#include "Runtime/Dynamics/PhysicMaterial.h"

namespace
{
// Stand-ins for the engine's colliders and bodies: the reports only pass their addresses on.
Collider* const kColliderA = reinterpret_cast<Collider*>(0x1000);
Collider* const kColliderB = reinterpret_cast<Collider*>(0x2000);
// The three addresses differ, so a report that mixes up its sides fails the comparisons below.
// They must never be dereferenced.
Rigidbody* const kBody = reinterpret_cast<Rigidbody*>(0x3000);

// Creates an actor with one box shape, whose user data pointers are what the reports translate
// back into engine addresses. A null body descriptor makes the actor static. The descriptor points
// at locals, so it must not outlive this call.
NxActor* MakeActor(NxScene& scene, bool dynamic, void* actorData, void* shapeData)
{
    NxBoxShapeDesc box;
    box.userData = shapeData;
    NxBodyDesc body;
    body.mass = 1.0F;
    body.linearVelocity = Vector3f(1, 2, 3);
    NxActorDesc desc;
    desc.shapes.push_back(&box);
    desc.body = dynamic ? &body : nullptr;
    desc.userData = actorData;
    return scene.createActor(desc);
}
} // namespace

TEST_F(FakePhysicsTest, TheKitsReportsBecomeQueuedRecords)
{
    PhysicsManager& manager = Manager();
    NxActor* moving = MakeActor(*Scene(), true, kBody, kColliderA);
    // The static actor carries no body address, only its shape's collider, which is why rigidbodyB
    // is expected to be null below.
    NxActor* still = MakeActor(*Scene(), false, nullptr, kColliderB);

    // The report is called directly, with no simulation step, and takes the trigger's shape first
    // and the other shape second.
    Scene()->getUserTriggerReport()->onTrigger(*still->getShapes()[0], *moving->getShapes()[0], NX_TRIGGER_STATUS_ENTER);
    ASSERT_EQ(1u, manager.GetTriggerQueue().size());
    EXPECT_EQ(1, manager.GetTriggerQueue()[0].status);
    EXPECT_EQ(kColliderB, manager.GetTriggerQueue()[0].triggerCollider);
    EXPECT_EQ(kColliderA, manager.GetTriggerQueue()[0].otherCollider);

    NxContactPair pair;
    pair.actors[0] = moving;
    pair.actors[1] = still;
    pair.sumNormalForce = Vector3f(0, 9.81F, 0);
    pair.sumFrictionForce = Vector3f(1, 0, 0);
    NxContactShapePair shapes;
    shapes.shapes[0] = moving->getShapes()[0];
    shapes.shapes[1] = still->getShapes()[0];
    shapes.shapeFlags = NX_SF_SHAPE1_DELETED;
    // One patch holds a normal and two points, so it must unfold into two contacts that share the
    // normal (0, 1, 0).
    shapes.patches.push_back({Vector3f(0, 1, 0), {{Vector3f(0, 0, 0), -0.01F}, {Vector3f(1, 0, 0), 0.0F}}});
    pair.stream.push_back(shapes);
    Scene()->getUserContactReport()->onContactNotify(pair, NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH);
    ASSERT_EQ(1u, manager.GetCollisionQueue().size());
    const Collision& record = manager.GetCollisionQueue().front();
    // Both notification bits arrive together in one record instead of being split into two.
    EXPECT_EQ(10, record.flags);
    EXPECT_EQ(kBody, record.rigidbodyA);
    EXPECT_EQ(nullptr, record.rigidbodyB);
    EXPECT_EQ(kColliderA, record.colliderA);
    // The deleted-shape flag does not clear the record's own collider; only the contacts lose
    // theirs, as checked below.
    EXPECT_EQ(kColliderB, record.colliderB);
    EXPECT_EQ(Vector3f(0, 9.81F, 0), record.sumNormalForce);
    EXPECT_EQ(Vector3f(1, 0, 0), record.sumFrictionForce);
    EXPECT_EQ(Vector3f(1, 2, 3), record.relativeVelocity); // the static actor counts as 0
    ASSERT_EQ(2u, record.contacts.size());
    EXPECT_EQ(kColliderA, record.contacts[1].thisCollider);
    EXPECT_EQ(nullptr, record.contacts[1].otherCollider); // the stream marks that shape gone
    EXPECT_EQ(Vector3f(1, 0, 0), record.contacts[1].point);
    EXPECT_EQ(Vector3f(0, 1, 0), record.contacts[1].normal);

    PhysicMaterial* component = CreateObjectFromCode<PhysicMaterial>(); // any engine object
    // A kit joint as the report sees it.
    struct ReportedJoint : NxJoint
    {
        // The overrides only make the class concrete. The scene is held by reference and not
        // owned, and getActors leaves its outputs unwritten.
        explicit ReportedJoint(NxScene& scene) : m_Scene(scene) {}
        NxJointType getType() const override { return NX_JOINT_D6; }
        NxJointState getState() const override { return NX_JS_BROKEN; }
        NxScene& getScene() const override { return m_Scene; }
        void getActors(NxActor**, NxActor**) const override {}
        void setBreakable(NxReal, NxReal) override {}
        void getBreakable(NxReal&, NxReal&) const override {}
        NxScene& m_Scene;
    } joint(*Scene());
    // User data is an untyped pointer, so the component is first converted to Object, and the
    // pointer must be read back as that same type.
    joint.userData = static_cast<Object*>(component);
    EXPECT_TRUE(Scene()->getUserNotify()->onJointBreak(250.0F, joint));
    ASSERT_EQ(1u, manager.GetJointBreakQueue().size());
    EXPECT_EQ(250.0F, manager.GetJointBreakQueue()[0].breakForce);
    // The queue keeps the instance ID and not a pointer, so an entry can be looked up later even
    // if the component has been destroyed meanwhile.
    EXPECT_EQ(component->GetInstanceID(), manager.GetJointBreakQueue()[0].jointInstanceID);
    DestroyObject(component);
}
