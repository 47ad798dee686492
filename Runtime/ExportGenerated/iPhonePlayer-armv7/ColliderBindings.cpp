// The collider and character-controller internal calls: thin forwarders to the native components,
// value types through pointers, dead components raising the null-reference error.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ColliderBindings.h"

#include "Runtime/Dynamics/BoxCollider.h"
#include "Runtime/Dynamics/CapsuleCollider.h"
#include "Runtime/Dynamics/CharacterController.h"
#include "Runtime/Dynamics/MeshCollider.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/RaycastCollider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Dynamics/SphereCollider.h"
#include "Runtime/Dynamics/WheelCollider.h"
#include "Runtime/Dynamics/WheelGroundHit.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindingSupport.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cfloat>
#include <cmath>

namespace
{
// A new ControllerColliderHit for the hit of the character's move (null without the script class).
void* ControllerHitToManaged(CharacterController& controller, const ControllerHitRecord& hit)
{
    // The hit class is looked up per call, and a runtime without it ends the conversion here,
    // before any object is allocated.
    MonoClass* klass = GetMonoCommonClasses().controllerColliderHit;
    if (klass == nullptr)
        return nullptr;
    // mono_object_new allocates the object without running a managed constructor, so the fields
    // have to be filled one by one below, by their managed names. Renaming a field in the script
    // class means changing the string here too.
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    // Reference fields are handed over as the wrapper object itself, while the value fields below
    // are handed over as the address of the value. Mixing the two forms up would store an address
    // where an object belongs.
    SetField(object, "m_Controller", WrapperOf(&controller));
    SetField(object, "m_Collider", WrapperOf(hit.collider));
    SetField(object, "m_Point", const_cast<Vector3f*>(&hit.point));
    SetField(object, "m_Normal", const_cast<Vector3f*>(&hit.normal));
    SetField(object, "m_MotionDirection", const_cast<Vector3f*>(&hit.moveDirection));
    SetField(object, "m_MotionLength", const_cast<float*>(&hit.moveLength));
    // The push flag is not part of the native hit record, so it starts as false for each new hit
    // object.
    mono_bool push = 0;
    SetField(object, "m_Push", &push);
    return object;
}

// ---- Collider. ----

TALMAR_BOOL_PROPERTY(Collider, enabled, GetEnabled, SetEnabled)
MonoObject* Collider_get_attachedRigidbody(MonoObject* self)
{
    // Every hand-written call here follows this pattern: Self turns the script object into the
    // native component, and a null result takes the branch that answers null, zero, false or
    // nothing.
    Collider* collider = Self<Collider>(self);
    return collider != nullptr ? WrapperOf(collider->GetRigidbody()) : nullptr;
}
// The macro gets the script name and the native getter and setter. The table at the end must list
// the same property: bool, float and int properties through TALMAR_PROPERTY, those made with
// TALMAR_VALUE_PROPERTY through TALMAR_VALUE.
TALMAR_BOOL_PROPERTY(Collider, isTrigger, GetIsTrigger, SetIsTrigger)
MonoObject* Collider_get_material(MonoObject* self)
{
    // Reading this property can change the collider: the first read swaps the shared material for
    // the collider's own instance, and from then on get_sharedMaterial returns that instance as
    // well. Code that only wants to look at the material should go through get_sharedMaterial.
    Collider* collider = Self<Collider>(self);
    if (collider == nullptr)
        return nullptr;
    // The collider's own instance: made once, then stored as its material.
    PhysicMaterial* instance = PhysicMaterial::GetInstanceFor(collider->GetMaterial(), collider->GetInstanceID());
    // Once the collider holds its own instance the two pointers are equal, and repeated reads skip
    // the assignment.
    if (instance != collider->GetMaterial())
        collider->SetMaterial(instance);
    return WrapperOf(instance);
}
// Stores the given material as it is and makes no instance; a private one appears only when
// get_material is called later.
void Collider_set_material(MonoObject* self, MonoObject* material)
{
    if (Collider* collider = Self<Collider>(self))
        collider->SetMaterial(ManagedObjectToNative<PhysicMaterial>(material));
}
// Returns whatever material the collider holds now, without creating an instance, so unlike
// get_material it has no side effect on the collider.
MonoObject* Collider_get_sharedMaterial(MonoObject* self)
{
    Collider* collider = Self<Collider>(self);
    return collider != nullptr ? WrapperOf(collider->GetMaterial()) : nullptr;
}
// The two setters are one operation; the difference between material and sharedMaterial lies only
// in their getters.
void Collider_set_sharedMaterial(MonoObject* self, MonoObject* material)
{
    Collider_set_material(self, material);
}
// The bounds go out through a pointer instead of a return value. When the receiver does not
// resolve, the caller's box keeps its former contents.
void Collider_INTERNAL_get_bounds(MonoObject* self, AABB* out)
{
    if (Collider* collider = Self<Collider>(self))
        *out = collider->GetBounds();
}
void Collider_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position, Vector3f* result)
{
    // The native query needs somewhere to put the squared distance, but the script call has no
    // room for it, so the value is dropped and only the point is passed on.
    float squaredDistance = 0.0F;
    if (Collider* collider = Self<Collider>(self))
        *result = collider->ClosestPointOnBounds(*position, squaredDistance);
}
mono_bool Collider_INTERNAL_CALL_Internal_Raycast(MonoObject* self, const Ray* ray, ManagedRaycastHit* hit, float distance)
{
    // The collider is cleared before the first possible exit, so a failed call leaves it null. The
    // other fields of the hit are not touched on failure and mean something only when the call
    // returns true.
    hit->collider = nullptr;
    Collider* collider = Self<Collider>(self);
    if (collider == nullptr)
        return false;
    RaycastHit native;
    // An infinite distance from script becomes the largest finite float, so the native query gets
    // a finite length: 10 stays 10, while infinity turns into about 3.4e38.
    if (!collider->Raycast(*ray, std::isinf(distance) ? FLT_MAX : distance, native))
        return false;
    *hit = ToManaged(native);
    // This has to follow the conversion, which overwrites the whole record. The ray was tested
    // against this one collider, so the receiver is by definition what was hit.
    hit->collider = self;
    return true;
}

// ---- The primitive colliders. ----

TALMAR_VALUE_PROPERTY(BoxCollider, center, Vector3f, GetCenter, SetCenter)
TALMAR_VALUE_PROPERTY(BoxCollider, size, Vector3f, GetSize, SetSize)
TALMAR_VALUE_PROPERTY(SphereCollider, center, Vector3f, GetCenter, SetCenter)
TALMAR_FLOAT_PROPERTY(SphereCollider, radius, GetRadius, SetRadius)
TALMAR_VALUE_PROPERTY(CapsuleCollider, center, Vector3f, GetCenter, SetCenter)
TALMAR_FLOAT_PROPERTY(CapsuleCollider, radius, GetRadius, SetRadius)
TALMAR_FLOAT_PROPERTY(CapsuleCollider, height, GetHeight, SetHeight)
TALMAR_INT_PROPERTY(CapsuleCollider, direction, GetDirection, SetDirection)

// ---- MeshCollider and RaycastCollider. ----

MonoObject* MeshCollider_get_sharedMesh(MonoObject* self)
{
    // The native mesh is turned into its script wrapper on the way out, whereas the setter below
    // works with the instance ID only.
    MeshCollider* collider = Self<MeshCollider>(self);
    return collider != nullptr ? WrapperOf(collider->GetSharedMesh()) : nullptr;
}
void MeshCollider_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    // The mesh is passed by instance ID and is not resolved to a native pointer here, unlike the
    // physic material above; 0 stands for no mesh.
    if (MeshCollider* collider = Self<MeshCollider>(self))
        collider->SetSharedMesh(mesh != nullptr ? GetWrapperInstanceID(mesh) : 0);
}
TALMAR_BOOL_PROPERTY(MeshCollider, convex, GetConvex, SetConvex)
TALMAR_BOOL_PROPERTY(MeshCollider, smoothSphereCollisions, GetSmoothSphereCollisions, SetSmoothSphereCollisions)
TALMAR_VALUE_PROPERTY(RaycastCollider, center, Vector3f, GetCenter, SetCenter)
TALMAR_FLOAT_PROPERTY(RaycastCollider, length, GetLength, SetLength)

// ---- WheelCollider. ----

TALMAR_VALUE_PROPERTY(WheelCollider, center, Vector3f, GetCenter, SetCenter)
TALMAR_FLOAT_PROPERTY(WheelCollider, radius, GetRadius, SetRadius)
TALMAR_FLOAT_PROPERTY(WheelCollider, suspensionDistance, GetSuspensionDistance, SetSuspensionDistance)
TALMAR_VALUE_PROPERTY(WheelCollider, suspensionSpring, JointSpring, GetSuspensionSpring, SetSuspensionSpring)
TALMAR_FLOAT_PROPERTY(WheelCollider, mass, GetMass, SetMass)
TALMAR_VALUE_PROPERTY(WheelCollider, forwardFriction, WheelFrictionCurve, GetForwardFriction, SetForwardFriction)
TALMAR_VALUE_PROPERTY(WheelCollider, sidewaysFriction, WheelFrictionCurve, GetSidewaysFriction, SetSidewaysFriction)
TALMAR_FLOAT_PROPERTY(WheelCollider, motorTorque, GetMotorTorque, SetMotorTorque)
TALMAR_FLOAT_PROPERTY(WheelCollider, brakeTorque, GetBrakeTorque, SetBrakeTorque)
TALMAR_FLOAT_PROPERTY(WheelCollider, steerAngle, GetSteerAngle, SetSteerAngle)
mono_bool WheelCollider_get_isGrounded(MonoObject* self)
{
    // The null test comes first in the expression, so the native query runs only on a wheel that
    // resolved, and otherwise the answer is false.
    WheelCollider* wheel = Self<WheelCollider>(self);
    return wheel != nullptr && wheel->IsGrounded();
}
mono_bool WheelCollider_GetGroundHit(MonoObject* self, ManagedWheelGroundHit* out)
{
    WheelCollider* wheel = Self<WheelCollider>(self);
    // The native hit goes into a local first, so when the wheel is gone or has no ground hit the
    // caller's record stays exactly as it was.
    WheelHit hit;
    if (wheel == nullptr || !wheel->GetGroundHit(hit))
        return false;
    // The fields are copied singly because the two records differ in the collider: the native one
    // holds a component, the managed mirror its wrapper object. A field added to the mirror needs
    // its own line here.
    out->point = hit.point;
    out->normal = hit.normal;
    out->forwardDir = hit.forwardDir;
    out->sidewaysDir = hit.sidewaysDir;
    out->force = hit.force;
    out->forwardSlip = hit.forwardSlip;
    out->sidewaysSlip = hit.sidewaysSlip;
    out->collider = WrapperOf(hit.collider);
    return true;
}
float WheelCollider_get_rpm(MonoObject* self)
{
    // A wheel that does not resolve reports 0 revolutions, the same value a wheel at rest would
    // give.
    WheelCollider* wheel = Self<WheelCollider>(self);
    return wheel != nullptr ? wheel->GetRpm() : 0.0F;
}

// ---- CharacterController. ----

mono_bool CharacterController_INTERNAL_CALL_SimpleMove(MonoObject* self, const Vector3f* speed)
{
    // The speed is passed on unscaled, and the native result is the answer; a controller that does
    // not resolve counts as false.
    CharacterController* controller = Self<CharacterController>(self);
    return controller != nullptr && controller->SimpleMove(*speed);
}
int CharacterController_INTERNAL_CALL_Move(MonoObject* self, const Vector3f* motion)
{
    // The integer from the native move is returned unchanged, and 0 when the controller does not
    // resolve.
    CharacterController* controller = Self<CharacterController>(self);
    return controller != nullptr ? controller->Move(*motion) : 0;
}
mono_bool CharacterController_get_isGrounded(MonoObject* self)
{
    CharacterController* controller = Self<CharacterController>(self);
    return controller != nullptr && controller->IsGrounded();
}
void CharacterController_INTERNAL_get_velocity(MonoObject* self, Vector3f* out)
{
    // As with the collider bounds, the output keeps its old value when the controller is gone, so
    // the caller should initialise it.
    if (CharacterController* controller = Self<CharacterController>(self))
        *out = controller->GetVelocity();
}
int CharacterController_get_collisionFlags(MonoObject* self)
{
    CharacterController* controller = Self<CharacterController>(self);
    return controller != nullptr ? controller->GetCollisionFlags() : 0;
}
// Each of these needs its counterpart in kControllerBindings, which lists them in the opposite
// order, starting with detectCollisions.
TALMAR_FLOAT_PROPERTY(CharacterController, radius, GetRadius, SetRadius)
TALMAR_FLOAT_PROPERTY(CharacterController, height, GetHeight, SetHeight)
TALMAR_VALUE_PROPERTY(CharacterController, center, Vector3f, GetCenter, SetCenter)
TALMAR_FLOAT_PROPERTY(CharacterController, slopeLimit, GetSlopeLimit, SetSlopeLimit)
TALMAR_FLOAT_PROPERTY(CharacterController, stepOffset, GetStepOffset, SetStepOffset)
TALMAR_BOOL_PROPERTY(CharacterController, detectCollisions, GetDetectCollisions, SetDetectCollisions)

// Classes in the file's order; within each the members from the last declared to the first.
const InternalCallEntry kControllerBindings[] = {
    // CharacterController (17)
    TALMAR_PROPERTY(CharacterController, detectCollisions),
    TALMAR_PROPERTY(CharacterController, stepOffset),
    TALMAR_PROPERTY(CharacterController, slopeLimit),
    TALMAR_VALUE(CharacterController, center),
    TALMAR_PROPERTY(CharacterController, height),
    TALMAR_PROPERTY(CharacterController, radius),
    TALMAR_CALL(CharacterController, get_collisionFlags),
    TALMAR_CALL(CharacterController, INTERNAL_get_velocity),
    TALMAR_CALL(CharacterController, get_isGrounded),
    TALMAR_CALL(CharacterController, INTERNAL_CALL_Move),
    TALMAR_CALL(CharacterController, INTERNAL_CALL_SimpleMove),
};

// A property or value line stands for two calls, a getter and a setter, and a call line for one.
// WheelCollider thus has 3 calls, 6 properties and 4 values, 3 + 12 + 8 = 23, and the whole table
// comes to 61. The counts in the comments must follow when a line is added.
const InternalCallEntry kColliderBindings[] = {
    // WheelCollider (23)
    TALMAR_CALL(WheelCollider, get_rpm),
    TALMAR_CALL(WheelCollider, GetGroundHit),
    TALMAR_CALL(WheelCollider, get_isGrounded),
    TALMAR_PROPERTY(WheelCollider, steerAngle),
    TALMAR_PROPERTY(WheelCollider, brakeTorque),
    TALMAR_PROPERTY(WheelCollider, motorTorque),
    TALMAR_VALUE(WheelCollider, sidewaysFriction),
    TALMAR_VALUE(WheelCollider, forwardFriction),
    TALMAR_PROPERTY(WheelCollider, mass),
    TALMAR_VALUE(WheelCollider, suspensionSpring),
    TALMAR_PROPERTY(WheelCollider, suspensionDistance),
    TALMAR_PROPERTY(WheelCollider, radius),
    TALMAR_VALUE(WheelCollider, center),
    // RaycastCollider (4)
    TALMAR_PROPERTY(RaycastCollider, length),
    TALMAR_VALUE(RaycastCollider, center),
    // CapsuleCollider (8)
    TALMAR_PROPERTY(CapsuleCollider, direction),
    TALMAR_PROPERTY(CapsuleCollider, height),
    TALMAR_PROPERTY(CapsuleCollider, radius),
    TALMAR_VALUE(CapsuleCollider, center),
    // MeshCollider (6)
    TALMAR_PROPERTY(MeshCollider, smoothSphereCollisions),
    TALMAR_PROPERTY(MeshCollider, convex),
    TALMAR_PROPERTY(MeshCollider, sharedMesh),
    // SphereCollider (4)
    TALMAR_PROPERTY(SphereCollider, radius),
    TALMAR_VALUE(SphereCollider, center),
    // BoxCollider (4)
    TALMAR_VALUE(BoxCollider, size),
    TALMAR_VALUE(BoxCollider, center),
    // Collider (12)
    TALMAR_CALL(Collider, INTERNAL_CALL_Internal_Raycast),
    TALMAR_CALL(Collider, INTERNAL_CALL_ClosestPointOnBounds),
    TALMAR_CALL(Collider, INTERNAL_get_bounds),
    TALMAR_PROPERTY(Collider, sharedMaterial),
    TALMAR_PROPERTY(Collider, material),
    TALMAR_PROPERTY(Collider, isTrigger),
    TALMAR_CALL(Collider, get_attachedRigidbody),
    TALMAR_PROPERTY(Collider, enabled),
};
} // namespace

// The table is a constant with static lifetime, so the caller may keep the pointer and must not
// free it.
const InternalCallEntry* GetCharacterControllerInternalCalls(size_t& count)
{
    // The division gives the number of entries only because the array itself is visible here; on
    // the returned pointer it would give a wrong number, which is why the count travels
    // separately.
    count = sizeof(kControllerBindings) / sizeof(kControllerBindings[0]);
    return kControllerBindings;
}

// Works like the controller's getter, for the seven collider classes from WheelCollider down to
// Collider.
const InternalCallEntry* GetColliderInternalCalls(size_t& count)
{
    count = sizeof(kColliderBindings) / sizeof(kColliderBindings[0]);
    return kColliderBindings;
}

// ControllerHitToManaged has internal linkage, so handing out its address here is the only way
// code elsewhere can reach it. Until this has run, that function is not installed as the
// conversion.
void InstallControllerHitConversion()
{
    SetControllerHitToManagedFunction(&ControllerHitToManaged);
}
