// The kit's report callbacks: plain records into the physics manager's queues.
#include "Runtime/Dynamics/PhysicsReports.h"

#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxJoint.h"
#include "Platform/Physics/NxShape.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Dynamics/Joint.h"

// Turns the kit's trigger, contact and joint-break callbacks into plain records appended to queues
// that the reporters hold by reference. A trigger event copies its status and the user data of
// both shapes. A contact pair becomes one Collision, first filled with totals for the pair and
// then with one entry for each contact point. A joint break is the exception that also acts at
// once: it tells the joint component before it queues the event.
void TriggerMessage::onTrigger(NxShape& triggerShape, NxShape& otherShape, NxTriggerFlag status)
{
    m_Queue.push_back({(int)status, static_cast<Collider*>(triggerShape.userData),
                       static_cast<Collider*>(otherShape.userData)});
}

void ContactMessage::onContactNotify(NxContactPair& pair, NxU32 events)
{
    m_Queue.emplace_back();
    Collision& record = m_Queue.back();
    record.flags = (int)events;
    NxActor* actors[2] = {pair.actors[0], pair.actors[1]};
    record.rigidbodyA = actors[0] ? static_cast<Rigidbody*>(actors[0]->userData) : nullptr;
    record.rigidbodyB = actors[1] ? static_cast<Rigidbody*>(actors[1]->userData) : nullptr;
    Collider** colliders[2] = {&record.colliderA, &record.colliderB};
    Vector3f velocities[2];
    for (int i = 0; i < 2; ++i)
    {
        if (actors[i] == nullptr)
            continue;
        // The first shape stands for the whole actor here; on an actor with several shapes, the
        // contact entries below name the colliders that really touched.
        if (actors[i]->getNbShapes() > 0)
            *colliders[i] = static_cast<Collider*>(actors[i]->getShapes()[0]->userData);
        if (actors[i]->isDynamic())
            velocities[i] = actors[i]->getLinearVelocity();
    }
    record.sumNormalForce = pair.sumNormalForce;
    record.sumFrictionForce = pair.sumFrictionForce;
    record.relativeVelocity = velocities[0] - velocities[1];

    NxContactStreamIterator it(pair);
    while (it.goNextPair())
    {
        NxShape* shape0 = it.getShape(0);
        NxShape* shape1 = it.getShape(1);
        const NxU32 flags = it.getShapeFlags();
        // The deleted flag is tested before the pointer is used, because a shape removed since the
        // contact can no longer be asked for its user data. Such a side is recorded as null.
        Collider* thisCollider =
            (flags & NX_SF_SHAPE0_DELETED) || shape0 == nullptr ? nullptr : static_cast<Collider*>(shape0->userData);
        Collider* otherCollider =
            (flags & NX_SF_SHAPE1_DELETED) || shape1 == nullptr ? nullptr : static_cast<Collider*>(shape1->userData);
        while (it.goNextPatch())
        {
            // The normal belongs to the patch, so it is read once and shared by the points below.
            const Vector3f normal = it.getPatchNormal();
            while (it.goNextPoint())
                record.contacts.push_back({thisCollider, otherCollider, it.getPoint(), normal});
        }
    }
}

bool BrokenJointMessage::onJointBreak(NxReal breakingImpulse, NxJoint& brokenJoint)
{
    // The joint's user data is its engine component, which lets go of the kit joint: the kit
    // releases it itself.
    Object* component = static_cast<Object*>(brokenJoint.userData);
    if (component != nullptr && component->IsDerivedFrom(CLASS_Joint))
        static_cast<Joint*>(component)->KitJointBroke();
    // The event keeps an instance ID instead of a pointer, with 0 for a joint without a component.
    m_Queue.push_back({breakingImpulse, component != nullptr ? component->GetInstanceID() : 0});
    return true;
}
