// Internal calls of AsyncOperation: the managed handle's first field holds the native operation,
// of which it owns one reference.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/AsyncOperationBindings.h"

#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoInternalCalls.h"

#include <mutex>
#include <vector>

#include <mono/metadata/object.h>

namespace
{
// Gives scripts the state of a native load operation and carries native references dropped by the
// finaliser over to the main thread. InternalDestroy detaches the pointer from the managed handle
// and queues it; ReleaseQueuedScriptHandles later takes all three queues together and releases
// what they held. Polling isDone also empties the queues, so that call belongs on the main thread.
// A handle whose field is null reads as a finished operation: done, progress 1, priority 0.
typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// The word right after the runtime's object header.
AsyncOperation*& OperationField(MonoObject* self)
{
    // A reference is returned, not a copy of the pointer, because InternalDestroy also writes the
    // field through it.
    return *reinterpret_cast<AsyncOperation**>(reinterpret_cast<char*>(self) + sizeof(MonoObject));
}

// One mutex covers all three queues, so a drain or a count sees them at the same moment.
std::mutex gQueueMutex;
std::vector<AsyncOperation*> gQueuedOperations;
std::vector<WWW*> gQueuedRequests;
std::vector<std::pair<void (*)(void*), void*>> gQueuedOthers;

// Called by the finaliser only: queues the handle's reference for the main thread and clears the
// field, so a second release cannot happen.
void AsyncOperation_InternalDestroy(MonoObject* self)
{
    AsyncOperation*& operation = OperationField(self);
    if (operation == nullptr)
        return;
    // The copy has to come before the clearing: operation refers to the field itself and reads
    // null afterwards.
    AsyncOperation* released = operation;
    operation = nullptr;
    QueueAsyncOperationRelease(released);
}

ScriptBool AsyncOperation_get_isDone(MonoObject* self)
{
    ReleaseQueuedScriptHandles();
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

const InternalCallEntry kAsyncOperationBindings[] = {
    {"TalmarEngine.AsyncOperation::InternalDestroy", (const void*)&AsyncOperation_InternalDestroy},
    {"TalmarEngine.AsyncOperation::get_isDone", (const void*)&AsyncOperation_get_isDone},
    {"TalmarEngine.AsyncOperation::get_progress", (const void*)&AsyncOperation_get_progress},
    {"TalmarEngine.AsyncOperation::get_priority", (const void*)&AsyncOperation_get_priority},
    {"TalmarEngine.AsyncOperation::set_priority", (const void*)&AsyncOperation_set_priority},
};
} // namespace

void QueueAsyncOperationRelease(AsyncOperation* operation)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueuedOperations.push_back(operation);
}

void QueueWWWRelease(WWW* request)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueuedRequests.push_back(request);
}

void QueueScriptHandleRelease(void (*release)(void* object), void* object)
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    gQueuedOthers.emplace_back(release, object);
}

void ReleaseQueuedScriptHandles()
{
    std::vector<AsyncOperation*> operations;
    std::vector<WWW*> requests;
    std::vector<std::pair<void (*)(void*), void*>> others;
    {
        // Swapping with empty locals keeps the lock short and lets the releases below run without
        // it. std::mutex is not recursive, so a release that queued another handle under the lock
        // would deadlock; entries queued meanwhile wait for the next drain.
        std::lock_guard<std::mutex> lock(gQueueMutex);
        operations.swap(gQueuedOperations);
        requests.swap(gQueuedRequests);
        others.swap(gQueuedOthers);
    }
    // Callbacks run first, then operations, then requests, each group in the order it was queued.
    for (const auto& other : others)
        other.first(other.second);
    for (AsyncOperation* operation : operations)
        operation->Release();
    for (WWW* request : requests)
        request->Release();
}

int GetQueuedScriptHandleCount()
{
    std::lock_guard<std::mutex> lock(gQueueMutex);
    return (int)(gQueuedOperations.size() + gQueuedRequests.size() + gQueuedOthers.size());
}

void RegisterAsyncOperationInternalCalls()
{
    AddInternalCalls(kAsyncOperationBindings);
}
