// PingTime: one script ping's shared record. The script's Ping object and the ping worker each hold
// a reference; every field is read and written under the record's recursive mutex, and the last
// Release frees it.
#pragma once

#include "Runtime/Threads/Mutex.h"

#include <string>

class PingTime
{
public:
    // A record with one reference (the creator's).
    static PingTime* Create(const std::string& ip);

    void Retain();
    // Drops a reference; the record is gone after the last one.
    void Release();

    int GetTime();
    void SetTime(int milliseconds);
    bool GetIsDone();
    void SetIsDone(bool done);
    std::string GetIP();

private:
    explicit PingTime(const std::string& ip) : m_IP(ip) {}
    ~PingTime() = default;

    int m_Time = -1;
    bool m_IsDone = false;
    std::string m_IP;
    Mutex m_Mutex;
    int m_RefCount = 1;
};
