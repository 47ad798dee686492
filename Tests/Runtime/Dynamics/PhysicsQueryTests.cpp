// The physics queries on the real kit over Bullet: rays (closest, any, all) with distances, masks,
// triggers and infinite reach; capsule casts with their hit cap and infinite sweeps; sphere
// overlaps and checks; collision ignoring; a collider's own ray and closest point; body sweeps.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Geometry/Ray.h"

#include <limits>
#include <vector>

namespace
{
const float kInfinity = std::numeric_limits<float>::infinity();
// With every bit set, the mask lets all layers through, including layer 2, which kDefaultQueryMask
// leaves out.
const int kAllLayers = -1;

// Every query here runs against real Bullet shapes, so the expected numbers follow from box faces
// and radii. Objects are remembered by instance ID instead of by pointer, because a test may
// destroy some of them itself.
class PhysicsQueryTest : public FakePhysicsTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes up first and the kit is switched afterwards, before a test
        // creates its first collider.
        FakePhysicsTest::SetUp();
        UseBulletKit();
    }
    void TearDown() override
    {
        // An ID whose object is already gone looks up to null and is skipped, so nothing is
        // destroyed twice. The objects go before the base fixture is torn down.
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        FakePhysicsTest::TearDown();
    }
    // A static box collider of the size at the position, on the layer.
    BoxCollider& Box(const char* name, const Vector3f& position, const Vector3f& size = Vector3f(1, 1, 1), int layer = 0,
                     const Quaternionf& rotation = Quaternionf(0, 0, 0, 1))
    {
        GameObject& go = CreateGameObject(name, "Transform", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        go.SetLayer(layer);
        go.GetTransformPtr()->SetPositionAndRotation(position, rotation);
        // The object is inactive while the collider is added and sized, so activation finds the
        // final layer, pose and size together.
        go.Deactivate();
        BoxCollider& box = *AddComponent<BoxCollider>(go);
        box.SetSize(size);
        go.Activate();
        return box;
    }
    std::vector<int> m_Objects;
};
} // namespace

TEST_F(PhysicsQueryTest, RaysFindTheNearestColliderWithinTheirDistanceAndMask)
{
    BoxCollider& near = Box("Near", Vector3f(0, 0, 5), Vector3f(2, 2, 2)); // front face at z = 4
    Box("Far", Vector3f(0, 0, 10000));
    Box("Hidden", Vector3f(0, 0, 2), Vector3f(1, 1, 1), 2);
    const Ray ahead(Vector3f(0, 0, 0), Vector3f(0, 0, 1));
    RaycastHit hit;
    // The counter is compared with its value at this point, so rays cast earlier do not matter.
    const long long raysBefore = Manager().GetSingleRayCount();
    // Hidden begins at z = 1.5, nearer than Near, but sits on layer 2, so the default mask yields
    // Near at 4.
    ASSERT_TRUE(Manager().Raycast(ahead, 5, hit, PhysicsManager::kDefaultQueryMask)) << "layer 2 is left out";
    EXPECT_EQ(&near, hit.collider);
    EXPECT_NEAR(4.0F, hit.distance, 1e-3F);
    EXPECT_NEAR(4.0F, hit.point.z, 1e-3F);
    EXPECT_NEAR(-1.0F, hit.normal.z, 1e-3F);
    // Near's face at 4 is just beyond a reach of 3.9, so both the ray with a hit record and the
    // plain test must miss.
    EXPECT_FALSE(Manager().Raycast(ahead, 3.9F, hit, PhysicsManager::kDefaultQueryMask));
    EXPECT_FALSE(Manager().RaycastTest(ahead, 3.9F, PhysicsManager::kDefaultQueryMask));
    // The three are the hit above and the two misses; RaycastTest counts just as Raycast does.
    EXPECT_EQ(raysBefore + 3, Manager().GetSingleRayCount()) << "every single ray counts, hit or not";
    ASSERT_TRUE(Manager().Raycast(ahead, 5, hit, kAllLayers));
    EXPECT_EQ(std::string("Hidden"), hit.collider->GetGameObject().GetName());

    // An infinite ray reaches a collider 10,000 units away.
    const Ray up(Vector3f(0, 0, 9000), Vector3f(0, 0, 1));
    ASSERT_TRUE(Manager().Raycast(up, kInfinity, hit, kAllLayers));
    EXPECT_EQ(std::string("Far"), hit.collider->GetGameObject().GetName());
    // Far is a unit box centred at 10000, so its face is at 9999.5, and the ray starts at 9000:
    // 999.5 remains.
    EXPECT_NEAR(999.5F, hit.distance, 0.01F);
    EXPECT_TRUE(Manager().RaycastTest(up, kInfinity, kAllLayers));
    // Straight up along Y there is no box, so infinite reach alone must not produce a hit.
    EXPECT_FALSE(Manager().RaycastTest(Ray(Vector3f(0, 0, 0), Vector3f(0, 1, 0)), kInfinity, kAllLayers));

    // Every hit, in one list that the next call replaces.
    const std::vector<RaycastHit>& all = Manager().RaycastAll(ahead, kInfinity, kAllLayers);
    // The three are Hidden, Near and Far, all on the Z axis.
    EXPECT_EQ(3u, all.size());
    Manager().RaycastAll(ahead, 3, kAllLayers);
    // The reference still points at the manager's list, which now holds only Hidden: a reach of 3
    // ends before Near's face at 4. A caller that needs the first result must copy it before
    // asking again.
    EXPECT_EQ(1u, all.size()) << "the second call's hits replace the first's";
}

TEST_F(PhysicsQueryTest, RaysPassTriggersUnlessRaycastsHitTriggers)
{
    for (bool hitTriggers : {false, true})
    {
        Manager().SetRaycastsHitTriggers(hitTriggers);
        BoxCollider& trigger = Box("Trigger", Vector3f(0, 0, 3));
        trigger.SetIsTrigger(true);
        RaycastHit hit;
        EXPECT_EQ(hitTriggers, Manager().Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), 10, hit, kAllLayers));
        // Each pass removes its own trigger, so the next one starts with an empty scene. The ID
        // stays in m_Objects, where TearDown finds nothing for it.
        DestroyObjectImmediate(&trigger.GetGameObject());
    }
}

TEST_F(PhysicsQueryTest, CapsuleCastsReportSweptDistancesAndAtMost128Hits)
{
    Box("Wall", Vector3f(0, 0, 5), Vector3f(10, 10, 1)); // front face at z = 4.5
    RaycastHit hit;
    // A capsule of radius 0.5 from (0, -1, 0) to (0, 1, 0) swept along Z touches the wall after 4 m.
    for (float distance : {10.0F, kInfinity})
    {
        ASSERT_TRUE(Manager().CapsuleCast(Vector3f(0, -1, 0), Vector3f(0, 1, 0), 0.5F, Vector3f(0, 0, 1), distance, hit,
                                          kAllLayers));
        // The wall's face at 4.5 less the radius of 0.5 leaves 4.0 of travel. The infinite sweep
        // is given a wider tolerance than the one of 10 m.
        EXPECT_NEAR(4.0F, hit.distance, distance == kInfinity ? 0.1F : 0.02F) << distance;
        EXPECT_EQ(std::string("Wall"), hit.collider->GetGameObject().GetName());
    }
    EXPECT_FALSE(Manager().CapsuleCast(Vector3f(0, -1, 0), Vector3f(0, 1, 0), 0.5F, Vector3f(0, 0, 1), 3.0F, hit, kAllLayers));

    // The posts stand one unit apart from z = -2 to z = -201, all in the path of the cast below;
    // the wall lies the other way.
    for (int i = 0; i < 200; ++i)
        Box("Post", Vector3f(0, 0, -2.0F - (float)i));
    // Both ends of the capsule coincide, which makes it a sphere of radius 0.2. It passes through
    // all 200 posts, so the count shows the cap and not the number of colliders met.
    const std::vector<RaycastHit>& hits =
        Manager().CapsuleCastAll(Vector3f(0, 0, 0), Vector3f(0, 0, 0), 0.2F, Vector3f(0, 0, -1), kInfinity, kAllLayers);
    EXPECT_EQ(128u, hits.size());
}

TEST_F(PhysicsQueryTest, SphereOverlapsTestTheShapesThemselves)
{
    BoxCollider& box = Box("Box", Vector3f(0, 0, 0));
    Box("Layer2", Vector3f(10, 0, 0), Vector3f(1, 1, 1), 2);
    // A box turned 45 degrees about Z: its bounds reach (0.707, 0.707), its corner only (0.707, 0).
    const float s = std::sin(0.3926991F);
    // A quaternion holds the sine and cosine of half the angle, so 45 degrees needs those of 22.5
    // degrees, or 0.3926991 radians.
    Box("Turned", Vector3f(20, 0, 0), Vector3f(1, 1, 1), 0, Quaternionf(0, 0, s, std::cos(0.3926991F)));

    // The sphere reaches down to z = 0.4 and the box's face is at 0.5, so they overlap by 0.1.
    std::vector<Collider*> found = Manager().OverlapSphere(Vector3f(0, 0, 0.9F), 0.5F, kAllLayers);
    EXPECT_EQ(std::vector<Collider*>{&box}, found) << "listed once";
    EXPECT_EQ(1u, Manager().OverlapSphere(Vector3f(10, 0, 0), 1, kAllLayers).size());
    EXPECT_TRUE(Manager().CheckSphere(Vector3f(10, 0, 0), 1, kAllLayers));
    EXPECT_FALSE(Manager().CheckSphere(Vector3f(10, 0, 0), 1, PhysicsManager::kDefaultQueryMask)) << "layer 2 left out";
    // Near the bounds' corner of the turned box, outside the box.
    EXPECT_TRUE(Manager().OverlapSphere(Vector3f(20.65F, 0.65F, 0), 0.1F, kAllLayers).empty());
    // The point lies 0.919 from the box's centre along the diagonal, and the face there is 0.5
    // away. The gap of 0.419 exceeds the radius of 0.1, so a test against bounds alone would
    // wrongly report a hit.
    EXPECT_FALSE(Manager().CheckSphere(Vector3f(20.65F, 0.65F, 0), 0.1F, kAllLayers));
    EXPECT_TRUE(Manager().CheckCapsule(Vector3f(-3, 0, 0), Vector3f(3, 0, 0), 0.1F, kAllLayers));
    // Raised to y = 2, the capsule's underside is at 1.9, well above the box's top at 0.5.
    EXPECT_FALSE(Manager().CheckCapsule(Vector3f(-3, 2, 0), Vector3f(3, 2, 0), 0.1F, kAllLayers));
}

TEST_F(PhysicsQueryTest, IgnoredCollidersPassThroughEachOtherUntilOneIsRecreated)
{
    BoxCollider& floor = Box("Floor", Vector3f(0, -0.5F, 0), Vector3f(20, 1, 20));
    GameObject& crate = CreateGameObject("Crate", "Transform", nullptr);
    m_Objects.push_back(crate.GetInstanceID());
    crate.GetTransformPtr()->SetPosition(Vector3f(0, 1, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(crate);
    BoxCollider& box = *AddComponent<BoxCollider>(crate);

    floor.SetEnabled(false);
    // With the floor disabled the request is only answered by the log message, so it has to be
    // made again once both colliders are enabled.
    Manager().IgnoreCollision(box, floor, true);
    EXPECT_TRUE(m_Log->Contains("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"));
    floor.SetEnabled(true);
    Manager().IgnoreCollision(box, floor, true);
    for (int step = 0; step < 50; ++step)
        Manager().FixedUpdate();
    // The floor fills y from -1 to 0, so a crate centre below -1 has really gone through it.
    EXPECT_LT(crate.GetTransformPtr()->GetPosition().y, -1.0F) << "falls through the ignored floor";

    // A new shape for the floor forgets the pair.
    crate.GetTransformPtr()->SetPosition(Vector3f(0, 1, 0));
    // The speed gained in the first fall is cleared, so the second drop starts at rest like the
    // first.
    body.SetVelocity(Vector3f(0, 0, 0));
    floor.SetEnabled(false);
    floor.SetEnabled(true);
    for (int step = 0; step < 50; ++step)
        Manager().FixedUpdate();
    // The unit crate rests with its centre half its height above the floor's top at 0.
    EXPECT_NEAR(0.5F, crate.GetTransformPtr()->GetPosition().y, 0.05F);
}

TEST_F(PhysicsQueryTest, CollidersAndBodiesAnswerForThemselves)
{
    BoxCollider& target = Box("Target", Vector3f(0, 0, 5), Vector3f(2, 2, 2));
    Box("Other", Vector3f(0, 0, 2));
    RaycastHit hit;
    // Other stands in front at z = 1.5, so a scene query would stop there; the collider's own ray
    // tests just that collider.
    ASSERT_TRUE(target.Raycast(Ray(Vector3f(0, 0, 0), Vector3f(0, 0, 1)), kInfinity, hit)) << "the other box is not asked";
    EXPECT_EQ(&target, hit.collider);
    EXPECT_NEAR(4.0F, hit.distance, 1e-3F);
    float squared = 0;
    // The point is clamped to the bounds, which run from (-1, -1, 4) to (1, 1, 6): only z changes,
    // from 0 to 4, and the squared distance is 16.
    EXPECT_EQ(Vector3f(0, 1, 4), target.ClosestPointOnBounds(Vector3f(0, 1, 0), squared));
    EXPECT_NEAR(16.0F, squared, 1e-4F);
    // A point inside the bounds is its own closest point, at distance 0.
    EXPECT_EQ(Vector3f(0, 0, 5), target.ClosestPointOnBounds(Vector3f(0, 0, 5), squared));
    EXPECT_EQ(0.0F, squared);

    // A unit box body swept sideways meets the wall 3.5 m away, not its own shape.
    GameObject& mover = CreateGameObject("Mover", "Transform", nullptr);
    m_Objects.push_back(mover.GetInstanceID());
    mover.GetTransformPtr()->SetPosition(Vector3f(-10, 0, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(mover);
    AddComponent<BoxCollider>(mover);
    Box("Wall", Vector3f(-6, 0, 0));
    Box("Beyond", Vector3f(-2, 0, 0));
    ASSERT_TRUE(body.SweepTest(Vector3f(1, 0, 0), kInfinity, hit));
    EXPECT_EQ(std::string("Wall"), hit.collider->GetGameObject().GetName());
    // The mover's leading face is at x = -9.5 and the wall's near face at -6.5, so the sweep
    // travels 3.0.
    EXPECT_NEAR(3.0F, hit.distance, 0.1F);
    EXPECT_FALSE(body.SweepTest(Vector3f(1, 0, 0), 2.5F, hit));
    // Target and Other are off the path: the mover spans z from -0.5 to 0.5 and they begin at 4
    // and 1.5.
    EXPECT_EQ(2u, body.SweepTestAll(Vector3f(1, 0, 0), kInfinity).size()) << "the wall and the box beyond it";
}
