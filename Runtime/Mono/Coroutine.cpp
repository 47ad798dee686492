// Coroutine stepping: MoveNext, then the yielded value decides when the next step runs.
#include "Runtime/Mono/Coroutine.h"

#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Misc/AsyncOperation.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/Allocator.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <vector>

namespace
{
// Mask of a continuation "in a per-frame pass of the next frame or later".
const int kNextFrameMask = DelayedCallManager::kRunDynamicFrameRate | DelayedCallManager::kWaitForNextFrame;

// Create and Destroy are the only places that change this count, and it has no lock of its own.
int gLiveCoroutines = 0;

// Guards the queue between the runtime's finalizer thread, which appends, and the main thread,
// which empties it.
Mutex gReleaseQueueMutex;
std::vector<Coroutine*>& ReleaseQueue()
{
    // Built on first use. Both callers take gReleaseQueueMutex before they touch the returned
    // reference.
    static std::vector<Coroutine*> queue;
    return queue;
}

// The value of the object's first field (after the runtime header), read through the class's
// field table so the layout comes from the runtime.
template <class T> T ReadFirstField(MonoObject* object)
{
    // Stays zero when the class chain has no instance field, so a pointer read then gives null.
    T value{};
    // Base classes lay out their fields first: walk from the root down.
    std::vector<MonoClass*> chain;
    // Collected from the object's own class up to the root, then read backwards below.
    for (MonoClass* k = mono_object_get_class(object); k != nullptr; k = mono_class_get_parent(k))
        chain.push_back(k);
    for (auto k = chain.rbegin(); k != chain.rend(); ++k)
    {
        void* iter = nullptr;
        while (MonoClassField* field = mono_class_get_fields(*k, &iter))
        {
            if (mono_field_get_flags(field) & 0x0010) // static
                continue;
            // The runtime writes as many bytes as the field's type has, so T must be as wide as
            // that field.
            mono_field_get_value(object, field, &value);
            return value;
        }
    }
    return value;
}

// A class also counts as a subclass of itself. A null class on either side gives false, so a
// missing cache entry matches nothing.
bool IsSubclass(MonoClass* klass, MonoClass* of)
{
    return of != nullptr && klass != nullptr && mono_class_is_subclass_of(klass, of, 0);
}

// The exception slot must come in null, because the compiled path judges failure by it alone. A
// throw counts as false.
bool InvokeMoveNext(Coroutine* coroutine, MonoObject** exception)
{
    MonoObject* result = nullptr;
    if (coroutine->m_MoveNextEntry != nullptr)
    {
        // A compiled MoveNext answers the boolean itself in the return register.
        result = coroutine->m_MoveNextEntry(coroutine->m_CoroutineEnumerator, exception);
        // Only the low byte of the register holds the boolean: 0xFF00 is false and 0xFF01 is true.
        return *exception == nullptr && ((uintptr_t)result & 0xFF) != 0;
    }
    result = mono_runtime_invoke(coroutine->m_MoveNext, coroutine->m_CoroutineEnumerator, nullptr, exception);
    if (*exception != nullptr || result == nullptr)
        return false;
    return *(mono_bool*)mono_object_unbox(result) != 0;
}

// Takes a reference on behalf of the delayed call, and CleanupCoroutine is the matching drop.
// Without a manager no reference is taken and nothing will resume the coroutine.
void ScheduleContinuation(Coroutine* coroutine, float time, int mask)
{
    DelayedCallManager* calls = GetDelayedCallManagerPtr();
    if (calls == nullptr)
        return;
    coroutine->m_RefCount++;
    calls->CallDelayed(&Coroutine::ContinueCoroutine, coroutine->m_Behaviour->GetInstanceID(), time, coroutine, 0.0F,
                       &Coroutine::CleanupCoroutine, mask);
}

void* GetNativePointerOfYield(MonoObject* object)
{
    return ReadFirstField<void*>(object);
}
} // namespace

// The new record starts with a count of 1, which belongs to its creator.
Coroutine* Coroutine::Create()
{
    gLiveCoroutines++;
    return NewWithAllocator<Coroutine>(GetDefaultAllocator());
}

// Frees the record without unlinking it, so it must already be out of its list and have no holders
// left.
void Coroutine::Destroy(Coroutine* coroutine)
{
    gLiveCoroutines--;
    DeleteWithAllocator(GetDefaultAllocator(), coroutine);
}

int Coroutine::GetLiveCount()
{
    return gLiveCoroutines;
}

void Coroutine::Run(Coroutine* coroutine)
{
    // The managed step may stop this very coroutine, so Run holds a reference of its own while
    // MoveNext executes.
    coroutine->m_RefCount++;
    MonoObject* exception = nullptr;
    bool keepGoing = InvokeMoveNext(coroutine, &exception);
    // Read before Release, since the record may be freed by it. With a creator's reference the
    // count is 2 during the step; if the script stops the coroutine it falls to 1, and Release
    // then takes it to 0.
    int noted = coroutine->m_RefCount;
    Release(coroutine);
    if (noted == 1)
        return; // every other holder let go during the step: the record is gone

    int ownerID = coroutine->m_Behaviour ? coroutine->m_Behaviour->GetInstanceID() : 0;
    if (exception != nullptr)
    {
        // Nothing is scheduled after a throw. A coroutine waiting on this one is not resumed here;
        // Release lets it go when the last reference drops.
        LogManagedException(exception, ownerID);
        return;
    }

    if (!keepGoing)
    {
        if (Coroutine* waiting = coroutine->m_ContinueWhenFinished)
        {
            // Both links are cut before the waiter runs, so a later Release of this record cannot
            // drop the waiter's reference a second time.
            coroutine->m_ContinueWhenFinished = nullptr;
            waiting->m_WaitingFor = nullptr;
            if (waiting->m_Behaviour != nullptr)
                Run(waiting);
            // Drops the reference taken when the wait was linked, whether or not the waiter still
            // had a behaviour to run on.
            Release(waiting);
        }
        return;
    }

    // MoveNext may have detached the record, and every way of scheduling below needs the
    // behaviour.
    if (coroutine->m_Behaviour == nullptr)
        return;

    MonoObject* current = InvokeWithDirectEntry(coroutine->m_Current, coroutine->m_CurrentEntry,
                                                coroutine->m_CoroutineEnumerator, &exception);
    if (exception != nullptr)
    {
        LogManagedException(exception, ownerID);
        return;
    }

    // The yielded value's class picks the wait. Null, an unrecognised value, or a request or
    // operation whose native pointer is null all resume in the next frame.
    MonoCommonClasses& cache = GetMonoCommonClasses();
    MonoClass* klass = current ? mono_object_get_class(current) : nullptr;
    if (current == nullptr)
        ScheduleContinuation(coroutine, 0.0F, kNextFrameMask);
    else if (IsSubclass(klass, cache.waitForSeconds))
        ScheduleContinuation(coroutine, ReadFirstField<float>(current), kNextFrameMask);
    else if (IsSubclass(klass, cache.waitForFixedUpdate))
        ScheduleContinuation(coroutine, 0.0F, DelayedCallManager::kRunFixedFrameRate);
    else if (IsSubclass(klass, cache.waitForEndOfFrame))
        ScheduleContinuation(coroutine, 0.0F, DelayedCallManager::kEndOfFrame);
    else if (IsSubclass(klass, cache.coroutine))
    {
        Coroutine* other = static_cast<Coroutine*>(GetNativePointerOfYield(current));
        // An ended coroutine's record is still readable here because its managed object keeps it.
        // There is nothing to wait for, so the next step runs at once, nested in this one.
        if (other == nullptr || other->m_DoneRunning)
        {
            ContinueCoroutine(coroutine->m_Behaviour, coroutine);
            return;
        }
        // A record has room for one waiter. A second one is only reported and gets no
        // continuation.
        if (other->m_ContinueWhenFinished != nullptr)
        {
            ReportLogEntryString("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can "
                                 "wait for another coroutine!",
                                 0, __FILE__, __LINE__, kLog, ownerID);
            return;
        }
        // The link runs both ways so that either side can undo it, and the added reference belongs
        // to the link.
        other->m_ContinueWhenFinished = coroutine;
        coroutine->m_WaitingFor = other;
        coroutine->m_RefCount++;
    }
    else if (IsSubclass(klass, cache.www) && GetNativePointerOfYield(current) != nullptr)
    {
        // The wait holds a reference to the record and one to the request, so disposing the
        // managed WWW meanwhile leaves the request alive until the wait ends.
        WWW* download = static_cast<WWW*>(GetNativePointerOfYield(current));
        coroutine->m_RefCount++;
        download->Retain();
        WaitForWWW(download, &Coroutine::ContinueCoroutine, coroutine->m_Behaviour, coroutine, &CleanupCoroutine);
    }
    else if (IsSubclass(klass, cache.asyncOperation) && GetNativePointerOfYield(current) != nullptr)
    {
        AsyncOperation* operation = static_cast<AsyncOperation*>(GetNativePointerOfYield(current));
        coroutine->m_RefCount++;
        if (operation->IsDone())
        {
            // ScheduleContinuation takes its own reference, so the one just added is given back:
            // 2, 3, 2, then 3 again.
            coroutine->m_RefCount--;
            ScheduleContinuation(coroutine, 0.0F, kNextFrameMask);
            return;
        }
        if (!operation->HasCoroutineCallback())
        {
            operation->SetCoroutineCallback(&ContinueCoroutine, coroutine->m_Behaviour, coroutine, &CleanupCoroutine);
            // Remembered and retained so that Release can still reach the operation and remove the
            // callback that points at this record.
            coroutine->m_AsyncOperation = operation;
            operation->Retain();
        }
        else
        {
            ReportLogEntryString("This asynchronous operation is already being yielded from another coroutine. An "
                                 "asynchronous operation can only be yielded once.",
                                 0, __FILE__, __LINE__, kError, ownerID);
            // Unlike a second waiter on a coroutine, this one carries on in the next frame without
            // waiting for the operation.
            coroutine->m_RefCount--;
            ScheduleContinuation(coroutine, 0.0F, kNextFrameMask);
        }
    }
    else
        ScheduleContinuation(coroutine, 0.0F, kNextFrameMask);
}

// Steps the record only if it still belongs to the behaviour it is resumed for. It drops no
// reference itself; that is left to the clean-up registered with the wait.
void Coroutine::ContinueCoroutine(Object* behaviour, void* data)
{
    Coroutine* coroutine = static_cast<Coroutine*>(data);
    if (coroutine->m_Behaviour != nullptr && static_cast<Object*>(coroutine->m_Behaviour) == behaviour)
        Run(coroutine);
    else
        ReportLogEntryString("Coroutine continue failure", 0, __FILE__, __LINE__, kError, behaviour ? behaviour->GetInstanceID() : 0);
}

void Coroutine::Release(Coroutine* coroutine)
{
    if (--coroutine->m_RefCount > 0)
        return;
    // Set before anything else because the record can outlive this call through its managed
    // object, and a later yield on it must see that it has ended.
    coroutine->m_DoneRunning = true;
    if (Coroutine* waiting = coroutine->m_ContinueWhenFinished)
    {
        // The waiter is released, not run. Clearing its m_WaitingFor first keeps a nested Release
        // from writing back into this record.
        coroutine->m_ContinueWhenFinished = nullptr;
        waiting->m_WaitingFor = nullptr;
        Release(waiting);
    }
    if (Coroutine* waitedFor = coroutine->m_WaitingFor)
    {
        // The other coroutine would otherwise resume a record that is gone when it finishes.
        waitedFor->m_ContinueWhenFinished = nullptr;
        coroutine->m_WaitingFor = nullptr;
    }
    coroutine->m_CoroutineListNode.RemoveFromList();
    if (AsyncOperation* operation = coroutine->m_AsyncOperation)
    {
        coroutine->m_AsyncOperation = nullptr;
        // Detaches the callback before the operation's reference is dropped, as the operation may
        // live on with other holders.
        operation->SetCoroutineCallback(nullptr, nullptr, nullptr, nullptr);
        operation->Release();
    }
    if (coroutine->m_CoroutineEnumeratorGCHandle != 0)
    {
        mono_gchandle_free(coroutine->m_CoroutineEnumeratorGCHandle);
        coroutine->m_CoroutineEnumeratorGCHandle = 0;
    }
    // With the handle freed the collector may reclaim the enumerator, so the raw pointer must not
    // be kept.
    coroutine->m_CoroutineEnumerator = nullptr;
    if (coroutine->m_IsReferencedByMono == 0)
        Destroy(coroutine);
}

// Whichever side lets go last frees the record. If native references remain, clearing the flag
// leaves that to Release; if the count is already 0, Release has done its clean-up and the record
// is destroyed here.
void Coroutine::ReleaseFromManaged(Coroutine* coroutine)
{
    if (coroutine == nullptr || coroutine->m_IsReferencedByMono == 0)
        return;
    if (coroutine->m_RefCount != 0)
    {
        coroutine->m_IsReferencedByMono = 0;
        return;
    }
    if (coroutine->m_CoroutineListNode.IsInList())
    {
        // Release unlinks the record when the count reaches 0, so a node still in a list is
        // unexpected. It is reported and removed so the list keeps no pointer to freed memory.
        ErrorString("coroutine->m_Node.is_attached()");
        coroutine->m_CoroutineListNode.RemoveFromList();
    }
    Destroy(coroutine);
}

void Coroutine::QueueReleaseFromManaged(Coroutine* coroutine)
{
    if (coroutine == nullptr)
        return;
    // Only the pointer is stored; no field of the record is touched on the calling thread.
    Mutex::AutoLock lock(gReleaseQueueMutex);
    ReleaseQueue().push_back(coroutine);
}

void Coroutine::ReleaseQueuedFromManaged()
{
    std::vector<Coroutine*> pending;
    {
        Mutex::AutoLock lock(gReleaseQueueMutex);
        if (ReleaseQueue().empty())
            return;
        // Swapping empties the queue in one step, so the records are released outside the lock and
        // the finalizer thread is not held up meanwhile.
        pending.swap(ReleaseQueue());
    }
    for (Coroutine* coroutine : pending)
        ReleaseFromManaged(coroutine);
}

bool CoroutineMethodNameEquals(void* callUserData, void* name)
{
    Coroutine* coroutine = static_cast<Coroutine*>(callUserData);
    // A record started from a bare enumerator has no method and so matches no name.
    if (coroutine == nullptr || coroutine->m_CoroutineMethod == nullptr || name == nullptr)
        return false;
    return std::strcmp(mono_method_get_name(coroutine->m_CoroutineMethod), static_cast<const char*>(name)) == 0;
}
