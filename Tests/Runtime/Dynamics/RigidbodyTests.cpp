// Rigidbody against the recording kit: the actor it makes and parks, colliders attaching to it,
// mass distribution, constraints, explosions, transform following and the interpolation node.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Platform/Physics/NxCCDSkeleton.h"
#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace
{
class RigidbodyTest : public FakePhysicsTest
{
protected:
    void SetUp() override
    {
        FakePhysicsTest::SetUp();
        Manager();
    }
    void TearDown() override
    {
        for (int id : m_Objects)
            if (Object* object = Object::IDToPointer(id))
                DestroyObjectImmediate(object);
        FakePhysicsTest::TearDown();
    }
    GameObject& Make(const char* name, const Vector3f& position = Vector3f(0, 0, 0), Transform* parent = nullptr)
    {
        GameObject& go = CreateGameObject(name, "Transform", nullptr);
        m_Objects.push_back(go.GetInstanceID());
        if (parent != nullptr)
            go.GetTransformPtr()->SetParent(parent);
        go.GetTransformPtr()->SetPosition(position);
        return go;
    }
    static RecordingActor* Actor(const Rigidbody& body) { return static_cast<RecordingActor*>(body.GetActor()); }
    bool Called(const std::string& call) const
    {
        const std::vector<std::string>& calls = RecordedPhysicsCalls();
        return std::find_if(calls.begin(), calls.end(), [&](const std::string& c) {
                   return c.find(call) != std::string::npos;
               }) != calls.end();
    }

    std::vector<int> m_Objects;
};

void ExpectVector(const Vector3f& expected, const Vector3f& actual, float tolerance = 1e-5F)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}
} // namespace

TEST_F(RigidbodyTest, CollidersBelowABodyBecomeShapesOfItsActor)
{
    GameObject& root = Make("body", Vector3f(0, 5, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(root);
    ASSERT_NE(nullptr, body.GetActor());
    EXPECT_TRUE(body.GetActor()->isDynamic());
    EXPECT_EQ(&body, body.GetActor()->userData);
    ExpectVector(Vector3f(0, 5, 0), body.GetActor()->getGlobalPosition());
    EXPECT_EQ((NxU32)Manager().GetSolverIterationCount(), body.GetActor()->getSolverIterationCount());

    // A collider on the body's game object and one on a child form one actor with two shapes.
    BoxCollider& own = *AddComponent<BoxCollider>(root);
    GameObject& child = Make("child", Vector3f(2, 5, 0), root.GetTransformPtr());
    SphereCollider& sphere = *AddComponent<SphereCollider>(child);
    ASSERT_NE(nullptr, own.GetShape());
    ASSERT_NE(nullptr, sphere.GetShape());
    EXPECT_EQ(body.GetActor(), &own.GetShape()->getActor());
    EXPECT_EQ(body.GetActor(), &sphere.GetShape()->getActor());
    EXPECT_EQ(&body, sphere.GetRigidbody());
    ExpectVector(Vector3f(2, 0, 0), sphere.GetShape()->getLocalPose().t);
    EXPECT_TRUE(Called("actor" + std::to_string(Actor(body)->Id()) + ".updateMassFromShapes 0 1"));

    // Moving the child moves its shape within the actor.
    child.GetTransformPtr()->SetLocalPosition(Vector3f(0, 3, 0));
    ExpectVector(Vector3f(0, 3, 0), sphere.GetShape()->getLocalPose().t);

    // Re-parented to the root without a body, the child's collider becomes static.
    child.GetTransformPtr()->SetParent(nullptr);
    ASSERT_NE(nullptr, sphere.GetShape());
    EXPECT_FALSE(sphere.GetShape()->getActor().isDynamic());
    EXPECT_EQ(nullptr, sphere.GetRigidbody());
    EXPECT_EQ(1u, body.GetActor()->getNbShapes());
}

TEST_F(RigidbodyTest, AShapeOnTheBodysOwnObjectKeepsItsPoseInTheBodyAsTheBodyMoves)
{
    // The pose of a collider on the body's own game object is its centre, whatever the body's
    // place: moves and turns leave it as it was made, to the bit, where working it out again from
    // the world poses would leave rounding behind. A scale and a new centre still change it, and a
    // shape on a child still follows its own transform.
    GameObject& root = Make("walker", Vector3f(0, 1, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(root);
    BoxCollider& own = *AddComponent<BoxCollider>(root);
    own.SetCenter(Vector3f(0.25F, 0.5F, 0));
    GameObject& child = Make("hand", Vector3f(1, 1, 0), root.GetTransformPtr());
    SphereCollider& held = *AddComponent<SphereCollider>(child);
    ASSERT_NE(nullptr, own.GetShape());
    ASSERT_NE(nullptr, held.GetShape());
    ASSERT_EQ(body.GetActor(), &own.GetShape()->getActor());
    const NxMat34 made = own.GetShape()->getLocalPose();
    ExpectVector(Vector3f(0.25F, 0.5F, 0), made.t);

    Transform& walker = *root.GetTransformPtr();
    for (int step = 0; step < 200; ++step)
    {
        walker.SetPosition(Vector3f(0.37F * step, 1, -0.11F * step));
        walker.SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.173F * step));
    }
    const NxMat34 moved = own.GetShape()->getLocalPose();
    EXPECT_EQ(0, std::memcmp(&made.M, &moved.M, sizeof(made.M)));
    EXPECT_EQ(0, std::memcmp(&made.t, &moved.t, sizeof(made.t)));
    ExpectVector(Vector3f(1, 0, 0), held.GetShape()->getLocalPose().t);

    walker.SetLocalScale(Vector3f(2, 2, 2));
    ExpectVector(Vector3f(0.5F, 1, 0), own.GetShape()->getLocalPose().t);
    own.SetCenter(Vector3f(0, -0.5F, 0));
    ExpectVector(Vector3f(0, -1, 0), own.GetShape()->getLocalPose().t);
    child.GetTransformPtr()->SetLocalPosition(Vector3f(0, 0.5F, 0));
    ExpectVector(Vector3f(0, 1, 0), held.GetShape()->getLocalPose().t);
}

TEST_F(RigidbodyTest, ABodyAddedAfterItsCollidersTakesThemOver)
{
    // Colliders made before the body stand on static actors of their own until the body comes.
    GameObject& root = Make("crate", Vector3f(0, 5, 0));
    BoxCollider& own = *AddComponent<BoxCollider>(root);
    GameObject& child = Make("child", Vector3f(2, 5, 0), root.GetTransformPtr());
    SphereCollider& sphere = *AddComponent<SphereCollider>(child);
    ASSERT_NE(nullptr, own.GetShape());
    EXPECT_FALSE(own.GetShape()->getActor().isDynamic());

    Rigidbody& body = *AddComponent<Rigidbody>(root);
    ASSERT_NE(nullptr, own.GetShape());
    ASSERT_NE(nullptr, sphere.GetShape());
    EXPECT_EQ(body.GetActor(), &own.GetShape()->getActor());
    EXPECT_EQ(body.GetActor(), &sphere.GetShape()->getActor());
    EXPECT_EQ(2u, body.GetActor()->getNbShapes());

    // On an inactive game object the body waits, parked, and takes them when it is activated.
    GameObject& later = Make("later", Vector3f(5, 5, 0));
    BoxCollider& box = *AddComponent<BoxCollider>(later);
    later.Deactivate();
    Rigidbody& parked = *AddComponent<Rigidbody>(later);
    EXPECT_EQ(nullptr, box.GetShape());
    later.Activate();
    ASSERT_NE(nullptr, box.GetShape());
    EXPECT_EQ(parked.GetActor(), &box.GetShape()->getActor());
}

TEST_F(RigidbodyTest, MassDistributionFollowsTheSolidShapes)
{
    GameObject& go = Make("trigger body");
    BoxCollider& trigger = *AddComponent<BoxCollider>(go);
    trigger.SetIsTrigger(true);
    Rigidbody& body = *AddComponent<Rigidbody>(go);
    go.Deactivate();
    go.Activate(); // the trigger now rides on the body
    ASSERT_EQ(&body, trigger.GetRigidbody());
    body.SetMass(3);
    EXPECT_EQ(3.0F, body.GetMass());
    ExpectVector(Vector3f(0, 0, 0), body.GetCenterOfMass());
    ExpectVector(Vector3f(1, 1, 1), body.GetInertiaTensor());

    // Once a script sets the centre of mass, a mass change only sets the mass.
    TakeCalls();
    body.SetCenterOfMass(Vector3f(0, 1, 0));
    body.SetMass(5);
    const std::vector<std::string> calls = TakeCalls();
    EXPECT_NE(std::find_if(calls.begin(), calls.end(), [](const std::string& c) { return c.find("setMass 5") != std::string::npos; }),
              calls.end());
    EXPECT_EQ(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find("updateMassFromShapes") != std::string::npos; }),
              calls.end());
    ExpectVector(Vector3f(0, 1, 0), body.GetCenterOfMass());
}

TEST_F(RigidbodyTest, ConstraintsKeepOnlyTheFrozenAxes)
{
    Rigidbody& body = *AddComponent<Rigidbody>(Make("body"));
    body.SetConstraints(2 | 16 | 128);
    EXPECT_EQ(18, body.GetConstraints());
    EXPECT_FALSE(body.GetIsKinematic());
    body.SetFreezeRotation(true);
    EXPECT_EQ(2 | 112, body.GetConstraints());
    EXPECT_TRUE(body.GetFreezeRotation());
    body.SetFreezeRotation(false);
    EXPECT_EQ(2, body.GetConstraints());
}

TEST_F(RigidbodyTest, ExplosionsFallOffWithDistanceAndPushUpFromTheCentre)
{
    struct Case
    {
        Vector3f centre;
        float radius;
        std::string call;
    };
    // A body without shapes stands for its centre of mass at the origin.
    for (const Case& c : {Case{{5, 0, 0}, 10, "addForceAtPos (-5, 0, 0) (0, 0, 0)"},
                          Case{{5, 0, 0}, 0, "addForceAtPos (-10, 0, 0) (0, 0, 0)"},
                          Case{{0, 0, 0}, 10, "addForceAtPos (0, 10, 0) (0, 0, 0)"}})
    {
        Rigidbody& body = *AddComponent<Rigidbody>(Make("body"));
        TakeCalls();
        body.AddExplosionForce(10, c.centre, c.radius, 0, 0);
        EXPECT_TRUE(Called(c.call)) << c.call;
    }
    Rigidbody& kinematic = *AddComponent<Rigidbody>(Make("kinematic"));
    kinematic.SetIsKinematic(true);
    TakeCalls();
    kinematic.AddExplosionForce(10, Vector3f(1, 0, 0), 10, 0, 0);
    kinematic.AddForce(Vector3f(1, 0, 0), 0);
    EXPECT_FALSE(Called("addForce")) << "a kinematic body ignores forces";
}

TEST_F(RigidbodyTest, DeactivationParksTheActorAndKeepsItsVelocity)
{
    GameObject& go = Make("body", Vector3f(0, 2, 0));
    Rigidbody& body = *AddComponent<Rigidbody>(go);
    BoxCollider& box = *AddComponent<BoxCollider>(go);
    body.SetVelocity(Vector3f(0, 0, 3));
    ASSERT_TRUE(body.IsInActiveScene());
    go.Deactivate();
    ASSERT_NE(nullptr, body.GetActor());
    EXPECT_FALSE(body.IsInActiveScene());
    EXPECT_EQ(GetInactivePhysicsScene(), &body.GetActor()->getScene());
    EXPECT_EQ(nullptr, box.GetShape());

    go.GetTransformPtr()->SetPosition(Vector3f(4, 0, 0));
    go.Activate();
    EXPECT_TRUE(body.IsInActiveScene());
    EXPECT_EQ(GetPhysicsScene(), &body.GetActor()->getScene());
    ExpectVector(Vector3f(0, 0, 3), body.GetVelocity());
    ExpectVector(Vector3f(4, 0, 0), body.GetPosition());
    ASSERT_NE(nullptr, box.GetShape()) << "the collider comes back onto the new actor";
    EXPECT_EQ(body.GetActor(), &box.GetShape()->getActor());
}

TEST_F(RigidbodyTest, TransformChangesTeleportOrMoveTheActor)
{
    Rigidbody& body = *AddComponent<Rigidbody>(Make("body"));
    body.SetInterpolation(1);
    body.GetInterpolationState().skip = false;
    TakeCalls();
    body.GetTransformPtr()->SetPosition(Vector3f(1, 0, 0));
    EXPECT_TRUE(Called("setGlobalPosition (1, 0, 0)"));
    EXPECT_FALSE(Called("moveGlobal"));
    EXPECT_TRUE(body.GetInterpolationState().skip) << "a teleport is not interpolated this frame";

    body.SetIsKinematic(true);
    TakeCalls();
    body.GetTransformPtr()->SetPosition(Vector3f(2, 0, 0));
    EXPECT_TRUE(Called("setGlobalPosition (2, 0, 0)"));
    EXPECT_TRUE(Called("moveGlobalPosition (2, 0, 0)"));
    EXPECT_TRUE(body.GetMovedByTransform());
    // Moved by an animation that animates physics: moved only, so the kit sees a velocity.
    TakeCalls();
    body.TransformChanged(Transform::kPositionChanged | Transform::kAnimatePhysics);
    EXPECT_FALSE(Called("setGlobalPosition"));
    EXPECT_TRUE(Called("moveGlobalPosition (2, 0, 0)"));
}

TEST_F(RigidbodyTest, ContinuousCollisionGivesEachPrimitiveItsSkeleton)
{
    // Half-sized skeletons in the collider's frame, from the unscaled fields.
    struct Case
    {
        const char* name;
        Collider* (*add)(GameObject&);
        NxU32 vertices, triangles;
        Vector3f firstVertex;
    };
    const Case cases[] = {
        {"box",
         [](GameObject& go) -> Collider* {
             BoxCollider& box = *AddComponent<BoxCollider>(go);
             box.SetSize(Vector3f(2, 4, 8));
             box.SetCenter(Vector3f(1, 0, 0));
             return &box;
         },
         8, 12, Vector3f(1.5F, -1, -2)},
        {"sphere",
         [](GameObject& go) -> Collider* {
             SphereCollider& sphere = *AddComponent<SphereCollider>(go);
             sphere.SetRadius(2);
             return &sphere;
         },
         6, 8, Vector3f(0, -1, 0)},
        {"capsule along X",
         [](GameObject& go) -> Collider* {
             CapsuleCollider& capsule = *AddComponent<CapsuleCollider>(go);
             capsule.SetRadius(1);
             capsule.SetHeight(4);
             capsule.SetDirection(0);
             return &capsule;
         },
         10, 16, Vector3f(1.5F, 0, 0)}, // the lower tip (0, -b - d, 0) turned 90 degrees about Z
    };
    for (const Case& c : cases)
    {
        for (int mode : {0, 1, 2})
        {
            GameObject& go = Make(c.name);
            go.GetTransformPtr()->SetLocalScale(Vector3f(3, 3, 3)); // not applied to the skeleton
            Rigidbody& body = *AddComponent<Rigidbody>(go);
            body.SetCollisionDetectionMode(mode);
            go.Deactivate(); // the shape is made once, from the final fields
            Collider& collider = *c.add(go);
            TakeCalls();
            go.Activate();
            ASSERT_NE(nullptr, collider.GetShape()) << c.name;
            NxCCDSkeleton* skeleton = collider.GetShape()->getCCDSkeleton();
            EXPECT_EQ(mode == 2, collider.GetShape()->getFlag(NX_SF_DYNAMIC_DYNAMIC_CCD)) << c.name << " mode " << mode;
            if (mode == 0)
            {
                EXPECT_EQ(nullptr, skeleton) << c.name;
                continue;
            }
            ASSERT_NE(nullptr, skeleton) << c.name << " mode " << mode;
            EXPECT_TRUE(Called("createCCDSkeleton " + std::to_string(c.vertices) + " " + std::to_string(c.triangles) +
                               " strides 12 12 flags 0"))
                << c.name;
            ExpectVector(c.firstVertex, skeleton->GetVertices()[0]);
            // Every triangle's corners exist and the mesh closes: each edge is shared by two triangles.
            std::map<std::pair<NxU32, NxU32>, int> edges;
            const std::vector<NxU32>& t = skeleton->GetTriangles();
            for (size_t i = 0; i < t.size(); i += 3)
                for (int e = 0; e < 3; ++e)
                    ++edges[std::minmax(t[i + e], t[i + (e + 1) % 3])];
            for (const auto& [edge, count] : edges)
                EXPECT_EQ(2, count) << c.name << " edge " << edge.first << "-" << edge.second;

            // The skeleton goes back to the kit with the shape.
            TakeCalls();
            collider.SetEnabled(false);
            EXPECT_TRUE(Called("releaseCCDSkeleton " + std::to_string(c.vertices))) << c.name;
        }
    }
    EXPECT_EQ(0u, SDK()->getNbCCDSkeletons()) << "no skeleton outlives its shape";
}
