// The kit's filtering and reports on real Bullet: contact reports per actor-group pair, the
// group-collision matrix, shape-pair ignores, trigger statuses and contact events over time.
#include "Tests/Platform/Physics/BulletKitFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace
{
const Vector3f kUnitHalf(0.5F, 0.5F, 0.5F);
const NxU32 kGroupFlags[3] = {0, NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_END_TOUCH, NX_NOTIFY_ALL};
} // namespace

class BulletKitReportTest : public BulletKitTest
{
protected:
    void SetUp() override
    {
        BulletKitTest::SetUp();
        // The engine's actor groups 0, 1, 2: a pair reports what either group asks for.
        for (NxU16 i = 0; i < 3; ++i)
            for (NxU16 j = 0; j < 3; ++j)
                m_Scene->setActorGroupPairFlags(i, j, kGroupFlags[i] | kGroupFlags[j]);
    }
    NxActor* Ground(NxU16 group = 0, NxU16 shapeGroup = 0)
    {
        return MakeBox(Vector3f(0, -5, 0), Vector3f(50, 5, 50), false, group, shapeGroup);
    }
};

TEST_F(BulletKitReportTest, ContactsAreReportedWhenEitherActorGroupAsks)
{
    // Actor groups 0, 6 and 14 on a scene whose pair table names 6 and 14 as the engine's 1 and 2.
    const NxU16 groups[3] = {0, 6, 14};
    for (NxU16 i = 0; i < 3; ++i)
        for (NxU16 j = 0; j < 3; ++j)
            m_Scene->setActorGroupPairFlags(groups[i], groups[j], kGroupFlags[i] | kGroupFlags[j]);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            SCOPED_TRACE(testing::Message() << "groups " << groups[i] << " and " << groups[j]);
            m_Reports.contacts.clear();
            NxActor* ground = Ground(groups[i]);
            NxActor* box = MakeBox(Vector3f(0, 0.6F, 0), kUnitHalf, true, groups[j]);
            Step(15);
            const NxU32 asked = kGroupFlags[i] | kGroupFlags[j];
            bool started = false, touched = false;
            for (const ContactEvent& e : m_Reports.contacts)
            {
                EXPECT_EQ(0u, e.events & ~asked);
                started |= (e.events & NX_NOTIFY_ON_START_TOUCH) != 0;
                touched |= (e.events & NX_NOTIFY_ON_TOUCH) != 0;
                EXPECT_EQ(ground, e.actors[0]);
                EXPECT_EQ(box, e.actors[1]);
            }
            EXPECT_EQ(asked != 0, started);
            EXPECT_EQ((asked & NX_NOTIFY_ON_TOUCH) != 0, touched);
            m_Scene->releaseActor(*box);
            m_Scene->releaseActor(*ground);
        }
}

TEST_F(BulletKitReportTest, ContactEventsStartTouchAndEnd)
{
    Ground(2);
    NxActor* box = MakeBox(Vector3f(0, 0.52F, 0), kUnitHalf, true, 2);
    Step(10);
    ASSERT_FALSE(m_Reports.contacts.empty());
    // The first report starts and touches at once, the later ones touch, with the weight as force.
    EXPECT_EQ((NxU32)(NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH), m_Reports.contacts.front().events);
    const ContactEvent& last = m_Reports.contacts.back();
    EXPECT_EQ((NxU32)NX_NOTIFY_ON_TOUCH, last.events);
    EXPECT_GE(last.points, 1);
    // The ground (actors[0]) is pushed down by the box's weight.
    EXPECT_NEAR(-9.81F, last.sumNormalForce.y, 0.5F);
    m_Reports.contacts.clear();
    box->setGlobalPosition(Vector3f(0, 5, 0));
    Step(1);
    ASSERT_EQ(1u, m_Reports.contacts.size());
    EXPECT_EQ((NxU32)NX_NOTIFY_ON_END_TOUCH, m_Reports.contacts[0].events);
}

TEST_F(BulletKitReportTest, ReportsFollowGroupChangesOfAPairAlreadyTouching)
{
    // A box kept awake rests on the ground in group 0 (no reports); each change of what its pair
    // asks for counts from the next step, and the pair was touching all along: never a new start.
    NxActor* ground = Ground(0);
    NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true, 0);
    box->setSleepLinearVelocity(0.0F);
    box->setSleepAngularVelocity(0.0F);
    Step(10);
    EXPECT_TRUE(m_Reports.contacts.empty());
    const struct
    {
        const char* name;
        std::function<void()> change;
        NxU32 expected; // the events of the next step's one report (0: no report)
    } steps[] = {
        {"the box joins group 2", [&] { box->setGroup(2); }, NX_NOTIFY_ON_TOUCH},
        {"back to group 0", [&] { box->setGroup(0); }, 0},
        {"group pair 0-0 asks for touches", [&] { m_Scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_TOUCH); },
         NX_NOTIFY_ON_TOUCH},
        {"and for nothing again", [&] { m_Scene->setActorGroupPairFlags(0, 0, 0); }, 0},
        {"the ground joins group 1, the box leaves", [&] {
             ground->setGroup(1);
             box->setGlobalPosition(Vector3f(0, 5, 0));
         },
         NX_NOTIFY_ON_END_TOUCH},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        m_Reports.contacts.clear();
        step.change();
        Step(1);
        if (step.expected == 0)
        {
            EXPECT_TRUE(m_Reports.contacts.empty());
            continue;
        }
        ASSERT_EQ(1u, m_Reports.contacts.size());
        EXPECT_EQ(step.expected, m_Reports.contacts[0].events);
        EXPECT_EQ(ground, m_Reports.contacts[0].actors[0]);
        EXPECT_EQ(box, m_Reports.contacts[0].actors[1]);
    }
}

TEST_F(BulletKitReportTest, PairsTouchOnWhenAnotherActorGoesAndANewOneStarts)
{
    // Three boxes kept awake rest on the ground; the middle one is released and another made in
    // its place: the others touch on without a new start, the new one starts.
    NxActor* ground = Ground(2);
    std::vector<NxActor*> boxes;
    for (float x : {-2.0F, 0.0F, 2.0F})
    {
        boxes.push_back(MakeBox(Vector3f(x, 0.5F, 0), kUnitHalf, true, 2));
        boxes.back()->setSleepLinearVelocity(0.0F);
        boxes.back()->setSleepAngularVelocity(0.0F);
    }
    Step(10);
    m_Scene->releaseActor(*boxes[1]);
    m_Reports.contacts.clear();
    Step(1);
    ASSERT_EQ(2u, m_Reports.contacts.size());
    for (const ContactEvent& e : m_Reports.contacts)
    {
        EXPECT_EQ((NxU32)NX_NOTIFY_ON_TOUCH, e.events);
        EXPECT_EQ(ground, e.actors[0]);
        EXPECT_TRUE(e.actors[1] == boxes[0] || e.actors[1] == boxes[2]);
    }
    NxActor* again = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true, 2);
    m_Reports.contacts.clear();
    Step(1);
    ASSERT_EQ(3u, m_Reports.contacts.size());
    int started = 0;
    for (const ContactEvent& e : m_Reports.contacts)
    {
        const bool isNew = e.actors[1] == again;
        started += isNew ? 1 : 0;
        EXPECT_EQ(isNew ? (NxU32)(NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH) : (NxU32)NX_NOTIFY_ON_TOUCH, e.events);
    }
    EXPECT_EQ(1, started);
}

TEST_F(BulletKitReportTest, EachStepsReportHoldsOnlyThatStepsContacts)
{
    // A body of two boxes and a lone box rest on the ground, kept awake; the body goes. The lone
    // box's reports, in the steps before and after, list its one shape pair with the same points
    // and its own weight, whatever the body's reports of the earlier steps held.
    NxActor* ground = Ground(2);
    NxBoxShapeDesc left, right;
    left.dimensions = right.dimensions = kUnitHalf;
    left.localPose.t = Vector3f(-0.6F, 0, 0);
    right.localPose.t = Vector3f(0.6F, 0, 0);
    NxActor* body = MakeBody({&left, &right}, Vector3f(-3, 0.5F, 0));
    body->setGroup(2);
    NxActor* lone = MakeBox(Vector3f(3, 0.5F, 0), kUnitHalf, true, 2);
    for (NxActor* a : {body, lone})
    {
        a->setSleepLinearVelocity(0.0F);
        a->setSleepAngularVelocity(0.0F);
    }
    Step(10);
    const auto reportOf = [&](NxActor* actor) -> const ContactEvent* {
        for (const ContactEvent& r : m_Reports.contacts)
            if (r.actors[1] == actor)
                return &r;
        return nullptr;
    };
    m_Reports.contacts.clear();
    Step(1);
    ASSERT_EQ(2u, m_Reports.contacts.size());
    ASSERT_NE(nullptr, reportOf(body));
    EXPECT_EQ(2u, reportOf(body)->shapes.size()) << "each of the body's boxes on the ground";
    ASSERT_NE(nullptr, reportOf(lone));
    const ContactEvent before = *reportOf(lone);
    ASSERT_EQ(1u, before.shapes.size());
    EXPECT_EQ(ground->getShapes()[0], before.shapes[0].first);
    EXPECT_EQ(lone->getShapes()[0], before.shapes[0].second);
    EXPECT_GE(before.pointsPerPair[0], 1);
    EXPECT_NEAR(-9.81F, before.sumNormalForce.y, 0.5F);

    m_Scene->releaseActor(*body);
    for (int step = 0; step < 3; ++step)
    {
        SCOPED_TRACE(testing::Message() << "step " << step << " after the body went");
        m_Reports.contacts.clear();
        Step(1);
        ASSERT_EQ(1u, m_Reports.contacts.size());
        const ContactEvent& after = m_Reports.contacts[0];
        EXPECT_EQ(ground, after.actors[0]);
        EXPECT_EQ(lone, after.actors[1]);
        EXPECT_EQ(before.shapes, after.shapes);
        EXPECT_EQ(before.pointsPerPair, after.pointsPerPair);
        EXPECT_NEAR(before.sumNormalForce.y, after.sumNormalForce.y, 0.5F);
    }
}

TEST_F(BulletKitReportTest, GroupCollisionFlagLetsLayersPassThroughEachOther)
{
    Ground(0, 3);
    NxActor* passes = MakeBox(Vector3f(0, 2, 0), kUnitHalf, true, 0, 5);
    NxActor* stops = MakeBox(Vector3f(5, 2, 0), kUnitHalf, true, 0, 4);
    m_Scene->setGroupCollisionFlag(3, 5, false);
    EXPECT_FALSE(m_Scene->getGroupCollisionFlag(5, 3));
    EXPECT_TRUE(m_Scene->getGroupCollisionFlag(3, 4));
    Step(60);
    EXPECT_LT(passes->getGlobalPosition().y, -2.0F);
    EXPECT_NEAR(0.5F, stops->getGlobalPosition().y, 0.02F);
    // Switching the pair back on while the shapes overlap makes them collide again.
    m_Scene->setGroupCollisionFlag(3, 5, true);
    passes->setGlobalPosition(Vector3f(0, 2, 0));
    passes->setLinearVelocity(Vector3f(0, 0, 0));
    Step(60);
    EXPECT_NEAR(0.5F, passes->getGlobalPosition().y, 0.02F);
}

TEST_F(BulletKitReportTest, ShapePairIgnoreAffectsOnlyThatPair)
{
    NxActor* ground = Ground();
    NxActor* ignored = MakeBox(Vector3f(0, 2, 0), kUnitHalf, true);
    NxActor* kept = MakeBox(Vector3f(5, 2, 0), kUnitHalf, true);
    m_Scene->setShapePairFlags(*ground->getShapes()[0], *ignored->getShapes()[0], NX_IGNORE_PAIR);
    Step(60);
    EXPECT_LT(ignored->getGlobalPosition().y, -2.0F);
    EXPECT_NEAR(0.5F, kept->getGlobalPosition().y, 0.02F);
}

// A box asleep on the ground keeps touching it without reports, step after step; the filtering
// changed while both sleep (the pair ignored, a layer switched off) still ends the touch at the
// next step, as it would for bodies awake.
TEST_F(BulletKitReportTest, ASleepingPairTouchesOnUntilItsFilteringChanges)
{
    const struct
    {
        const char* change;
        void (*apply)(NxScene&, NxActor& ground, NxActor& box);
    } cases[] = {
        {"pair ignored",
         [](NxScene& scene, NxActor& ground, NxActor& box) {
             scene.setShapePairFlags(*ground.getShapes()[0], *box.getShapes()[0], NX_IGNORE_PAIR);
         }},
        {"layer pair off", [](NxScene& scene, NxActor&, NxActor&) { scene.setGroupCollisionFlag(0, 7, false); }},
        {"box shape moved to another layer",
         [](NxScene& scene, NxActor&, NxActor& box) {
             scene.setGroupCollisionFlag(0, 8, false);
             box.getShapes()[0]->setGroup(8);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        m_Scene->setGroupCollisionFlag(0, 7, true);
        m_Scene->setGroupCollisionFlag(0, 8, true);
        NxActor* ground = Ground(2);
        NxActor* box = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true, 2, 7);
        int steps = 0;
        while (!box->isSleeping() && steps < 300)
        {
            Step(1);
            ++steps;
        }
        ASSERT_TRUE(box->isSleeping());
        m_Reports.contacts.clear();
        Step(5);
        EXPECT_TRUE(m_Reports.contacts.empty()) << "resting: no touch reports and no end";
        c.apply(*m_Scene, *ground, *box);
        Step(1);
        ASSERT_EQ(1u, m_Reports.contacts.size());
        EXPECT_EQ((NxU32)NX_NOTIFY_ON_END_TOUCH, m_Reports.contacts[0].events);
        m_Reports.contacts.clear();
        m_Scene->releaseActor(*box);
        m_Scene->releaseActor(*ground);
    }
}

TEST_F(BulletKitReportTest, SphereFallingThroughATriggerEntersStaysAndLeaves)
{
    NxActor* trigger = MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1), false, 0, 0, NX_TRIGGER_ENABLE);
    NxActor* sphere = MakeSphere(Vector3f(0, 3, 0), 0.25F, true);
    Step(100);
    ASSERT_GE(m_Reports.triggers.size(), 3u);
    EXPECT_EQ(NX_TRIGGER_STATUS_ENTER, m_Reports.triggers.front().status);
    EXPECT_EQ(NX_TRIGGER_STATUS_LEAVE, m_Reports.triggers.back().status);
    for (size_t i = 1; i + 1 < m_Reports.triggers.size(); ++i)
        EXPECT_EQ(NX_TRIGGER_STATUS_STAY, m_Reports.triggers[i].status);
    for (const TriggerEvent& e : m_Reports.triggers)
    {
        EXPECT_EQ(trigger->getShapes()[0], e.trigger);
        EXPECT_EQ(sphere->getShapes()[0], e.other);
    }
    // The trigger pushed nothing: the sphere fell freely through it.
    EXPECT_LT(sphere->getGlobalPosition().y, -10.0F);
}

TEST_F(BulletKitReportTest, TriggerFlagsChooseTheStatusesReported)
{
    MakeBox(Vector3f(0, 0, 0), Vector3f(1, 1, 1), false, 0, 0, NX_TRIGGER_ON_ENTER | NX_TRIGGER_ON_LEAVE);
    MakeSphere(Vector3f(0, 3, 0), 0.25F, true);
    Step(100);
    ASSERT_EQ(2u, m_Reports.triggers.size());
    EXPECT_EQ(NX_TRIGGER_STATUS_ENTER, m_Reports.triggers[0].status);
    EXPECT_EQ(NX_TRIGGER_STATUS_LEAVE, m_Reports.triggers[1].status);
}

TEST_F(BulletKitReportTest, KinematicActorsMeetTriggersButNotStaticShapes)
{
    Ground();
    NxActor* kinematic = MakeBox(Vector3f(-5, 0.5F, 0), kUnitHalf, true);
    kinematic->raiseBodyFlag(NX_BF_KINEMATIC);
    MakeBox(Vector3f(0, 0.5F, 0), Vector3f(1, 1, 1), false, 0, 0, NX_TRIGGER_ENABLE);
    for (int i = 1; i <= 100; ++i)
    {
        kinematic->moveGlobalPosition(Vector3f(-5 + 0.1F * i, 0.5F, 0));
        Step(1);
    }
    EXPECT_NEAR(5.0F, kinematic->getGlobalPosition().x, 1e-4F);
    ASSERT_GE(m_Reports.triggers.size(), 2u);
    EXPECT_EQ(NX_TRIGGER_STATUS_ENTER, m_Reports.triggers.front().status);
    EXPECT_EQ(NX_TRIGGER_STATUS_LEAVE, m_Reports.triggers.back().status);
    EXPECT_TRUE(m_Reports.contacts.empty());
}

TEST_F(BulletKitReportTest, TriggerShapeOnABodyOverlapsWhileItsSolidShapeCollides)
{
    // One actor: a solid box and, above it, a trigger box; a static box sits where the trigger is.
    Ground();
    NxBoxShapeDesc solid, sensor;
    solid.dimensions = kUnitHalf;
    sensor.dimensions = kUnitHalf;
    sensor.localPose.t = Vector3f(0, 1.5F, 0);
    sensor.shapeFlags = NX_TRIGGER_ENABLE;
    NxActor* actor = MakeBody({&solid, &sensor}, Vector3f(0, 0.5F, 0));
    ASSERT_NE(nullptr, actor);
    NxActor* post = MakeBox(Vector3f(0, 2.2F, 0), Vector3f(0.2F, 0.2F, 0.2F), false);
    Step(20);
    EXPECT_NEAR(0.5F, actor->getGlobalPosition().y, 0.02F);
    ASSERT_FALSE(m_Reports.triggers.empty());
    EXPECT_EQ(actor->getShapes()[1], m_Reports.triggers.front().trigger);
    EXPECT_EQ(post->getShapes()[0], m_Reports.triggers.front().other);
}

// The kit names a contact's shapes by the compound child Bullet reports, and answers an actor of
// one shape from the actor alone: an actor that gains a second shape, or loses all but one, names
// the shape it has now.
TEST_F(BulletKitReportTest, AShapeAddedToOrTakenFromAnActorIsTheOneItsReportsName)
{
    Ground();
    NxActor* actor = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, true);
    NxActor* post = MakeBox(Vector3f(0, 2.2F, 0), Vector3f(0.2F, 0.2F, 0.2F), false);
    ASSERT_NE(nullptr, actor);
    Step(10);
    EXPECT_TRUE(m_Reports.triggers.empty());

    // A second shape, a trigger around the post: the overlap is the trigger's, and the solid shape
    // still rests on the ground.
    NxBoxShapeDesc sensor;
    sensor.dimensions = kUnitHalf;
    sensor.localPose.t = Vector3f(0, 1.5F, 0);
    sensor.shapeFlags = NX_TRIGGER_ENABLE;
    NxShape* trigger = actor->createShape(sensor);
    ASSERT_NE(nullptr, trigger);
    Step(5);
    ASSERT_FALSE(m_Reports.triggers.empty());
    for (const TriggerEvent& e : m_Reports.triggers)
    {
        EXPECT_EQ(trigger, e.trigger);
        EXPECT_EQ(post->getShapes()[0], e.other);
    }
    EXPECT_NEAR(0.5F, actor->getGlobalPosition().y, 0.02F);

    // The solid shape taken away: the trigger is the actor's one shape, and its overlap goes on.
    actor->releaseShape(*actor->getShapes()[0]);
    ASSERT_EQ(1u, actor->getNbShapes());
    m_Reports.triggers.clear();
    Step(1);
    ASSERT_FALSE(m_Reports.triggers.empty());
    EXPECT_EQ(trigger, m_Reports.triggers.front().trigger);
    EXPECT_EQ(NX_TRIGGER_STATUS_STAY, m_Reports.triggers.front().status);
}

// Two kinematic boxes that overlap make no pair at all (neither moves by forces, neither has a
// trigger); what changes that finds their pair at once: one turning dynamic, a trigger shape added
// or a shape made a trigger. A trigger whose group does not collide with the box's still sees
// nothing.
TEST_F(BulletKitReportTest, OverlappingKinematicActorsMeetOnceAChangeLetsThem)
{
    enum Change
    {
        kTurnDynamic,
        kAddTrigger,
        kMakeTrigger,
        kAddTriggerOfAnotherGroup,
    };
    const struct
    {
        Change change;
        bool contacts, triggers;
    } cases[] = {
        {kTurnDynamic, true, false},
        {kAddTrigger, false, true},
        {kMakeTrigger, false, true},
        {kAddTriggerOfAnotherGroup, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.change));
        TearDown();
        SetUp();
        NxActor* first = MakeBox(Vector3f(0, 10, 0), kUnitHalf, true, 2);
        NxActor* second = MakeBox(Vector3f(0.5F, 10, 0), kUnitHalf, true, 2);
        first->raiseBodyFlag(NX_BF_KINEMATIC);
        second->raiseBodyFlag(NX_BF_KINEMATIC);
        m_Scene->setGroupCollisionFlag(0, 6, false);
        Step(3);
        EXPECT_TRUE(m_Reports.contacts.empty());
        EXPECT_TRUE(m_Reports.triggers.empty());
        NxSphereShapeDesc sphere;
        sphere.radius = 0.5F;
        sphere.shapeFlags = NX_TRIGGER_ENABLE;
        switch (c.change)
        {
        case kTurnDynamic: second->clearBodyFlag(NX_BF_KINEMATIC); break;
        case kAddTrigger: ASSERT_NE(nullptr, first->createShape(sphere)); break;
        case kMakeTrigger: first->getShapes()[0]->setFlag(NX_TRIGGER_ENABLE, true); break;
        case kAddTriggerOfAnotherGroup:
            sphere.group = 6;
            ASSERT_NE(nullptr, first->createShape(sphere));
            break;
        }
        Step(3);
        EXPECT_EQ(c.contacts, !m_Reports.contacts.empty());
        EXPECT_EQ(c.triggers, !m_Reports.triggers.empty());
    }
}

// The broadphase makes no pair of actors that cannot meet, and finds a pair anew when a change lets
// them meet: whatever the change, the reports after it are those of two actors that were paired all
// along. Each case sets its actors up overlapping, steps, makes one change and steps again; what was
// reported before and after the change is checked (contacts at all, and the trigger statuses seen).
TEST_F(BulletKitReportTest, PairsMeetByTheRulesAcrossChangesOfBodiesShapesAndLayers)
{
    struct Seen
    {
        NxU32 contactEvents; // NX_NOTIFY_ON_* seen, or'ed
        int triggerStatuses; // NX_TRIGGER_STATUS_* seen, or'ed
    };
    const NxU32 kStart = NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_TOUCH, kEnd = NX_NOTIFY_ON_END_TOUCH;
    const int kEnter = NX_TRIGGER_STATUS_ENTER, kStay = NX_TRIGGER_STATUS_STAY, kLeave = NX_TRIGGER_STATUS_LEAVE;
    NxActor* first = nullptr;
    NxActor* second = nullptr;
    auto kinematicBox = [&](const Vector3f& at, NxU16 shapeGroup = 0, NxU32 flags = 0) {
        NxActor* actor = MakeBox(at, kUnitHalf, true, 2, shapeGroup, flags);
        actor->raiseBodyFlag(NX_BF_KINEMATIC);
        return actor;
    };
    NxSphereShapeDesc sensor;
    sensor.radius = 0.5F;
    sensor.shapeFlags = NX_TRIGGER_ENABLE;
    NxBoxShapeDesc solid;
    solid.dimensions = kUnitHalf;
    const struct
    {
        const char* name;
        std::function<void()> setUp, change;
        Seen before, after;
    } cases[] = {
        // A kinematic enemy walks into a static trap or barricade zone: the zone sees it, and
        // stops seeing it when the enemy's collision is switched off.
        {"a kinematic box in a static trigger, then its collision off",
         [&] {
             first = MakeBox(Vector3f(0, 0.5F, 0), Vector3f(1, 1, 1), false, 2, 0, NX_TRIGGER_ENABLE);
             second = kinematicBox(Vector3f(0.2F, 0.5F, 0));
         },
         [&] { second->raiseActorFlag(NX_AF_DISABLE_COLLISION); }, {0, kEnter | kStay}, {0, kLeave}},
        // A kinematic enemy's attack zone over a wall, then the wall's shape made solid-only of a
        // layer the zone's does not meet.
        {"a kinematic trigger over a static box, then the box's layer cut off",
         [&] {
             first = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, false, 2, 4);
             second = kinematicBox(Vector3f(0.5F, 0.5F, 0), 3, NX_TRIGGER_ENABLE);
         },
         [&] { m_Scene->setGroupCollisionFlag(3, 4, false); }, {0, kEnter | kStay}, {0, kLeave}},
        // The layer matrix switched on between a kinematic box and a static trigger.
        {"a layer pair switched on between a kinematic box and a static trigger",
         [&] {
             m_Scene->setGroupCollisionFlag(3, 4, false);
             first = MakeBox(Vector3f(0, 0.5F, 0), Vector3f(1, 1, 1), false, 2, 3, NX_TRIGGER_ENABLE);
             second = kinematicBox(Vector3f(0.2F, 0.5F, 0), 4);
         },
         [&] { m_Scene->setGroupCollisionFlag(4, 3, true); }, {0, 0}, {0, kEnter | kStay}},
        // Solid kinematic against static: never a contact; turned dynamic it rests on the box.
        {"a kinematic box on a static box turns dynamic",
         [&] {
             first = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, false, 2);
             second = kinematicBox(Vector3f(0, 1.49F, 0));
         },
         [&] { second->clearBodyFlag(NX_BF_KINEMATIC); }, {0, 0}, {kStart, 0}},
        // A dynamic box resting on a static one turns kinematic (a ragdoll's part taken over): its
        // touch ends and no contact follows.
        {"a dynamic box on a static box turns kinematic",
         [&] {
             first = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, false, 2);
             second = MakeBox(Vector3f(0, 1.5F, 0), kUnitHalf, true, 2);
         },
         [&] { second->raiseBodyFlag(NX_BF_KINEMATIC); }, {kStart, 0}, {kEnd, 0}},
        // A kinematic box whose one shape is of a layer the dynamic box's does not meet gains a
        // shape of a layer it does: the dynamic box is pushed by it.
        {"a shape of a meeting layer added to a kinematic actor beside a dynamic box",
         [&] {
             m_Scene->setGroupCollisionFlag(0, 6, false);
             first = MakeBox(Vector3f(0, 10.5F, 0), kUnitHalf, true, 2);
             first->raiseBodyFlag(NX_BF_DISABLE_GRAVITY);
             second = kinematicBox(Vector3f(0.6F, 10.5F, 0), 6);
         },
         [&] { ASSERT_NE(nullptr, second->createShape(solid)); }, {0, 0}, {kStart, 0}},
        // A trigger shape added to a kinematic actor over a static box sees it.
        {"a trigger shape added to a kinematic actor over a static box",
         [&] {
             first = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, false, 2);
             second = kinematicBox(Vector3f(0, 3, 0));
         },
         [&] {
             sensor.localPose.t = Vector3f(0, -2.5F, 0);
             ASSERT_NE(nullptr, second->createShape(sensor));
         },
         {0, 0}, {0, kEnter | kStay}},
        // The last trigger shape of a kinematic actor released: the static box it overlapped is
        // left, and nothing follows.
        {"a kinematic actor's trigger shape released over a static box",
         [&] {
             first = MakeBox(Vector3f(0, 0.5F, 0), kUnitHalf, false, 2);
             second = kinematicBox(Vector3f(0, 3, 0));
             sensor.localPose.t = Vector3f(0, -2.5F, 0);
             second->createShape(sensor);
         },
         [&] { second->releaseShape(*second->getShapes()[1]); }, {0, kEnter | kStay}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        sensor.localPose.t = Vector3f(0, 0, 0);
        c.setUp();
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        auto seen = [&] {
            Seen now{0, 0};
            for (const ContactEvent& e : m_Reports.contacts)
                now.contactEvents |= e.events;
            for (const TriggerEvent& e : m_Reports.triggers)
                now.triggerStatuses |= e.status;
            m_Reports.contacts.clear();
            m_Reports.triggers.clear();
            return now;
        };
        Step(3);
        const Seen before = seen();
        EXPECT_EQ(c.before.contactEvents, before.contactEvents) << "before";
        EXPECT_EQ(c.before.triggerStatuses, before.triggerStatuses) << "before";
        c.change();
        Step(3);
        const Seen after = seen();
        EXPECT_EQ(c.after.contactEvents, after.contactEvents) << "after";
        EXPECT_EQ(c.after.triggerStatuses, after.triggerStatuses) << "after";
    }
}

// The reports come in an order that depends on what was done, not on where things lie in memory:
// the same crowd of kinematic boxes with trigger zones, dynamic boxes landing among them, and
// changes that make pairs anew (a box turned dynamic, a layer pair switched off and on, a shape
// added), played twice with the second play's objects elsewhere on the heap, reports the same
// events in the same order.
TEST_F(BulletKitReportTest, TheReportOrderIsTheSameOnEveryPlay)
{
    auto play = [&] {
        std::vector<const void*> made; // actors and shapes by the order they were made
        auto index = [&](const void* p) { return (int)(std::find(made.begin(), made.end(), p) - made.begin()); };
        auto keep = [&](NxActor* actor) {
            made.push_back(actor);
            for (NxU32 i = 0; i < actor->getNbShapes(); ++i)
                made.push_back(actor->getShapes()[i]);
            return actor;
        };
        keep(Ground(2));
        std::vector<NxActor*> kinematic;
        for (int i = 0; i < 8; ++i)
        {
            NxBoxShapeDesc body;
            body.dimensions = kUnitHalf;
            NxSphereShapeDesc zone;
            zone.radius = 0.8F;
            zone.localPose.t = Vector3f(0, 0, 0.5F);
            zone.shapeFlags = NX_TRIGGER_ENABLE;
            zone.group = 3;
            NxBodyDesc mass;
            mass.mass = 1.0F;
            mass.flags = NX_BF_KINEMATIC;
            NxActorDesc desc;
            desc.shapes = {&body, &zone};
            desc.body = &mass;
            desc.group = 2;
            desc.globalPose.t = Vector3f(0.9F * (float)i, 0.5F, 0.3F * (float)(i % 2));
            kinematic.push_back(keep(m_Scene->createActor(desc)));
        }
        for (int i = 0; i < 4; ++i)
            keep(MakeBox(Vector3f(1.8F * (float)i + 0.4F, 1.6F + 0.2F * (float)i, 0.2F), kUnitHalf, true, 2));
        std::vector<std::vector<int>> events;
        for (int step = 0; step < 30; ++step)
        {
            if (step == 5)
                kinematic[3]->clearBodyFlag(NX_BF_KINEMATIC);
            if (step == 10)
                m_Scene->setGroupCollisionFlag(0, 3, false);
            if (step == 14)
                m_Scene->setGroupCollisionFlag(0, 3, true);
            if (step == 18)
            {
                NxSphereShapeDesc extra;
                extra.radius = 0.6F;
                extra.shapeFlags = NX_TRIGGER_ENABLE;
                made.push_back(kinematic[6]->createShape(extra));
            }
            for (size_t i = 0; i < kinematic.size(); ++i)
                if (i != 3)
                    kinematic[i]->moveGlobalPosition(kinematic[i]->getGlobalPosition() + Vector3f(0.01F, 0, 0));
            m_Reports.triggers.clear();
            m_Reports.contacts.clear();
            Step(1);
            for (const TriggerEvent& e : m_Reports.triggers)
                events.push_back({step, 0, index(e.trigger), index(e.other), e.status});
            for (const ContactEvent& e : m_Reports.contacts)
                events.push_back({step, 1, index(e.actors[0]), index(e.actors[1]), (int)e.events});
        }
        return events;
    };
    const std::vector<std::vector<int>> first = play();
    TearDown();
    std::vector<std::unique_ptr<char[]>> elsewhere; // the next play's objects lie at other places
    for (size_t size = 16; size < 4096; size = size * 3 / 2)
        elsewhere.push_back(std::make_unique<char[]>(size));
    SetUp();
    const std::vector<std::vector<int>> second = play();
    EXPECT_GE(first.size(), 100u);
    EXPECT_EQ(first, second);
}
