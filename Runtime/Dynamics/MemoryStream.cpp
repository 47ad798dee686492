// MemoryStream: the kit's stream over a block of memory.
#include "Runtime/Dynamics/MemoryStream.h"

#include <cstring>

// Keeps one block of bytes with separate read and write positions; typed stores all go through
// storeBuffer and typed reads through readBuffer, as raw bytes in the machine's own order. Reading
// starts at the front and stops at the write position, so a stream can read back what it has just
// stored. A wrapped block counts as fully written, so the first store finds no room and moves the
// data into an owned buffer before appending.
MemoryStream::MemoryStream(uint8_t* memory, size_t size) : m_Wrapped(memory), m_Capacity(size)
{
    if (memory != nullptr)
        m_WritePosition = size; // the wrapped block is the data
    else if (size > 0)
        m_Owned = std::make_unique<uint8_t[]>(size);
}

void MemoryStream::readBuffer(void* buffer, NxU32 size) const
{
    // Bounded by the data, not the capacity: bytes past the data were never written.
    if (size > m_WritePosition - m_ReadPosition)
        return;
    if (size > 0)
        std::memcpy(buffer, GetBuffer() + m_ReadPosition, size);
    m_ReadPosition += size;
}

template <class T> T MemoryStream::ReadValue() const
{
    // This zero is the answer when readBuffer refuses the read and leaves value untouched.
    T value = 0;
    readBuffer(&value, sizeof(T));
    return value;
}

uint8_t MemoryStream::readByte() const { return ReadValue<uint8_t>(); }
uint16_t MemoryStream::readWord() const { return ReadValue<uint16_t>(); }
uint32_t MemoryStream::readDword() const { return ReadValue<uint32_t>(); }
float MemoryStream::readFloat() const { return ReadValue<float>(); }
double MemoryStream::readDouble() const { return ReadValue<double>(); }

NxStream& MemoryStream::storeBuffer(const void* buffer, NxU32 size)
{
    // An exact fit grows too: with capacity 16 and 12 bytes written, storing 4 raises the capacity
    // to 4112.
    if (m_WritePosition + size >= m_Capacity)
    {
        const size_t growth = size <= 4096 ? 4096 : 2 * (size_t)size;
        std::unique_ptr<uint8_t[]> grown = std::make_unique<uint8_t[]>(m_Capacity + growth);
        // The copy must come before the move below, which frees the old owned buffer.
        if (m_WritePosition > 0)
            std::memcpy(grown.get(), GetBuffer(), m_WritePosition);
        m_Owned = std::move(grown);
        m_Wrapped = nullptr; // the caller's block is never written into nor freed
        m_Capacity += growth;
    }
    if (size > 0)
        std::memcpy(m_Owned.get() + m_WritePosition, buffer, size);
    m_WritePosition += size;
    return *this;
}

NxStream& MemoryStream::storeByte(uint8_t value) { return storeBuffer(&value, sizeof(value)); }
NxStream& MemoryStream::storeWord(uint16_t value) { return storeBuffer(&value, sizeof(value)); }
NxStream& MemoryStream::storeDword(uint32_t value) { return storeBuffer(&value, sizeof(value)); }
NxStream& MemoryStream::storeFloat(float value) { return storeBuffer(&value, sizeof(value)); }
NxStream& MemoryStream::storeDouble(double value) { return storeBuffer(&value, sizeof(value)); }
