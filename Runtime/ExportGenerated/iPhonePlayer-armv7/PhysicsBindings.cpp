// The physics group: native collision records become managed Collision objects for scripts.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PhysicsBindings.h"

#include "Runtime/Dynamics/Collider.h"
#include "Runtime/Dynamics/Collision.h"
#include "Runtime/Dynamics/Rigidbody.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

namespace
{
MonoObject* WrapperOf(Object* object)
{
    return object != nullptr ? GetManagedWrapper(object) : nullptr;
}

void SetField(MonoObject* object, const char* name, void* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}
} // namespace

MonoObject* ConvertCollisionToManaged(void* collisionRecord)
{
    const Collision& record = *static_cast<const Collision*>(collisionRecord);
    MonoCommonClasses& classes = GetMonoCommonClasses();
    if (classes.collision == nullptr || classes.contactPoint == nullptr)
        return nullptr;
    MonoDomain* domain = mono_domain_get();
    MonoObject* collision = mono_object_new(domain, classes.collision);
    const bool flipped = record.flipped != 0;
    Vector3f relativeVelocity = flipped ? record.relativeVelocity : -record.relativeVelocity;
    SetField(collision, "m_RelativeVelocity", &relativeVelocity);
    SetField(collision, "m_Rigidbody", WrapperOf(flipped ? record.rigidbodyA : record.rigidbodyB));
    SetField(collision, "m_Collider", WrapperOf(flipped ? record.colliderA : record.colliderB));

    MonoArray* contacts = mono_array_new(domain, classes.contactPoint, record.contacts.size());
    for (size_t i = 0; i < record.contacts.size(); ++i)
    {
        const ContactPoint& contact = record.contacts[i];
        ManagedContactPoint element;
        element.point = contact.point;
        element.normal = flipped ? -contact.normal : contact.normal;
        element.thisCollider = WrapperOf(flipped ? contact.otherCollider : contact.thisCollider);
        element.otherCollider = WrapperOf(flipped ? contact.thisCollider : contact.otherCollider);
        // Copied with the collector's write barriers: the element holds references.
        mono_value_copy_array(contacts, (int)i, &element, 1);
    }
    SetField(collision, "m_Contacts", contacts);
    return collision;
}

void RegisterPhysicsInternalCalls()
{
    SetCollisionToManagedFunction(&ConvertCollisionToManaged);
}
