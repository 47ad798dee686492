// A stream over the fuzzer's bytes and one that collects what the cookers write.
#pragma once

#include "Platform/Physics/NxStream.h"

#include <cstdint>
#include <cstring>
#include <vector>

// Keeps a byte vector that serves as both input and output of a physics stream. Reads copy from a
// position that moves forward, and stores append at the end without moving it. The typed reads and
// stores all pass through readBuffer and storeBuffer, so values use the machine's own byte order.
class CookedByteStream : public NxStream
{
public:
    CookedByteStream() = default;
    CookedByteStream(const std::uint8_t* data, size_t size) : bytes(data, data + size) {}

    uint8_t readByte() const override { return Read<uint8_t>(); }
    uint16_t readWord() const override { return Read<uint16_t>(); }
    uint32_t readDword() const override { return Read<uint32_t>(); }
    float readFloat() const override { return Read<float>(); }
    double readDouble() const override { return Read<double>(); }
    void readBuffer(void* buffer, NxU32 size) const override
    {
        // A read larger than what is left changes neither the buffer nor the position. With 3
        // bytes left, readDword gives 0 and a following readWord still succeeds. The position thus
        // never passes the end, and the subtraction cannot wrap.
        if (size > bytes.size() - position)
            return;
        if (size > 0)
            std::memcpy(buffer, bytes.data() + position, size);
        position += size;
    }
    size_t getRemainingBytes() const override { return bytes.size() - position; }

    NxStream& storeByte(uint8_t value) override { return storeBuffer(&value, sizeof(value)); }
    NxStream& storeWord(uint16_t value) override { return storeBuffer(&value, sizeof(value)); }
    NxStream& storeDword(uint32_t value) override { return storeBuffer(&value, sizeof(value)); }
    NxStream& storeFloat(float value) override { return storeBuffer(&value, sizeof(value)); }
    NxStream& storeDouble(double value) override { return storeBuffer(&value, sizeof(value)); }
    NxStream& storeBuffer(const void* buffer, NxU32 size) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + size);
        return *this;
    }

    std::vector<std::uint8_t> bytes;

private:
    template <class T> T Read() const
    {
        // Starts at zero so that a read past the end gives 0 instead of an indeterminate value.
        T value = 0;
        readBuffer(&value, sizeof(T));
        return value;
    }
    // Mutable because the read methods of the interface are const but have to advance it.
    mutable size_t position = 0;
};
