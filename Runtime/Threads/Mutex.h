// Recursive mutex: a thread may lock it again while it holds it.
#pragma once

#include <mutex>

// Wraps a recursive mutex, so each Lock and each successful TryLock needs its own Unlock on the
// same thread. AutoLock pairs them for a scope and keeps only a reference to the mutex.
class Mutex
{
public:
    Mutex() = default;
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    void Lock() { m_Mutex.lock(); }
    void Unlock() { m_Mutex.unlock(); }
    bool TryLock() { return m_Mutex.try_lock(); }

    class AutoLock
    {
    public:
        explicit AutoLock(Mutex& mutex) : m_Mutex(mutex) { m_Mutex.Lock(); }
        ~AutoLock() { m_Mutex.Unlock(); }
        AutoLock(const AutoLock&) = delete;
        AutoLock& operator=(const AutoLock&) = delete;

    private:
        Mutex& m_Mutex;
    };

private:
    std::recursive_mutex m_Mutex;
};
