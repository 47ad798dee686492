// BinaryWriteTransfer: runs a class's Transfer to append its fields to a byte stream.
#pragma once

#include "Runtime/Serialize/CacheCursors.h"
#include "Runtime/Serialize/FileIdentifierMapper.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <type_traits>
#include <vector>

// Turns an object into bytes: Transfer hands each field to SerializeTraits for its type, and the
// container methods write an element count followed by the elements. Everything goes through one
// cursor in call order, so the sequence of Transfer calls is the layout, and BinaryReadTransfer
// has to repeat it. An array of numbers can instead go to a separate resource image, leaving only
// its size and offset in the stream; this takes SetResourceImageOutput first, then
// EnableResourceImage directly before that array.
class BinaryWriteTransfer
{
public:
    // Appends to `output`. With kReadWriteFromSerializedFile in flags, references are written as
    // file-local pairs through `mapper` (which must then be given).
    BinaryWriteTransfer(std::vector<UInt8>& output, int flags = 0, FileIdentifierMapper* mapper = nullptr,
                        size_t blockSize = 4096);

    // Neither the name nor the flags reach the stream, so renaming a field keeps the layout, while
    // reordering fields or changing their types breaks it.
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

    // Writes the value's memory as it is, sizeof(T) bytes in the machine's own byte order.
    template <class T> void TransferBasicData(T& data)
    {
        static_assert(std::is_arithmetic_v<T>);
        m_Cursor.Write(&data, sizeof(T));
    }
    // Returns false, whereas the reader's counterpart returns true after setting instanceID.
    bool TransferPPtrInstanceID(SInt32& instanceID);

    void WriteArraySize(SInt32 size) { m_Cursor.Write(&size, sizeof(size)); }
    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags flags = kNoTransferFlags);
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags flags = kNoTransferFlags);
    template <class T> void TransferSTLStyleSet(T& data, TransferMetaFlags flags = kNoTransferFlags);
    void WriteTypelessData(unsigned byteCount, const void* data);
    void TransferTypelessData(unsigned byteCount, void* data, const char* = nullptr, TransferMetaFlags = kNoTransferFlags)
    {
        WriteTypelessData(byteCount, data);
    }

    // The next array of plain numbers goes to the resource image (as "ri_size", "ri_offset")
    // when an image buffer is attached; the mode ends after that array.
    void EnableResourceImage(int kind) { m_ResourceImageMode = m_ResourceImageOutput != nullptr && kind != 0; }
    void SetResourceImageOutput(std::vector<UInt8>* image) { m_ResourceImageOutput = image; }

    // Versions are not stored, and both tests below answer false, so a class's Transfer takes its
    // current layout here.
    void SetVersion(int) {}
    bool IsVersionSmallerOrEqual(int) const { return false; }
    bool IsOldVersion(int) const { return false; }
    // Pads with zero bytes to the next multiple of 4 (counted from the stream's start).
    void Align();

    bool IsReading() const { return false; }
    bool IsWriting() const { return true; }
    bool IsReadingPPtr() const { return false; }
    bool IsWritingPPtr() const { return true; }
    bool IsRemapPPtrTransfer() const { return false; }
    bool IsTypeTreeTransfer() const { return false; }
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    int GetFlags() const { return m_Flags; }
    size_t GetPosition() const { return m_Cursor.GetPosition(); }
    void Flush() { m_Cursor.Flush(); }
    CacheWriteCursor& GetCursor() { return m_Cursor; }

private:
    template <class T> bool WriteToResourceImage(T& data);

    CacheWriteCursor m_Cursor;
    int m_Flags;
    FileIdentifierMapper* m_Mapper;
    // Not owned; it must stay valid until the array meant for it has been written.
    std::vector<UInt8>* m_ResourceImageOutput = nullptr;
    bool m_ResourceImageMode = false;
};

template <class T> bool BinaryWriteTransfer::WriteToResourceImage(T& data)
{
    typedef typename T::value_type E;
    if constexpr (std::is_arithmetic_v<E> && !std::is_same_v<T, std::vector<bool>>)
    {
        if (!m_ResourceImageMode)
            return false;
        // Cleared before writing, so that one request covers one array only.
        m_ResourceImageMode = false;
        std::vector<UInt8>& image = *m_ResourceImageOutput;
        // Each array starts on a multiple of 16, because the reader uses the image bytes in place
        // and refuses a misaligned address. An image of 20 bytes is padded to 32, which becomes
        // the offset.
        while (image.size() % 16 != 0)
            image.push_back(0);
        // The size counts elements but the offset counts bytes: 3 floats added at 32 store 3 and
        // 32, and the image grows to 44.
        SInt32 size = (SInt32)data.size();
        SInt32 offset = (SInt32)image.size();
        const UInt8* bytes = reinterpret_cast<const UInt8*>(data.data());
        image.insert(image.end(), bytes, bytes + data.size() * sizeof(E));
        m_Cursor.Write(&size, sizeof(size));
        m_Cursor.Write(&offset, sizeof(offset));
        return true;
    }
    else
    {
        // The request ends here too; left on, it would divert a later array of numbers.
        m_ResourceImageMode = false;
        return false;
    }
}

template <class T> void BinaryWriteTransfer::TransferSTLStyleArray(T& data, TransferMetaFlags)
{
    typedef typename T::value_type E;
    if (WriteToResourceImage(data))
        return;
    SInt32 size = (SInt32)data.size();
    WriteArraySize(size);
    // This case has to come before the arithmetic one: bool is arithmetic, but vector<bool> packs
    // its values and offers no data() to copy from.
    if constexpr (std::is_same_v<T, std::vector<bool>>)
    {
        for (bool b : data)
            TransferBasicData(b);
    }
    else if constexpr (std::is_arithmetic_v<E>)
    {
        // Numbers go out as one block, with the same bytes as writing them one by one; an empty
        // array leaves just its count.
        if (size > 0)
            m_Cursor.Write(data.data(), data.size() * sizeof(E));
    }
    else
    {
        for (E& element : data)
            SerializeTraits<E>::Transfer(element, *this);
    }
}

template <class T> void BinaryWriteTransfer::TransferSTLStyleSet(T& data, TransferMetaFlags)
{
    typedef typename T::value_type E;
    WriteArraySize((SInt32)data.size());
    for (const E& constElement : data)
    {
        // Set elements are const, while the traits take a modifiable reference, so a copy is
        // written.
        E element = constElement;
        SerializeTraits<E>::Transfer(element, *this);
    }
}

template <class T> void BinaryWriteTransfer::TransferSTLStyleMap(T& data, TransferMetaFlags)
{
    typedef std::pair<typename T::key_type, typename T::mapped_type> E;
    WriteArraySize((SInt32)data.size());
    for (auto& entry : data)
    {
        // The map's own pairs have a const key and are thus a different type; copying into E gives
        // the pair type that the reader also uses.
        E element(entry.first, entry.second);
        SerializeTraits<E>::Transfer(element, *this);
    }
}
