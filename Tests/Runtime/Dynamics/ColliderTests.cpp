// The box, sphere and capsule colliders against the recording kit: the kit shape each one makes
// from its fields and the transform's scale, the static actor and its life, trigger, layer,
// material and actor group, transform following, bounds, fitting, and the illegal-parameter path.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/ColliderBounds.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <cmath>
#include <limits>

namespace
{
// The tests build real collider components on game objects and read back what reached the
// recording kit. Make adds the collider to an inactive object, runs the test's setters, then
// activates it, so the shape is first made from finished fields; setters called after Make act on
// a live shape instead. Shape gives the recorded kit shape, or null while the collider has none.
// The objects are remembered by instance ID and destroyed in TearDown before the base fixture goes
// down.
class ColliderTest : public FakePhysicsTest
{
protected:
    void SetUp() override
    {
        FakePhysicsTest::SetUp();
        // The returned manager is dropped; the call is made so that it comes before a test's first
        // collider.
        Manager();
    }
    void TearDown() override
    {
        // The objects go while the base fixture is still up, because destroying a collider also
        // takes its actor out of the scene.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        // The bounds source is shared by all colliders, so one installed by a test must not reach
        // the next test.
        SetColliderLocalBoundsSource(nullptr);
        FakePhysicsTest::TearDown();
    }
    // An inactive game object with a transform at p under scale s, then the collider of class T
    // configured by `set`, then activated.
    template <class T, class Set> T& Make(const Vector3f& scale, Set set, const Vector3f& p = Vector3f(0, 0, 0))
    {
        GameObject& go = CreateGameObject("collider", "Transform", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        // Deactivated before the component is added: otherwise the setters would run on a live
        // shape, and some behave differently there, as a capsule's radius does.
        go.Deactivate();
        go.GetTransformPtr()->SetLocalPosition(p);
        go.GetTransformPtr()->SetLocalScale(scale);
        T& collider = *AddComponent<T>(go);
        set(collider);
        go.Activate();
        return collider;
    }
    // The cast holds only for shapes of the recording kit. Null passes through it, so callers can
    // test the result for a missing shape.
    static RecordingShape* Shape(const Collider& collider) { return static_cast<RecordingShape*>(collider.GetShape()); }

    std::vector<int> m_Objects;
};

// The tiny length expected where a sphere's radius or a capsule's kit height would come out as
// zero.
const float kEpsilon = 0.00001F;

void ExpectVector(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5F)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST_F(ColliderTest, KitShapesTakeTheScaledDimensions)
{
    struct BoxCase
    {
        Vector3f size, scale, halfExtents;
    };
    // Half extents are the absolute size times scale, halved: -4 * 1 gives 2 and 1 * -3 gives 1.5.
    // A zero scale stays 0 here, unlike the sphere's radius below.
    for (const BoxCase& c : {BoxCase{{2, -4, 6}, {1, 1, 1}, {1, 2, 3}}, BoxCase{{1, 1, 1}, {2, 0, -3}, {1, 0, 1.5F}}})
    {
        BoxCollider& box = Make<BoxCollider>(c.scale, [&](BoxCollider& b) { b.SetSize(c.size); });
        ASSERT_NE(nullptr, Shape(box)) << "a zero extent is still a box the kit takes";
        EXPECT_EQ(NX_SHAPE_BOX, Shape(box)->getType());
        ExpectVector(c.halfExtents, Shape(box)->getDimensions());
    }
    struct SphereCase
    {
        Vector3f scale;
        float radius;
    };
    // The default radius 0.5 takes the largest absolute scale of the three axes: 0.5 * 3 = 1.5.
    // With a scale of zero it is held at the epsilon.
    for (const SphereCase& c : {SphereCase{{1, 3, -2}, 1.5F}, SphereCase{{0, 0, 0}, kEpsilon}})
    {
        SphereCollider& sphere = Make<SphereCollider>(c.scale, [](SphereCollider&) {});
        ASSERT_NE(nullptr, Shape(sphere));
        EXPECT_FLOAT_EQ(c.radius, Shape(sphere)->getRadius());
    }
    struct CapsuleCase
    {
        float radius, height;
        int direction;
        Vector3f scale;
        float kitRadius, kitHeight;
    };
    // The kit height leaves out the two round caps. The radius takes the larger of the X and Z
    // scales and the height the Y scale, whatever the direction. The first case gives 1 - 2 * 0.5
    // = 0, raised to the epsilon; the second 4 * 1 - 2 * 1.5 = 1, though it lies along X; the
    // third 6 * 2 - 2 * 1 = 10.
    for (const CapsuleCase& c : {CapsuleCase{0.5F, 1, 1, {1, 1, 1}, 0.5F, kEpsilon},
                                 CapsuleCase{0.5F, 4, 0, {3, 1, 1}, 1.5F, 1.0F},
                                 CapsuleCase{1, 6, 2, {1, 2, 1}, 1.0F, 10.0F}})
    {
        CapsuleCollider& capsule = Make<CapsuleCollider>(c.scale, [&](CapsuleCollider& k) {
            k.SetRadius(c.radius);
            k.SetHeight(c.height);
            k.SetDirection(c.direction);
        });
        ASSERT_NE(nullptr, Shape(capsule));
        EXPECT_FLOAT_EQ(c.kitRadius, Shape(capsule)->getRadius());
        EXPECT_FLOAT_EQ(c.kitHeight, Shape(capsule)->getHeight());
    }
}

TEST_F(ColliderTest, AColliderWithoutABodyHasAStaticActorOfItsOwn)
{
    PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [&](BoxCollider& b) {
        b.GetGameObject().SetLayer(9);
        b.SetCenter(Vector3f(0, 1, 0));
        b.SetMaterial(material);
    }, Vector3f(5, 0, 0));
    RecordingShape* shape = Shape(box);
    ASSERT_NE(nullptr, shape);
    EXPECT_FALSE(shape->getActor().isDynamic());
    EXPECT_EQ(1u, shape->getActor().getNbShapes());
    // The static actor carries no user data; the way back from the kit to the collider is the
    // shape's user data.
    EXPECT_EQ(nullptr, shape->getActor().userData);
    EXPECT_EQ(&box, shape->userData);
    EXPECT_EQ(9, shape->getGroup());
    EXPECT_EQ(material->GetMaterialIndex(), shape->getMaterial());
    EXPECT_EQ(nullptr, box.GetRigidbody());
    // The transform's position (5, 0, 0) plus the collider's centre (0, 1, 0).
    ExpectVector(Vector3f(5, 1, 0), shape->getGlobalPose().t);

    box.GetGameObject().SetLayer(4);
    EXPECT_EQ(4, shape->getGroup()) << "a layer change reaches the shape at once";
    // Without a material the shape falls back to kit material 0. This also lets go of the material
    // before the test destroys it at the end.
    box.SetMaterial(nullptr);
    EXPECT_EQ(0, shape->getMaterial());

    // The actor group follows the game object's script messages.
    struct Case
    {
        int mask;
        NxU16 group;
    };
    // Bit 0 of the mask gives group 2 and wins over bit 1, which alone gives group 1; so mask 3 is
    // group 2, and an empty mask is group 0.
    for (Case c : {Case{1, 2}, Case{2, 1}, Case{3, 2}, Case{0, 0}})
    {
        box.SupportedMessagesDidChange(c.mask);
        EXPECT_EQ(c.group, shape->getActor().getGroup()) << "mask " << c.mask;
    }
    DestroyObject(material);
}

TEST_F(ColliderTest, TheShapeLivesWhileTheColliderIsEnabledAndActive)
{
    SphereCollider& sphere = Make<SphereCollider>(Vector3f(1, 1, 1), [](SphereCollider&) {});
    // This count already includes the sphere's own static actor, hence one less while the sphere
    // is disabled or inactive.
    const NxU32 before = Scene()->getNbActors();
    ASSERT_NE(nullptr, sphere.GetShape());

    sphere.SetEnabled(false);
    EXPECT_EQ(nullptr, sphere.GetShape());
    EXPECT_EQ(before - 1, Scene()->getNbActors()) << "the static actor goes with the shape";
    sphere.SetEnabled(true);
    EXPECT_NE(nullptr, sphere.GetShape());
    EXPECT_EQ(before, Scene()->getNbActors());

    GameObject& go = sphere.GetGameObject();
    go.Deactivate();
    EXPECT_EQ(nullptr, sphere.GetShape());
    EXPECT_EQ(before - 1, Scene()->getNbActors());
    go.Activate();
    EXPECT_NE(nullptr, sphere.GetShape());

    // Destroying only the component leaves no actor behind: the capsule's own destructor cleans up.
    CapsuleCollider& capsule = Make<CapsuleCollider>(Vector3f(1, 1, 1), [](CapsuleCollider&) {});
    // The sphere is active again here, so the capsule's actor is the one above the count.
    ASSERT_EQ(before + 1, Scene()->getNbActors());
    DestroyObjectImmediate(&capsule);
    EXPECT_EQ(before, Scene()->getNbActors());
}

TEST_F(ColliderTest, TriggersRaiseTheTriggerFlagsAndHideFromRaycastsWhenAsked)
{
    const NxU32 kTrigger = NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE | NX_TRIGGER_ON_STAY;
    BoxCollider& made = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider& b) { b.SetIsTrigger(true); });
    EXPECT_EQ(kTrigger, Shape(made)->getFlags()) << "raycasts hit triggers by default";

    // Set before the next box is made, so that turning its trigger on sees the new setting.
    Manager().SetRaycastsHitTriggers(false);
    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider&) {});
    // The raycast setting concerns triggers alone: a plain collider gets no flag from it.
    EXPECT_EQ(0u, Shape(box)->getFlags());
    box.SetIsTrigger(true);
    EXPECT_EQ(kTrigger | NX_SF_DISABLE_RAYCASTING, Shape(box)->getFlags());
    box.SetIsTrigger(false);
    EXPECT_EQ(0u, Shape(box)->getFlags());
}

TEST_F(ColliderTest, StaticShapesFollowTheirTransform)
{
    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider& b) { b.SetCenter(Vector3f(0, 0, 1)); });
    Transform& transform = *box.GetTransformPtr();
    transform.SetPosition(Vector3f(0, 2, 0));
    ExpectVector(Vector3f(0, 2, 1), Shape(box)->getGlobalPose().t);
    // A quarter turn about Y carries the centre from +Z to +X.
    transform.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 3.14159265F / 2));
    // The turned centre (1, 0, 0) plus the position (0, 2, 0); the wider tolerance takes up the
    // rounding of the rotation.
    ExpectVector(Vector3f(1, 2, 0), Shape(box)->getGlobalPose().t, 1e-4F);
    transform.SetLocalScale(Vector3f(2, 4, 6));
    ExpectVector(Vector3f(1, 2, 3), Shape(box)->getDimensions());

    // The capsule lies along its direction: along X the kit's Y axis turns onto the world X axis.
    CapsuleCollider& capsule = Make<CapsuleCollider>(Vector3f(1, 1, 1), [](CapsuleCollider& k) {
        k.SetHeight(3);
    });
    capsule.SetDirection(0);
    const Vector3f axis = Shape(capsule)->getGlobalPose().MultiplyVector(Vector3f(0, 1, 0));
    // The sign is ignored because a capsule is the same either way along its axis.
    EXPECT_NEAR(1.0F, std::fabs(axis.x), 1e-5F);
    const AABB bounds = capsule.GetBounds();
    // Half the full height of 3 along X, and the radius 0.5 across.
    ExpectVector(Vector3f(1.5F, 0.5F, 0.5F), bounds.m_Extent);
}

TEST_F(ColliderTest, ACapsuleRadiusChangeKeepsTheKitHeightUntilTheHeightIsSet)
{
    CapsuleCollider& capsule = Make<CapsuleCollider>(Vector3f(1, 1, 1), [](CapsuleCollider& k) { k.SetHeight(4); });
    EXPECT_FLOAT_EQ(3.0F, Shape(capsule)->getHeight());
    // On a live shape this changes the radius alone. The kit height stays 4 - 2 * 0.5 = 3, so the
    // capsule is 5 long for now, although its height field says 4.
    capsule.SetRadius(1);
    EXPECT_FLOAT_EQ(1.0F, Shape(capsule)->getRadius());
    EXPECT_FLOAT_EQ(3.0F, Shape(capsule)->getHeight());
    // Setting the same height again is not skipped: it works the kit height out anew with the
    // current radius, 4 - 2 * 1 = 2.
    capsule.SetHeight(4);
    EXPECT_FLOAT_EQ(2.0F, Shape(capsule)->getHeight());
}

TEST_F(ColliderTest, BoundsWithAndWithoutAShape)
{
    SphereCollider& sphere = Make<SphereCollider>(Vector3f(2, 1, 1), [](SphereCollider& s) {
        s.SetCenter(Vector3f(1, 0, 0));
        s.SetEnabled(false);
    }, Vector3f(0, 3, 0));
    ASSERT_EQ(nullptr, sphere.GetShape());
    const AABB sphereBounds = sphere.GetBounds();
    // With no shape to ask, the sphere works its bounds out from its fields: the centre 1 * 2
    // along X at height 3, and the radius 0.5 * 2 = 1.
    ExpectVector(Vector3f(2, 3, 0), sphereBounds.m_Center);
    ExpectVector(Vector3f(1, 1, 1), sphereBounds.m_Extent);

    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider& b) {
        b.SetSize(Vector3f(2, 4, 6));
        b.SetEnabled(false);
    }, Vector3f(7, 0, 0));
    ExpectVector(Vector3f(7, 0, 0), box.GetBounds().m_Center);
    // A box without a shape does not use its size: its bounds are a single point until it is
    // enabled.
    ExpectVector(Vector3f(0, 0, 0), box.GetBounds().m_Extent);
    box.SetEnabled(true);
    ExpectVector(Vector3f(1, 2, 3), box.GetBounds().m_Extent);
}

TEST_F(ColliderTest, ResetFromContextFitsTheLocalBounds)
{
    // The source fills in a centre and half sizes, and returns true to say that there are bounds.
    SetColliderLocalBoundsSource([](GameObject&, AABB& bounds) {
        bounds = AABB(Vector3f(0, 1, 0), Vector3f(0.5F, 1, 2));
        return true;
    });
    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [](BoxCollider& b) { b.ResetFromContext(); });
    // The box size is twice the half sizes (0.5, 1, 2), and its centre is that of the bounds.
    ExpectVector(Vector3f(1, 2, 4), box.GetSize());
    ExpectVector(Vector3f(0, 1, 0), box.GetCenter());
    SphereCollider& sphere = Make<SphereCollider>(Vector3f(1, 1, 1), [](SphereCollider& s) { s.ResetFromContext(); });
    // The sphere takes the largest half size, 2, as its radius.
    EXPECT_EQ(2.0F, sphere.GetRadius());
    CapsuleCollider& capsule = Make<CapsuleCollider>(Vector3f(1, 1, 1), [](CapsuleCollider& k) {
        k.SetDirection(2);
        k.ResetFromContext();
    });
    // Radius 2 matches the larger of the X and Z half sizes, and height 2 twice the Y half size.
    // The direction set before the fit is kept.
    EXPECT_EQ(2.0F, capsule.GetRadius());
    EXPECT_EQ(2.0F, capsule.GetHeight());
    EXPECT_EQ(2, capsule.GetDirection());

    // Without bounds: the defaults, through the same setters (the live shape follows).
    SetColliderLocalBoundsSource(nullptr);
    box.ResetFromContext();
    ExpectVector(Vector3f(1, 1, 1), box.GetSize());
    ExpectVector(Vector3f(0.5F, 0.5F, 0.5F), Shape(box)->getDimensions());
    capsule.ResetFromContext();
    EXPECT_EQ(0.5F, capsule.GetRadius());
    EXPECT_EQ(1.0F, capsule.GetHeight());
}

TEST_F(ColliderTest, IllegalParametersLeaveTheColliderWithoutAShape)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const NxU32 before = Scene()->getNbActors();
    BoxCollider& box = Make<BoxCollider>(Vector3f(1, 1, 1), [&](BoxCollider& b) { b.SetSize(Vector3f(nan, 1, 1)); });
    EXPECT_EQ(nullptr, box.GetShape());
    // The refused shape leaves no empty actor behind in the scene.
    EXPECT_EQ(before, Scene()->getNbActors());
    EXPECT_TRUE(m_Log->Contains(
        "This collider has some illegal parameters. Choose 'Reset' in the component popup menu to fix it."));
    // Other entries may be in the log, so one that carries the box's instance ID is enough.
    bool context = false;
    for (const CapturedLogEntry& e : m_Log->Entries())
        context |= e.instanceID == box.GetInstanceID();
    EXPECT_TRUE(context) << "the message names the collider";

    // Cleared so that the box's message cannot satisfy the check for the sphere, whose infinite
    // radius must be refused just as NaN is.
    m_Log->Clear();
    SphereCollider& sphere = Make<SphereCollider>(Vector3f(1, 1, 1), [&](SphereCollider& s) {
        s.SetRadius(std::numeric_limits<float>::infinity());
    });
    EXPECT_EQ(nullptr, sphere.GetShape());
    EXPECT_TRUE(m_Log->Contains("illegal parameters"));
}
