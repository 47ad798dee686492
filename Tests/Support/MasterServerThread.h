// Test helper: the master server of Tools/NetServices on a free port of 127.0.0.1, serviced by a
// thread of the test until it ends, for the tests that run players against it.
#pragma once

#include "Tools/NetServices/MasterServerService.h"

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

class MasterServerThread
{
public:
    // Watches for a host registering under the game type (WaitForHost).
    explicit MasterServerThread(std::string gameType) : m_GameType(std::move(gameType))
    {
        if (!m_Service.Start(0))
            return;
        m_Port = m_Service.GetPort();
        m_Thread = std::thread([this] {
            while (!m_Stop)
            {
                m_Service.Update();
                if (m_Service.FindTable(m_GameType) != nullptr)
                    m_HostRegistered = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
    }
    ~MasterServerThread()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        m_Service.Stop();
    }
    // 0 when the service could not start.
    unsigned short GetPort() const { return m_Port; }
    // Waits until a host has registered under the game type (false when the time ran out).
    bool WaitForHost(int seconds) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (!m_HostRegistered && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return m_HostRegistered;
    }

private:
    std::string m_GameType;
    MasterServerService m_Service;
    unsigned short m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_HostRegistered{false};
    std::thread m_Thread;
};
