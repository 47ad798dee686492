// A Bullet-backed kit scene for the layer's tests, with helpers for boxes, spheres and reports.
#pragma once

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxMaterial.h"
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxUserReports.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Collects the kit's messages.
class CollectingOutputStream : public NxUserOutputStream
{
public:
    void reportError(NxErrorCode code, const char* message, const char*, int) override
    {
        errors.push_back(std::to_string(code) + " " + message);
    }
    NxAssertResponse reportAssertViolation(const char* message, const char*, int) override
    {
        errors.push_back(std::string("assert ") + message);
        return NX_AR_CONTINUE;
    }
    // Plain messages land in the same list as errors and asserts, without a code or prefix, so a
    // non-empty list does not by itself mean a failure.
    void print(const char* message) override { errors.push_back(message); }
    std::vector<std::string> errors;
};

struct TriggerEvent
{
    NxShape* trigger;
    NxShape* other;
    // Kept as an int so that tests can OR the statuses of several events together.
    int status;
};

struct ContactEvent
{
    NxActor* actors[2];
    NxU32 events;
    // Seen from actors[0]: a box of mass 1 resting on the ground, with the ground first, gives y
    // near -9.81.
    Vector3f sumNormalForce;
    int points;
    // The stream's shape pairs in order, and the points of each over its patches.
    std::vector<std::pair<NxShape*, NxShape*>> shapes;
    // Runs parallel to shapes, index for index; a pair with patches of 4 and 2 points adds one
    // entry of 6, and points is the sum of the entries.
    std::vector<int> pointsPerPair;
};

// Events pile up over steps until a test clears the vectors, so a test interested in one step
// clears them just before it.
class RecordingReports : public NxUserTriggerReport, public NxUserContactReport
{
public:
    void onTrigger(NxShape& trigger, NxShape& other, NxTriggerFlag status) override
    {
        triggers.push_back({&trigger, &other, status});
    }
    void onContactNotify(NxContactPair& pair, NxU32 events) override
    {
        // The initialisers follow the field order of ContactEvent, so reordering its fields means
        // changing this line too.
        ContactEvent e{{pair.actors[0], pair.actors[1]}, events, pair.sumNormalForce, 0, {}, {}};
        NxContactStreamIterator it(pair);
        while (it.goNextPair())
        {
            e.shapes.emplace_back(it.getShape(0), it.getShape(1));
            int points = 0;
            while (it.goNextPatch())
                while (it.goNextPoint())
                    ++points;
            e.pointsPerPair.push_back(points);
            e.points += points;
        }
        contacts.push_back(e);
    }
    std::vector<TriggerEvent> triggers;
    std::vector<ContactEvent> contacts;
};

class BulletKitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A case that sets the scene up anew (TearDown, SetUp) starts with no reports of the last.
        m_Reports.triggers.clear();
        m_Reports.contacts.clear();
        SetPhysicsSDKFactory(nullptr);
        m_SDK = NxCreatePhysicsSDK(NX_PHYSICS_SDK_VERSION, nullptr, &m_Output);
        // A fatal failure leaves SetUp here, before the null SDK is used; gtest still runs
        // TearDown, hence its null check.
        ASSERT_NE(nullptr, m_SDK);
        NxSceneDesc desc;
        desc.gravity = Vector3f(0, -9.81F, 0);
        desc.userTriggerReport = &m_Reports;
        desc.userContactReport = &m_Reports;
        m_Scene = m_SDK->createScene(desc);
        ASSERT_NE(nullptr, m_Scene);
    }
    void TearDown() override
    {
        if (m_SDK)
            m_SDK->release();
    }

    // A box actor of half extents h at p; dynamic with a body of mass 1 unless static.
    NxActor* MakeBox(const Vector3f& p, const Vector3f& h, bool dynamic, NxU16 group = 0, NxU16 shapeGroup = 0,
                     NxU32 shapeFlags = 0, NxU16 material = 0)
    {
        NxBoxShapeDesc box;
        box.dimensions = h;
        // The shape's group is the layer looked up in the group-collision matrix, while the
        // actor's group picks which contact reports a pair gets.
        box.group = shapeGroup;
        box.shapeFlags = shapeFlags;
        box.materialIndex = material;
        return MakeActor(box, p, dynamic, group);
    }
    NxActor* MakeSphere(const Vector3f& p, float radius, bool dynamic, NxU16 group = 0, NxU32 shapeFlags = 0)
    {
        NxSphereShapeDesc sphere;
        sphere.radius = radius;
        sphere.shapeFlags = shapeFlags;
        return MakeActor(sphere, p, dynamic, group);
    }
    NxActor* MakeActor(NxShapeDesc& shape, const Vector3f& p, bool dynamic, NxU16 group)
    {
        NxBodyDesc body;
        body.mass = 1.0F;
        NxActorDesc actor;
        actor.shapes.push_back(&shape);
        // No body makes the actor static. Kinematic actors are made as dynamic ones, and the test
        // then raises NX_BF_KINEMATIC.
        actor.body = dynamic ? &body : nullptr;
        actor.globalPose.t = p;
        actor.group = group;
        return m_Scene->createActor(actor);
    }
    // A dynamic actor of mass 1 made of the shapes given, at p.
    NxActor* MakeBody(const std::vector<NxShapeDesc*>& shapes, const Vector3f& p)
    {
        NxBodyDesc body;
        body.mass = 1.0F;
        NxActorDesc actor;
        // Tests rely on this order: getShapes()[1] is expected to be the second shape passed.
        actor.shapes = shapes;
        actor.body = &body;
        actor.globalPose.t = p;
        return m_Scene->createActor(actor);
    }
    // At the default dt, 60 steps are 1.2 s, in which a free fall covers about 7 units.
    void Step(int count, float dt = 0.02F)
    {
        for (int i = 0; i < count; ++i)
        {
            m_Scene->simulate(dt);
            m_Scene->flushStream();
            // Passing true waits for the step to finish, so positions and reports can be read once
            // Step returns.
            m_Scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
        }
    }

    CollectingOutputStream m_Output;
    RecordingReports m_Reports;
    NxPhysicsSDK* m_SDK = nullptr;
    NxScene* m_Scene = nullptr;
};
