// Internal calls of AsyncOperation: the managed handle's first field holds the native operation,
// of which it owns one reference.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Mono/MonoInternalCalls.h"

#include <mono/metadata/object.h>

namespace
{
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// The word right after the runtime's object header.
AsyncOperation*& OperationField(MonoObject* self)
{
    return *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
}

// Releases the handle's reference and clears the field, so a second release cannot happen.
void AsyncOperation_InternalDestroy(MonoObject* self)
{
    AsyncOperation*& operation = OperationField(self);
    if (operation == nullptr)
        return;
    AsyncOperation* released = operation;
    operation = nullptr;
    released->Release();
}

ScriptBool AsyncOperation_get_isDone(MonoObject* self)
{
    AsyncOperation* operation = OperationField(self);
    return operation == nullptr || operation->IsDone() ? 1 : 0;
}

float AsyncOperation_get_progress(MonoObject* self)
{
    AsyncOperation* operation = OperationField(self);
    return operation != nullptr ? operation->GetProgress() : 1.0F;
}

int AsyncOperation_get_priority(MonoObject* self)
{
    AsyncOperation* operation = OperationField(self);
    return operation != nullptr ? operation->GetPriority() : 0;
}

void AsyncOperation_set_priority(MonoObject* self, int priority)
{
    if (AsyncOperation* operation = OperationField(self))
        operation->SetPriority(priority);
}

struct Binding
{
    const char* name;
    const void* function;
};

const Binding kAsyncOperationBindings[] = {
    {"TalmarEngine.AsyncOperation::InternalDestroy", (const void*)&AsyncOperation_InternalDestroy},
    {"TalmarEngine.AsyncOperation::get_isDone", (const void*)&AsyncOperation_get_isDone},
    {"TalmarEngine.AsyncOperation::get_progress", (const void*)&AsyncOperation_get_progress},
    {"TalmarEngine.AsyncOperation::get_priority", (const void*)&AsyncOperation_get_priority},
    {"TalmarEngine.AsyncOperation::set_priority", (const void*)&AsyncOperation_set_priority},
};

bool gAsyncOperationRegistered = false;

[[maybe_unused]] const bool kAsyncOperationSelfRegistered = (RegisterAsyncOperationInternalCalls(), true);
} // namespace

void RegisterAsyncOperationInternalCalls()
{
    if (gAsyncOperationRegistered)
        return;
    gAsyncOperationRegistered = true;
    for (const Binding& b : kAsyncOperationBindings)
        AddInternalCall(b.name, b.function);
}
