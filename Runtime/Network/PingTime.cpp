// PingTime: the reference-counted, mutex-guarded record of one ping.
#include "Runtime/Network/PingTime.h"

// Holds one ping's result and reference count behind a single mutex, so the thread that measures
// and the code that polls can share the record.
PingTime* PingTime::Create(const std::string& ip)
{
    return new PingTime(ip); // freed by the last Release
}

void PingTime::Retain()
{
    Mutex::AutoLock lock(m_Mutex);
    ++m_RefCount;
}

void PingTime::Release()
{
    // Carries the outcome past the inner scope: the mutex is a member, so it must be unlocked
    // before delete destroys it.
    bool last;
    {
        Mutex::AutoLock lock(m_Mutex);
        last = --m_RefCount == 0;
    }
    if (last)
        delete this;
}

int PingTime::GetTime()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Time;
}

void PingTime::SetTime(int milliseconds)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Time = milliseconds;
}

bool PingTime::GetIsDone()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_IsDone;
}

void PingTime::SetIsDone(bool done)
{
    Mutex::AutoLock lock(m_Mutex);
    m_IsDone = done;
}

std::string PingTime::GetIP()
{
    Mutex::AutoLock lock(m_Mutex);
    return m_IP;
}
