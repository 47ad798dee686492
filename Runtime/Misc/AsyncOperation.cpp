// AsyncOperation: reference counting and the coroutine hand-back.
#include "Runtime/Misc/AsyncOperation.h"

#include "Runtime/BaseClasses/BaseObject.h"

// Keeps a reference-counted operation alive and resumes the coroutine that waits for it. The
// behaviour is stored as an instance ID, so one destroyed in the meantime is looked up as null and
// its callback skipped, while the coroutine is still released. The count starts at 1 for the
// creator, and whoever calls Release last deletes the object, so it must live on the heap.
void AsyncOperation::SetCoroutineCallback(CoroutineCallback* callback, Object* behaviour, void* coroutine,
                                          ReleaseCallback* release)
{
    m_CoroutineCallback = callback;
    m_BehaviourInstanceID = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_Coroutine = coroutine;
    m_ReleaseCallback = release;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    CoroutineCallback* callback = m_CoroutineCallback;
    ReleaseCallback* release = m_ReleaseCallback;
    void* coroutine = m_Coroutine;
    // Cleared before the calls, so a callback may register a new coroutine without losing it, and
    // a second invocation does nothing.
    m_CoroutineCallback = nullptr;
    m_ReleaseCallback = nullptr;
    m_Coroutine = nullptr;
    if (Object* behaviour = Object::IDToPointer(m_BehaviourInstanceID))
        callback(behaviour, coroutine);
    if (release != nullptr)
        release(coroutine);
}

void AsyncOperation::Retain()
{
    Mutex::AutoLock lock(m_RefMutex);
    m_RefCount++;
}

void AsyncOperation::Release()
{
    // The result is taken under the lock but the deletion waits until the lock is gone, because
    // the mutex is a member of the object being deleted.
    bool last;
    {
        Mutex::AutoLock lock(m_RefMutex);
        last = --m_RefCount == 0;
    }
    if (last)
        delete this; // the reference count owns the operation
}

int AsyncOperation::GetRetainCount() const
{
    Mutex::AutoLock lock(m_RefMutex);
    return m_RefCount;
}
