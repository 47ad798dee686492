// The kit's report callbacks installed on the active scene: each only appends a plain record to its
// queue in the physics manager; the fixed step hands them to scripts afterwards, outside the kit.
#pragma once

#include "Platform/Physics/NxUserReports.h"
#include "Runtime/Dynamics/Collision.h"

#include <list>
#include <vector>

struct TriggerEntry
{
    int status;               // 1 enter, 2 leave, 4 stay
    Collider* triggerCollider; // the user data of the trigger shape
    Collider* otherCollider;
};

struct JointBreakEntry
{
    float breakForce;  // the impulse the kit reports
    int jointInstanceID;
};

typedef std::vector<TriggerEntry> TriggerQueue;
typedef std::list<Collision> CollisionQueue; // records keep their address while the queue grows
typedef std::vector<JointBreakEntry> JointBreakQueue;

class TriggerMessage : public NxUserTriggerReport
{
public:
    explicit TriggerMessage(TriggerQueue& queue) : m_Queue(queue) {}
    void onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status) override;

private:
    TriggerQueue& m_Queue;
};

class ContactMessage : public NxUserContactReport
{
public:
    explicit ContactMessage(CollisionQueue& queue) : m_Queue(queue) {}
    void onContactNotify(NxContactPair& pair, NxU32 events) override;

private:
    CollisionQueue& m_Queue;
};

// Joint breaks; the wake and sleep notices do nothing.
class BrokenJointMessage : public NxUserNotify
{
public:
    explicit BrokenJointMessage(JointBreakQueue& queue) : m_Queue(queue) {}
    bool onJointBreak(NxReal breakingImpulse, NxJoint& brokenJoint) override;
    void onWake(NxActor**, NxU32) override {}
    void onSleep(NxActor**, NxU32) override {}

private:
    JointBreakQueue& m_Queue;
};
