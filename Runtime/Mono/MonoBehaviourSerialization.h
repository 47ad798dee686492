// The walk over a script instance's fields in every transfer kind. Included only by
// MonoBehaviour.cpp (it needs the runtime's headers).
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/attrdefs.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/metadata/reflection.h>

#include <string>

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

struct ScriptFieldTransferContext
{
    MonoObject* instance = nullptr; // none when only a type tree is built
    MonoClass* klass = nullptr;
    bool serializePrivate = false;
    int depth = 0;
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

inline bool HasSerializePrivateVariables(MonoClass* klass)
{
    return HasAttribute(mono_custom_attrs_from_class(klass), GetMonoCommonClasses().serializePrivateVariables);
}

// A field's value moved through the transfer as T, read from and written back to the instance.
template <class T, class TransferFunction>
void TransferValue(TransferFunction& transfer, MonoObject* instance, MonoClassField* field, const char* name,
                   TransferMetaFlags flags)
{
    T value{};
    if (instance != nullptr && !transfer.IsReading())
        mono_field_get_value(instance, field, &value);
    transfer.Transfer(value, name, flags);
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
template <class TransferFunction> void BeginNested(TransferFunction&, const char*, const char*) {}
template <class TransferFunction> void EndNested(TransferFunction&) {}
inline void BeginNested(TypeTreeTransfer& transfer, const char* name, const char* typeName)
{
    transfer.PushNode(name, typeName, nullptr, kScriptField);
}
inline void EndNested(TypeTreeTransfer& transfer) { transfer.PopNode(); }

// The object of a nested serializable class field, created when missing; false when the class does
// not qualify.
inline bool PrepareNestedScriptObject(MonoClassField* field, MonoClass* fieldClass, MonoObject* instance,
                                      ScriptFieldTransferContext& out, int depth)
{
    MonoImage* image = mono_class_get_image(fieldClass);
    MonoManager* manager = GetMonoManagerPtr();
    if ((mono_class_get_flags(fieldClass) & 0x2000) == 0 || image == mono_get_corlib() || manager == nullptr ||
        manager->GetAssemblyIndex(image) == -1)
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

template <class TransferFunction> void TransferScriptFields(ScriptFieldTransferContext& context, TransferFunction& transfer);

// One field of a value type; false when the walk of the class ends here (depth limit).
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
            return true; // references to engine objects: not transferred by this walk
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
    default:
        return true; // unsupported types are left out
    }
}

template <class TransferFunction> void TransferScriptFields(ScriptFieldTransferContext& context, TransferFunction& transfer)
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
            break;
    }
}
} // namespace ScriptFieldSerialization
