// A 32-bit mask (layer masks), serialized with version 2 as one UInt32 "m_Bits".
#pragma once

#include <cstdint>

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct BitField
{
    std::uint32_t m_Bits;

    DECLARE_SERIALIZE_NO_PPTR(BitField)

    constexpr BitField() : m_Bits(0) {}
    // Not explicit, so together with the conversion operator a mask and a plain integer change
    // into each other freely.
    constexpr BitField(std::uint32_t bits) : m_Bits(bits) {}
    operator std::uint32_t() const { return m_Bits; }
    BitField& operator=(std::uint32_t bits)
    {
        m_Bits = bits;
        return *this;
    }
    // The range test comes first because shifting by a negative count or by 32 is undefined; such
    // a bit reads as false.
    bool IsBitSet(int bit) const { return bit >= 0 && bit < 32 && ((m_Bits >> bit) & 1U) != 0; }
};

template <class TransferFunction> void BitField::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER(m_Bits);
}
