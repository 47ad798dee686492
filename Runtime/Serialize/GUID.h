// GUID: an asset's 128-bit identity as four 32-bit words, stored as "GUID" with "UInt32" fields
// data[0] ... data[3], ordered word by word from data[0], as unsigned numbers.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct GUID
{
    DECLARE_SERIALIZE_NO_PPTR(GUID)

    UInt32 data[4] = {0, 0, 0, 0};

    GUID() = default;
    GUID(UInt32 a, UInt32 b, UInt32 c, UInt32 d) : data{a, b, c, d} {}

    friend bool operator==(const GUID& a, const GUID& b)
    {
        return a.data[0] == b.data[0] && a.data[1] == b.data[1] && a.data[2] == b.data[2] && a.data[3] == b.data[3];
    }
    friend bool operator!=(const GUID& a, const GUID& b) { return !(a == b); }
    friend bool operator<(const GUID& a, const GUID& b)
    {
        for (int i = 0; i < 4; ++i)
            if (a.data[i] != b.data[i])
                return a.data[i] < b.data[i];
        return false;
    }
};

template <class TransferFunction> void GUID::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(data[0], "data[0]", "UInt32");
    transfer.TransferWithTypeString(data[1], "data[1]", "UInt32");
    transfer.TransferWithTypeString(data[2], "data[2]", "UInt32");
    transfer.TransferWithTypeString(data[3], "data[3]", "UInt32");
}
