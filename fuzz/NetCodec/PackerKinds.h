// A state body holding every kind the packer codes once (and, without delta coding, a byte block
// whose length travels first), as the packer tests, the fuzz target and its seeds code it.
#pragma once

#include "Runtime/Network/BitstreamPacker.h"

#include <cstring>
#include <string>
#include <vector>

struct PackerKinds
{
    bool flag = false;
    char c = 0;
    short s = 0;
    int i = 0;
    float f = 0.0F;
    Vector3f v;
    Quaternionf q = Quaternionf(0.0F, 0.0F, 0.0F, 0.0F);
    NetworkViewID id;
    std::string text;
    std::vector<char> block;

    void Serialize(BitstreamPacker& packer)
    {
        packer.Serialize(flag);
        packer.Serialize(c);
        packer.Serialize(s);
        packer.Serialize(i);
        packer.Serialize(f, 0.01F);
        packer.Serialize(v, 0.001F);
        packer.Serialize(q, 0.0001F);
        packer.Serialize(id);
        packer.Serialize(text);
        if (packer.HasDeltaCoding())
            return;
        int length = static_cast<int>(block.size());
        packer.Serialize(length);
        if (packer.IsReading())
        {
            // A length from outside is bounded by the bytes left, as every caller bounds it.
            if (length < 0 || static_cast<size_t>(length) > packer.GetUnreadBits() / 8)
                length = 0;
            block.assign(static_cast<size_t>(length), 0);
        }
        packer.Serialize(block.data(), length);
    }

    // Equal values, floats compared by their bits (so NaNs and signed zeros count too).
    bool operator==(const PackerKinds& o) const
    {
        return flag == o.flag && c == o.c && s == o.s && i == o.i && SameBits(f, o.f) && SameBits(v, o.v) &&
               SameBits(q, o.q) && id == o.id && text == o.text && block == o.block;
    }

private:
    template <class T> static bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }
};
