// ConstantForce: a behaviour that pushes its game object's body every fixed step with a world and
// a body-space force and a world and a body-space torque.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"

class ConstantForce : public Behaviour
{
    REGISTER_DERIVED_CLASS(ConstantForce, Behaviour)
    DECLARE_OBJECT_SERIALIZE(ConstantForce)
public:
    ConstantForce(BaseAllocator* allocator, ObjectCreationMode mode);

    void Reset() override;
    // The four vectors on the game object's body with the plain force mode; nothing without one.
    void FixedUpdate() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    Vector3f m_Force;
    Vector3f m_RelativeForce;
    Vector3f m_Torque;
    Vector3f m_RelativeTorque;

private:
    BehaviourListNode m_FixedUpdateNode;
};
