// PingThread: the ping worker's thread.
#include "Runtime/Network/PingThread.h"

#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Threads/Thread.h"

// Owns one Thread object for its whole life and forwards every call to it, so successive pings
// reuse the same object.
PingThread::PingThread() : m_Thread(std::make_unique<Thread>())
{
}

PingThread::~PingThread()
{
    WaitForExit();
}

bool PingThread::IsRunning() const
{
    return m_Thread->IsRunning();
}

bool PingThread::Start(PingTime* record)
{
    return m_Thread->Run(&PingWorker, record, 0, kNormalPriority);
}

void PingThread::WaitForExit()
{
    m_Thread->WaitForExit(false);
}
