// Test helper: the bits of a stream as a string of '0' and '1', in stream order.
#pragma once

#include "Platform/Net/BitStream.h"

#include <string>

inline std::string BitsOf(const BitStream& stream, size_t from = 0)
{
    std::string bits;
    const std::uint8_t* data = stream.GetData();
    for (size_t i = from; i < stream.GetNumberOfBitsUsed(); ++i)
        bits += (data[i >> 3] & (0x80 >> (i & 7))) ? '1' : '0';
    return bits;
}
