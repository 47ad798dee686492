// SpringJoint: a kit distance joint with both distances and the spring enabled.
#include "Runtime/Dynamics/SpringJoint.h"

#include "Platform/Physics/NxDistanceJoint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Holds two anchors at a distance between two limits by means of a kit distance joint with a
// spring. The stored fields are the source of truth: Create copies them into a joint description,
// and each setter stores its value first and then has the description changed from the field. Both
// distances go through FillDistances, which puts them in order for the kit.
IMPLEMENT_CLASS(SpringJoint)
IMPLEMENT_OBJECT_SERIALIZE(SpringJoint)

SpringJoint::SpringJoint(BaseAllocator* allocator, ObjectCreationMode mode) : Joint(allocator, mode)
{
}

template <class TransferFunction> void SpringJoint::Transfer(TransferFunction& transfer)
{
    // Goes to Component directly, past the Joint base, so that the spring's own fields can sit
    // between the joint's leading fields and its breaking fields.
    Component::Transfer(transfer);
    TransferLeading(transfer, true, false);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(m_Spring, "m_Spring", kSettingFlag);
    transfer.Transfer(m_Damper, "m_Damper", kSettingFlag);
    transfer.Transfer(m_MinDistance, "m_MinDistance", kSettingFlag);
    transfer.Transfer(m_MaxDistance, "m_MaxDistance", kSettingFlag);
    TransferBreaking(transfer);
}

void SpringJoint::Reset()
{
    Super::Reset();
    m_MinDistance = 0.0F;
    m_MaxDistance = 0.5F;
    m_Spring = 2.0F;
    m_Damper = 0.2F;
}

void SpringJoint::FillDistances(NxDistanceJointDesc& desc) const
{
    // A minimum of 3 with a maximum of 1 gives the kit 1 to 3. Only the description is put in
    // order; the fields, and so the getters, keep what was set.
    desc.maxDistance = m_MinDistance < m_MaxDistance ? m_MaxDistance : m_MinDistance;
    desc.minDistance = m_MinDistance < m_MaxDistance ? m_MinDistance : m_MaxDistance;
}

void SpringJoint::Create()
{
    CreateKitJointWith<NxDistanceJoint, NxDistanceJointDesc>([this](NxDistanceJointDesc& desc) {
        desc.spring.spring = m_Spring;
        desc.spring.damper = m_Damper;
        FillDistances(desc);
        // Both limits and the spring are switched on whatever the values are, and flags already in
        // the description stay set.
        desc.flags |= NX_DJF_MAX_DISTANCE_ENABLED | NX_DJF_MIN_DISTANCE_ENABLED | NX_DJF_SPRING_ENABLED;
    });
}


void SpringJoint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ChangeKitFrame<NxDistanceJoint, NxDistanceJointDesc>(kFrameAxes);
}

void SpringJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ChangeKitFrame<NxDistanceJoint, NxDistanceJointDesc>(kFrameAnchors);
}

void SpringJoint::SetSpring(float spring)
{
    m_Spring = spring;
    ChangeKitJoint<NxDistanceJoint, NxDistanceJointDesc>([this](NxDistanceJointDesc& desc) { desc.spring.spring = m_Spring; });
}

void SpringJoint::SetDamper(float damper)
{
    m_Damper = damper;
    ChangeKitJoint<NxDistanceJoint, NxDistanceJointDesc>([this](NxDistanceJointDesc& desc) { desc.spring.damper = m_Damper; });
}

void SpringJoint::SetMinDistance(float distance)
{
    m_MinDistance = distance;
    // Both distances are written again, because a new minimum above the maximum swaps their roles.
    ChangeKitJoint<NxDistanceJoint, NxDistanceJointDesc>([this](NxDistanceJointDesc& desc) { FillDistances(desc); });
}

void SpringJoint::SetMaxDistance(float distance)
{
    m_MaxDistance = distance;
    // With a minimum of 1, lowering the maximum from 2 to 0.5 changes the kit's range from 1 to 2
    // into 0.5 to 1.
    ChangeKitJoint<NxDistanceJoint, NxDistanceJointDesc>([this](NxDistanceJointDesc& desc) { FillDistances(desc); });
}
