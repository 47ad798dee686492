// Managed exceptions, strings, arrays and invocation.
#include "Runtime/Mono/MonoUtility.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <mono/jit/jit.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/debug-helpers.h>
#include <mono/metadata/exception.h>
#include <mono/metadata/object.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

// ---------------------------------------------------------------- common cache

namespace
{
// Filled from outside through the reference GetMonoCommonClasses returns. Code here tests the
// entries it uses for null first, since they can be missing when the engine assembly is not
// loaded.
MonoCommonClasses gCommonClasses;
MonoImage* gEngineImage = nullptr;
// Borrowed, not owned: the vector belongs to whoever called SetScriptImageList.
const std::vector<MonoImage*>* gScriptImages = nullptr;
bool gDirectCallsEnabled = false;
} // namespace

// Keeps the pointer, not a copy, so the vector must outlive its use here or be replaced by another
// call. Later changes to the vector are seen by the next lookup, and passing null makes lookups
// find nothing.
void SetScriptImageList(const std::vector<MonoImage*>* images)
{
    gScriptImages = images;
}

// Asks the images in list order and stops at the first hit, so when two assemblies define the same
// class the earlier image wins. The class name comes first here, while the runtime call takes the
// namespace first.
MonoClass* FindClassInScriptImages(const char* className, const char* nameSpace)
{
    if (gScriptImages == nullptr)
        return nullptr;
    for (MonoImage* image : *gScriptImages)
    {
        // Slots may be null, for instance for an assembly that did not load; the slot is passed
        // over and the search goes on.
        if (image == nullptr)
            continue;
        if (MonoClass* klass = mono_class_from_name(image, nameSpace, className))
            return klass;
    }
    return nullptr;
}

MonoCommonClasses& GetMonoCommonClasses()
{
    return gCommonClasses;
}

MonoImage* GetEngineImage()
{
    return gEngineImage;
}

// Until this is set, RaiseTalmarExceptionFormat falls back to System.Exception and
// IsEngineNonBehaviourClass answers false for every class.
void SetEngineImage(MonoImage* image)
{
    gEngineImage = image;
}

// ---------------------------------------------------------------- raising

namespace
{
// Nothing is thrown on the native side. The exception is left pending on the current thread and
// the runtime throws it when control returns to managed code, so native callers must still return
// by themselves after raising.
void RaiseFromImage(MonoImage* image, const char* nameSpace, const char* className, const char* message)
{
    MonoException* exception = nullptr;
    if (image != nullptr)
        exception = mono_exception_from_name_msg(image, nameSpace, className, message);
    if (exception == nullptr)
    {
        // The engine assembly is not loaded (or lacks the class): fall back to the class library's
        // exception so the script still sees a failure.
        exception = mono_exception_from_name_msg(mono_get_corlib(), "System", "Exception", message);
    }
    // The 0 means do not overwrite: if an exception is already pending, that first one stays and
    // this one is dropped.
    mono_runtime_set_pending_exception(exception, 0);
}

// Formats into a fixed stack buffer. vsnprintf cuts a longer message at kRaiseMessageBufferSize -
// 1 characters and still ends it with a NUL. The va_list is used up here, and the caller that
// started it must end it.
void RaiseFormatted(MonoImage* image, const char* nameSpace, const char* className, const char* format, va_list ap)
{
    char buffer[kRaiseMessageBufferSize];
    vsnprintf(buffer, sizeof(buffer), format, ap);
    RaiseFromImage(image, nameSpace, className, buffer);
}
} // namespace

void RaiseNullReferenceException()
{
    RaiseFromImage(mono_get_corlib(), "System", "NullReferenceException", "");
}

// For class library exceptions outside the System namespace. The class is looked up in corlib, so
// one that lives in another assembly is not found there.
void RaiseManagedExceptionFormat(const char* nameSpace, const char* className, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    RaiseFormatted(mono_get_corlib(), nameSpace, className, format, ap);
    va_end(ap);
}

void RaiseSystemExceptionFormat(const char* className, const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    RaiseFormatted(mono_get_corlib(), "System", className, format, ap);
    va_end(ap);
}

void RaiseNullReferenceExceptionFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    RaiseFormatted(mono_get_corlib(), "System", "NullReferenceException", format, ap);
    va_end(ap);
}

void RaiseIndexOutOfRangeExceptionFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    RaiseFormatted(mono_get_corlib(), "System", "IndexOutOfRangeException", format, ap);
    va_end(ap);
}

void RaiseSecurityExceptionFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    RaiseFormatted(mono_get_corlib(), "System.Security", "SecurityException", format, ap);
    va_end(ap);
}

// Uses the engine image rather than corlib, which makes this the raiser that can reach the
// fallback in RaiseFromImage simply because the engine is not loaded yet.
void RaiseTalmarExceptionFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    RaiseFormatted(gEngineImage, "TalmarEngine", "TalmarException", format, ap);
    va_end(ap);
}

// ---------------------------------------------------------------- strings and arrays

std::string ManagedStringToStdString(MonoString* string)
{
    // A null managed string reads as empty text, so callers cannot tell the two apart from the
    // result.
    if (string == nullptr)
        return std::string();
    // Converted here rather than by the runtime, whose conversion ends the text at the first NUL.
    const mono_unichar2* chars = mono_string_chars(string);
    std::string out;
    if (!ConvertUTF16ToUTF8(chars, static_cast<size_t>(mono_string_length(string)), out))
    {
        // Strings with unpaired surrogates are no UTF-16 text, yet scripts can build them.
        static bool reported = false;
        // The flag is static, so the message is logged once per run however many such strings are
        // converted.
        if (!reported)
        {
            reported = true;
            ErrorString("A managed string could not be converted to UTF-8 (unpaired surrogate); using an empty text");
        }
    }
    return out;
}

// Takes NUL-terminated text, so anything behind the first NUL is lost; NewManagedStringFromBuffer
// keeps it. Null gives the empty string, and so does text for which the runtime answers null.
MonoString* NewManagedString(const char* utf8)
{
    MonoString* s = mono_string_new_wrapper(utf8 ? utf8 : "");
    if (s == nullptr)
        s = mono_string_new_wrapper("");
    return s;
}

MonoString* NewManagedStringFromBuffer(const char* bytes, size_t length)
{
    // Every byte counts, NULs included; text that is not UTF-8 gives the empty string, as above.
    std::vector<std::uint16_t> chars;
    if (!ConvertUTF8ToUTF16(bytes, length, chars))
        chars.clear();
    // An empty vector may have a null data pointer, so a real address is passed together with
    // length 0.
    static const mono_unichar2 kNoChars[1] = {0};
    // The length counts UTF-16 units, not bytes or characters: two bytes of UTF-8 for an accented
    // letter become 1 unit, and four bytes for an emoji become 2.
    return mono_string_new_utf16(mono_domain_get(), chars.empty() ? kNoChars : chars.data(),
                                 static_cast<int32_t>(chars.size()));
}

MonoArray* NewManagedArray(MonoClass* elementClass, size_t length)
{
    return mono_array_new(mono_domain_get(), elementClass, (uintptr_t)length);
}

// Copies count elements from native memory into a new one-dimensional array. The source must hold
// count times the managed element size, for example 3 elements of 4 bytes are 12 bytes, in the
// same layout as the managed struct.
MonoArray* NewManagedArrayFromBuffer(const void* source, int count, MonoClass* elementClass)
{
    if (elementClass == nullptr)
        return nullptr;
    // A raw copy may only make values: copied references would bypass the collector.
    AssertIf(!mono_class_is_valuetype(elementClass));
    // A missing source or a negative count gives an array of length 0, not null; null is the
    // answer for a missing element class.
    if (source == nullptr || count < 0)
        count = 0;
    MonoArray* array = NewManagedArray(elementClass, (size_t)count);
    const int elementSize = mono_class_array_element_size(elementClass);
    if (count > 0)
        std::memcpy(mono_array_addr_with_size(array, elementSize, 0), source, (size_t)count * (size_t)elementSize);
    return array;
}

namespace
{
// The rank must not exceed 3, the size of the array below; the two callers pass 2 and 3. Unlike
// NewManagedArrayFromBuffer, a negative length is refused with null instead of being taken as 0,
// while a length of 0 is allowed.
MonoArray* NewManagedArrayOfRank(MonoClass* elementClass, const int* lengths, int rank)
{
    if (elementClass == nullptr)
        return nullptr;
    uintptr_t sizes[3] = {0, 0, 0};
    for (int i = 0; i < rank; i++)
    {
        if (lengths[i] < 0)
            return nullptr;
        sizes[i] = (uintptr_t)lengths[i];
    }
    MonoClass* arrayClass = mono_array_class_get(elementClass, (uint32_t)rank);
    // Null lower bounds make each dimension start at index 0, as arrays created in C# do.
    return arrayClass ? mono_array_new_full(mono_domain_get(), arrayClass, sizes, nullptr) : nullptr;
}
} // namespace

MonoArray* NewManagedArray2D(int length0, int length1, MonoClass* elementClass)
{
    const int lengths[2] = {length0, length1};
    return NewManagedArrayOfRank(elementClass, lengths, 2);
}

MonoArray* NewManagedArray3D(int length0, int length1, int length2, MonoClass* elementClass)
{
    const int lengths[3] = {length0, length1, length2};
    return NewManagedArrayOfRank(elementClass, lengths, 3);
}

// ---------------------------------------------------------------- wrappers

namespace
{
// Byte offsets of the two fields from the start of the managed object, with -1 for not resolved
// yet. ResolveWrapperOffsets sets both together, and this one is the one it tests.
int gInstanceIDOffset = -1;
int gCachedPtrOffset = -1;

// Climbs from the wrapper's class to TalmarEngine.Object and reads the field offsets there. A
// derived class keeps its base's layout, so one pair serves every subclass and is looked up once.
// After the first success the class is not examined again, so callers must pass objects derived
// from TalmarEngine.Object.
bool ResolveWrapperOffsets(MonoObject* wrapper)
{
    if (gInstanceIDOffset >= 0)
        return true;
    for (MonoClass* k = mono_object_get_class(wrapper); k != nullptr; k = mono_class_get_parent(k))
    {
        if (std::strcmp(mono_class_get_name(k), "Object") != 0 || std::strcmp(mono_class_get_namespace(k), "TalmarEngine") != 0)
            continue;
        MonoClassField* id = mono_class_get_field_from_name(k, "m_InstanceID");
        MonoClassField* ptr = mono_class_get_field_from_name(k, "m_CachedPtr");
        // Nothing is stored when either field is missing, so the offsets stay at -1 and the next
        // call tries again.
        if (id == nullptr || ptr == nullptr)
            return false;
        gCachedPtrOffset = (int)mono_field_get_offset(ptr);
        gInstanceIDOffset = (int)mono_field_get_offset(id);
        return true;
    }
    return false;
}
} // namespace

// Answers 0 for null and for an object whose field offsets cannot be resolved, which the log
// functions below receive as the instance ID.
int GetWrapperInstanceID(MonoObject* wrapper)
{
    if (wrapper == nullptr || !ResolveWrapperOffsets(wrapper))
        return 0;
    int id;
    // The offset already counts the object header, so it is added to the object's own address.
    // Neither wrapper field is a managed reference, so plain copies need no write barrier.
    std::memcpy(&id, (char*)wrapper + gInstanceIDOffset, sizeof(id));
    return id;
}

void* GetCachedNativePointer(MonoObject* wrapper)
{
    if (wrapper == nullptr || !ResolveWrapperOffsets(wrapper))
        return nullptr;
    void* p;
    std::memcpy(&p, (char*)wrapper + gCachedPtrOffset, sizeof(p));
    return p;
}

// Writes both halves of the link from managed to native. The link back is a separate step,
// SetCachedScriptingObject, which CreateManagedWrapper does under the same lock.
void SetWrapperFields(MonoObject* wrapper, int instanceID, void* nativePointer)
{
    if (wrapper == nullptr || !ResolveWrapperOffsets(wrapper))
        return;
    std::memcpy((char*)wrapper + gInstanceIDOffset, &instanceID, sizeof(instanceID));
    std::memcpy((char*)wrapper + gCachedPtrOffset, &nativePointer, sizeof(nativePointer));
}

// A managed object can still be referenced while its native pointer is null, so a non-null wrapper
// alone does not prove there is a native object behind it.
bool IsScriptInstanceAlive(MonoObject* wrapper)
{
    return wrapper != nullptr && GetCachedNativePointer(wrapper) != nullptr;
}

// Links managed and native unless another wrapper got there first, and answers whichever is
// linked. Callers must use the result and not the object they passed in.
MonoObject* CreateManagedWrapper(MonoObject* managed, Object* native)
{
    // The test and the store must happen under one lock. If two threads both arrive with a
    // candidate, the first links its own; the second then finds the cached one and returns that,
    // leaving its candidate's fields unset.
    LockObjectCreation();
    MonoObject* result = (MonoObject*)native->GetCachedScriptingObject();
    if (result == nullptr)
    {
        SetWrapperFields(managed, native->GetInstanceID(), native);
        native->SetCachedScriptingObject(managed);
        result = managed;
    }
    UnlockObjectCreation();
    return result;
}

// The cached wrapper is returned without taking the lock; a miss is checked again under the lock
// by CreateManagedWrapper.
MonoObject* GetManagedWrapper(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (MonoObject* cached = static_cast<MonoObject*>(object->GetCachedScriptingObject()))
        return cached;
    // All scripts share this one class ID, so it cannot tell which managed class to create. A
    // behaviour without an instance therefore answers null.
    if (object->GetClassID() == CLASS_MonoBehaviour)
        return nullptr;
    // Allocated outside the lock; a losing candidate is left to the collector.
    MonoObject* candidate = NewManagedObjectForClassID(object->GetClassID());
    if (candidate == nullptr)
        return nullptr;
    return CreateManagedWrapper(candidate, object);
}

// Pairs a native record with one managed object. The record must begin with a 32-bit collector
// handle, 0 when there is no wrapper; the wrapper's first field must be pointer-sized, as it
// receives the record's address. The class's constructor is not run.
MonoObject* GetOrCreateTrackedWrapper(void* record, MonoClass* klass)
{
    if (record == nullptr || klass == nullptr)
        return nullptr;
    uint32_t handle;
    std::memcpy(&handle, record, sizeof(handle));
    if (handle != 0)
    {
        // A handle without a target is freed and zeroed before a new wrapper is made, so the
        // record never keeps a stale handle if the allocation below fails.
        if (MonoObject* existing = mono_gchandle_get_target(handle))
            return existing;
        mono_gchandle_free(handle);
        handle = 0;
        std::memcpy(record, &handle, sizeof(handle));
    }
    MonoObject* wrapper = mono_object_new(mono_domain_get(), klass);
    if (wrapper == nullptr)
        return nullptr;
    // A pinned strong handle: the wrapper is neither collected nor moved until
    // ReleaseTrackedWrapper frees it, even if no script refers to it.
    handle = mono_gchandle_new(wrapper, 1);
    std::memcpy(record, &handle, sizeof(handle));
    // The word right after the runtime's object header.
    std::memcpy(reinterpret_cast<char*>(wrapper) + sizeof(MonoObject), &record, sizeof(record));
    return wrapper;
}

// Must run before the record's memory goes away, because the wrapper holds the record's address.
// Calling it again is harmless: the handle is 0 by then and the function returns early.
void ReleaseTrackedWrapper(void* record)
{
    if (record == nullptr)
        return;
    uint32_t handle;
    std::memcpy(&handle, record, sizeof(handle));
    if (handle == 0)
        return;
    // Scripts may hold the wrapper longer than the record exists, so its native pointer is cleared
    // while the handle can still find it. After the free there is no way from the record to the
    // wrapper.
    if (MonoObject* wrapper = mono_gchandle_get_target(handle))
    {
        void* none = nullptr;
        std::memcpy(reinterpret_cast<char*>(wrapper) + sizeof(MonoObject), &none, sizeof(none));
    }
    mono_gchandle_free(handle);
    handle = 0;
    std::memcpy(record, &handle, sizeof(handle));
}

// ---------------------------------------------------------------- questions about classes

bool IsBoxedTrue(MonoObject* object)
{
    // The type is checked before unboxing, so null and boxed values of other types, a non-zero
    // integer included, count as false.
    if (object == nullptr || mono_type_get_type(mono_class_get_type(mono_object_get_class(object))) != MONO_TYPE_BOOLEAN)
        return false;
    return *static_cast<const uint8_t*>(mono_object_unbox(object)) != 0;
}

// The subclass test counts a class as its own subclass, so MonoBehaviour itself gives false. While
// the common class is not known, every class of the engine image gives true.
bool IsEngineNonBehaviourClass(MonoClass* klass)
{
    MonoImage* engine = GetEngineImage();
    if (klass == nullptr || engine == nullptr || mono_class_get_image(klass) != engine)
        return false;
    MonoClass* behaviour = GetMonoCommonClasses().monoBehaviour;
    return behaviour == nullptr || !mono_class_is_subclass_of(klass, behaviour, 0);
}

// The size counts the object header too, even for a value type, so it is larger than the bytes a
// struct's fields take.
int ManagedClassInstanceSize(MonoClass* klass)
{
    if (klass == nullptr)
        return 0;
    mono_class_init(klass);
    return (int)mono_class_instance_size(klass);
}

// ---------------------------------------------------------------- method lookup

MonoMethod* FindMethodByName(MonoClass* klass, const char* name, bool isStatic)
{
    // Starting at the most derived class matters because mono_runtime_invoke runs exactly the
    // method it is given, without virtual dispatch. Going upward finds an override before the base
    // method, and finds private methods of base classes too.
    for (MonoClass* k = klass; k != nullptr; k = mono_class_get_parent(k))
    {
        void* iter = nullptr;
        while (MonoMethod* m = mono_class_get_methods(k, &iter))
        {
            if (std::strcmp(mono_method_get_name(m), name) != 0)
                continue;
            bool instance = mono_signature_is_instance(mono_method_signature(m));
            // The two flags have opposite senses, so unequal means a match: an instance method
            // (true) fits isStatic false. Parameters are not compared, so among overloads in one
            // class the first listed is taken.
            if (instance != isStatic)
                return m;
        }
    }
    return nullptr;
}

// Unlike FindMethodByName this skips overloads with parameters, and goes on to the base classes
// when the derived class has only those.
MonoMethod* FindParameterlessMethod(MonoClass* klass, const char* name)
{
    for (MonoClass* k = klass; k != nullptr; k = mono_class_get_parent(k))
    {
        void* iter = nullptr;
        while (MonoMethod* m = mono_class_get_methods(k, &iter))
        {
            MonoMethodSignature* sig = mono_method_signature(m);
            if (std::strcmp(mono_method_get_name(m), name) == 0 && mono_signature_is_instance(sig) &&
                mono_signature_get_param_count(sig) == 0)
                return m;
        }
    }
    return nullptr;
}

// Finds explicit interface implementations, whose names carry the interface. With the suffix
// "MoveNext" (8 characters), "System.Collections.IEnumerator.MoveNext" has 39, so the comparison
// starts at offset 31 and matches. A plain "MoveNext" matches as well, and so would any longer
// name with that ending.
MonoMethod* FindMethodByNameSuffix(MonoClass* klass, const char* suffix)
{
    size_t suffixLength = std::strlen(suffix);
    for (MonoClass* k = klass; k != nullptr; k = mono_class_get_parent(k))
    {
        void* iter = nullptr;
        while (MonoMethod* m = mono_class_get_methods(k, &iter))
        {
            const char* n = mono_method_get_name(m);
            size_t length = std::strlen(n);
            if (length >= suffixLength && std::strcmp(n + length - suffixLength, suffix) == 0 &&
                mono_signature_is_instance(mono_method_signature(m)))
                return m;
        }
    }
    return nullptr;
}

// Read when an entry is asked for. Turning it off makes later requests answer null but does not
// take back entries already handed out.
void SetDirectCallsEnabled(bool enabled)
{
    gDirectCallsEnabled = enabled;
}

bool AreDirectCallsEnabled()
{
    return gDirectCallsEnabled;
}

namespace
{
// The method's compiled entry when it is an instance method of that many parameters (each of a
// reference type, not by reference) answering nothing, a reference or a boolean: the entry is called
// with the target, the arguments and the exception slot, and its result is read from the return
// register (a value type would be returned through memory of the caller's).
void* UnmanagedEntryOfForm(MonoMethod* method, uint32_t parameters)
{
    if (!gDirectCallsEnabled || method == nullptr)
        return nullptr;
    uint32_t iflags = 0;
    uint32_t flags = mono_method_get_flags(method, &iflags);
    // Internal calls (0x1000 implementation flag) and abstract methods (0x400) have no code of their own.
    if ((iflags & 0x1000) != 0 || (flags & 0x400) != 0)
        return nullptr;
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr || !mono_signature_is_instance(signature) || mono_signature_get_param_count(signature) != parameters)
        return nullptr;
    void* iter = nullptr;
    // One by-reference or value-type parameter rules the method out, since the entry is called
    // with plain object references. With 0 parameters the loop does not run.
    while (MonoType* parameter = mono_signature_get_params(signature, &iter))
        if (mono_type_is_byref(parameter) || !mono_type_is_reference(parameter))
            return nullptr;
    MonoType* result = mono_signature_get_return_type(signature);
    const int resultType = result != nullptr ? mono_type_get_type(result) : MONO_TYPE_END;
    if (resultType != MONO_TYPE_VOID && resultType != MONO_TYPE_BOOLEAN && !(result != nullptr && mono_type_is_reference(result)))
        return nullptr;
    return mono_method_get_unmanaged_thunk(method);
}
} // namespace

// Null means the method does not fit this form or direct calls are off; the caller then has to go
// through the runtime.
DirectEntry GetDirectEntry(MonoMethod* method)
{
    return (DirectEntry)UnmanagedEntryOfForm(method, 0);
}

DirectArgumentEntry GetDirectArgumentEntry(MonoMethod* method)
{
    return (DirectArgumentEntry)UnmanagedEntryOfForm(method, 1);
}

// ---------------------------------------------------------------- invocation

namespace
{
int InstanceIDOf(MonoObject* object)
{
    return object ? GetWrapperInstanceID(object) : 0;
}
} // namespace

// Calls a method with at most one argument, binding it directly when the types match and through
// managed reflection otherwise. Null is returned for a logged failure, for a void method and for a
// method that returned null. Call failures are logged against logObject, exceptions against
// instance.
MonoObject* InvokeManagedMethod(MonoClass* klass, MonoObject* instance, MonoMethod* method, MonoObject* argument,
                                MonoObject* logObject)
{
    int logID = InstanceIDOf(logObject);
    if (method == nullptr)
    {
        ReportLogEntry("Failed to call function because it was null", 0, __FILE__, __LINE__, kError, logID);
        return nullptr;
    }
    MonoMethodSignature* sig = mono_method_signature(method);
    const char* methodName = mono_method_get_name(method);
    bool isInstance = mono_signature_is_instance(sig);
    MonoObject* target = nullptr;
    if (isInstance)
    {
        if (instance == nullptr)
        {
            ReportLogEntryString(FormatString("Failed to call function %s because the instance was null", methodName), 0,
                                 __FILE__, __LINE__, kError, logID);
            return nullptr;
        }
        // The class passed in is replaced by the instance's real class, so klass matters for
        // static methods alone and may be null here.
        klass = mono_object_get_class(instance);
        target = instance;
    }
    else if (klass == nullptr)
    {
        ReportLogEntryString(FormatString("Failed to call function %s because the class was null", methodName), 0,
                             __FILE__, __LINE__, kError, logID);
        return nullptr;
    }

    void* args[1] = {nullptr};
    void** argList = nullptr;
    uint32_t paramCount = mono_signature_get_param_count(sig);
    // An argument given to a method without parameters is silently ignored: argList stays null and
    // the call goes ahead.
    if (paramCount != 0)
    {
        if (paramCount != 1 || argument == nullptr)
        {
            std::string message = FormatString("Failed to call function %s of class %s\n", methodName, mono_class_get_name(klass));
            if (argument != nullptr)
                message += FormatString("Calling function %s with 1 parameter but the function requires %d.", methodName, (int)paramCount);
            else
                message += FormatString("Calling function %s with no parameters but the function requires %d.", methodName, (int)paramCount);
            ReportLogEntryString(message, 0, __FILE__, __LINE__, kError, logID);
            return nullptr;
        }
        void* iter = nullptr;
        MonoType* paramType = mono_signature_get_params(sig, &iter);
        int typeCode = mono_type_get_type(paramType);
        MonoClass* paramClass = mono_class_from_mono_type(paramType);
        MonoClass* argClass = mono_object_get_class(argument);
        bool bound = false;
        // Boolean through double, the codes 2 to 13. The codes must be equal, with no widening: an
        // int argument (8) for a float parameter (12) stays unbound and goes to reflection. The
        // runtime wants a pointer to the raw value, hence the unboxing; references below are
        // passed as they are.
        if (typeCode >= MONO_TYPE_BOOLEAN && typeCode <= MONO_TYPE_R8)
        {
            if (mono_type_get_type(mono_class_get_type(argClass)) == typeCode)
            {
                args[0] = mono_object_unbox(argument);
                bound = true;
            }
        }
        else if (typeCode == MONO_TYPE_VALUETYPE)
        {
            if (argClass == paramClass)
            {
                args[0] = mono_object_unbox(argument);
                bound = true;
            }
        }
        else if (typeCode == MONO_TYPE_CLASS)
        {
            // The last argument leaves interfaces out of the test, so a parameter of an interface
            // type is not bound here and takes the reflection path.
            if (mono_class_is_subclass_of(argClass, paramClass, 0))
            {
                args[0] = argument;
                bound = true;
            }
        }
        else if (typeCode == MONO_TYPE_STRING)
        {
            if (argClass == mono_get_string_class())
            {
                args[0] = argument;
                bound = true;
            }
        }
        else if (typeCode == MONO_TYPE_OBJECT)
        {
            args[0] = argument;
            bound = true;
        }

        // Types with no branch above, such as arrays and generic instances, also arrive here
        // unbound.
        if (!bound)
        {
            // Let reflection convert the argument.
            MonoCommonClasses& cache = GetMonoCommonClasses();
            MonoObject* exception = nullptr;
            MonoObject* result = nullptr;
            if (isInstance)
            {
                void* fallbackArgs[3] = {instance, NewManagedString(methodName), argument};
                if (cache.invokeMember == nullptr)
                    return nullptr;
                result = mono_runtime_invoke(cache.invokeMember, nullptr, fallbackArgs, &exception);
            }
            else
            {
                // A static method has no instance to carry its class, so the System.Type object is
                // passed in that place.
                void* fallbackArgs[3] = {mono_type_get_object(mono_domain_get(), mono_class_get_type(klass)),
                                         NewManagedString(methodName), argument};
                if (cache.invokeStatic == nullptr)
                    return nullptr;
                result = mono_runtime_invoke(cache.invokeStatic, nullptr, fallbackArgs, &exception);
            }
            if (exception != nullptr)
            {
                LogManagedException(exception, InstanceIDOf(instance));
                return nullptr;
            }
            return result;
        }
        argList = args;
    }

    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, target, argList, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, InstanceIDOf(instance));
        return nullptr;
    }
    return result;
}

// Looks up instance methods only. A null instance or an unknown name both give a null method,
// which InvokeManagedMethod logs before answering null.
MonoObject* InvokeManagedMethodByName(MonoObject* instance, const char* methodName, MonoObject* argument,
                                      MonoObject* logObject)
{
    MonoMethod* method = instance ? FindMethodByName(mono_object_get_class(instance), methodName, false) : nullptr;
    return InvokeManagedMethod(nullptr, instance, method, argument, logObject);
}

MonoObject* InvokeStaticMethodWithException(MonoMethod* method, void** arguments, MonoObject** exception)
{
    *exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, exception);
    // The exception is logged here but stays in the caller's slot, so a caller can react to it
    // without logging it again.
    if (*exception != nullptr)
    {
        LogManagedException(*exception, 0);
        return nullptr;
    }
    return result;
}

MonoObject* InvokeStaticMethod(MonoMethod* method, void** arguments)
{
    MonoObject* exception = nullptr;
    return InvokeStaticMethodWithException(method, arguments, &exception);
}

// Tries three namespaces in order, so a runtime class hides an editor class of the same name. The
// -1 accepts any number of parameters, which makes overloaded names ambiguous.
MonoMethod* FindStaticMethodByName(const char* className, const char* methodName)
{
    MonoClass* klass = FindClassInScriptImages(className, "TalmarEngine");
    if (klass == nullptr)
        klass = FindClassInScriptImages(className, "TalmarEditor");
    if (klass == nullptr)
        klass = FindClassInScriptImages(className, "TalmarEditorInternal");
    if (klass == nullptr)
        return nullptr;
    return mono_class_get_method_from_name(klass, methodName, -1);
}

MonoObject* InvokeStaticMethodByName(const char* className, const char* methodName, void** arguments,
                                     MonoObject** exception)
{
    MonoMethod* method = FindStaticMethodByName(className, methodName);
    if (method == nullptr)
    {
        ReportLogEntryString(FormatString("Couldn't call method %s because the class %s couldn't be found.", methodName, className),
                             0, __FILE__, __LINE__, kError);
        return nullptr;
    }
    // The slot is written without a null check by the function called, so a caller that passes
    // null gets a local one. When the lookup above fails, the caller's slot is left untouched.
    MonoObject* ownSlot = nullptr;
    return InvokeStaticMethodWithException(method, arguments, exception ? exception : &ownSlot);
}

// Creates the object and then runs its one-argument constructor if there is one. An exception in
// the constructor is logged and the object is still returned, so a non-null result does not prove
// the constructor finished.
MonoObject* NewManagedObjectFromNative(void* nativePointer, MonoClass* klass)
{
    if (klass == nullptr)
        return nullptr;
    MonoObject* object = mono_object_new(mono_domain_get(), klass);
    MonoMethod* ctor = mono_class_get_method_from_name(klass, ".ctor", 1);
    if (ctor != nullptr)
    {
        // The constructor's parameter is a pointer-sized value, and the runtime takes values by
        // address, so the address of the local copy is passed.
        void* args[1] = {&nativePointer};
        MonoObject* exception = nullptr;
        mono_runtime_invoke(ctor, object, args, &exception);
        if (exception != nullptr)
            LogManagedException(exception, 0);
    }
    return object;
}

// The handle is strong but not pinned: the object stays alive yet may move, so it must be fetched
// through the handle. The caller owns the handle and must free it; 0 means no object was made.
unsigned NewManagedObjectWithNativeCtor(void* nativePointer, MonoClass* klass)
{
    MonoObject* object = NewManagedObjectFromNative(nativePointer, klass);
    return object != nullptr ? mono_gchandle_new(object, 0) : 0;
}

// Passes no arguments, so the method must take none. Unlike the other invokers it does not log:
// the exception is left to the caller.
MonoObject* InvokeThroughRuntime(MonoMethod* method, MonoObject* target, MonoObject** exception)
{
    return mono_runtime_invoke(method, target, nullptr, exception);
}

// For objects allocated without running a constructor. Base classes are not searched, because
// constructors are not inherited; a class without a parameterless one is left as allocated.
void RunDefaultConstructor(MonoObject* object)
{
    if (object == nullptr)
        return;
    MonoClass* klass = mono_object_get_class(object);
    MonoMethod* ctor = nullptr;
    void* iter = nullptr;
    while (MonoMethod* m = mono_class_get_methods(klass, &iter))
    {
        if (std::strcmp(mono_method_get_name(m), ".ctor") == 0 && mono_signature_get_param_count(mono_method_signature(m)) == 0)
        {
            ctor = m;
            break;
        }
    }
    if (ctor == nullptr)
        return;
    MonoObject* exception = nullptr;
    mono_runtime_invoke(ctor, object, nullptr, &exception);
    if (exception != nullptr)
        LogManagedException(exception, GetWrapperInstanceID(object), "");
}

// ---------------------------------------------------------------- exceptions in the log

void PostprocessStackTraceText(const std::string& text, std::string& output)
{
    MonoMethod* method = GetMonoCommonClasses().postprocessStacktrace;
    if (method == nullptr)
        return;
    mono_bool strip = 1;
    void* args[2] = {NewManagedString(text.c_str()), &strip};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(method, nullptr, args, &exception);
    if (exception != nullptr)
    {
        // Printed rather than passed to LogManagedException, which calls this function and could
        // fail in the same way again.
        PrintConsole("Failed to postprocess stacktrace\n");
        return;
    }
    output = ManagedStringToStdString((MonoString*)result);
}

namespace
{
bool IsAbsolutePath(const std::string& path)
{
    return !path.empty() && path[0] == '/';
}

// One frame location from `from` on: the file between "(at " and the first ':' behind it, the line
// read after the ':' as atoi does; `from` becomes the position of the ':'.
bool NextFrameLocation(const std::string& trace, size_t& from, std::string& file, int& line)
{
    size_t at = trace.find("(at ", from);
    if (at == std::string::npos)
        return false;
    size_t colon = trace.find(':', at + 4);
    if (colon == std::string::npos)
        return false;
    file = trace.substr(at + 4, colon - (at + 4));
    line = std::atoi(trace.c_str() + colon + 1);
    from = colon;
    return true;
}
} // namespace

// Fills file and line as soon as one location is found, even when it returns false. True means the
// first frame had an absolute path outside the application folder, whether or not a later relative
// one replaced it.
bool ExtractLogLocation(const std::string& stackTrace, int* line, std::string* file)
{
    size_t from = 0;
    std::string firstFile;
    int firstLine = 0;
    if (!NextFrameLocation(stackTrace, from, firstFile, firstLine))
        return false;
    *file = firstFile;
    *line = firstLine;
    const std::string& folder = GetApplicationFolder();
    if (firstFile.compare(0, folder.size(), folder) == 0 || !IsAbsolutePath(firstFile))
        return false;
    // A first frame in an absolute path outside the application: the first later frame of the
    // game's own (relative) sources wins.
    std::string laterFile;
    int laterLine = 0;
    // Continues from the first ':'. With frames "(at /lib/a.cs:5)" then "(at Assets/B.cs:12)" and
    // the application folder elsewhere, the result is Assets/B.cs and 12; with no relative frame,
    // /lib/a.cs and 5 remain.
    while (NextFrameLocation(stackTrace, from, laterFile, laterLine))
    {
        if (!IsAbsolutePath(laterFile))
        {
            *file = laterFile;
            *line = laterLine;
            break;
        }
    }
    return true;
}

// Turns a managed exception into one log entry: message and trace are extracted by managed code,
// the trace is cleaned up, and its text gives the file and line. The entry carries both traces.
void LogManagedException(MonoObject* exception, int instanceID, const char* prefix)
{
    if (exception == nullptr)
        return;
    std::string message;
    std::string rawTrace;
    std::string processedTrace;
    MonoMethod* extract = GetMonoCommonClasses().extractStringFromException;
    if (extract != nullptr)
    {
        MonoString* managedMessage = nullptr;
        MonoString* managedTrace = nullptr;
        // The two string slots are out parameters, so their addresses are passed and the managed
        // method fills them.
        void* args[3] = {exception, &managedMessage, &managedTrace};
        MonoObject* inner = nullptr;
        mono_runtime_invoke(extract, nullptr, args, &inner);
        if (inner != nullptr)
        {
            // The exception being logged is dropped: only the failure to describe it is told.
            ReportLogEntryString(std::string("Couldn't extract exception string from exception (another exception of class '") +
                                     mono_class_get_name(mono_object_get_class(inner)) +
                                     "' was thrown while processing the stack trace)",
                                 0, "Runtime/Mono/MonoUtility", 351, kError);
            return;
        }
        message = ManagedStringToStdString(managedMessage);
        rawTrace = ManagedStringToStdString(managedTrace);
        // A failing post-processing leaves the processed text empty.
        if (!rawTrace.empty())
            PostprocessStackTraceText(rawTrace, processedTrace);
    }
    else
    {
        // No stack-trace utility (the engine assembly is missing): the class name and the runtime's
        // own text, unprocessed.
        message = mono_class_get_name(mono_object_get_class(exception));
        MonoObject* inner = nullptr;
        MonoString* text = mono_object_to_string(exception, &inner);
        if (inner == nullptr && text != nullptr)
            rawTrace = ManagedStringToStdString(text);
        processedTrace = rawTrace;
    }
    std::string file;
    // Stays at -1, with an empty file, when the trace is empty or names no location. The result of
    // ExtractLogLocation is not needed, because its outputs are set whenever a location exists.
    int line = -1;
    if (!processedTrace.empty())
        ExtractLogLocation(processedTrace, &line, &file);
    std::string text = std::string(prefix ? prefix : "") + message;
    FormatLogEntry(text.c_str(), processedTrace.c_str(), rawTrace.c_str(), 0, file.c_str(), line,
                   kScriptingException | kScriptingError | kLog, instanceID, 0);
}
