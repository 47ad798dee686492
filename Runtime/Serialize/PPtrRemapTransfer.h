// PPtrRemapTransfer: runs a class's Transfer to visit every persistent reference it holds,
// passing each through a remapping functor (used to collect dependencies and to remap clones).
#pragma once

#include "Runtime/Serialize/SerializeTraits.h"

#include <vector>

// Maps (instance ID, current meta flags) to an instance ID.
class GenerateIDFunctor
{
public:
    virtual ~GenerateIDFunctor() = default;
    // The result replaces the visited reference only when the transfer writes back; otherwise the
    // call serves as a visit and its result is dropped.
    virtual SInt32 GenerateID(SInt32 oldInstanceID, TransferMetaFlags metaFlags) = 0;
};

class PPtrRemapTransfer
{
public:
    // writeBack: store remapped IDs into the transferred references.
    PPtrRemapTransfer(GenerateIDFunctor* functor, bool writeBack, int flags = 0)
        : m_Functor(functor), m_MetaFlags(kNoTransferFlags), m_ReadPPtrs(writeBack), m_Flags(flags)
    {
    }

    template <class T> void Transfer(T& data, const char* name, TransferMetaFlags flags = kNoTransferFlags)
    {
        (void)name;
        // Leaves the whole subtree unvisited when the type cannot hold a reference.
        if (!SerializeTraits<T>::MightContainPPtr())
            return;
        if (flags != kNoTransferFlags)
        {
            // The flags stay current for everything nested in data, so GenerateID sees those of
            // the enclosing fields too.
            PushMetaFlags(flags);
            SerializeTraits<T>::Transfer(data, *this);
            PopMetaFlags();
        }
        else
            SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, TransferMetaFlags flags = kNoTransferFlags)
    {
        Transfer(data, name, flags);
    }

    template <class T> void TransferBasicData(T&) {}
    // Returns true only when instanceID was overwritten. The ID 0 reaches the functor like any
    // other, so the functor has to deal with null references.
    bool TransferPPtrInstanceID(SInt32& instanceID)
    {
        if (m_Functor == nullptr)
            return false;
        SInt32 remapped = m_Functor->GenerateID(instanceID, m_MetaFlags);
        if (!m_ReadPPtrs)
            return false;
        instanceID = remapped;
        return true;
    }

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags flags = kNoTransferFlags)
    {
        typedef typename T::value_type E;
        if (!SerializeTraits<E>::MightContainPPtr())
            return;
        // Pushed once around the loop, so the elements share the flags without a push each.
        if (flags != kNoTransferFlags)
            PushMetaFlags(flags);
        for (E& element : data)
            Transfer(element, "data");
        if (flags != kNoTransferFlags)
            PopMetaFlags();
    }
    // Keys of sets and maps are constant: a remapped key is written back by re-inserting.
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename T::value_type E;
        if (!SerializeTraits<E>::MightContainPPtr())
            return;
        T result;
        for (const E& constElement : data)
        {
            E element = constElement;
            Transfer(element, "data");
            // Elements remapped to the same ID merge in a set of unique keys: {3, 5} with both
            // mapped to 9 becomes {9}.
            result.insert(element);
        }
        // Without write-back the rebuilt set is dropped; the loop ran only to show its references
        // to the functor.
        if (m_ReadPPtrs)
            data.swap(result);
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename T::key_type K;
        typedef typename T::mapped_type V;
        if (!SerializeTraits<K>::MightContainPPtr() && !SerializeTraits<V>::MightContainPPtr())
            return;
        // Keys without references keep their places in the map, so the values are updated in place
        // and no copy is built.
        if (!SerializeTraits<K>::MightContainPPtr())
        {
            for (auto& entry : data)
                Transfer(entry.second, "second");
            return;
        }
        T result;
        for (auto& entry : data)
        {
            std::pair<K, V> element(entry.first, entry.second);
            Transfer(element, "data");
            // When two keys of a unique-key map are remapped to one, insert keeps the entry met
            // first: {3: a, 5: b} with both keys mapped to 9 becomes {9: a}.
            result.insert(element);
        }
        if (m_ReadPPtrs)
            data.swap(result);
    }
    void TransferTypelessData(unsigned, void*, const char* = nullptr, TransferMetaFlags = kNoTransferFlags) {}
    void EnableResourceImage(int) {}

    // Pushes flags combined with the current ones and makes them current.
    void PushMetaFlags(TransferMetaFlags flags)
    {
        // Saves the whole old value, since clearing the pushed bits would also lose those already
        // set: 1 pushed with 3 gives 3, and the pop returns to 1.
        m_MetaFlagStack.push_back(m_MetaFlags);
        m_MetaFlags = (TransferMetaFlags)(m_MetaFlags | flags);
    }
    void PopMetaFlags()
    {
        if (m_MetaFlagStack.empty())
            return;
        m_MetaFlags = m_MetaFlagStack.back();
        m_MetaFlagStack.pop_back();
    }
    TransferMetaFlags GetMetaFlags() const { return m_MetaFlags; }

    void SetVersion(int) {}
    // The objects visited are live ones in the current layout, so branches that convert older data
    // must not run.
    bool IsVersionSmallerOrEqual(int) const { return false; }
    bool IsOldVersion(int) const { return false; }
    void Align() {}

    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool IsReadingPPtr() const { return m_ReadPPtrs; }
    bool IsWritingPPtr() const { return true; }
    bool IsRemapPPtrTransfer() const { return true; }
    bool IsTypeTreeTransfer() const { return false; }
    bool NeedsInstanceIDRemapping() const { return false; }
    int GetFlags() const { return m_Flags; }
    void SetFunctor(GenerateIDFunctor* functor) { m_Functor = functor; }

private:
    // Not owned; while it is null, references are neither reported nor changed.
    GenerateIDFunctor* m_Functor;
    TransferMetaFlags m_MetaFlags;
    std::vector<TransferMetaFlags> m_MetaFlagStack;
    bool m_ReadPPtrs; // the write-back byte
    int m_Flags;
};
