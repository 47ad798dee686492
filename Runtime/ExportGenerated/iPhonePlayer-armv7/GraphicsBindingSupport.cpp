// What the graphics binding groups share: call targets, property names, object arrays and errors.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"

#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

// Moves names, errors, arrays and object fields between managed and native code through Mono's
// embedding functions. Strings become property names by way of a stack buffer where they fit one.
// The array and field helpers are the single steps that the header's converter templates and the
// binding groups build on. Apart from the null tests written out here, arguments reach Mono
// unchecked, so callers pass a valid object and an index inside the array.
FastPropertyName ManagedStringToPropertyName(MonoString* name)
{
    FastPropertyName property;
    if (name == nullptr)
    {
        property.Init("");
        return property;
    }
    const int length = mono_string_length(name);
    const mono_unichar2* chars = mono_string_chars(name);
    // 255 units and the terminator fill the 256 bytes exactly.
    if (length <= 255)
    {
        char buffer[256];
        bool ascii = true;
        for (int i = 0; i < length && ascii; i++)
        {
            // The unit is stored before the loop tests the flag, so one truncated character may
            // land in the buffer; it is never used, because only an all-ASCII result leaves by
            // this path.
            ascii = chars[i] < 128;
            buffer[i] = static_cast<char>(chars[i]);
        }
        if (ascii)
        {
            buffer[length] = '\0';
            property.Init(buffer);
            return property;
        }
    }
    property.Init(ManagedStringToStdString(name).c_str());
    return property;
}

void GraphicsCallError(const std::string& message)
{
    ReportLogEntryString(message, 0, "Runtime/ExportGenerated/iPhonePlayer-armv7/Graphics", 0, kError);
}

MonoArray* NewManagedObjectArray(MonoClass* elementClass, size_t length)
{
    return elementClass != nullptr ? NewManagedArray(elementClass, length) : nullptr;
}

void SetManagedArrayElement(MonoArray* array, size_t index, MonoObject* element)
{
    // The setref form also informs the garbage collector of the new reference, which a plain store
    // would not.
    mono_array_setref(array, index, element);
}

MonoObject* ManagedArrayObjectElement(MonoArray* array, size_t index)
{
    return mono_array_get(array, MonoObject*, index);
}

size_t ManagedArrayLength(MonoArray* array)
{
    return array != nullptr ? mono_array_length(array) : 0;
}

void* ManagedArrayData(MonoArray* array, int elementSize)
{
    return mono_array_addr_with_size(array, elementSize, 0);
}

MonoObject* GetManagedObjectField(MonoObject* object, const char* name)
{
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name);
    MonoObject* value = nullptr;
    if (field != nullptr)
        mono_field_get_value(object, field, &value);
    return value;
}

void SetManagedObjectField(MonoObject* object, const char* name, MonoObject* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}
