// FixedJoint: a kit six-degree-of-freedom joint with every motion locked.
#include "Runtime/Dynamics/FixedJoint.h"

#include "Platform/Physics/NxD6Joint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Builds a kit joint with all three translations and all three rotations locked. Create sets only
// the motions; the shared base code supplies actors, frames and breaking thresholds.
IMPLEMENT_CLASS(FixedJoint)
IMPLEMENT_OBJECT_SERIALIZE(FixedJoint)

FixedJoint::FixedJoint(BaseAllocator* allocator, ObjectCreationMode mode) : Joint(allocator, mode)
{
}

template <class TransferFunction> void FixedJoint::Transfer(TransferFunction& transfer)
{
    Component::Transfer(transfer);
    // The two false arguments keep the anchor and axis out of the saved data.
    TransferLeading(transfer, false, false);
    TransferBreaking(transfer);
}

void FixedJoint::Create()
{
    CreateKitJointWith<NxD6Joint, NxD6JointDesc>([](NxD6JointDesc& desc) {
        desc.xMotion = desc.yMotion = desc.zMotion = NX_D6JOINT_MOTION_LOCKED;
        desc.swing1Motion = desc.swing2Motion = desc.twistMotion = NX_D6JOINT_MOTION_LOCKED;
    });
}

void FixedJoint::SetAxis(const Vector3f& axis)
{
    // The axis cannot free any motion here; it only turns the joint's frame.
    m_Axis = axis;
    ChangeKitFrame<NxD6Joint, NxD6JointDesc>(kFrameAxes);
}

void FixedJoint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ChangeKitFrame<NxD6Joint, NxD6JointDesc>(kFrameAnchors);
}
