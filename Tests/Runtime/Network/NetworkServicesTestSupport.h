// The fixture of the network services tests: network managers and master-server clients over real
// ENet sockets on 127.0.0.1, the outside services in the same process, the script messages each
// manager raised, a clock that tests can move forward, and waiting on conditions (never on fixed
// sleeps) with generous time limits for a loaded machine.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Tools/NetServices/NetService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// This machine's interface addresses, as the utility reports them, for one scope.
struct LocalIPsScope
{
    explicit LocalIPsScope(std::vector<std::string> list);
    ~LocalIPsScope();
    std::vector<std::string> addresses;
};

class NetworkServicesTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    NetworkManager& MakeManager(const std::string& name, bool inContext = false);
    MasterServerInterface& MakeMasterServerClient(const std::string& name, bool inContext = false);
    void AddService(NetService& service) { m_Services.push_back(&service); }

    // One round: every manager, master-server client and service is updated once.
    void Round();
    // Rounds until the condition holds; false after `seconds` of real time.
    bool WaitFor(const std::function<bool()>& condition, double seconds = 60.0);
    // Whether a script message was raised ("server OnPlayerConnected 1").
    bool Saw(const std::string& message) const;
    size_t Count(const std::string& message) const;
    std::vector<std::string> Take();
    template <class Call> auto As(const std::string& who, Call call)
    {
        SetWho(who);
        return call();
    }
    static void SetWho(const std::string& who);
    // Moves the managers' real-time clock forward.
    static void AdvanceClock(double seconds);
    static PeerAddress Local(unsigned short port) { return PeerAddress(0x7F000001u, port); }

private:
    std::vector<std::pair<std::string, NetworkManager*>> m_Managers;
    std::vector<std::pair<std::string, MasterServerInterface*>> m_MasterServerClients;
    std::vector<NetService*> m_Services;
    Talmar::GameObject* m_Recorder = nullptr;
};
