// TypeTreeTransfer: runs a class's Transfer to describe its fields as a TypeTree.
#pragma once

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstddef>
#include <vector>

class TypeTreeTransfer
{
public:
    // Describes into `root` (which becomes the current node). objectBase/objectSize give the
    // address range of the described object, for the fields' byte offsets (null: no offsets).
    TypeTreeTransfer(TypeTree& root, int flags = 0, const void* objectBase = nullptr, size_t objectSize = 0);

    template <class T> void Transfer(T& data, const char* name, TransferMetaFlags flags = kNoTransferFlags);
    // The same with an explicit type name (e.g. "SInt32" for a field whose C++ type is int).
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName,
                                TransferMetaFlags flags = kNoTransferFlags);

    template <class T> void TransferBasicData(T&) { m_Stack.back()->m_ByteSize = (int)sizeof(T); }
    bool TransferPPtrInstanceID(SInt32& instanceID);

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags flags = kNoTransferFlags);
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags flags = kNoTransferFlags);
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags flags = kNoTransferFlags);
    // A raw byte array of `byteCount` bytes: a node of type "TypelessData" holding "size" and
    // "data" (UInt8), variable size.
    void TransferTypelessData(unsigned byteCount, void* data, const char* name = "_typelessdata",
                              TransferMetaFlags flags = kNoTransferFlags);
    // Arrays that may live in a resource image are described like any other array.
    void EnableResourceImage(int) {}

    void PushNode(const char* name, const char* typeName, const void* dataAddress, TransferMetaFlags flags);
    void PopNode();
    void PushArrayNode(const char* name = "Array", TransferMetaFlags flags = kNoTransferFlags);
    void PopArrayNode();

    // Fields moved through a copy at [copy, copy + size) really live at `direct` (a script
    // instance's field): their nodes record the real address as their direct pointer. A null copy
    // ends the range.
    void SetDirectRange(const void* copy, size_t size, void* direct)
    {
        m_DirectCopy = static_cast<const char*>(copy);
        m_DirectCopySize = size;
        m_Direct = static_cast<char*>(direct);
    }

    void SetVersion(int version) { m_Stack.back()->m_Version = version; }
    bool IsVersionSmallerOrEqual(int) const { return false; }
    bool IsOldVersion(int) const { return false; }
    void Align();

    bool IsReading() const { return false; }
    bool IsWriting() const { return false; }
    bool IsReadingPPtr() const { return false; }
    bool IsWritingPPtr() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsTypeTreeTransfer() const { return true; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    int GetFlags() const { return m_Flags; }
    TypeTree& GetActiveNode() { return *m_Stack.back(); }

private:
    std::vector<TypeTree*> m_Stack;
    int m_Flags;
    const char* m_ObjectBase;
    size_t m_ObjectSize;
    const char* m_DirectCopy = nullptr;
    size_t m_DirectCopySize = 0;
    char* m_Direct = nullptr;
};

template <class T> void TypeTreeTransfer::Transfer(T& data, const char* name, TransferMetaFlags flags)
{
    TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(&data), flags);
}

template <class T>
void TypeTreeTransfer::TransferWithTypeString(T& data, const char* name, const char* typeName, TransferMetaFlags flags)
{
    PushNode(name, typeName, &data, (TransferMetaFlags)(flags | SerializeNodeMetaFlags<T>::Get()));
    SerializeTraits<T>::Transfer(data, *this);
    PopNode();
}

template <class T> void TypeTreeTransfer::TransferSTLStyleArray(T& data, TransferMetaFlags flags)
{
    typedef typename T::value_type E;
    PushArrayNode("Array", flags);
    // The element is described from a default value: the container may be empty.
    (void)data;
    E element{};
    Transfer(element, "data");
    PopArrayNode();
}

template <class T> void TypeTreeTransfer::TransferSTLStyleSet(T& data, TransferMetaFlags flags)
{
    typedef typename T::value_type E;
    (void)data;
    PushArrayNode("Array", flags);
    E element{};
    Transfer(element, "data");
    PopArrayNode();
}

template <class T> void TypeTreeTransfer::TransferSTLStyleMap(T& data, TransferMetaFlags flags)
{
    typedef std::pair<typename T::key_type, typename T::mapped_type> E;
    (void)data;
    PushArrayNode("Array", flags);
    E element{};
    Transfer(element, "data");
    PopArrayNode();
}
