// Coroutine: the native record of one script enumerator being stepped by the engine, scheduled
// through the delayed-call manager and owned by the MonoBehaviour that started it.
#pragma once

#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LinkedList.h"

class AsyncOperation;
class MonoBehaviour;
class Object;

struct Coroutine
{
    MonoObject* m_CoroutineEnumerator = nullptr;
    unsigned m_CoroutineEnumeratorGCHandle = 0; // pinned: keeps the enumerator alive
    MonoMethod* m_CoroutineMethod = nullptr;    // the method that returned it; null from an enumerator
    MonoMethod* m_MoveNext = nullptr;
    MonoMethod* m_Current = nullptr;
    DirectEntry m_MethodEntry = nullptr;
    DirectEntry m_MoveNextEntry = nullptr;
    DirectEntry m_CurrentEntry = nullptr;
    MonoBehaviour* m_Behaviour = nullptr; // null once detached
    int m_RefCount = 1;
    int m_IsReferencedByMono = 0;
    bool m_DoneRunning = false;
    Coroutine* m_ContinueWhenFinished = nullptr;
    Coroutine* m_WaitingFor = nullptr;
    AsyncOperation* m_AsyncOperation = nullptr;
    ListNode<Coroutine> m_CoroutineListNode;

    Coroutine() : m_CoroutineListNode(this) {}

    // One step: MoveNext, then scheduling from the yielded value.
    static void Run(Coroutine* coroutine);
    // Continuation target of the delayed calls and of asynchronous operations.
    static void ContinueCoroutine(Object* behaviour, void* coroutine);
    // Drops one reference; the last one unlinks the record and frees it unless a managed
    // Coroutine object still points at it.
    static void Release(Coroutine* coroutine);
    static void CleanupCoroutine(void* coroutine) { Release(static_cast<Coroutine*>(coroutine)); }
    // The managed object's reference goes away (main thread).
    static void ReleaseFromManaged(Coroutine* coroutine);

    // Coroutine::ReleaseCoroutine is called by the managed finalizer on the runtime's finalizer
    // thread: it only queues the record; the main thread releases the queue once per frame.
    static void QueueReleaseFromManaged(Coroutine* coroutine);
    static void ReleaseQueuedFromManaged();

    // Live records (for tests of leaks).
    static int GetLiveCount();

    // A new record (the only allocation point) and its release.
    static Coroutine* Create();
    static void Destroy(Coroutine* coroutine);
};

typedef List<Coroutine> CoroutineList;

// True when the delayed call's record was started by the method of that name (StopCoroutine).
bool CoroutineMethodNameEquals(void* callUserData, void* name);
