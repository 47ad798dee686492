// The walk over a script instance's fields: the serialized fields of its class (base classes first)
// in every transfer kind, as a script component's transfer moves them.
#pragma once

#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct ScriptFieldTransferContext
{
    MonoObject* instance = nullptr; // none when only a type tree is built
    MonoClass* klass = nullptr;
    bool serializePrivate = false;
    int depth = 0;
};

namespace ScriptFieldSerialization
{
// The class is marked SerializePrivateVariables: its private fields are serialized too.
bool HasSerializePrivateVariables(MonoClass* klass);
// Moves the instance's fields (or, without an instance, describes them) through the transfer. Made
// for TypeTreeTransfer, BinaryWriteTransfer, BinaryReadTransfer and PPtrRemapTransfer.
template <class TransferFunction> void TransferScriptFields(ScriptFieldTransferContext& context, TransferFunction& transfer);
} // namespace ScriptFieldSerialization
