// MemoryStream: the kit's stream over a block of memory; cooked meshes are written into it and read
// back from it, so cooking and mesh creation need no files.
#pragma once

#include "Platform/Physics/NxStream.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class MemoryStream : public NxStream
{
public:
    // With memory: wraps it (not owned; its size bytes are the data to read). Without: an empty
    // stream owning a buffer of size bytes (0 for none).
    MemoryStream(uint8_t* memory, size_t size);
    ~MemoryStream() override = default;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    // Reads copy from the data written (or wrapped); a read that would pass its end copies nothing,
    // leaves the destination and the read position as they were, and typed reads answer 0.
    uint8_t readByte() const override;
    uint16_t readWord() const override;
    uint32_t readDword() const override;
    float readFloat() const override;
    double readDouble() const override;
    void readBuffer(void* buffer, NxU32 size) const override;
    size_t getRemainingBytes() const override { return m_WritePosition - m_ReadPosition; }

    // Stores append at the write position, growing the buffer by 4096 bytes, or by twice the size
    // written when that is more.
    NxStream& storeByte(uint8_t value) override;
    NxStream& storeWord(uint16_t value) override;
    NxStream& storeDword(uint32_t value) override;
    NxStream& storeFloat(float value) override;
    NxStream& storeDouble(double value) override;
    NxStream& storeBuffer(const void* buffer, NxU32 size) override;

    bool OwnsBuffer() const { return m_Wrapped == nullptr; }
    size_t GetReadPosition() const { return m_ReadPosition; }
    size_t GetWritePosition() const { return m_WritePosition; }
    size_t GetCapacity() const { return m_Capacity; }
    const uint8_t* GetBuffer() const { return m_Wrapped ? m_Wrapped : m_Owned.get(); }

private:
    template <class T> T ReadValue() const;

    std::unique_ptr<uint8_t[]> m_Owned;
    uint8_t* m_Wrapped = nullptr;
    mutable size_t m_ReadPosition = 0;
    size_t m_WritePosition = 0;
    size_t m_Capacity = 0;
};
