// The managed side of the plug-in message queue's argument conversion: boxed integers and floats,
// strings and object arrays in the scripting runtime's current domain.
#include "XCode/Classes/NativeMessageManaged.h"

#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

namespace
{
// Supplies the Mono half of message delivery: small helpers box numbers and build strings and
// arrays in the current domain, and the fill function stores their addresses in the delivery
// record. Their signatures pass managed objects as void pointers, so Mono types stay inside this
// code.
void* BoxInt(int32_t value)
{
    return mono_value_box(mono_domain_get(), mono_get_int32_class(), &value);
}

void* BoxFloat(float value)
{
    return mono_value_box(mono_domain_get(), mono_get_single_class(), &value);
}

void* NewString(const char* utf8)
{
    return NewManagedStringOrEmpty(utf8);
}

void* NewObjectArray(int count)
{
    return mono_array_new(mono_domain_get(), mono_get_object_class(), static_cast<uintptr_t>(count));
}

void SetArrayElement(void* array, int index, void* value)
{
    // The setref form tells the garbage collector about the stored reference; a plain write into
    // the array could hide it.
    mono_array_setref(static_cast<MonoArray*>(array), index, static_cast<MonoObject*>(value));
}
} // namespace

void FillNativeMessageManagedConversion(NativeMessageDelivery& delivery)
{
    delivery.boxInt = &BoxInt;
    delivery.boxFloat = &BoxFloat;
    delivery.newString = &NewString;
    delivery.newObjectArray = &NewObjectArray;
    delivery.setArrayElement = &SetArrayElement;
    // The target is dereferenced, so it must not be null.
    delivery.sendMessageToScripts = [](void* gameObject, const char* methodName, void* argument) {
        return SendMessageToScripts(*static_cast<Talmar::GameObject*>(gameObject), methodName,
                                    static_cast<MonoObject*>(argument));
    };
}
