// The physics binding group: native collision records become managed Collision objects, and the
// internal calls of PhysicMaterial, RaycastHit, ConstantForce, Rigidbody and Physics (with those of the
// colliders and the character controller, ColliderBindings.cpp, and of the joints, JointBindings.cpp,
// in their places), each class's members registered in the reverse of their declaration order in the
// script class: 295 calls.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ColliderBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/JointBindings.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindingSupport.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Dynamics/ConstantForce.h"
#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cmath>
#include <vector>

namespace
{
} // namespace

// Turns one native record into the object a script collision message carries. The argument must
// really point to a Collision, since the cast is unchecked, and RegisterPhysicsInternalCalls hands
// this function to the scripting host as a plain function pointer. One record serves both
// participants: its flipped flag decides whose view is built, and every side-dependent value below
// follows that flag.
MonoObject* ConvertCollisionToManaged(void* collisionRecord)
{
    const Collision& record = *static_cast<const Collision*>(collisionRecord);
    MonoCommonClasses& classes = GetMonoCommonClasses();
    // Both classes are needed, one for the object and one for the element type of its contact
    // array, so they are checked before anything is allocated. A missing class gives null rather
    // than a half-filled Collision.
    if (classes.collision == nullptr || classes.contactPoint == nullptr)
        return nullptr;
    MonoDomain* domain = mono_domain_get();
    MonoObject* collision = mono_object_new(domain, classes.collision);
    // This flag picks the side for the velocity sign, the body, the collider, the contact normals
    // and the contact collider pairs. They have to change together, or a script would see, say,
    // the other body with its own collider.
    const bool flipped = record.flipped != 0;
    // The stored velocity already fits the flipped side and is negated for the unflipped one. A
    // stored (0, -3, 0) reaches the flipped side as (0, -3, 0) and the unflipped side as (0, 3,
    // 0).
    Vector3f relativeVelocity = flipped ? record.relativeVelocity : -record.relativeVelocity;
    SetField(collision, "m_RelativeVelocity", &relativeVelocity);
    // The receiver is told about its opposite: the flipped side gets body A and the unflipped side
    // body B, and the collider on the next line follows the same choice.
    SetField(collision, "m_Rigidbody", WrapperOf(flipped ? record.rigidbodyA : record.rigidbodyB));
    SetField(collision, "m_Collider", WrapperOf(flipped ? record.colliderA : record.colliderB));

    // The array is sized from the record up front, so a record without contacts still gives the
    // script an array of length zero, not null.
    MonoArray* contacts = mono_array_new(domain, classes.contactPoint, record.contacts.size());
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const ContactPoint& contact = record.contacts[i];
        // The element is built in native memory and then copied as a block into the array, so the
        // field order and types of ManagedContactPoint must stay identical to those of the managed
        // struct.
        ManagedContactPoint element;
        // The contact position is the same from either side; only the normal and the collider pair
        // depend on who is looking.
        element.point = contact.point;
        // Contacts are stored the way the unflipped side sees them, the opposite of the velocity,
        // which is stored for the flipped side. A stored normal of (0, 1, 0) becomes (0, -1, 0)
        // for the flipped side, and the two colliders below swap places with it.
        element.normal = flipped ? -contact.normal : contact.normal;
        element.thisCollider = WrapperOf(flipped ? contact.otherCollider : contact.thisCollider);
        element.otherCollider = WrapperOf(flipped ? contact.thisCollider : contact.otherCollider);
        // Copied with the collector's write barriers: the element holds references.
        mono_value_copy_array(contacts, (int)i, &element, 1);
    }
    SetField(collision, "m_Contacts", contacts);
    return collision;
}


namespace
{
// ---- Shared conventions. ----

// Directions of queries: false for a length of 0.00001 or less (or not finite); else made unit.
bool NormalizeDirection(Vector3f& direction)
{
    // The vector is changed only on success. A caller that gets false still has its original
    // values and must not use them as a direction.
    const float length = Magnitude(direction);
    // The comparison is negated on purpose: a NaN length fails every comparison, so it lands in
    // the rejecting branch, where a plain "length <= 0.00001" would let it through. Infinity
    // passes the first test and is caught by the second.
    if (!(length > 0.00001F) || !std::isfinite(length))
        return false;
    // The scaling happens in place, which is why each query below works on a local copy of the
    // script's vector. For example (0, 0, 5) has length 5 and becomes (0, 0, 1).
    direction /= length;
    return true;
}

// Shared by the queries that return all hits. Null means only that the managed hit class is
// unavailable; an empty list of hits gives an array of length zero, so scripts can loop over the
// result without a null test.
MonoArray* HitsToManaged(const std::vector<RaycastHit>& hits)
{
    MonoClass* hitClass = GetMonoCommonClasses().raycastHit;
    if (hitClass == nullptr)
        return nullptr;
    // Hits are first converted into one contiguous native block, which the single array copy below
    // needs. ManagedRaycastHit must therefore match the managed struct's layout exactly, as any
    // padding or reordering would shift each later element.
    std::vector<ManagedRaycastHit> managed;
    managed.reserve(hits.size());
    for (const RaycastHit& hit : hits)
        managed.push_back(ToManaged(hit));
    // The array gets its final length here, and the copy below is skipped for zero hits, when
    // there is no block to copy from.
    MonoArray* array = mono_array_new(mono_domain_get(), hitClass, managed.size());
    // One copy of the whole block, with the collector's write barriers for the collider references.
    if (!managed.empty())
        mono_value_copy_array(array, 0, managed.data(), (int)managed.size());
    return array;
}

// The answer of a query that could not run, such as one with a zero direction. It goes through the
// normal conversion, so it has the same element type as a real result.
MonoArray* EmptyHits()
{
    return HitsToManaged(std::vector<RaycastHit>());
}

// Can be null, and each caller tests for that before using it. Queries then report that nothing
// was found, number settings read as zero and writes are dropped.
PhysicsManager* Manager()
{
    return GetPhysicsManagerPtr();
}

// ---- PhysicMaterial. ----

void PhysicMaterial_Internal_CreateDynamicsMaterial(MonoObject* self, MonoString* name)
{
    // The native material is created, reset and awakened, then named, and only as the last step
    // tied to the script object, so the wrapper is bound to a material that is already set up.
    PhysicMaterial* material = NewObject<PhysicMaterial>();
    ResetAndAwake(*material);
    material->SetName(ManagedStringToStdString(name).c_str());
    CreateManagedWrapper(self, material);
}

// Each of these lines supplies a getter and a setter, which the tables at the end of the file pick
// up by the same class and property name. A property added here also needs its entry there, or
// scripts cannot reach it. The eight properties and the creation call make up the 17 calls of this
// class.
TALMAR_FLOAT_PROPERTY(PhysicMaterial, dynamicFriction, GetDynamicFriction, SetDynamicFriction)
TALMAR_FLOAT_PROPERTY(PhysicMaterial, staticFriction, GetStaticFriction, SetStaticFriction)
TALMAR_FLOAT_PROPERTY(PhysicMaterial, bounciness, GetBounciness, SetBounciness)
TALMAR_VALUE_PROPERTY(PhysicMaterial, frictionDirection2, Vector3f, GetFrictionDirection2, SetFrictionDirection2)
TALMAR_FLOAT_PROPERTY(PhysicMaterial, dynamicFriction2, GetDynamicFriction2, SetDynamicFriction2)
TALMAR_FLOAT_PROPERTY(PhysicMaterial, staticFriction2, GetStaticFriction2, SetStaticFriction2)
TALMAR_INT_PROPERTY(PhysicMaterial, frictionCombine, GetFrictionCombine, SetFrictionCombine)
TALMAR_INT_PROPERTY(PhysicMaterial, bounceCombine, GetBounceCombine, SetBounceCombine)

// ---- RaycastHit. ----

void RaycastHit_INTERNAL_CALL_CalculateRaycastTexCoord(MonoObject* collider, const Vector2f* uv, const Vector3f* point,
                                                       int face, int channel, Vector2f* result)
{
    *result = CalculateRaycastTexCoord(ManagedObjectToNative<Collider>(collider), *uv, *point, (UInt32)face, channel);
}

// ---- ConstantForce: the serialized fields, read and written as they are. ----

#define TALMAR_FIELD_PROPERTY(Name, Field)                                                                             \
    void ConstantForce_INTERNAL_get_##Name(MonoObject* self, Vector3f* out)                                            \
    {                                                                                                                  \
        if (ConstantForce* native = Self<ConstantForce>(self))                                                         \
            *out = native->Field;                                                                                      \
    }                                                                                                                  \
    void ConstantForce_INTERNAL_set_##Name(MonoObject* self, const Vector3f* value)                                    \
    {                                                                                                                  \
        if (ConstantForce* native = Self<ConstantForce>(self))                                                         \
            native->Field = *value;                                                                                    \
    }
// Each use yields a getter and a setter that copy the whole vector from or to the component's
// field, with no accessor method in between. If Self gives null, the getter leaves the caller's
// output as it was and the setter does nothing.
TALMAR_FIELD_PROPERTY(force, m_Force)
TALMAR_FIELD_PROPERTY(relativeForce, m_RelativeForce)
TALMAR_FIELD_PROPERTY(torque, m_Torque)
TALMAR_FIELD_PROPERTY(relativeTorque, m_RelativeTorque)
#undef TALMAR_FIELD_PROPERTY

// ---- Rigidbody. ----

TALMAR_VALUE_PROPERTY(Rigidbody, velocity, Vector3f, GetVelocity, SetVelocity)
TALMAR_VALUE_PROPERTY(Rigidbody, angularVelocity, Vector3f, GetAngularVelocity, SetAngularVelocity)
TALMAR_FLOAT_PROPERTY(Rigidbody, drag, GetDrag, SetDrag)
TALMAR_FLOAT_PROPERTY(Rigidbody, angularDrag, GetAngularDrag, SetAngularDrag)
TALMAR_FLOAT_PROPERTY(Rigidbody, mass, GetMass, SetMass)
TALMAR_BOOL_PROPERTY(Rigidbody, useGravity, GetUseGravity, SetUseGravity)
TALMAR_BOOL_PROPERTY(Rigidbody, isKinematic, GetIsKinematic, SetIsKinematic)
TALMAR_BOOL_PROPERTY(Rigidbody, freezeRotation, GetFreezeRotation, SetFreezeRotation)
TALMAR_INT_PROPERTY(Rigidbody, constraints, GetConstraints, SetConstraints)
TALMAR_INT_PROPERTY(Rigidbody, collisionDetectionMode, GetCollisionDetectionMode, SetCollisionDetectionMode)
TALMAR_VALUE_PROPERTY(Rigidbody, centerOfMass, Vector3f, GetCenterOfMass, SetCenterOfMass)
void Rigidbody_INTERNAL_get_worldCenterOfMass(MonoObject* self, Vector3f* out)
{
    // This property has no setter, so it is written by hand and is registered through TALMAR_CALL
    // as a single call, unlike the getter and setter pairs around it.
    if (Rigidbody* body = Self<Rigidbody>(self))
        *out = body->GetWorldCenterOfMass();
}
TALMAR_VALUE_PROPERTY(Rigidbody, inertiaTensorRotation, Quaternionf, GetInertiaTensorRotation, SetInertiaTensorRotation)
TALMAR_VALUE_PROPERTY(Rigidbody, inertiaTensor, Vector3f, GetInertiaTensor, SetInertiaTensor)
TALMAR_BOOL_PROPERTY(Rigidbody, detectCollisions, GetDetectCollisions, SetDetectCollisions)
TALMAR_BOOL_PROPERTY(Rigidbody, useConeFriction, GetUseConeFriction, SetUseConeFriction)
TALMAR_VALUE_PROPERTY(Rigidbody, position, Vector3f, GetPosition, SetPosition)
TALMAR_VALUE_PROPERTY(Rigidbody, rotation, Quaternionf, GetRotation, SetRotation)
TALMAR_INT_PROPERTY(Rigidbody, interpolation, GetInterpolation, SetInterpolation)
TALMAR_INT_PROPERTY(Rigidbody, solverIterationCount, GetSolverIterationCount, SetSolverIterationCount)
TALMAR_FLOAT_PROPERTY(Rigidbody, sleepVelocity, GetSleepVelocity, SetSleepVelocity)
TALMAR_FLOAT_PROPERTY(Rigidbody, sleepAngularVelocity, GetSleepAngularVelocity, SetSleepAngularVelocity)
TALMAR_FLOAT_PROPERTY(Rigidbody, maxAngularVelocity, GetMaxAngularVelocity, SetMaxAngularVelocity)

void Rigidbody_INTERNAL_CALL_SetDensity(MonoObject* self, float density)
{
    // The pattern for the body calls that follow: Self turns the script object into the native
    // body, and when it gives null the call ends without effect.
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->SetDensity(density);
}
// Name is pasted into both the binding's name and the method called on the body, so the two
// spellings must agree. The force mode is handed on as the integer the script sent.
#define TALMAR_FORCE(Name)                                                                                             \
    void Rigidbody_INTERNAL_CALL_##Name(MonoObject* self, const Vector3f* force, int mode)                             \
    {                                                                                                                  \
        if (Rigidbody* body = Self<Rigidbody>(self))                                                                   \
            body->Name(*force, mode);                                                                                  \
    }
TALMAR_FORCE(AddForce)
TALMAR_FORCE(AddRelativeForce)
TALMAR_FORCE(AddTorque)
TALMAR_FORCE(AddRelativeTorque)
#undef TALMAR_FORCE
void Rigidbody_INTERNAL_CALL_AddForceAtPosition(MonoObject* self, const Vector3f* force, const Vector3f* position, int mode)
{
    // Written out because the second vector does not fit the signature that TALMAR_FORCE
    // generates.
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->AddForceAtPosition(*force, *position, mode);
}
void Rigidbody_INTERNAL_CALL_AddExplosionForce(MonoObject* self, float force, const Vector3f* position, float radius,
                                               float upwardsModifier, int mode)
{
    // Here force is a single strength, not a vector as in the calls above. Only the position comes
    // by pointer; the plain numbers come by value.
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->AddExplosionForce(force, *position, radius, upwardsModifier, mode);
}
void Rigidbody_INTERNAL_CALL_ClosestPointOnBounds(MonoObject* self, const Vector3f* position, Vector3f* result)
{
    // The native method also reports a squared distance through this variable. Scripts receive
    // only the point, so the value is dropped. Without a body, the result keeps whatever the
    // caller had put there.
    float squaredDistance;
    if (Rigidbody* body = Self<Rigidbody>(self))
        *result = body->ClosestPointOnBounds(*position, squaredDistance);
}
void Rigidbody_INTERNAL_CALL_GetRelativePointVelocity(MonoObject* self, const Vector3f* point, Vector3f* result)
{
    if (Rigidbody* body = Self<Rigidbody>(self))
        *result = body->GetRelativePointVelocity(*point);
}
void Rigidbody_INTERNAL_CALL_GetPointVelocity(MonoObject* self, const Vector3f* point, Vector3f* result)
{
    if (Rigidbody* body = Self<Rigidbody>(self))
        *result = body->GetPointVelocity(*point);
}
void Rigidbody_INTERNAL_CALL_MovePosition(MonoObject* self, const Vector3f* position)
{
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->MovePosition(*position);
}
void Rigidbody_INTERNAL_CALL_MoveRotation(MonoObject* self, const Quaternionf* rotation)
{
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->MoveRotation(*rotation);
}
void Rigidbody_INTERNAL_CALL_Sleep(MonoObject* self)
{
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->Sleep();
}
mono_bool Rigidbody_INTERNAL_CALL_IsSleeping(MonoObject* self)
{
    // Without a native body the answer is false, so a script cannot tell a missing body from one
    // that is awake by this call alone.
    Rigidbody* body = Self<Rigidbody>(self);
    return body != nullptr && body->IsSleeping();
}
void Rigidbody_INTERNAL_CALL_WakeUp(MonoObject* self)
{
    if (Rigidbody* body = Self<Rigidbody>(self))
        body->WakeUp();
}
// The direction is checked before the body is looked up: a zero direction finds nothing even on a
// destroyed body.
mono_bool Rigidbody_INTERNAL_CALL_SweepTest(MonoObject* self, const Vector3f* direction, ManagedRaycastHit* hit,
                                            float distance)
{
    // Cleared before any early return, so a miss never leaves a collider from an earlier query in
    // the script's struct. The other fields keep their old values on a miss, and only the return
    // value and the null collider tell that there was no hit.
    hit->collider = nullptr;
    // The distance is not scaled along with the direction: (0, 0, 5) with a distance of 10 is
    // swept along (0, 0, 1) for 10, not for 50.
    Vector3f unit = *direction;
    if (!NormalizeDirection(unit))
        return false;
    Rigidbody* body = Self<Rigidbody>(self);
    RaycastHit native;
    // The hit goes into a native record first and is converted to the managed layout only after
    // success, so a failed sweep writes nothing more to the script's struct.
    if (body == nullptr || !body->SweepTest(unit, distance, native))
        return false;
    *hit = ToManaged(native);
    return true;
}
MonoArray* Rigidbody_INTERNAL_CALL_SweepTestAll(MonoObject* self, const Vector3f* direction, float distance)
{
    Vector3f unit = *direction;
    // The two ways to fail give different results: an unusable direction returns an empty array,
    // while a missing body returns null further down. The direction is tested first, so a call
    // with both problems returns the empty array.
    if (!NormalizeDirection(unit))
        return EmptyHits();
    Rigidbody* body = Self<Rigidbody>(self);
    return body != nullptr ? HitsToManaged(body->SweepTestAll(unit, distance)) : nullptr;
}

// ---- Physics: settings of the manager. ----

void Physics_INTERNAL_get_gravity(Vector3f* out)
{
    *out = Manager() != nullptr ? Manager()->GetGravity() : Vector3f(0, 0, 0);
}
void Physics_INTERNAL_set_gravity(const Vector3f* value)
{
    // With no manager the value is dropped, and the getter above then reports a zero vector.
    if (Manager() != nullptr)
        Manager()->SetGravity(*value);
}
// Generates a static getter and setter, which take no script object because the settings belong to
// the one manager. The getter casts to the script's type and falls back to zero in that type, so a
// zero may also mean that no manager exists.
#define TALMAR_SETTING(Name, Type, Get, Set)                                                                           \
    Type Physics_get_##Name() { return Manager() != nullptr ? (Type)Manager()->Get() : (Type)0; }                      \
    void Physics_set_##Name(Type value)                                                                                \
    {                                                                                                                  \
        if (Manager() != nullptr)                                                                                      \
            Manager()->Set(value);                                                                                     \
    }
TALMAR_SETTING(minPenetrationForPenalty, float, GetMinPenetrationForPenalty, SetMinPenetrationForPenalty)
TALMAR_SETTING(bounceThreshold, float, GetBounceThreshold, SetBounceThreshold)
TALMAR_SETTING(sleepVelocity, float, GetSleepVelocity, SetSleepVelocity)
TALMAR_SETTING(sleepAngularVelocity, float, GetSleepAngularVelocity, SetSleepAngularVelocity)
TALMAR_SETTING(maxAngularVelocity, float, GetMaxAngularVelocity, SetMaxAngularVelocity)
TALMAR_SETTING(solverIterationCount, int, GetSolverIterationCount, SetSolverIterationCount)
#undef TALMAR_SETTING
float Physics_get_penetrationPenaltyForce()
{
    // Neither accessor of this property touches the manager: the setter below discards its
    // argument, so after writing 5 a script still reads 0.
    return 0.0F;
}
void Physics_set_penetrationPenaltyForce(float) {}

// ---- Physics: queries. ----

mono_bool Physics_INTERNAL_CALL_Internal_Raycast(const Vector3f* origin, const Vector3f* direction, ManagedRaycastHit* hit,
                                                 float distance, int mask)
{
    // The same contract as the body's sweep test: the collider is null unless the function returns
    // true.
    hit->collider = nullptr;
    Vector3f unit = *direction;
    // An unusable direction and a missing manager both count as a plain miss. The normalization
    // also has to run before the ray is built, since the ray takes the scaled vector.
    if (!NormalizeDirection(unit) || Manager() == nullptr)
        return false;
    RaycastHit native;
    if (!Manager()->Raycast(Ray(*origin, unit), distance, native, mask))
        return false;
    *hit = ToManaged(native);
    return true;
}
mono_bool Physics_INTERNAL_CALL_Internal_CapsuleCast(const Vector3f* point1, const Vector3f* point2, float radius,
                                                     const Vector3f* direction, ManagedRaycastHit* hit, float distance,
                                                     int mask)
{
    hit->collider = nullptr;
    // Only the cast direction is made unit. The two points and the radius describe the capsule
    // itself and are passed on unchanged.
    Vector3f unit = *direction;
    if (!NormalizeDirection(unit) || Manager() == nullptr)
        return false;
    RaycastHit native;
    if (!Manager()->CapsuleCast(*point1, *point2, radius, unit, distance, native, mask))
        return false;
    *hit = ToManaged(native);
    return true;
}
mono_bool Physics_INTERNAL_CALL_Internal_RaycastTest(const Vector3f* origin, const Vector3f* direction, float distance,
                                                     int mask)
{
    Vector3f unit = *direction;
    // The order of the operands matters: the first one scales the local copy in place, and the ray
    // in the last one is built from that scaled copy. Short-circuiting also keeps the manager from
    // being used when it is null.
    return NormalizeDirection(unit) && Manager() != nullptr && Manager()->RaycastTest(Ray(*origin, unit), distance, mask);
}
MonoArray* Physics_INTERNAL_CALL_RaycastAll(const Vector3f* origin, const Vector3f* direction, float distance, int mask)
{
    Vector3f unit = *direction;
    // Both failures give an empty array here, unlike the body's sweep, which returns null when
    // there is no body.
    if (!NormalizeDirection(unit) || Manager() == nullptr)
        return EmptyHits();
    return HitsToManaged(Manager()->RaycastAll(Ray(*origin, unit), distance, mask));
}
MonoArray* Physics_INTERNAL_CALL_OverlapSphere(const Vector3f* position, float radius, int mask)
{
    // The list is rebuilt with the base pointer type because a vector of Collider pointers does
    // not convert to a vector of Object pointers, even though each single pointer does.
    std::vector<Object*> colliders;
    if (Manager() != nullptr)
        for (Collider* collider : Manager()->OverlapSphere(*position, radius, mask))
            colliders.push_back(collider);
    // This conversion also runs when there is no manager; the list is then simply empty. The class
    // passed in sets the element type, so scripts get an array of Collider.
    return ObjectVectorToManagedArray(colliders, GetMonoCommonClasses().collider);
}
MonoArray* Physics_INTERNAL_CALL_CapsuleCastAll(const Vector3f* point1, const Vector3f* point2, float radius,
                                                const Vector3f* direction, float distance, int mask)
{
    Vector3f unit = *direction;
    if (!NormalizeDirection(unit) || Manager() == nullptr)
        return EmptyHits();
    return HitsToManaged(Manager()->CapsuleCastAll(*point1, *point2, radius, unit, distance, mask));
}
mono_bool Physics_INTERNAL_CALL_CheckSphere(const Vector3f* position, float radius, int mask)
{
    // Overlap checks have no direction, so nothing needs normalizing and the arguments go straight
    // through. A missing manager reads as "nothing there".
    return Manager() != nullptr && Manager()->CheckSphere(*position, radius, mask);
}
mono_bool Physics_INTERNAL_CALL_CheckCapsule(const Vector3f* start, const Vector3f* end, float radius, int mask)
{
    return Manager() != nullptr && Manager()->CheckCapsule(*start, *end, radius, mask);
}
void Physics_IgnoreCollision(MonoObject* collider1, MonoObject* collider2, mono_bool ignore)
{
    Collider* a = Self<Collider>(collider1);
    // The second collider is looked up only once the first has been found, and the pair reaches
    // the manager only if both exist.
    Collider* b = a != nullptr ? Self<Collider>(collider2) : nullptr;
    if (a != nullptr && b != nullptr && Manager() != nullptr)
        Manager()->IgnoreCollision(*a, *b, ignore != 0);
}
void Physics_IgnoreLayerCollision(int layer1, int layer2, mono_bool ignore)
{
    if (Manager() != nullptr)
        Manager()->IgnoreLayerCollision(layer1, layer2, ignore != 0);
}
mono_bool Physics_GetIgnoreLayerCollision(int layer1, int layer2)
{
    // Reads back what the setter above stores in the manager. Without a manager the pair is
    // reported as not ignored.
    return Manager() != nullptr && Manager()->GetIgnoreLayerCollision(layer1, layer2);
}

// Classes in the file's order; within each the members from the last declared to the first. The
// character controller's run comes first, the colliders' after the hit's (ColliderBindings.cpp) and
// the joints' after the constant force's (JointBindings.cpp).
const InternalCallEntry kMaterialAndHitBindings[] = {
    // PhysicMaterial (17)
    TALMAR_PROPERTY(PhysicMaterial, bounceCombine),
    TALMAR_PROPERTY(PhysicMaterial, frictionCombine),
    TALMAR_PROPERTY(PhysicMaterial, staticFriction2),
    TALMAR_PROPERTY(PhysicMaterial, dynamicFriction2),
    TALMAR_VALUE(PhysicMaterial, frictionDirection2),
    TALMAR_PROPERTY(PhysicMaterial, bounciness),
    TALMAR_PROPERTY(PhysicMaterial, staticFriction),
    TALMAR_PROPERTY(PhysicMaterial, dynamicFriction),
    TALMAR_CALL(PhysicMaterial, Internal_CreateDynamicsMaterial),
    // RaycastHit (1)
    TALMAR_CALL(RaycastHit, INTERNAL_CALL_CalculateRaycastTexCoord),
};
// Four entries stand for eight calls, because each TALMAR_VALUE expands to a getter and a setter.
// This table is separate from the others so that the collider calls can be placed before it and
// the joint calls after it.
const InternalCallEntry kConstantForceBindings[] = {
    // ConstantForce (8)
    TALMAR_VALUE(ConstantForce, relativeTorque),
    TALMAR_VALUE(ConstantForce, torque),
    TALMAR_VALUE(ConstantForce, relativeForce),
    TALMAR_VALUE(ConstantForce, force),
};
// Rigidbody and Physics share a table because no calls from elsewhere come between them. It holds
// 62 + 27 = 89 calls; with the 18 and 8 of the tables above, this file contributes 115.
const InternalCallEntry kBodyBindings[] = {
    // Rigidbody (62)
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_SweepTestAll),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_SweepTest),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_WakeUp),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_IsSleeping),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_Sleep),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_MoveRotation),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_MovePosition),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_GetPointVelocity),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_GetRelativePointVelocity),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_ClosestPointOnBounds),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_AddExplosionForce),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_AddForceAtPosition),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_AddRelativeTorque),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_AddTorque),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_AddRelativeForce),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_AddForce),
    TALMAR_CALL(Rigidbody, INTERNAL_CALL_SetDensity),
    TALMAR_PROPERTY(Rigidbody, maxAngularVelocity),
    TALMAR_PROPERTY(Rigidbody, sleepAngularVelocity),
    TALMAR_PROPERTY(Rigidbody, sleepVelocity),
    TALMAR_PROPERTY(Rigidbody, solverIterationCount),
    TALMAR_PROPERTY(Rigidbody, interpolation),
    TALMAR_VALUE(Rigidbody, rotation),
    TALMAR_VALUE(Rigidbody, position),
    TALMAR_PROPERTY(Rigidbody, useConeFriction),
    TALMAR_PROPERTY(Rigidbody, detectCollisions),
    TALMAR_VALUE(Rigidbody, inertiaTensor),
    TALMAR_VALUE(Rigidbody, inertiaTensorRotation),
    TALMAR_CALL(Rigidbody, INTERNAL_get_worldCenterOfMass),
    TALMAR_VALUE(Rigidbody, centerOfMass),
    TALMAR_PROPERTY(Rigidbody, collisionDetectionMode),
    TALMAR_PROPERTY(Rigidbody, constraints),
    TALMAR_PROPERTY(Rigidbody, freezeRotation),
    TALMAR_PROPERTY(Rigidbody, isKinematic),
    TALMAR_PROPERTY(Rigidbody, useGravity),
    TALMAR_PROPERTY(Rigidbody, mass),
    TALMAR_PROPERTY(Rigidbody, angularDrag),
    TALMAR_PROPERTY(Rigidbody, drag),
    TALMAR_VALUE(Rigidbody, angularVelocity),
    TALMAR_VALUE(Rigidbody, velocity),
    // Physics (27)
    TALMAR_CALL(Physics, INTERNAL_CALL_CheckCapsule),
    TALMAR_CALL(Physics, INTERNAL_CALL_CheckSphere),
    TALMAR_CALL(Physics, INTERNAL_CALL_CapsuleCastAll),
    TALMAR_CALL(Physics, INTERNAL_CALL_OverlapSphere),
    TALMAR_CALL(Physics, INTERNAL_CALL_RaycastAll),
    TALMAR_CALL(Physics, INTERNAL_CALL_Internal_RaycastTest),
    TALMAR_CALL(Physics, INTERNAL_CALL_Internal_CapsuleCast),
    TALMAR_CALL(Physics, INTERNAL_CALL_Internal_Raycast),
    TALMAR_CALL(Physics, GetIgnoreLayerCollision),
    TALMAR_CALL(Physics, IgnoreLayerCollision),
    TALMAR_CALL(Physics, IgnoreCollision),
    TALMAR_PROPERTY(Physics, penetrationPenaltyForce),
    TALMAR_PROPERTY(Physics, solverIterationCount),
    TALMAR_PROPERTY(Physics, maxAngularVelocity),
    TALMAR_PROPERTY(Physics, sleepAngularVelocity),
    TALMAR_PROPERTY(Physics, sleepVelocity),
    TALMAR_PROPERTY(Physics, bounceThreshold),
    TALMAR_PROPERTY(Physics, minPenetrationForPenalty),
    TALMAR_VALUE(Physics, gravity),
};
} // namespace

const InternalCallEntry* GetPhysicsInternalCalls(size_t& count)
{
    // Built once, on the first call, and constant afterwards, so the pointer returned below stays
    // valid for the life of the program and later calls return the same entries.
    static const std::vector<InternalCallEntry> calls = [] {
        std::vector<InternalCallEntry> all;
        auto append = [&all](const InternalCallEntry* entries, size_t n) { all.insert(all.end(), entries, entries + n); };
        // One counter is reused for each outside list, so every list has to be appended before the
        // next getter overwrites it.
        size_t n = 0;
        // Fetching and appending are kept as two statements because C++ does not fix the order in
        // which arguments are evaluated: in append(GetCharacterControllerInternalCalls(n), n) the
        // count could be read before the getter had set it.
        const InternalCallEntry* controller = GetCharacterControllerInternalCalls(n);
        append(controller, n);
        // The sizeof division counts the entries after macro expansion, so this table gives 18,
        // not the ten lines written in it.
        append(kMaterialAndHitBindings, sizeof(kMaterialAndHitBindings) / sizeof(kMaterialAndHitBindings[0]));
        const InternalCallEntry* colliders = GetColliderInternalCalls(n);
        append(colliders, n);
        append(kConstantForceBindings, sizeof(kConstantForceBindings) / sizeof(kConstantForceBindings[0]));
        const InternalCallEntry* joints = GetJointInternalCalls(n);
        append(joints, n);
        // The order of these appends is the registration order the group promises, so a new table
        // must be inserted at its proper place rather than simply added at the end.
        append(kBodyBindings, sizeof(kBodyBindings) / sizeof(kBodyBindings[0]));
        return all;
    }();
    count = calls.size();
    return calls.data();
}

void RegisterPhysicsInternalCalls()
{
    // The conversions for collision records and controller hits are installed separately from the
    // named calls, since the host reaches them through function pointers and not by a script
    // method name.
    SetCollisionToManagedFunction(&ConvertCollisionToManaged);
    InstallControllerHitConversion();
    size_t count = 0;
    // The count is filled in by the getter, and the entries stay owned by its static list, so
    // nothing has to be freed here.
    const InternalCallEntry* calls = GetPhysicsInternalCalls(count);
    AddInternalCalls(calls, count);
}
