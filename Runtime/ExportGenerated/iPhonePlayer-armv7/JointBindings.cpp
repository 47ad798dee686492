// The joint binding run: thin forwarders of the joint script classes to the joint components, value
// records copied whole (the motor's free spin through its 16-bit slot).
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/JointBindings.h"

#include "Runtime/Dynamics/CharacterJoint.h"
#include "Runtime/Dynamics/ConfigurableJoint.h"
#include "Runtime/Dynamics/HingeJoint.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SpringJoint.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindingSupport.h"
#include "Runtime/Mono/MonoInternalCalls.h"

namespace
{
// ---- ConfigurableJoint. ----
TALMAR_VALUE_PROPERTY(ConfigurableJoint, secondaryAxis, Vector3f, GetSecondaryAxis, SetSecondaryAxis)
TALMAR_INT_PROPERTY(ConfigurableJoint, xMotion, GetXMotion, SetXMotion)
TALMAR_INT_PROPERTY(ConfigurableJoint, yMotion, GetYMotion, SetYMotion)
TALMAR_INT_PROPERTY(ConfigurableJoint, zMotion, GetZMotion, SetZMotion)
TALMAR_INT_PROPERTY(ConfigurableJoint, angularXMotion, GetAngularXMotion, SetAngularXMotion)
TALMAR_INT_PROPERTY(ConfigurableJoint, angularYMotion, GetAngularYMotion, SetAngularYMotion)
TALMAR_INT_PROPERTY(ConfigurableJoint, angularZMotion, GetAngularZMotion, SetAngularZMotion)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, linearLimit, SoftJointLimit, GetLinearLimit, SetLinearLimit)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, lowAngularXLimit, SoftJointLimit, GetLowAngularXLimit, SetLowAngularXLimit)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, highAngularXLimit, SoftJointLimit, GetHighAngularXLimit, SetHighAngularXLimit)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, angularYLimit, SoftJointLimit, GetAngularYLimit, SetAngularYLimit)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, angularZLimit, SoftJointLimit, GetAngularZLimit, SetAngularZLimit)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, targetPosition, Vector3f, GetTargetPosition, SetTargetPosition)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, targetVelocity, Vector3f, GetTargetVelocity, SetTargetVelocity)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, xDrive, JointDrive, GetXDrive, SetXDrive)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, yDrive, JointDrive, GetYDrive, SetYDrive)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, zDrive, JointDrive, GetZDrive, SetZDrive)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, targetRotation, Quaternionf, GetTargetRotation, SetTargetRotation)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, targetAngularVelocity, Vector3f, GetTargetAngularVelocity, SetTargetAngularVelocity)
TALMAR_INT_PROPERTY(ConfigurableJoint, rotationDriveMode, GetRotationDriveMode, SetRotationDriveMode)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, angularXDrive, JointDrive, GetAngularXDrive, SetAngularXDrive)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, angularYZDrive, JointDrive, GetAngularYZDrive, SetAngularYZDrive)
TALMAR_VALUE_PROPERTY(ConfigurableJoint, slerpDrive, JointDrive, GetSlerpDrive, SetSlerpDrive)
TALMAR_INT_PROPERTY(ConfigurableJoint, projectionMode, GetProjectionMode, SetProjectionMode)
TALMAR_FLOAT_PROPERTY(ConfigurableJoint, projectionDistance, GetProjectionDistance, SetProjectionDistance)
TALMAR_FLOAT_PROPERTY(ConfigurableJoint, projectionAngle, GetProjectionAngle, SetProjectionAngle)
TALMAR_BOOL_PROPERTY(ConfigurableJoint, configuredInWorldSpace, GetConfiguredInWorldSpace, SetConfiguredInWorldSpace)

// ---- CharacterJoint. ----
TALMAR_VALUE_PROPERTY(CharacterJoint, swingAxis, Vector3f, GetSwingAxis, SetSwingAxis)
TALMAR_VALUE_PROPERTY(CharacterJoint, lowTwistLimit, SoftJointLimit, GetLowTwistLimit, SetLowTwistLimit)
TALMAR_VALUE_PROPERTY(CharacterJoint, highTwistLimit, SoftJointLimit, GetHighTwistLimit, SetHighTwistLimit)
TALMAR_VALUE_PROPERTY(CharacterJoint, swing1Limit, SoftJointLimit, GetSwing1Limit, SetSwing1Limit)
TALMAR_VALUE_PROPERTY(CharacterJoint, swing2Limit, SoftJointLimit, GetSwing2Limit, SetSwing2Limit)
TALMAR_VALUE_PROPERTY(CharacterJoint, targetRotation, Quaternionf, GetTargetRotation, SetTargetRotation)
TALMAR_VALUE_PROPERTY(CharacterJoint, targetAngularVelocity, Vector3f, GetTargetAngularVelocity, SetTargetAngularVelocity)
TALMAR_VALUE_PROPERTY(CharacterJoint, rotationDrive, JointDrive, GetRotationDrive, SetRotationDrive)

// ---- SpringJoint. ----
TALMAR_FLOAT_PROPERTY(SpringJoint, spring, GetSpring, SetSpring)
TALMAR_FLOAT_PROPERTY(SpringJoint, damper, GetDamper, SetDamper)
TALMAR_FLOAT_PROPERTY(SpringJoint, minDistance, GetMinDistance, SetMinDistance)
TALMAR_FLOAT_PROPERTY(SpringJoint, maxDistance, GetMaxDistance, SetMaxDistance)

// ---- HingeJoint. ----
void HingeJoint_INTERNAL_get_motor(MonoObject* self, ManagedJointMotor* out)
{
    // Self turns the script object into its component. When it gives null the body is skipped and
    // *out keeps whatever the caller had in it.
    if (HingeJoint* joint = Self<HingeJoint>(self))
    {
        // The motor is copied once, so the three fields come from the same state. The record is
        // then filled by position: velocity, force, free spin. Any nonzero free spin becomes 1, so
        // a stored 5 crosses as 0x0001 and the slot's upper byte is 0.
        const JointMotor motor = joint->GetMotor();
        *out = ManagedJointMotor{motor.targetVelocity, motor.force, (std::uint16_t)(motor.freeSpin != 0 ? 1 : 0)};
    }
}
// Mirror of the getter: unpacks the managed record field by field and hands the joint a complete
// motor. With no component behind the script object the value is ignored.
void HingeJoint_INTERNAL_set_motor(MonoObject* self, const ManagedJointMotor* value)
{
    if (HingeJoint* joint = Self<HingeJoint>(self))
    {
        // Declared without an initialiser, so the fields must be assigned before SetMotor. A field
        // added to JointMotor needs a line here and in the getter.
        JointMotor motor;
        // Velocity and force pass through unchanged; no range is enforced at this level.
        motor.targetVelocity = value->targetVelocity;
        motor.force = value->force;
        // Only the low byte of the 16-bit slot counts, since a script boolean is one byte and the
        // other may hold anything. 0x0100 therefore gives 0, while 0x0001 and 0x0102 both give 1.
        motor.freeSpin = (value->freeSpin & 0xFF) != 0 ? 1 : 0;
        // Replaces the whole motor in one call. Script code that wants to change one field has to
        // read the record, edit it and write it back.
        joint->SetMotor(motor);
    }
}
// Limits and spring cross as the engine's own records, with no managed twin like the motor's, so
// their field layout must match what the script side declares. Each of these macro lines supplies
// the getter and setter that the table below names again, so a property must appear in both
// places.
TALMAR_VALUE_PROPERTY(HingeJoint, limits, JointLimits, GetLimits, SetLimits)
TALMAR_VALUE_PROPERTY(HingeJoint, spring, JointSpring, GetSpring, SetSpring)
TALMAR_BOOL_PROPERTY(HingeJoint, useMotor, GetUseMotor, SetUseMotor)
TALMAR_BOOL_PROPERTY(HingeJoint, useLimits, GetUseLimits, SetUseLimits)
TALMAR_BOOL_PROPERTY(HingeJoint, useSpring, GetUseSpring, SetUseSpring)
float HingeJoint_get_velocity(MonoObject* self)
{
    // Velocity has a getter only, which is why the table lists it with TALMAR_CALL and not with a
    // property macro.
    HingeJoint* joint = Self<HingeJoint>(self);
    // A script object without a component reads 0.0, the same as a hinge that is not turning.
    return joint != nullptr ? joint->GetVelocity() : 0.0F;
}
float HingeJoint_get_angle(MonoObject* self)
{
    HingeJoint* joint = Self<HingeJoint>(self);
    // Follows the velocity getter: read-only, and 0.0 when there is no component.
    return joint != nullptr ? joint->GetAngle() : 0.0F;
}

// ---- Joint. ----
MonoObject* Joint_get_connectedBody(MonoObject* self)
{
    Joint* joint = Self<Joint>(self);
    // Scripts need the body's managed object, not the component pointer, so the result goes
    // through WrapperOf. A missing joint gives null.
    return joint != nullptr ? WrapperOf(joint->GetConnectedBody()) : nullptr;
}
// Accepts null for the body, which is how a script detaches the joint from another body; only a
// missing joint makes the call do nothing.
void Joint_set_connectedBody(MonoObject* self, MonoObject* body)
{
    // The body is passed on as an instance ID, not as a pointer. A null body becomes ID 0, which
    // also keeps GetWrapperInstanceID from being called with null, and SetConnectedBody still
    // runs.
    if (Joint* joint = Self<Joint>(self))
        joint->SetConnectedBody(PPtr<Rigidbody>::FromInstanceID(body != nullptr ? GetWrapperInstanceID(body) : 0));
}
// These properties are registered once under Joint, not repeated for the hinge, spring, character
// and configurable classes. The table entries further down follow the opposite order within each
// class.
TALMAR_VALUE_PROPERTY(Joint, axis, Vector3f, GetAxis, SetAxis)
TALMAR_VALUE_PROPERTY(Joint, anchor, Vector3f, GetAnchor, SetAnchor)
TALMAR_FLOAT_PROPERTY(Joint, breakForce, GetBreakForce, SetBreakForce)
TALMAR_FLOAT_PROPERTY(Joint, breakTorque, GetBreakTorque, SetBreakTorque)

const InternalCallEntry kJointBindings[] = {
    // ConfigurableJoint (54)
    TALMAR_PROPERTY(ConfigurableJoint, configuredInWorldSpace),
    TALMAR_PROPERTY(ConfigurableJoint, projectionAngle),
    TALMAR_PROPERTY(ConfigurableJoint, projectionDistance),
    TALMAR_PROPERTY(ConfigurableJoint, projectionMode),
    TALMAR_VALUE(ConfigurableJoint, slerpDrive),
    TALMAR_VALUE(ConfigurableJoint, angularYZDrive),
    TALMAR_VALUE(ConfigurableJoint, angularXDrive),
    TALMAR_PROPERTY(ConfigurableJoint, rotationDriveMode),
    TALMAR_VALUE(ConfigurableJoint, targetAngularVelocity),
    TALMAR_VALUE(ConfigurableJoint, targetRotation),
    TALMAR_VALUE(ConfigurableJoint, zDrive),
    TALMAR_VALUE(ConfigurableJoint, yDrive),
    TALMAR_VALUE(ConfigurableJoint, xDrive),
    TALMAR_VALUE(ConfigurableJoint, targetVelocity),
    TALMAR_VALUE(ConfigurableJoint, targetPosition),
    TALMAR_VALUE(ConfigurableJoint, angularZLimit),
    TALMAR_VALUE(ConfigurableJoint, angularYLimit),
    TALMAR_VALUE(ConfigurableJoint, highAngularXLimit),
    TALMAR_VALUE(ConfigurableJoint, lowAngularXLimit),
    TALMAR_VALUE(ConfigurableJoint, linearLimit),
    TALMAR_PROPERTY(ConfigurableJoint, angularZMotion),
    TALMAR_PROPERTY(ConfigurableJoint, angularYMotion),
    TALMAR_PROPERTY(ConfigurableJoint, angularXMotion),
    TALMAR_PROPERTY(ConfigurableJoint, zMotion),
    TALMAR_PROPERTY(ConfigurableJoint, yMotion),
    TALMAR_PROPERTY(ConfigurableJoint, xMotion),
    TALMAR_VALUE(ConfigurableJoint, secondaryAxis),
    // CharacterJoint (16)
    TALMAR_VALUE(CharacterJoint, rotationDrive),
    TALMAR_VALUE(CharacterJoint, targetAngularVelocity),
    TALMAR_VALUE(CharacterJoint, targetRotation),
    TALMAR_VALUE(CharacterJoint, swing2Limit),
    TALMAR_VALUE(CharacterJoint, swing1Limit),
    TALMAR_VALUE(CharacterJoint, highTwistLimit),
    TALMAR_VALUE(CharacterJoint, lowTwistLimit),
    TALMAR_VALUE(CharacterJoint, swingAxis),
    // SpringJoint (8)
    TALMAR_PROPERTY(SpringJoint, maxDistance),
    TALMAR_PROPERTY(SpringJoint, minDistance),
    TALMAR_PROPERTY(SpringJoint, damper),
    TALMAR_PROPERTY(SpringJoint, spring),
    // HingeJoint (14)
    TALMAR_CALL(HingeJoint, get_angle),
    TALMAR_CALL(HingeJoint, get_velocity),
    TALMAR_PROPERTY(HingeJoint, useSpring),
    TALMAR_PROPERTY(HingeJoint, useLimits),
    TALMAR_PROPERTY(HingeJoint, useMotor),
    TALMAR_VALUE(HingeJoint, spring),
    TALMAR_VALUE(HingeJoint, limits),
    TALMAR_VALUE(HingeJoint, motor),
    // Joint (10)
    TALMAR_PROPERTY(Joint, breakTorque),
    TALMAR_PROPERTY(Joint, breakForce),
    TALMAR_VALUE(Joint, anchor),
    TALMAR_VALUE(Joint, axis),
    TALMAR_PROPERTY(Joint, connectedBody),
};
} // namespace

// The table is private to this file's unnamed namespace, so this function is the way for other
// code to reach it. Unlike the input group, it registers nothing itself: the caller gets the
// entries and the count and has to add them.
const InternalCallEntry* GetJointInternalCalls(size_t& count)
{
    // The division works because kJointBindings is a real array here; on a pointer it would give a
    // wrong number. A property line adds a getter and a setter, a TALMAR_CALL line one entry, so
    // the group totals in the table add up as 54 + 16 + 8 + 14 + 10 = 102.
    count = sizeof(kJointBindings) / sizeof(kJointBindings[0]);
    // The table has static storage, so the pointer stays valid for the whole run and must not be
    // freed. No end marker closes the list; readers have to stop at count.
    return kJointBindings;
}
