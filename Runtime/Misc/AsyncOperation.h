// AsyncOperation: a reference-counted background operation that scripts can wait for (done flag,
// progress, priority) and that resumes a coroutine when it finishes.
#pragma once

#include "Runtime/Threads/Mutex.h"

class Object;

class AsyncOperation
{
public:
    typedef void CoroutineCallback(Object* behaviour, void* coroutine);
    typedef void ReleaseCallback(void* coroutine);

    AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int GetPriority() { return m_Priority; }
    virtual void SetPriority(int priority) { m_Priority = priority; }

    // Stores the callback, the behaviour (as its instance ID), the coroutine and the release
    // callback; a null callback means none.
    void SetCoroutineCallback(CoroutineCallback* callback, Object* behaviour, void* coroutine, ReleaseCallback* release);
    bool HasCoroutineCallback() const { return m_CoroutineCallback != nullptr; }
    // Main thread, when the operation is handed back finished: calls callback(behaviour,
    // coroutine) when the behaviour still exists, then release(coroutine), then clears the callback.
    void InvokeCoroutine();

    void Retain();
    // Drops one reference; the last one deletes the operation.
    void Release();
    int GetRetainCount() const;

protected:
    virtual ~AsyncOperation() = default;

private:
    mutable Mutex m_RefMutex;
    int m_RefCount = 1; // the creator's reference
    int m_Priority = 0;
    CoroutineCallback* m_CoroutineCallback = nullptr;
    ReleaseCallback* m_ReleaseCallback = nullptr;
    int m_BehaviourInstanceID = 0;
    void* m_Coroutine = nullptr;
};
