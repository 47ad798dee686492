// The kit's stream interface: cooked data is written into and read back from these.
#pragma once

#include "Platform/Physics/NxFoundation.h"

#include <cstddef>

class NxStream
{
public:
    virtual ~NxStream() = default;

    virtual uint8_t readByte() const = 0;
    virtual uint16_t readWord() const = 0;
    virtual uint32_t readDword() const = 0;
    virtual float readFloat() const = 0;
    virtual double readDouble() const = 0;
    virtual void readBuffer(void* buffer, NxU32 size) const = 0;
    // How many bytes are left to read; readers of cooked data check their counts against it, so a
    // stream that cannot tell (0) gives no mesh.
    virtual size_t getRemainingBytes() const { return 0; }

    virtual NxStream& storeByte(uint8_t value) = 0;
    virtual NxStream& storeWord(uint16_t value) = 0;
    virtual NxStream& storeDword(uint32_t value) = 0;
    virtual NxStream& storeFloat(float value) = 0;
    virtual NxStream& storeDouble(double value) = 0;
    virtual NxStream& storeBuffer(const void* buffer, NxU32 size) = 0;
};
