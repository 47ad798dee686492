// BinaryReadTransfer: checked sizes, alignment, resource images and references.
#include "Runtime/Serialize/BinaryReadTransfer.h"

#include <cstring>

// Reads an object's fields in stored order through one cursor over a bounded byte range. A failure
// neither throws nor stops the caller: Fail records it and later calls still return, so the values
// count only while HasError is false. Stored counts are checked against the bytes left before a
// caller sizes anything from them, and image ranges are checked before a pointer is handed out.
BinaryReadTransfer::BinaryReadTransfer(const UInt8* begin, const UInt8* end, int flags, FileIdentifierMapper* mapper,
                                       size_t blockSize)
    : m_Cursor(begin, end, blockSize), m_Flags(flags), m_Mapper(mapper)
{
}

void BinaryReadTransfer::Fail(const char* message)
{
    // The first message is kept, because later failures are often just its consequences.
    if (!m_Error)
    {
        m_Error = true;
        m_ErrorMessage = message;
    }
}

bool BinaryReadTransfer::ReadArraySize(SInt32& size, size_t minElementBytes)
{
    // Zeroed first, so every refusal below leaves the caller with a count of 0.
    size = 0;
    SInt32 stored = 0;
    TransferBasicData(stored);
    if (m_Error)
        return false;
    if (stored < 0)
    {
        Fail("negative array size");
        return false;
    }
    // stored * minElementBytes > remaining, as stored > remaining / minElementBytes without the
    // division (the product cannot overflow 128 bits).
    if ((unsigned __int128)(UInt32)stored * minElementBytes > m_Cursor.GetRemaining())
    {
        // With 10 bytes left and 4-byte elements, a count of 2 needs 8 and passes; 3 needs 12 and
        // is refused.
        Fail("array size is larger than the remaining data");
        return false;
    }
    size = stored;
    return true;
}

void BinaryReadTransfer::ReadBytes(BinaryReadTransfer& transfer, void* destination, size_t size)
{
    if (!transfer.m_Cursor.Read(destination, size))
        transfer.Fail("read past the end of the object");
}

void BinaryReadTransfer::ReadTypelessData(unsigned byteCount, void* data)
{
    SInt32 size = 0;
    if (!ReadArraySize(size))
        return;
    // The stored count must match exactly, since the copy below puts byteCount bytes into the
    // caller's buffer.
    if ((unsigned)size != byteCount)
    {
        Fail("typeless data size differs from the expected size");
        return;
    }
    ReadBytes(*this, data, byteCount);
    Align();
}

void BinaryReadTransfer::SkipStoredFields()
{
    m_Cursor.Skip(m_Cursor.GetRemaining());
    m_SkippedStoredFields = true;
}

void BinaryReadTransfer::Align()
{
    // Position 5 gives 4 - 1 = 3 bytes of padding; position 8 gives 4, which the outer mask turns
    // into 0.
    size_t pad = (4 - (m_Cursor.GetPosition() & 3)) & 3;
    if (pad != 0 && !m_Cursor.Skip(pad))
        Fail("read past the end of the object");
}

void BinaryReadTransfer::EnableResourceImage(int kind)
{
    // Asking for an image that is not attached turns the mode off, so the next array is read from
    // the stream itself.
    if (kind == kActiveResourceImage && m_ActiveResourceImage != nullptr)
        m_ResourceImageMode = kind;
    else if (kind == kStreamedResourceImage && m_StreamedResourceImage != nullptr)
        m_ResourceImageMode = kind;
    else
        m_ResourceImageMode = kNoResourceImage;
}

const UInt8* BinaryReadTransfer::ResourceImagePointer(SInt32 offset, size_t size)
{
    const ResourceImage* image = m_ResourceImageMode == kStreamedResourceImage ? m_StreamedResourceImage
                                                                                : m_ActiveResourceImage;
    // The size is compared with the room behind the offset, as a sum could wrap. Testing the
    // offset first keeps the subtraction from going below zero: in a 100-byte image, offset 90
    // allows 10 bytes but not 11.
    if (image == nullptr || offset < 0 || (size_t)offset > image->m_Size || size > image->m_Size - (size_t)offset)
    {
        Fail("resource image range is outside the image");
        return nullptr;
    }
    return image->m_Data + offset;
}

bool BinaryReadTransfer::TransferPPtrInstanceID(SInt32& instanceID)
{
    // Both halves are read in either mode, which keeps the cursor in step; without remapping the
    // first half is the instance ID itself.
    SInt32 fileID = 0, pathID = 0;
    TransferBasicData(fileID);
    TransferBasicData(pathID);
    if (m_Error)
    {
        instanceID = 0;
        return true;
    }
    if (NeedsInstanceIDRemapping())
        instanceID = m_Mapper != nullptr ? m_Mapper->LocalIdentifierToInstanceID(fileID, pathID) : 0;
    else
        instanceID = fileID;
    return true;
}
