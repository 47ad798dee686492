// Helpers of the networking tests: one view's delta-coded state as a sender and a receiver keep it
// (the last recorded state is the next packet's base).
#pragma once

#include "Platform/Net/BitStream.h"
#include "Runtime/Network/BitstreamPacker.h"

#include <cstdint>
#include <vector>

struct DeltaState
{
    std::vector<std::uint8_t> last;

    // Runs body over a packer in the given mode, coded against the last state, and keeps the new
    // record; answers the packer as it ended.
    template <class Body> BitstreamPacker Run(BitStream& stream, bool reading, Body body)
    {
        std::vector<std::uint8_t> record;
        BitstreamPacker packer(stream, &record, last.empty() ? nullptr : last.data(), last.size(), reading);
        body(packer);
        last.swap(record);
        return packer;
    }
};
