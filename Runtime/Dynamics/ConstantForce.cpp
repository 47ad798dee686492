// ConstantForce: fixed forces and torques on a body.
#include "Runtime/Dynamics/ConstantForce.h"

#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Applies four stored vectors to the body on the same game object at each fixed update.
// AttachToManager puts the list node into the fixed behaviour manager and DetachFromManager takes
// it out, which starts and stops the updates.
IMPLEMENT_CLASS(ConstantForce)
IMPLEMENT_OBJECT_SERIALIZE(ConstantForce)

ConstantForce::ConstantForce(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_FixedUpdateNode(this)
{
    // The vectors have no initialisers in the class, so this call is what zeroes them.
    Reset();
}

template <class TransferFunction> void ConstantForce::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Force);
    TRANSFER(m_RelativeForce);
    TRANSFER(m_Torque);
    TRANSFER(m_RelativeTorque);
}

void ConstantForce::Reset()
{
    Super::Reset();
    m_Force = m_RelativeForce = m_Torque = m_RelativeTorque = Vector3f(0, 0, 0);
}

void ConstantForce::FixedUpdate()
{
    // Looked up at each step, so no pointer to a removed body is kept.
    Rigidbody* body = QueryComponent<Rigidbody>();
    if (body == nullptr)
        return;
    body->AddForce(m_Force, 0);
    body->AddRelativeForce(m_RelativeForce, 0);
    body->AddTorque(m_Torque, 0);
    body->AddRelativeTorque(m_RelativeTorque, 0);
}

void ConstantForce::AttachToManager()
{
    GetFixedBehaviourManager().AddBehaviour(m_FixedUpdateNode, 0);
}

void ConstantForce::DetachFromManager()
{
    m_FixedUpdateNode.RemoveFromList();
}
