// BinaryReadTransfer: runs a class's Transfer to read its fields back from a byte range.
//
// Reading never leaves the given range: a read past its end zero-fills the value and marks the
// transfer as failed (HasError), and an array count that cannot fit in the remaining bytes is
// refused (the array is left empty and the transfer fails). The caller checks HasError after
// the object's Transfer and discards the object when it is set.
#pragma once

#include "Runtime/Serialize/CacheCursors.h"
#include "Runtime/Serialize/FileIdentifierMapper.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class TypeTree;

class BinaryReadTransfer
{
public:
    // Reads [begin, end). With kReadWriteFromSerializedFile in flags, references are read as
    // file-local pairs and converted through `mapper` (which must then be given).
    BinaryReadTransfer(const UInt8* begin, const UInt8* end, int flags = 0, FileIdentifierMapper* mapper = nullptr,
                       size_t blockSize = 4096);

    template <class T> void Transfer(T& data, const char* name, TransferMetaFlags flags = kNoTransferFlags)
    {
        (void)name;
        (void)flags;
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char*, TransferMetaFlags flags = kNoTransferFlags)
    {
        Transfer(data, name, flags);
    }

    template <class T> void TransferBasicData(T& data)
    {
        static_assert(std::is_arithmetic_v<T>);
        if constexpr (std::is_same_v<T, bool>)
        {
            UInt8 b = 0;
            if (!m_Cursor.Read(&b, 1))
                Fail("read past the end of the object");
            data = b != 0;
        }
        else if (!m_Cursor.Read(&data, sizeof(T)))
            Fail("read past the end of the object");
    }
    bool TransferPPtrInstanceID(SInt32& instanceID);

    // Reads the stored SInt32 element count. False (and size 0) when it is negative or when
    // `size * minElementBytes` is more than the bytes left in the object.
    bool ReadArraySize(SInt32& size, size_t minElementBytes = 1);
    // Reads byteCount bytes, then pads to 4.
    void ReadTypelessData(unsigned byteCount, void* data);
    void TransferTypelessData(unsigned byteCount, void* data, const char* = nullptr, TransferMetaFlags = kNoTransferFlags)
    {
        ReadTypelessData(byteCount, data);
    }
    // Copies size bytes (a failure zero-fills and marks the transfer).
    static void ReadBytes(BinaryReadTransfer& transfer, void* destination, size_t size);

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags flags = kNoTransferFlags);
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags flags = kNoTransferFlags);
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags flags = kNoTransferFlags);

    // Resource images: the active image (of the file being read) and a streamed one. A class asks
    // for image mode before an array; the array then reads "ri_size" and "ri_offset", and its data
    // is taken from that image (without copying into a dynamic_array); the mode then ends.
    void SetActiveResourceImage(const ResourceImage* image) { m_ActiveResourceImage = image; }
    void SetStreamedResourceImage(const ResourceImage* image) { m_StreamedResourceImage = image; }
    const ResourceImage* GetActiveResourceImage() const { return m_ActiveResourceImage; }
    const ResourceImage* GetStreamedResourceImage() const { return m_StreamedResourceImage; }
    void EnableResourceImage(int kind);
    bool IsInResourceImageMode() const { return m_ResourceImageMode != kNoResourceImage; }
    // Address of `size` bytes at `offset` in the current image, or null (and failure) when the
    // range is not inside it.
    const UInt8* ResourceImagePointer(SInt32 offset, size_t size);

    void SetVersion(int) {}
    bool IsVersionSmallerOrEqual(int) const { return false; }
    bool IsOldVersion(int) const { return false; }
    // Skips to the next multiple of 4 (counted from the range's start).
    void Align();

    bool IsReading() const { return true; }
    bool IsWriting() const { return false; }
    bool IsReadingPPtr() const { return true; }
    bool IsWritingPPtr() const { return false; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsTypeTreeTransfer() const { return false; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    int GetFlags() const { return m_Flags; }
    size_t GetPosition() const { return m_Cursor.GetPosition(); }
    size_t GetRemaining() const { return m_Cursor.GetRemaining(); }

    bool HasError() const { return m_Error; }
    const std::string& GetErrorMessage() const { return m_ErrorMessage; }
    void Fail(const char* message);

    // Objects whose layout depends on the object (Runtime/Serialize/PerObjectLayout.h): the tree the
    // file stores for the object being read, none outside file reads.
    void SetStoredTypeTree(const TypeTree* tree) { m_StoredTypeTree = tree; }
    const TypeTree* GetStoredTypeTree() const { return m_StoredTypeTree; }
    // Moves past every byte left: they were written for another layout and are not read.
    void SkipStoredFields();
    bool DidSkipStoredFields() const { return m_SkippedStoredFields; }

private:
    template <class T> bool ReadFromResourceImage(T& data);

    CacheReadCursor m_Cursor;
    int m_Flags;
    FileIdentifierMapper* m_Mapper;
    const ResourceImage* m_ActiveResourceImage = nullptr;
    const ResourceImage* m_StreamedResourceImage = nullptr;
    int m_ResourceImageMode = kNoResourceImage;
    const TypeTree* m_StoredTypeTree = nullptr;
    bool m_SkippedStoredFields = false;
    bool m_Error = false;
    std::string m_ErrorMessage;
};

template <class T> bool BinaryReadTransfer::ReadFromResourceImage(T& data)
{
    typedef typename T::value_type E;
    if (m_ResourceImageMode == kNoResourceImage)
        return false;
    SInt32 size = 0, offset = 0;
    TransferBasicData(size);   // "ri_size"
    TransferBasicData(offset); // "ri_offset"
    if constexpr (std::is_arithmetic_v<E> && !std::is_same_v<T, std::vector<bool>>)
    {
        if (size == 0 && !m_Error)
        {
            m_ResourceImageMode = kNoResourceImage;
            data.clear();
            return true;
        }
        const UInt8* bytes = size >= 0 ? ResourceImagePointer(offset, (size_t)size * sizeof(E)) : nullptr;
        m_ResourceImageMode = kNoResourceImage;
        if (bytes == nullptr || size < 0 || ((uintptr_t)bytes % alignof(E)) != 0)
        {
            Fail("resource image range is outside the image");
            data.clear();
            return true;
        }
        const E* first = reinterpret_cast<const E*>(bytes);
        if constexpr (requires { data.assign_external((E*)nullptr, (E*)nullptr); })
            data.assign_external(const_cast<E*>(first), const_cast<E*>(first) + size);
        else
            data.assign(first, first + size);
    }
    else
    {
        m_ResourceImageMode = kNoResourceImage;
        Fail("resource image holds only arrays of numbers");
        data.clear();
    }
    return true;
}

template <class T> void BinaryReadTransfer::TransferSTLStyleArray(T& data, TransferMetaFlags)
{
    typedef typename T::value_type E;
    if (ReadFromResourceImage(data))
        return;
    SInt32 size = 0;
    constexpr int elementBytes = SerializedElementByteSize<E>();
    if (!ReadArraySize(size, elementBytes > 0 ? elementBytes : 1))
    {
        data.clear();
        return;
    }
    if constexpr (std::is_same_v<T, std::vector<bool>>)
    {
        data.resize((size_t)size);
        for (SInt32 i = 0; i < size; i++)
        {
            bool b = false;
            TransferBasicData(b);
            data[i] = b;
        }
    }
    else if constexpr (std::is_arithmetic_v<E>)
    {
        data.resize((size_t)size);
        if (size > 0)
            ReadBytes(*this, data.data(), (size_t)size * sizeof(E));
    }
    else
    {
        // Grown one element at a time so that a large stored count cannot allocate more than
        // the bytes actually present support.
        data.clear();
        data.reserve((size_t)(size < 1024 ? size : 1024));
        for (SInt32 i = 0; i < size && !m_Error; i++)
        {
            data.emplace_back();
            SerializeTraits<E>::Transfer(data.back(), *this);
        }
        if (m_Error)
            data.clear();
    }
}

template <class T> void BinaryReadTransfer::TransferSTLStyleSet(T& data, TransferMetaFlags)
{
    typedef typename T::value_type E;
    data.clear();
    SInt32 size = 0;
    if (!ReadArraySize(size))
        return;
    for (SInt32 i = 0; i < size && !m_Error; i++)
    {
        E element{};
        SerializeTraits<E>::Transfer(element, *this);
        data.insert(std::move(element));
    }
}

template <class T> void BinaryReadTransfer::TransferSTLStyleMap(T& data, TransferMetaFlags)
{
    typedef std::pair<typename T::key_type, typename T::mapped_type> E;
    data.clear();
    SInt32 size = 0;
    if (!ReadArraySize(size))
        return;
    for (SInt32 i = 0; i < size && !m_Error; i++)
    {
        E element{};
        SerializeTraits<E>::Transfer(element, *this);
        data.insert(std::move(element));
    }
}
