// The walk over a script instance's fields, made for the four transfer kinds.
#include "Runtime/Mono/MonoBehaviourSerialization.h"

#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

// A script LayerMask field: one 32-bit word of layer bits.
struct ScriptLayerMask
{
    UInt32 m_Bits = 0;
    DECLARE_SERIALIZE_NO_PPTR(BitField)
};
template <class TransferFunction> void ScriptLayerMask::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(m_Bits);
}

// One reference of a script field or array element: an instance ID in memory, a persistent
// reference (file ID, path ID) in files.
struct ScriptPPtr
{
    SInt32 instanceID = 0;
};
template <> struct SerializeTraits<ScriptPPtr>
{
    typedef ScriptPPtr value_type;
    static const char* GetTypeString(void*) { return "PPtr<$>"; }
    static bool MightContainPPtr() { return true; }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        SInt32 instanceID = data.instanceID;
        if (transfer.TransferPPtrInstanceID(instanceID))
            data.instanceID = instanceID;
    }
};

namespace ScriptFieldSerialization
{
const TransferMetaFlags kScriptField = (TransferMetaFlags)0x800;
const TransferMetaFlags kScriptByteField = (TransferMetaFlags)0x900;
const int kMaxNestingDepth = 7;

inline bool HasAttribute(MonoCustomAttrInfo* attributes, MonoClass* attributeClass)
{
    if (attributes == nullptr || attributeClass == nullptr)
        return false;
    bool has = mono_custom_attrs_has_attr(attributes, attributeClass) != 0;
    mono_custom_attrs_free(attributes);
    return has;
}

bool HasSerializePrivateVariables(MonoClass* klass)
{
    return HasAttribute(mono_custom_attrs_from_class(klass),
                        GetMonoCommonClasses().serializePrivateVariables);
}

// A field's value moved through the transfer as T, read from and written back to the instance.
template <class T, class TransferFunction>
void TransferValue(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name,
                   TransferMetaFlags flags)
{
    T value{};
    if (instance != nullptr && !transfer.IsReading())
        mono_field_get_value(instance, field, &value);
    // The type tree of an instance points its nodes at the instance's own fields (animation binds
    // float and bool fields through them).
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        if (instance != nullptr)
            transfer.SetDirectRange(&value, sizeof(T), (char*)instance + mono_field_get_offset(field));
    transfer.Transfer(value, name, flags);
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
        transfer.SetDirectRange(nullptr, 0, nullptr);
    if (instance != nullptr && transfer.IsReading())
        mono_field_set_value(instance, field, &value);
}

template <class TransferFunction>
void TransferString(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name)
{
    std::string text;
    if (instance != nullptr && !transfer.IsReading())
    {
        MonoString* s = nullptr;
        mono_field_get_value(instance, field, &s);
        text = ManagedStringToStdString(s); // null is written as the empty text
    }
    transfer.Transfer(text, name, kScriptField);
    transfer.Align();
    if (instance != nullptr && transfer.IsReading())
        mono_field_set_value(instance, field, NewManagedString(text.c_str()));
}

// The node of a nested object: only the type tree has one.
template <class TransferFunction> void BeginNested(TransferFunction&, const char*, const char*)
{
}
template <class TransferFunction> void EndNested(TransferFunction&)
{
}
inline void BeginNested(TypeTreeTransfer& transfer, const char* name, const char* typeName)
{
    transfer.PushNode(name, typeName, nullptr, kScriptField);
}
inline void EndNested(TypeTreeTransfer& transfer)
{
    transfer.PopNode();
}

// A serializable class of a script assembly the host loaded (not the core library).
inline bool QualifiesAsNestedClass(MonoClass* klass)
{
    MonoImage* image = mono_class_get_image(klass);
    MonoManager* manager = GetMonoManagerPtr();
    return (mono_class_get_flags(klass) & 0x2000) != 0 && image != mono_get_corlib() && manager != nullptr &&
           manager->GetAssemblyIndex(image) != -1;
}

// The object of a nested serializable class field, created when missing; false when the class does
// not qualify.
inline bool PrepareNestedScriptObject(MonoClassField* field, MonoClass* fieldClass, MonoObject* instance,
                                      ScriptFieldTransferContext& out, int depth)
{
    if (!QualifiesAsNestedClass(fieldClass))
        return false;
    MonoObject* object = nullptr;
    if (instance != nullptr)
    {
        mono_field_get_value(instance, field, &object);
        if (object == nullptr)
        {
            object = mono_object_new(mono_domain_get(), fieldClass);
            RunDefaultConstructor(object);
            mono_field_set_value(instance, field, object);
        }
    }
    else
        object = mono_object_new(mono_domain_get(), fieldClass);
    if (object == nullptr)
        return false;
    out.instance = instance != nullptr ? object : nullptr;
    out.klass = fieldClass;
    out.serializePrivate = HasSerializePrivateVariables(fieldClass);
    out.depth = depth + 1;
    return true;
}


// ---- AnimationCurve fields ----

// The native curve a managed AnimationCurve holds in its first field. With an instance, a null field
// first receives a new curve (its parameterless constructor run). None without an instance, and
// none when the managed curve holds no native one (its constructor failed).
inline AnimationCurve* GetScriptAnimationCurve(MonoClassField* field, MonoClass* curveClass, MonoObject* instance)
{
    if (instance == nullptr)
        return nullptr;
    MonoObject* managed = nullptr;
    mono_field_get_value(instance, field, &managed);
    if (managed == nullptr)
    {
        managed = mono_object_new(mono_domain_get(), curveClass);
        if (managed == nullptr)
            return nullptr;
        RunDefaultConstructor(managed);
        mono_field_set_value(instance, field, managed);
    }
    AnimationCurve* curve = nullptr;
    std::memcpy(&curve, reinterpret_cast<char*>(managed) + sizeof(MonoObject), sizeof(curve));
    return curve;
}

// The engine's curve form. Without a native curve a scratch one stands in, so the type tree is
// complete and a read keeps its place in the data.
template <class TransferFunction>
void TransferScriptAnimationCurve(TransferFunction& transfer, AnimationCurve* curve, const char* name)
{
    AnimationCurve scratch;
    transfer.Transfer(curve != nullptr ? *curve : scratch, name, kScriptField);
}

// ---- References to engine objects and scripts ----

// "PPtr<$" + class name + ">". Longer class names are cut to 120 characters so that every reference
// type name stays within 128 bytes.
inline std::string MakeScriptPPtrTypeName(MonoClass* klass)
{
    std::string name = klass != nullptr ? mono_class_get_name(klass) : "";
    if (name.size() > 120)
        name.resize(120);
    return "PPtr<$" + name + ">";
}

// The managed object of an instance ID. Outside the loading thread the reference is dereferenced
// (loading the object from its file on demand). On the loading thread live objects are looked up
// under the object-creation lock, missing ones read in the loading-thread form.
inline MonoObject* InstanceIDToManagedObject(SInt32 instanceID, bool loadingThread)
{
    if (instanceID == 0)
        return nullptr;
    if (!loadingThread)
        return GetManagedWrapper(PPtrDerefInstanceID(instanceID));
    LockObjectCreation();
    if (Object* live = Object::IDToPointer(instanceID))
    {
        MonoObject* wrapper = GetManagedWrapper(live);
        UnlockObjectCreation();
        return wrapper;
    }
    UnlockObjectCreation();
    PersistentManager* manager = GetPersistentManagerPtr();
    return GetManagedWrapper(manager != nullptr ? manager->LoadObjectThreaded(instanceID) : nullptr);
}

// The value stored into a reference field or element: the object of the ID when it is of the
// declared class; an object of another class is refused (null) with a warning, so a typed field
// never holds a wrapper it cannot be used as.
inline MonoObject* ResolveScriptReference(SInt32 instanceID, MonoClass* klass, bool loadingThread,
                                          const char* name)
{
    MonoObject* object = InstanceIDToManagedObject(instanceID, loadingThread);
    if (object != nullptr && klass != nullptr && mono_object_isinst(object, klass) == nullptr)
    {
        WarningString(FormatString(
            "The script field '%s' refers to an object of class %s, not %s; the reference "
            "is left empty.",
            name, mono_class_get_name(mono_object_get_class(object)), mono_class_get_name(klass)));
        return nullptr;
    }
    return object;
}

inline SInt32 ScriptReferenceInstanceID(MonoObject* wrapper)
{
    return wrapper != nullptr ? GetWrapperInstanceID(wrapper) : 0;
}

template <class TransferFunction> bool IsLoadingThreadTransfer(TransferFunction& transfer)
{
    return (transfer.GetFlags() & kThreadedSerialization) != 0;
}

// Whether this transfer stores values back into the fields: binary reads, and remaps that write
// references back.
template <class TransferFunction> bool StoresReferences(TransferFunction& transfer)
{
    return transfer.IsReading() || (transfer.IsRemapPPtrTransfer() && transfer.IsReadingPPtr());
}

// A single reference field.
template <class TransferFunction>
void TransferScriptPPtr(MonoObject* owner, MonoClassField* field, const char* name, MonoClass* fieldClass,
                        TransferFunction& transfer, TransferMetaFlags flags)
{
    ScriptPPtr reference;
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        std::string typeName = MakeScriptPPtrTypeName(fieldClass);
        transfer.TransferWithTypeString(reference, name, typeName.c_str(), flags);
        return;
    }
    else
    {
        if (owner != nullptr && !transfer.IsReading())
        {
            MonoObject* current = nullptr;
            mono_field_get_value(owner, field, &current);
            reference.instanceID = ScriptReferenceInstanceID(current);
        }
        transfer.Transfer(reference, name, flags);
        if (owner != nullptr && StoresReferences(transfer))
            mono_field_set_value(owner, field,
                                 ResolveScriptReference(reference.instanceID, fieldClass,
                                                        IsLoadingThreadTransfer(transfer), name));
    }
}

// ---- Arrays and lists ----

// An array field resolved to its array: for a list, the list object holds the item array and the
// count (the size slot).
struct ScriptArrayField
{
    MonoObject* owner = nullptr;     // holds `field` (the list object for a list)
    MonoClassField* field = nullptr; // holds the managed array
    MonoClass* elementClass = nullptr;
    int elementType = 0;
    MonoClassField* sizeField = nullptr; // the list's count; none for a plain array
    // A list field: where the list object is stored when the field is finished.
    MonoObject* listHolder = nullptr;
    MonoClassField* listField = nullptr;

    MonoArray* GetArray() const
    {
        MonoArray* array = nullptr;
        if (owner != nullptr)
            mono_field_get_value(owner, field, &array);
        return array;
    }
    void SetArray(MonoArray* array, SInt32 count) const
    {
        if (owner == nullptr)
            return;
        mono_field_set_value(owner, field, array);
        if (sizeField != nullptr)
            mono_field_set_value(owner, sizeField, &count);
    }
    // Elements to write: the list's count, else the array's length; never more than the array holds.
    SInt32 GetCount(MonoArray* array) const
    {
        if (array == nullptr)
            return 0;
        SInt32 length = (SInt32)mono_array_length(array);
        if (sizeField == nullptr)
            return length;
        SInt32 count = 0;
        mono_field_get_value(owner, sizeField, &count);
        return count < 0 ? 0 : (count > length ? length : count);
    }
    void Finish() const
    {
        if (listHolder != nullptr && owner != nullptr)
            mono_field_set_value(listHolder, listField, owner);
    }
};

// The item array and count of the core library's generic list class: the first instance field of
// array type and the 32-bit integer field that follows it.
inline bool FindListItemsField(MonoClass* listClass, MonoClassField*& itemsField, MonoClassField*& sizeField)
{
    itemsField = nullptr;
    sizeField = nullptr;
    if (listClass == nullptr || mono_class_get_image(listClass) != mono_get_corlib() ||
        std::strcmp(mono_class_get_name(listClass), "List`1") != 0 ||
        std::strcmp(mono_class_get_namespace(listClass), "System.Collections.Generic") != 0)
        return false;
    void* iter = nullptr;
    while (MonoClassField* f = mono_class_get_fields(listClass, &iter))
    {
        if (mono_field_get_flags(f) & 0x10)
            continue;
        int code = mono_type_get_type(mono_field_get_type(f));
        if (itemsField == nullptr && code == MONO_TYPE_SZARRAY)
            itemsField = f;
        else if (itemsField != nullptr && code == MONO_TYPE_I4)
        {
            sizeField = f;
            break;
        }
    }
    return itemsField != nullptr && sizeField != nullptr;
}

inline bool ResolveScriptArrayField(MonoType* type, MonoClassField* field, MonoObject* owner,
                                    ScriptArrayField& out)
{
    int code = mono_type_get_type(type);
    MonoClass* arrayClass = nullptr;
    out.owner = owner;
    out.field = field;
    if (code == MONO_TYPE_SZARRAY)
        arrayClass = mono_class_from_mono_type(type);
    else if (code == MONO_TYPE_GENERICINST)
    {
        MonoClass* listClass = mono_class_from_mono_type(type);
        MonoClassField* items = nullptr;
        MonoClassField* size = nullptr;
        if (!FindListItemsField(listClass, items, size))
            return false;
        MonoObject* list = nullptr;
        if (owner != nullptr)
        {
            mono_field_get_value(owner, field, &list);
            if (list == nullptr)
            {
                list = mono_object_new(mono_domain_get(), listClass);
                if (list != nullptr)
                    RunDefaultConstructor(list);
            }
            out.listHolder = owner;
            out.listField = field;
            out.sizeField = size;
        }
        out.owner = list;
        out.field = items;
        arrayClass = mono_class_from_mono_type(mono_field_get_type(items));
    }
    else
        return false;
    out.elementClass = arrayClass != nullptr ? mono_class_get_element_class(arrayClass) : nullptr;
    if (out.elementClass == nullptr)
        return false;
    out.elementType = mono_type_get_type(mono_class_get_type(out.elementClass));
    return true;
}

// After a failed count or element read: one message naming the field; the field is then emptied.
template <class TransferFunction>
bool ReadFailedNow(TransferFunction& transfer, bool failedBefore, const char* name)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
    {
        if (!failedBefore && transfer.HasError())
        {
            ErrorString(FormatString("The stored data of the script array '%s' is damaged (%s); the array is "
                                     "left empty.",
                                     name, transfer.GetErrorMessage().c_str()));
            return true;
        }
        return transfer.HasError();
    }
    else
        return false;
}
template <class TransferFunction> bool HasReadError(TransferFunction& transfer)
{
    if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        return transfer.HasError();
    else
        return false;
}

// Element kinds of value arrays and their engine vector element.
enum ScriptArrayElementKind
{
    kArrayInt,
    kArrayFloat,
    kArrayByte,
    kArrayString,
    kArrayValue
};

// A value array through a native vector of E (rows int, float, byte, string and the math types).
template <class E, class TransferFunction>
void TransferScriptValueArray(const ScriptArrayField& resolved, const char* name, TransferFunction& transfer,
                              TransferMetaFlags flags, ScriptArrayElementKind kind)
{
    if (transfer.IsRemapPPtrTransfer())
        return;
    std::vector<E> values;
    const int elementSize = mono_class_array_element_size(resolved.elementClass);
    if (kind != kArrayString && elementSize != (int)sizeof(E))
        return; // a layout this engine type does not share: left out rather than misread
    if (transfer.IsWriting())
    {
        MonoArray* array = resolved.GetArray();
        SInt32 count = resolved.GetCount(array);
        values.resize((size_t)count);
        for (SInt32 i = 0; i < count; i++)
        {
            if constexpr (std::is_same_v<E, std::string>)
                values[i] = ManagedStringToStdString(mono_array_get(array, MonoString*, i));
            else
                std::memcpy(&values[i], mono_array_addr_with_size(array, elementSize, i), sizeof(E));
        }
    }
    const bool failedBefore = HasReadError(transfer);
    transfer.Transfer(values, name, flags);
    if (kind == kArrayByte)
        transfer.Align();
    if (!transfer.IsReading())
        return;
    if (ReadFailedNow(transfer, failedBefore, name))
        values.clear();
    MonoArray* array = NewManagedArray(resolved.elementClass, values.size());
    if (array == nullptr)
        return;
    for (size_t i = 0; i < values.size(); i++)
    {
        if constexpr (std::is_same_v<E, std::string>)
            mono_array_setref(array, i, NewManagedStringOrEmpty(values[i].c_str()));
        else
            std::memcpy(mono_array_addr_with_size(array, elementSize, i), &values[i], sizeof(E));
    }
    resolved.SetArray(array, (SInt32)values.size());
}

// An array of references.
template <class TransferFunction>
void TransferScriptPPtrArray(const ScriptArrayField& resolved, const char* name, TransferFunction& transfer,
                             TransferMetaFlags flags)
{
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        std::string typeName = MakeScriptPPtrTypeName(resolved.elementClass);
        transfer.PushNode(name, "vector", nullptr, flags);
        transfer.PushArrayNode("Array");
        ScriptPPtr element;
        transfer.TransferWithTypeString(element, "data", typeName.c_str());
        transfer.PopArrayNode();
        transfer.PopNode();
        return;
    }
    else
    {
        std::vector<ScriptPPtr> references;
        if (!transfer.IsReading())
        {
            MonoArray* array = resolved.GetArray();
            SInt32 count = resolved.GetCount(array);
            references.resize((size_t)count);
            for (SInt32 i = 0; i < count; i++)
                references[i].instanceID = ScriptReferenceInstanceID(mono_array_get(array, MonoObject*, i));
        }
        const bool failedBefore = HasReadError(transfer);
        transfer.Transfer(references, name, flags);
        if (!StoresReferences(transfer))
            return;
        if (ReadFailedNow(transfer, failedBefore, name))
            references.clear();
        MonoArray* array = transfer.IsReading() ? nullptr : resolved.GetArray();
        if (array == nullptr || mono_array_length(array) != references.size())
            array = NewManagedArray(resolved.elementClass, references.size());
        if (array == nullptr)
            return;
        const bool loadingThread = IsLoadingThreadTransfer(transfer);
        for (size_t i = 0; i < references.size(); i++)
            mono_array_setref(
                array, i,
                ResolveScriptReference(references[i].instanceID, resolved.elementClass, loadingThread, name));
        resolved.SetArray(array, (SInt32)references.size());
    }
}

// The element at index, created (and constructed) when null.
inline MonoObject* ScriptArrayElement(MonoArray* array, size_t index, MonoClass* elementClass)
{
    MonoObject* element = mono_array_get(array, MonoObject*, index);
    if (element == nullptr)
    {
        element = mono_object_new(mono_domain_get(), elementClass);
        if (element == nullptr)
            return nullptr;
        RunDefaultConstructor(element);
        mono_array_setref(array, index, element);
    }
    return element;
}

// An array of a serializable class: elements are walked in place.
template <class TransferFunction>
void TransferNestedScriptArray(const ScriptArrayField& resolved, const char* name, TransferFunction& transfer,
                               TransferMetaFlags flags, int depth)
{
    ScriptFieldTransferContext element;
    element.klass = resolved.elementClass;
    element.serializePrivate = HasSerializePrivateVariables(resolved.elementClass);
    element.depth = depth;
    if constexpr (std::is_same_v<TransferFunction, TypeTreeTransfer>)
    {
        transfer.PushNode(name, mono_class_get_name(resolved.elementClass), nullptr, flags);
        transfer.PushArrayNode("Array");
        transfer.PushNode("data", "Generic Mono", nullptr, kNoTransferFlags);
        TransferScriptFields(element, transfer);
        transfer.PopNode();
        transfer.PopArrayNode();
        transfer.PopNode();
        return;
    }
    else
    {
        MonoArray* array = resolved.GetArray();
        SInt32 count = resolved.GetCount(array);
        if constexpr (std::is_same_v<TransferFunction, BinaryReadTransfer>)
        {
            SInt32 size = 0;
            const bool failedBefore = transfer.HasError();
            if (!transfer.ReadArraySize(size, 1))
            {
                ReadFailedNow(transfer, failedBefore, name);
                size = 0;
            }
            if (array == nullptr || (SInt32)mono_array_length(array) != size)
            {
                array = NewManagedArray(resolved.elementClass, (size_t)size);
                if (array == nullptr)
                    return;
            }
            resolved.SetArray(array, size);
            count = size;
        }
        else if constexpr (std::is_same_v<TransferFunction, BinaryWriteTransfer>)
            transfer.WriteArraySize(count);
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
            transfer.PushMetaFlags(flags);
        for (SInt32 i = 0; i < count && array != nullptr; i++)
        {
            element.instance = ScriptArrayElement(array, (size_t)i, resolved.elementClass);
            if (element.instance != nullptr)
                TransferScriptFields(element, transfer);
        }
        if constexpr (std::is_same_v<TransferFunction, PPtrRemapTransfer>)
            transfer.PopMetaFlags();
    }
}

// An array or list field; the element dispatch picks its form.
template <class TransferFunction>
void TransferScriptArrayField(MonoObject* owner, MonoClassField* field, const char* name,
                              const ScriptFieldTransferContext& context, TransferFunction& transfer,
                              MonoType* type, TransferMetaFlags flags)
{
    ScriptArrayField resolved;
    if (!ResolveScriptArrayField(type, field, owner, resolved))
        return;
    MonoCommonClasses& cache = GetMonoCommonClasses();
    MonoClass* k = resolved.elementClass;
    switch (resolved.elementType)
    {
    case MONO_TYPE_I4:
        TransferScriptValueArray<SInt32>(resolved, name, transfer, flags, kArrayInt);
        break;
    case MONO_TYPE_R4:
        TransferScriptValueArray<float>(resolved, name, transfer, flags, kArrayFloat);
        break;
    case MONO_TYPE_U1:
        TransferScriptValueArray<UInt8>(resolved, name, transfer, flags, kArrayByte);
        break;
    case MONO_TYPE_STRING:
        TransferScriptValueArray<std::string>(resolved, name, transfer, flags, kArrayString);
        break;
    case MONO_TYPE_BOOLEAN:
        TransferScriptValueArray<UInt8>(resolved, name, transfer, (TransferMetaFlags)(flags | 0x100),
                                        kArrayByte);
        break;
    case MONO_TYPE_VALUETYPE:
        if (k == cache.vector3 && k)
            TransferScriptValueArray<Vector3f>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.vector2 && k)
            TransferScriptValueArray<Vector2f>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.vector4 && k)
            TransferScriptValueArray<Vector4f>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.quaternion && k)
            TransferScriptValueArray<Quaternionf>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.matrix4x4 && k)
            TransferScriptValueArray<Matrix4x4f>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.color && k)
            TransferScriptValueArray<ColorRGBAf>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.color32 && k)
            TransferScriptValueArray<ColorRGBA32>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.rect && k)
            TransferScriptValueArray<Rectf>(resolved, name, transfer, flags, kArrayValue);
        else if (k == cache.layerMask && k)
            TransferScriptValueArray<ScriptLayerMask>(resolved, name, transfer, flags, kArrayValue);
        else if (mono_class_is_enum(k))
        {
            int base = mono_type_get_type(mono_class_enum_basetype(k));
            if (base == MONO_TYPE_U1)
                TransferScriptValueArray<UInt8>(resolved, name, transfer, flags, kArrayByte);
            else if (base == MONO_TYPE_I4)
                TransferScriptValueArray<SInt32>(resolved, name, transfer, flags, kArrayInt);
            else
            {
                ReportLogEntry(FormatString("Unsupported enum type: %s", name).c_str(), 0,
                               "Runtime/Mono/MonoBehaviourSerialization_Array", 424, kError, 0, 0);
                return;
            }
        }
        else
            return; // other value types are left out
        break;
    case MONO_TYPE_CLASS:
        if (GetEngineClassIDOfManagedClass(k) != -1)
            TransferScriptPPtrArray(resolved, name, transfer, flags);
        else if (context.depth > kMaxNestingDepth || !QualifiesAsNestedClass(k))
            return;
        else
            TransferNestedScriptArray(resolved, name, transfer, flags, context.depth + 1);
        break;
    default:
        return; // double, char, short, long, arrays of arrays ...
    }
    resolved.Finish();
}

// One field; false when the walk of the class ends here (depth limit).
template <class TransferFunction>
bool TransferField(ScriptFieldTransferContext& context, MonoClassField* field, TransferFunction& transfer)
{
    MonoCommonClasses& cache = GetMonoCommonClasses();
    const char* name = mono_field_get_name(field);
    MonoType* type = mono_field_get_type(field);
    MonoObject* instance = context.instance;
    switch (mono_type_get_type(type))
    {
    case MONO_TYPE_BOOLEAN:
    case MONO_TYPE_U1:
        TransferValue<UInt8>(transfer, instance, field, name, kScriptByteField);
        transfer.Align();
        return true;
    case MONO_TYPE_I4:
        TransferValue<SInt32>(transfer, instance, field, name, kScriptField);
        return true;
    case MONO_TYPE_R4:
        TransferValue<float>(transfer, instance, field, name, kScriptField);
        return true;
    case MONO_TYPE_R8:
        TransferValue<double>(transfer, instance, field, name, kScriptField);
        return true;
    case MONO_TYPE_STRING:
        TransferString(transfer, instance, field, name);
        return true;
    case MONO_TYPE_VALUETYPE:
    {
        MonoClass* k = mono_class_from_mono_type(type);
        if (k == cache.vector3 && k)
            TransferValue<Vector3f>(transfer, instance, field, name, kScriptField);
        else if (k == cache.vector2 && k)
            TransferValue<Vector2f>(transfer, instance, field, name, kScriptField);
        else if (k == cache.vector4 && k)
            TransferValue<Vector4f>(transfer, instance, field, name, kScriptField);
        else if (k == cache.rect && k)
            TransferValue<Rectf>(transfer, instance, field, name, kScriptField);
        else if (k == cache.quaternion && k)
            TransferValue<Quaternionf>(transfer, instance, field, name, kScriptField);
        else if (k == cache.matrix4x4 && k)
            TransferValue<Matrix4x4f>(transfer, instance, field, name, kScriptField);
        else if (k == cache.color && k)
            TransferValue<ColorRGBAf>(transfer, instance, field, name, kScriptField);
        else if (k == cache.color32 && k)
            TransferValue<ColorRGBA32>(transfer, instance, field, name, kScriptField);
        else if (k == cache.layerMask && k)
            TransferValue<ScriptLayerMask>(transfer, instance, field, name, kScriptField);
        else if (mono_class_is_enum(k))
        {
            int base = mono_type_get_type(mono_class_enum_basetype(k));
            if (base == MONO_TYPE_U1)
            {
                TransferValue<UInt8>(transfer, instance, field, name, kScriptField);
                transfer.Align();
            }
            else if (base == MONO_TYPE_I4)
                TransferValue<SInt32>(transfer, instance, field, name, kScriptField);
            else
                ReportLogEntry(FormatString("Unsupported enum type: %s", name).c_str(), 0,
                               "Runtime/Mono/MonoBehaviourSerialization", 467, kError, 0, 0);
        }
        return true;
    }
    case MONO_TYPE_CLASS:
    {
        MonoClass* k = mono_class_from_mono_type(type);
        if (GetEngineClassIDOfManagedClass(k) != -1)
        {
            TransferScriptPPtr(instance, field, name, k, transfer, kScriptField);
            return true;
        }
        if (k == cache.animationCurve && k)
        {
            TransferScriptAnimationCurve(transfer, GetScriptAnimationCurve(field, k, instance), name);
            return true;
        }
        if (k == context.klass)
            return true;
        if (context.depth > kMaxNestingDepth)
            return false;
        ScriptFieldTransferContext nested;
        if (!PrepareNestedScriptObject(field, k, instance, nested, context.depth))
            return true;
        BeginNested(transfer, name, mono_class_get_name(k));
        TransferScriptFields(nested, transfer);
        EndNested(transfer);
        return true;
    }
    case MONO_TYPE_SZARRAY:
    case MONO_TYPE_GENERICINST:
        TransferScriptArrayField(instance, field, name, context, transfer, type, kScriptField);
        return true;
    default:
        return true; // unsupported types are left out
    }
}

template <class TransferFunction>
void TransferScriptFields(ScriptFieldTransferContext& context, TransferFunction& transfer)
{
    MonoCommonClasses& cache = GetMonoCommonClasses();
    MonoClass* parent = mono_class_get_parent(context.klass);
    if (parent != nullptr && parent != cache.monoBehaviour && parent != cache.scriptableObject &&
        parent != mono_get_object_class())
    {
        ScriptFieldTransferContext base = context;
        base.klass = parent;
        base.serializePrivate = HasSerializePrivateVariables(parent);
        TransferScriptFields(base, transfer);
    }
    void* iter = nullptr;
    while (MonoClassField* field = mono_class_get_fields(context.klass, &iter))
    {
        uint32_t flags = mono_field_get_flags(field);
        if (flags & (0x10 | 0x20 | 0x80))
            continue;
        bool isPrivate = (flags & 1) != 0 || (flags & 0xF) == 4;
        if (isPrivate && !context.serializePrivate &&
            !HasAttribute(mono_custom_attrs_from_field(context.klass, field), cache.serializeField))
            continue;
        if (!TransferField(context, field, transfer))
            return; // the depth limit ended the walk of this class
    }
    // A style read from a file (or whose references were written back) pushes its new values to its
    // native record.
    if (context.instance != nullptr && context.klass == cache.guiStyle && cache.guiStyle != nullptr &&
        (transfer.IsReading() || (transfer.IsRemapPPtrTransfer() && transfer.IsReadingPPtr())))
        InvokeManagedMethodByName(context.instance, "ApplyToNative", nullptr);
}
} // namespace ScriptFieldSerialization

template void ScriptFieldSerialization::TransferScriptFields(ScriptFieldTransferContext&, TypeTreeTransfer&);
template void ScriptFieldSerialization::TransferScriptFields(ScriptFieldTransferContext&, BinaryWriteTransfer&);
template void ScriptFieldSerialization::TransferScriptFields(ScriptFieldTransferContext&, BinaryReadTransfer&);
template void ScriptFieldSerialization::TransferScriptFields(ScriptFieldTransferContext&, PPtrRemapTransfer&);
