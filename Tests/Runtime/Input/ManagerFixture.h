// Makes a registered manager object for a test and destroys it afterwards.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"

template <class T> class ScopedManager
{
public:
    // A negative slot leaves the manager context alone.
    explicit ScopedManager(int contextSlot = -1) : m_Slot(contextSlot)
    {
        // Several fixtures can run in one process, so a class already registered by an earlier one
        // is not registered again.
        if (!ObjectIsClassRegistered(T::GetClassIDStatic()))
            T::RegisterClass();
        m_Object = NewObject<T>();
        if (m_Slot >= 0)
            SetManagerInContext(m_Slot, m_Object);
    }
    ~ScopedManager()
    {
        // Cleared before the object is destroyed, so the context never points at a dead manager.
        if (m_Slot >= 0)
            SetManagerInContext(m_Slot, nullptr);
        DestroyObject(m_Object);
    }
    // A copy would destroy the same object twice.
    ScopedManager(const ScopedManager&) = delete;
    ScopedManager& operator=(const ScopedManager&) = delete;

    T& operator*() const { return *m_Object; }
    T* operator->() const { return m_Object; }
    T* Get() const { return m_Object; }

private:
    int m_Slot;
    T* m_Object;
};
