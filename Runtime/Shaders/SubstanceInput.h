// SubstanceInput: one named input of a procedural material as the file stores it, with its value
// (SubstanceValue) and, for enumerations, its choices (SubstanceEnumItem). The player only keeps
// them: it has no generator to feed.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/SerializeTraits.h"

#include <set>
#include <string>
#include <vector>

// Holds an input of a procedural material with its value, limits and choices, and moves it to and
// from the stored form. SubstanceInput::Transfer passes the nested value and the enum items on to
// their own Transfer methods, so the names and order of the calls define the layout. After a read
// it sets two state bits in flags and keeps the other fields as stored.
struct SubstanceValue
{
    DECLARE_SERIALIZE(SubstanceValue)

    float scalar[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    PPtr<Texture2D> texture;
};

template <class TransferFunction> void SubstanceValue::Transfer(TransferFunction& transfer)
{
    // Stored as four separately named floats and not as an array; the bracketed names are part of
    // the format.
    transfer.Transfer(scalar[0], "scalar[0]");
    transfer.Transfer(scalar[1], "scalar[1]");
    transfer.Transfer(scalar[2], "scalar[2]");
    transfer.Transfer(scalar[3], "scalar[3]");
    transfer.Transfer(texture, "texture");
}

struct SubstanceEnumItem
{
    DECLARE_SERIALIZE_NO_PPTR(SubstanceEnumItem)

    int value = 0;
    std::string text;
};

template <class TransferFunction> void SubstanceEnumItem::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(value, "value");
    transfer.Transfer(text, "text");
}

struct SubstanceInput
{
    DECLARE_SERIALIZE(SubstanceInput)

    enum
    {
        kFlagStale = 4,  // cleared on every read
        kFlagLoaded = 8, // set on every read
    };

    std::string name;
    int type = 1;
    SubstanceValue value;
    int internalType = 0;
    UInt32 internalIndex = 0;
    // The default limits span the whole finite float range, so they exclude no finite value.
    float minimum = -3.4028235e38F;
    float maximum = 3.4028235e38F;
    float step = 0.0F;
    std::vector<SubstanceEnumItem> enumValues;
    UInt32 flags = kFlagLoaded;
    std::set<UInt32> alteredTexturesUID;
};

template <class TransferFunction> void SubstanceInput::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    // Has to follow the transfer of flags. A stored 5 becomes (5 | 8) & ~4 = 9, so unrelated bits
    // survive; writing leaves the field alone.
    if (transfer.IsReading())
        flags = (flags | kFlagLoaded) & ~static_cast<UInt32>(kFlagStale);
}
