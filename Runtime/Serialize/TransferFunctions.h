// The four transfer kinds and the serialize traits. A .cpp that instantiates a class's Transfer
// (IMPLEMENT_OBJECT_SERIALIZE) includes this header.
#pragma once

#include "Runtime/Serialize/BinaryReadTransfer.h"
#include "Runtime/Serialize/BinaryWriteTransfer.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

// Instantiates a record's (DECLARE_SERIALIZE) Transfer for all four kinds in one .cpp.
#define INSTANTIATE_TEMPLATE_TRANSFER(x)                                                               \
    template void x::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                                    \
    template void x::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);                              \
    template void x::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);                                \
    template void x::Transfer<PPtrRemapTransfer>(PPtrRemapTransfer&);
