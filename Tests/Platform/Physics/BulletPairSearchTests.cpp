// The search for the pairs of moved boxes: a moved box that looks through the few boxes the pair
// filter may pair it with finds what the search of the broadphase's trees finds. A crowd of
// kinematic boxes moved by script, trigger spheres following some of them on a group that does not
// meet the crowd, bodies falling among them and a static trigger zone, replayed alike in three
// scenes (boxes looked through, trees searched, and a limit so low that both run in one step):
// after every step the broadphase holds the same pairs in the same order, and the same trigger and
// contact reports came in the same order, with the bodies in the same places.
#include "BulletKitFixture.h"

#include "Platform/Physics/BulletScene.h"

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
const NxU16 kCrowdGroup = 1;
const NxU16 kFollowerGroup = 2;

// What a scene did at each step, written as text so that a difference shows where it is.
struct Replay
{
    std::vector<std::string> steps;
};

class CrowdReplay
{
public:
    CrowdReplay(NxPhysicsSDK& sdk, size_t listedLimit) : m_SDK(sdk)
    {
        NxSceneDesc desc;
        desc.gravity = Vector3f(0, -9.81F, 0);
        desc.userTriggerReport = &m_Reports;
        desc.userContactReport = &m_Reports;
        m_Scene = m_SDK.createScene(desc);
        if (m_Scene == nullptr)
            return;
        static_cast<BulletScene*>(m_Scene)->SetListedSearchLimit(listedLimit);
        m_Scene->setGroupCollisionFlag(kCrowdGroup, kFollowerGroup, false);
        m_Scene->setActorGroupPairFlags(0, 0, NX_NOTIFY_ON_START_TOUCH | NX_NOTIFY_ON_END_TOUCH | NX_NOTIFY_ON_TOUCH);
        Add(Box(Vector3f(10, 0.5F, 10)), Vector3f(0, -0.5F, 0), Kind::Static);
        Add(Box(Vector3f(2, 1, 2), 0, NX_TRIGGER_ENABLE), Vector3f(3, 1, 3), Kind::Static);
        for (int i = 0; i < 30; ++i)
            m_Crowd.push_back(Add(Box(Vector3f(0.5F, 1, 0.5F), kCrowdGroup), CrowdPlace(i), Kind::Kinematic));
        for (int i = 0; i < 10; ++i)
            m_Followers.push_back(Add(Sphere(0.9F, kFollowerGroup, NX_TRIGGER_ENABLE), CrowdPlace(i * 3), Kind::Kinematic));
        for (int i = 0; i < 4; ++i)
            m_Bodies.push_back(Add(Box(Vector3f(0.3F, 0.3F, 0.3F)), Vector3f(-2.0F + 1.3F * i, 3, 0.5F), Kind::Dynamic));
    }
    ~CrowdReplay()
    {
        if (m_Scene != nullptr)
            m_SDK.releaseScene(*m_Scene);
    }
    bool Made() const { return m_Scene != nullptr && m_Actors.size() == 46; }

    Replay Run(int steps)
    {
        Replay replay;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> step(-0.12F, 0.12F);
        std::uniform_real_distribution<float> turn(-1.0F, 1.0F);
        for (int s = 0; s < steps; ++s)
        {
            // Two moves a frame, as scripts make them: a place, then a facing (some by the
            // kinematic target instead); the crowd drifts towards the middle and back.
            const float pull = (s / 40) % 2 == 0 ? -0.02F : 0.02F;
            for (size_t i = 0; i < m_Crowd.size(); ++i)
            {
                NxActor* actor = m_Crowd[i];
                Vector3f p = actor->getGlobalPosition();
                p = Vector3f(p.x + step(random) + pull * p.x, 1, p.z + step(random) + pull * p.z);
                if (i % 4 == 0)
                {
                    NxMat34 pose = actor->getGlobalPose();
                    pose.t = p;
                    actor->moveGlobalPose(pose);
                }
                else
                    actor->setGlobalPosition(p);
                if (i % 3 == 0)
                    actor->setGlobalOrientationQuat(NormalizeSafe(Quaternionf(0, turn(random), 0, 1)));
            }
            // The followers go from one of the crowd to another, dipping into the ground and
            // rising out of it in turns: their boxes meet others in both of the broadphase's trees.
            const float dip = s % 2 == 0 ? -0.5F : 0.5F;
            for (size_t i = 0; i < m_Followers.size(); ++i)
                m_Followers[i]->setGlobalPosition(m_Crowd[(i * 7 + s) % m_Crowd.size()]->getGlobalPosition() +
                                                  Vector3f(0, dip, 0.8F));
            if (s % 25 == 0)
                m_Actors[1]->setGlobalPosition(Vector3f(3.0F - 0.2F * (s / 25), 1, 3));
            m_Reports.triggers.clear();
            m_Reports.contacts.clear();
            m_Scene->simulate(0.02F);
            m_Scene->flushStream();
            m_Scene->fetchResults(NX_RIGID_BODY_FINISHED, true);
            replay.steps.push_back(Describe());
        }
        return replay;
    }

private:
    enum class Kind
    {
        Static,
        Kinematic,
        Dynamic
    };
    static NxBoxShapeDesc Box(const Vector3f& half, NxU16 group = 0, NxU32 flags = 0)
    {
        NxBoxShapeDesc box;
        box.dimensions = half;
        box.group = group;
        box.shapeFlags = flags;
        return box;
    }
    static NxSphereShapeDesc Sphere(float radius, NxU16 group, NxU32 flags)
    {
        NxSphereShapeDesc sphere;
        sphere.radius = radius;
        sphere.group = group;
        sphere.shapeFlags = flags;
        return sphere;
    }
    static Vector3f CrowdPlace(int i) { return Vector3f(-2.5F + (i % 6) * 1.1F, 1, -2.0F + (i / 6) * 1.1F); }

    template <class Desc> NxActor* Add(Desc shape, const Vector3f& p, Kind kind)
    {
        NxBodyDesc body;
        body.mass = 1.0F;
        if (kind == Kind::Kinematic)
            body.flags = NX_BF_KINEMATIC;
        NxActorDesc actor;
        actor.shapes.push_back(&shape);
        actor.body = kind == Kind::Static ? nullptr : &body;
        actor.globalPose.t = p;
        NxActor* made = m_Scene->createActor(actor);
        if (made != nullptr)
        {
            m_Index[made] = (int)m_Actors.size();
            m_Shapes[made->getShapes()[0]] = (int)m_Actors.size();
            m_Actors.push_back(made);
        }
        return made;
    }

    std::string Describe()
    {
        std::string text;
        const btBroadphasePairArray& pairs =
            static_cast<BulletScene*>(m_Scene)->GetCollisionWorld().getPairCache()->getOverlappingPairArray();
        text += "pairs";
        for (int i = 0; i < pairs.size(); ++i)
            text += " " + std::to_string(pairs[i].m_pProxy0->m_uniqueId) + "-" +
                    std::to_string(pairs[i].m_pProxy1->m_uniqueId);
        text += "\ntriggers";
        for (const TriggerEvent& event : m_Reports.triggers)
            text += " " + std::to_string(m_Shapes[event.trigger]) + "/" + std::to_string(m_Shapes[event.other]) + ":" +
                    std::to_string(event.status);
        text += "\ncontacts";
        for (const ContactEvent& event : m_Reports.contacts)
            text += " " + std::to_string(m_Index[event.actors[0]]) + "/" + std::to_string(m_Index[event.actors[1]]) +
                    ":" + std::to_string(event.events) + "x" + std::to_string(event.points);
        text += "\nbodies";
        for (NxActor* body : m_Bodies)
        {
            const Vector3f p = body->getGlobalPosition();
            uint32_t bits[3];
            std::memcpy(bits, &p.x, sizeof bits);
            text += " " + std::to_string(bits[0]) + "," + std::to_string(bits[1]) + "," + std::to_string(bits[2]);
        }
        return text;
    }

    NxPhysicsSDK& m_SDK;
    NxScene* m_Scene = nullptr;
    RecordingReports m_Reports;
    std::vector<NxActor*> m_Actors, m_Crowd, m_Followers, m_Bodies;
    std::map<NxActor*, int> m_Index;
    std::map<NxShape*, int> m_Shapes;
};
} // namespace

TEST_F(BulletKitTest, MovedBoxesLookingThroughTheirFewPartnersFindWhatTheTreesFind)
{
    const int kSteps = 160;
    Replay expected, listed, mixed;
    {
        CrowdReplay scene(*m_SDK, 0);
        ASSERT_TRUE(scene.Made()) << (m_Output.errors.empty() ? std::string() : m_Output.errors[0]);
        expected = scene.Run(kSteps);
    }
    {
        CrowdReplay scene(*m_SDK, 128);
        ASSERT_TRUE(scene.Made());
        listed = scene.Run(kSteps);
    }
    {
        // The followers have few partners, the crowd's boxes more than three: both ways in a step.
        CrowdReplay scene(*m_SDK, 3);
        ASSERT_TRUE(scene.Made());
        mixed = scene.Run(kSteps);
    }
    // The replay is one where the search matters: pairs come and go, triggers and contacts happen.
    size_t triggerSteps = 0, contactSteps = 0;
    for (const std::string& step : expected.steps)
    {
        triggerSteps += step.find("triggers ") != std::string::npos && step.find("triggers\n") == std::string::npos;
        contactSteps += step.find("contacts ") != std::string::npos && step.find("contacts\n") == std::string::npos;
    }
    EXPECT_GT(triggerSteps, 10u);
    EXPECT_GT(contactSteps, 10u);
    EXPECT_NE(expected.steps.front().substr(0, 40), expected.steps.back().substr(0, 40));
    for (int s = 0; s < kSteps; ++s)
    {
        ASSERT_EQ(expected.steps[s], listed.steps[s]) << "step " << s << ", boxes looked through";
        ASSERT_EQ(expected.steps[s], mixed.steps[s]) << "step " << s << ", both ways";
    }
    EXPECT_TRUE(m_Output.errors.empty());
}
