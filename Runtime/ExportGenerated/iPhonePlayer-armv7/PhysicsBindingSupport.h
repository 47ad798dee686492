// What the physics binding group's functions share: the wrapper resolution that raises the
// null-reference error, wrappers of results, the managed hit, and the property forwarders.
#pragma once

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/RaycastHit.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

// The native object of the wrapper; null after raising a null-reference exception in the calling
// script (pending until the call returns: callers return at once).
template <class T> T* Self(MonoObject* self)
{
    // The result belongs to the engine and is borrowed for the length of the call; callers use it
    // at once and do not store it.
    T* native = ManagedObjectToNative<T>(self);
    // Raising does not unwind the native code: execution goes on and null is returned. Callers
    // therefore have to test the result before using it, as the property macros below do.
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

// Sets a managed object's field by name (nothing when the class has no such field).
inline void SetField(MonoObject* object, const char* name, void* value)
{
    // The class is read from the object itself, so object must not be null. The meaning of value
    // follows Mono's rule: for a field of value type it points to the value, for a reference field
    // it is the managed object itself.
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}

// For results, where having no object is a normal answer: null stays null and nothing is raised.
// Self is for the receiver of a call, where a missing object is an error.
inline MonoObject* WrapperOf(Object* object)
{
    return object != nullptr ? GetManagedWrapper(object) : nullptr;
}

// The managed hit: the native record with its collider as the wrapper.
inline ManagedRaycastHit ToManaged(const RaycastHit& hit)
{
    // The record starts without an initialiser and is filled field by field, so a field added to
    // ManagedRaycastHit needs its own line here.
    ManagedRaycastHit out;
    out.point = hit.point;
    out.normal = hit.normal;
    out.faceID = hit.faceID;
    out.distance = hit.distance;
    out.uv = hit.uv;
    // The one field that is not copied as it stands. A script cannot use a native pointer, so the
    // collider is turned into its wrapper, and a hit without a collider gives null.
    out.collider = WrapperOf(hit.collider);
    return out;
}

// Get and Set name member functions of the native class, not fields, so any limits are applied by
// the class. The 0.0F returned for a missing object just completes the call, as Self has already
// raised the exception.
#define TALMAR_FLOAT_PROPERTY(Class, Name, Get, Set)                                                                   \
    float Class##_get_##Name(MonoObject* self)                                                                         \
    {                                                                                                                  \
        Class* native = Self<Class>(self);                                                                             \
        return native != nullptr ? native->Get() : 0.0F;                                                               \
    }                                                                                                                  \
    void Class##_set_##Name(MonoObject* self, float value)                                                             \
    {                                                                                                                  \
        if (Class* native = Self<Class>(self))                                                                         \
            native->Set(value);                                                                                        \
    }
// The cast lets Get return an enum or another integer type. Set receives a plain int, so the
// native setter must accept one; an enum parameter would need a different forwarder.
#define TALMAR_INT_PROPERTY(Class, Name, Get, Set)                                                                     \
    int Class##_get_##Name(MonoObject* self)                                                                           \
    {                                                                                                                  \
        Class* native = Self<Class>(self);                                                                             \
        return native != nullptr ? (int)native->Get() : 0;                                                             \
    }                                                                                                                  \
    void Class##_set_##Name(MonoObject* self, int value)                                                               \
    {                                                                                                                  \
        if (Class* native = Self<Class>(self))                                                                         \
            native->Set(value);                                                                                        \
    }
// A mono_bool is an integer, so the comparison with 0 turns a value such as 2 into true before the
// native setter sees it.
#define TALMAR_BOOL_PROPERTY(Class, Name, Get, Set)                                                                    \
    mono_bool Class##_get_##Name(MonoObject* self)                                                                     \
    {                                                                                                                  \
        Class* native = Self<Class>(self);                                                                             \
        return native != nullptr && native->Get();                                                                     \
    }                                                                                                                  \
    void Class##_set_##Name(MonoObject* self, mono_bool value)                                                         \
    {                                                                                                                  \
        if (Class* native = Self<Class>(self))                                                                         \
            native->Set(value != 0);                                                                                   \
    }
// For structs, which cross by pointer. When Self finds no object, *out keeps what the caller had
// there and the pending exception reports the failure. Type must have the same layout as the
// managed struct.
#define TALMAR_VALUE_PROPERTY(Class, Name, Type, Get, Set)                                                             \
    void Class##_INTERNAL_get_##Name(MonoObject* self, Type* out)                                                      \
    {                                                                                                                  \
        if (Class* native = Self<Class>(self))                                                                         \
            *out = native->Get();                                                                                      \
    }                                                                                                                  \
    void Class##_INTERNAL_set_##Name(MonoObject* self, const Type* value)                                              \
    {                                                                                                                  \
        if (Class* native = Self<Class>(self))                                                                         \
            native->Set(*value);                                                                                       \
    }

// Registration entries: one call, a plain property's pair, a value property's pair (setter first:
// the members are listed from the last declared).
#define TALMAR_CALL(Class, Member) {"TalmarEngine." #Class "::" #Member, (const void*)&Class##_##Member}
// TALMAR_PROPERTY(Rigidbody, mass) would give two entries, TalmarEngine.Rigidbody::set_mass with
// the address of Rigidbody_set_mass, then the same for get_mass. There is no comma at the end, so
// the table line supplies it.
#define TALMAR_PROPERTY(Class, Name) TALMAR_CALL(Class, set_##Name), TALMAR_CALL(Class, get_##Name)
// Belongs to functions made by TALMAR_VALUE_PROPERTY. Listing one of those with TALMAR_PROPERTY
// would refer to a function without INTERNAL_ in its name, which does not exist, and the table
// would not compile.
#define TALMAR_VALUE(Class, Name) TALMAR_CALL(Class, INTERNAL_set_##Name), TALMAR_CALL(Class, INTERNAL_get_##Name)
