// What the graphics binding groups share: the target of an instance call, shader property names from
// managed strings, arrays of managed objects to and from native records, and the one logging path
// of recoverable misuse.
#pragma once

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Mono/MonoUtility.h"

#include <cstddef>
#include <string>
#include <vector>

// The runtime's managed bool as it crosses: one byte (any nonzero value is true).
typedef unsigned char ManagedBool;

// The native object of an instance call's target; null after raising the null-reference exception
// (pending until the call returns: the caller returns at once and touches nothing).
template <class T> T* GraphicsSelf(MonoObject* self)
{
    T* native = ManagedObjectToNative<T>(self);
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

// The interned shader property name of a managed string: a pure-ASCII name of at most 255 units
// without the heap, any other through the UTF-8 conversion. A null string gives the empty name.
FastPropertyName ManagedStringToPropertyName(MonoString* name);

// A recoverable misuse: logged as an error under the graphics binding file; the call then returns a
// neutral result.
void GraphicsCallError(const std::string& message);

// Array and object helpers of the converters below (kept out of line: no runtime header here).
void SetManagedArrayElement(MonoArray* array, size_t index, MonoObject* element);
MonoObject* ManagedArrayObjectElement(MonoArray* array, size_t index);
size_t ManagedArrayLength(MonoArray* array);
// The address of element 0 of an array of value-type elements of elementSize bytes.
void* ManagedArrayData(MonoArray* array, int elementSize);
// A managed reference field of an object by name (null when the class has no such field).
MonoObject* GetManagedObjectField(MonoObject* object, const char* name);
void SetManagedObjectField(MonoObject* object, const char* name, MonoObject* value);

// A new managed array of new objects of the class, each filled by the converter from the matching
// record (no constructor runs: the converter fills every field); null when the class is missing.
MonoArray* NewManagedObjectArray(MonoClass* elementClass, size_t length);
template <class Record, class Converter>
MonoArray* ManagedObjectArrayFromVector(const std::vector<Record>& records, MonoClass* elementClass, Converter convert)
{
    MonoArray* array = NewManagedObjectArray(elementClass, records.size());
    if (array == nullptr)
        return nullptr;
    for (size_t i = 0; i < records.size(); i++)
    {
        MonoObject* element = NewManagedObjectOfClass(elementClass);
        convert(records[i], element);
        SetManagedArrayElement(array, i, element);
    }
    return array;
}

// The records of the managed array's elements, each filled by the converter. A null array or a null
// element raises the null-reference exception and answers false; the output is then untouched.
template <class Record, class Converter>
bool VectorFromManagedObjectArray(MonoArray* array, std::vector<Record>& out, Converter convert)
{
    if (array == nullptr)
    {
        RaiseNullReferenceException();
        return false;
    }
    const size_t length = ManagedArrayLength(array);
    std::vector<Record> records(length);
    for (size_t i = 0; i < length; i++)
    {
        MonoObject* element = ManagedArrayObjectElement(array, i);
        if (element == nullptr)
        {
            RaiseNullReferenceException();
            return false;
        }
        convert(element, records[i]);
    }
    out.swap(records);
    return true;
}

// Registration entries of the graphics groups (members listed in declaration order).
#define TALMAR_GFX_CALL(Class, Member) {"TalmarEngine." #Class "::" #Member, (const void*)&Class##_##Member}
#define TALMAR_GFX_PROPERTY(Class, Name) TALMAR_GFX_CALL(Class, get_##Name), TALMAR_GFX_CALL(Class, set_##Name)
#define TALMAR_GFX_VALUE(Class, Name) TALMAR_GFX_CALL(Class, INTERNAL_get_##Name), TALMAR_GFX_CALL(Class, INTERNAL_set_##Name)
