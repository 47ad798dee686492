// SerializeTraits: how each C++ type is described and transferred by the four transfer kinds.
//
// The generic form covers every record with a `Transfer` member template and a static
// GetTypeString() (DECLARE_SERIALIZE / DECLARE_SERIALIZE_NO_PPTR). Specialisations cover the
// primitives, std::string, the standard containers and persistent references (PPtr).
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

template <class T> class PPtr;
template <class T> class dynamic_array;
class Vector3f;
class ColorRGBAf;

// Meta flags a type adds to its own node (a record may declare `static const int kNodeMetaFlags`).
template <class T> struct SerializeNodeMetaFlags
{
    static int Get()
    {
        if constexpr (requires { T::kNodeMetaFlags; })
            return T::kNodeMetaFlags;
        else
            return 0;
    }
};
template <> struct SerializeNodeMetaFlags<Vector3f>
{
    static int Get() { return kTransferAsColor32; }
};
template <> struct SerializeNodeMetaFlags<ColorRGBAf>
{
    static int Get() { return kTransferAsColor32; }
};

// Generic record: calls its Transfer member.
template <class T> struct SerializeTraits
{
    typedef T value_type;
    static const char* GetTypeString(void*) { return T::GetTypeString(); }
    static bool MightContainPPtr() { return T::MightContainPPtr(); }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Fixed-size numbers: stored as their little-endian bytes; bool as one byte.
template <class T> struct SerializeTraitsBasic
{
    typedef T value_type;
    static bool MightContainPPtr() { return false; }
    static bool IsBasicType() { return true; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

#define TALMAR_BASIC_SERIALIZE_TRAITS(T, name)                                                        \
    template <> struct SerializeTraits<T> : public SerializeTraitsBasic<T>                             \
    {                                                                                                  \
        static const char* GetTypeString(void*) { return name; }                                       \
    };

TALMAR_BASIC_SERIALIZE_TRAITS(float, "float")
TALMAR_BASIC_SERIALIZE_TRAITS(double, "double")
TALMAR_BASIC_SERIALIZE_TRAITS(SInt32, "int")
TALMAR_BASIC_SERIALIZE_TRAITS(UInt32, "unsigned int")
TALMAR_BASIC_SERIALIZE_TRAITS(SInt64, "SInt64")
TALMAR_BASIC_SERIALIZE_TRAITS(UInt64, "UInt64")
TALMAR_BASIC_SERIALIZE_TRAITS(SInt16, "SInt16")
TALMAR_BASIC_SERIALIZE_TRAITS(UInt16, "UInt16")
TALMAR_BASIC_SERIALIZE_TRAITS(SInt8, "SInt8")
TALMAR_BASIC_SERIALIZE_TRAITS(UInt8, "UInt8")
TALMAR_BASIC_SERIALIZE_TRAITS(char, "char")
TALMAR_BASIC_SERIALIZE_TRAITS(bool, "bool")
#undef TALMAR_BASIC_SERIALIZE_TRAITS

// Strings: "string" holding an "Array" of "char"; SInt32 length, bytes, alignment to 4.
template <> struct SerializeTraits<std::string>
{
    typedef std::string value_type;
    static const char* GetTypeString(void*) { return "string"; }
    static bool MightContainPPtr() { return false; }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kHideInEditorMask);
        transfer.Align();
    }
};

// Arrays of one-byte or two-byte elements are followed by alignment to 4.
template <class E> constexpr bool kArrayNeedsAlign = std::is_arithmetic_v<E> && sizeof(E) < 4;

template <class E, class A> struct SerializeTraits<std::vector<E, A>>
{
    typedef std::vector<E, A> value_type;
    static const char* GetTypeString(void*) { return "vector"; }
    static bool MightContainPPtr() { return SerializeTraits<E>::MightContainPPtr(); }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        if constexpr (kArrayNeedsAlign<E>)
            transfer.Align();
    }
};

template <class E> struct SerializeTraits<dynamic_array<E>>
{
    typedef dynamic_array<E> value_type;
    static const char* GetTypeString(void*) { return "vector"; }
    static bool MightContainPPtr() { return SerializeTraits<E>::MightContainPPtr(); }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        if constexpr (kArrayNeedsAlign<E>)
            transfer.Align();
    }
};

template <class K, class C, class A> struct SerializeTraits<std::set<K, C, A>>
{
    typedef std::set<K, C, A> value_type;
    static const char* GetTypeString(void*) { return "set"; }
    static bool MightContainPPtr() { return SerializeTraits<K>::MightContainPPtr(); }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleSet(data);
    }
};

template <class F, class S> struct SerializeTraits<std::pair<F, S>>
{
    typedef std::pair<F, S> value_type;
    static const char* GetTypeString(void*) { return "pair"; }
    static bool MightContainPPtr()
    {
        return SerializeTraits<F>::MightContainPPtr() || SerializeTraits<S>::MightContainPPtr();
    }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};

// Maps: "map" holding an "Array" of "pair" ("first", "second"). Reading empties the map first and
// inserts the pairs in stored order.
template <class K, class V, class C, class A> struct SerializeTraits<std::map<K, V, C, A>>
{
    typedef std::map<K, V, C, A> value_type;
    static const char* GetTypeString(void*) { return "map"; }
    static bool MightContainPPtr()
    {
        return SerializeTraits<K>::MightContainPPtr() || SerializeTraits<V>::MightContainPPtr();
    }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

template <class K, class V, class C, class A> struct SerializeTraits<std::multimap<K, V, C, A>>
{
    typedef std::multimap<K, V, C, A> value_type;
    static const char* GetTypeString(void*) { return "map"; }
    static bool MightContainPPtr()
    {
        return SerializeTraits<K>::MightContainPPtr() || SerializeTraits<V>::MightContainPPtr();
    }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data);
    }
};

// The class name used in "PPtr<Name>". Engine classes provide GetClassStringStatic(); a class may
// also specialise this template.
template <class T> struct PPtrClassName
{
    static const char* Get() { return T::GetClassStringStatic(); }
};

// Builds "PPtr<" + class name + ">" once per referenced class and keeps it for the run.
template <class T> const char* PPtrTypeString()
{
    static const std::string name = std::string("PPtr<") + PPtrClassName<T>::Get() + ">";
    return name.c_str();
}

// Persistent references: "m_FileID" and "m_PathID" (SInt32, meta flag 1) in files; an instance ID
// in memory. Each kind's TransferPPtrInstanceID does the conversion; it answers true when the
// (possibly changed) instance ID is to be stored back into the reference.
template <class T> struct SerializeTraits<PPtr<T>>
{
    typedef PPtr<T> value_type;
    static const char* GetTypeString(void*) { return PPtrTypeString<T>(); }
    static bool MightContainPPtr() { return true; }
    static bool IsBasicType() { return false; }
    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        SInt32 instanceID = data.GetInstanceID();
        if (transfer.TransferPPtrInstanceID(instanceID))
            data.SetInstanceID(instanceID);
    }
};

// Element size of an array's stored data when every element is a fixed number of bytes, else 0.
template <class E> constexpr int SerializedElementByteSize()
{
    if constexpr (std::is_arithmetic_v<E>)
        return (int)sizeof(E);
    else
        return 0;
}
