// BinaryWriteTransfer: alignment, typeless data and references.
#include "Runtime/Serialize/BinaryWriteTransfer.h"

// Writes the parts of the stream that are more than a plain value: padding, counted byte blocks
// and reference pairs, in the layout BinaryReadTransfer expects.
BinaryWriteTransfer::BinaryWriteTransfer(std::vector<UInt8>& output, int flags, FileIdentifierMapper* mapper, size_t blockSize)
    : m_Cursor(output, blockSize), m_Flags(flags), m_Mapper(mapper)
{
}

void BinaryWriteTransfer::Align()
{
    static const UInt8 zeros[4] = {0, 0, 0, 0};
    // Position 6 gets 2 zero bytes; a position already on a multiple of 4 gets none.
    size_t pad = (4 - (m_Cursor.GetPosition() & 3)) & 3;
    if (pad != 0)
        m_Cursor.Write(zeros, pad);
}

void BinaryWriteTransfer::WriteTypelessData(unsigned byteCount, const void* data)
{
    SInt32 size = (SInt32)byteCount;
    WriteArraySize(size);
    if (byteCount > 0)
        m_Cursor.Write(data, byteCount);
    Align();
}

bool BinaryWriteTransfer::TransferPPtrInstanceID(SInt32& instanceID)
{
    // Without remapping the instance ID goes out with 0 as its second half, so a reference takes 8
    // bytes either way.
    SInt32 fileID = instanceID, pathID = 0;
    if (NeedsInstanceIDRemapping() && m_Mapper != nullptr)
        m_Mapper->InstanceIDToLocalIdentifier(instanceID, fileID, pathID);
    m_Cursor.Write(&fileID, sizeof(fileID));
    m_Cursor.Write(&pathID, sizeof(pathID));
    return false;
}
