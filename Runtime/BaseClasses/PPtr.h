// References to engine objects: PPtr (a persistent reference held as an instance ID, resolved and
// loaded on demand) and LazyObjectPtr (one word: a resolved pointer, or an instance ID still to resolve).
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"

#include <cstdint>
#include <string>
#include <type_traits>

// The object of an instance ID: 0 gives null; a live object comes from the instance-ID map; a
// positive ID not in the map is loaded through the persistent manager (SetPPtrLoadObjectHook); a
// negative ID not in the map (a destroyed run-time object) gives null.
Object* PPtrDerefInstanceID(int instanceID);

template <class T> class PPtr
{
public:
    typedef T value_type;

    PPtr() = default;
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}
    static PPtr FromInstanceID(int instanceID)
    {
        PPtr p;
        p.m_InstanceID = instanceID;
        return p;
    }
    template <class U> PPtr(const PPtr<U>& other) : m_InstanceID(other.GetInstanceID())
    {
        static_assert(std::is_base_of<T, U>::value, "PPtr converts only to a base class");
    }

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
        return *this;
    }

    int GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int instanceID) { m_InstanceID = instanceID; }
    // Loads on demand; null when the object does not exist or is not of class T.
    T* Deref() const { return dynamic_pptr_cast<T>(PPtrDerefInstanceID(m_InstanceID)); }
    operator T*() const { return Deref(); }
    T* operator->() const { return Deref(); }
    T& operator*() const { return *Deref(); }
    // True when the reference names no existing object.
    bool IsNull() const { return Deref() == nullptr; }
    // True when the object is in memory (no loading).
    bool IsLoaded() const { return Object::IDToPointer(m_InstanceID) != nullptr; }

    bool operator==(const PPtr& o) const { return m_InstanceID == o.m_InstanceID; }
    bool operator!=(const PPtr& o) const { return m_InstanceID != o.m_InstanceID; }
    bool operator<(const PPtr& o) const { return m_InstanceID < o.m_InstanceID; }

    // The type-tree type name: "PPtr<" + class name + ">".
    static const char* GetTypeString()
    {
        static const std::string name = std::string("PPtr<") + T::GetClassStringStatic() + ">";
        return name.c_str();
    }
    static bool MightContainPPtr() { return true; }

private:
    int m_InstanceID = 0;
};

// One word holding either the resolved object pointer (bit 0 clear, possibly null) or an instance ID
// still to resolve (bit 0 set). Resolving goes through PPtr's lookup once; the result, null included,
// is stored back and not retried.
template <class T> class LazyObjectPtr
{
public:
    LazyObjectPtr() = default;
    LazyObjectPtr(T* object) : m_Word(reinterpret_cast<uintptr_t>(object)) {}

    LazyObjectPtr& operator=(T* object)
    {
        m_Word = reinterpret_cast<uintptr_t>(object);
        return *this;
    }
    void SetInstanceID(int instanceID)
    {
        m_Word = instanceID == 0 ? 0 : ((static_cast<uintptr_t>(static_cast<uint32_t>(instanceID)) << 1) | 1u);
    }
    // The instance ID of what the word names (0 for null); does not resolve.
    int GetInstanceID() const
    {
        if (IsUnresolved())
            return static_cast<int>(static_cast<uint32_t>(m_Word >> 1));
        T* object = reinterpret_cast<T*>(m_Word);
        return object != nullptr ? object->GetInstanceID() : 0;
    }
    bool IsUnresolved() const { return (m_Word & 1u) != 0; }

    T* Resolve() const
    {
        if (IsUnresolved())
        {
            int instanceID = static_cast<int>(static_cast<uint32_t>(m_Word >> 1));
            T* object = dynamic_pptr_cast<T>(PPtrDerefInstanceID(instanceID));
            m_Word = reinterpret_cast<uintptr_t>(object);
        }
        return reinterpret_cast<T*>(m_Word);
    }
    operator T*() const { return Resolve(); }
    T* operator->() const { return Resolve(); }
    T& operator*() const { return *Resolve(); }
    // The object when it is in memory, without loading and without storing anything back.
    T* GetIfLoaded() const
    {
        if (IsUnresolved())
            return dynamic_pptr_cast<T>(Object::IDToPointer(static_cast<int>(static_cast<uint32_t>(m_Word >> 1))));
        return reinterpret_cast<T*>(m_Word);
    }

    // The object when the word already holds its address, else null; never looks it up.
    T* GetIfResolved() const { return IsUnresolved() ? nullptr : reinterpret_cast<T*>(m_Word); }

    PPtr<T> ToPPtr() const { return PPtr<T>::FromInstanceID(GetInstanceID()); }

private:
    mutable uintptr_t m_Word = 0;
};
