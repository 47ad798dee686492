// PingThread: the network manager's ping thread, which runs PingWorker on one record at a time.
#pragma once

#include <memory>

class PingTime;
class Thread;

class PingThread
{
public:
    PingThread();
    // Waits for a ping still running.
    ~PingThread();
    PingThread(const PingThread&) = delete;
    PingThread& operator=(const PingThread&) = delete;

    bool IsRunning() const;
    // Starts PingWorker on the record at normal priority; false (the record untouched) when no
    // thread could be started.
    bool Start(PingTime* record);
    void WaitForExit();

private:
    std::unique_ptr<Thread> m_Thread;
};
