// The network services tests' fixture: managers, clients, services, messages and the clock.
#include "Tests/Runtime/Network/NetworkServicesTestSupport.h"

#include "Platform/Net/NetTransport.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <algorithm>
#include <chrono>
#include <thread>

// The component that receives the networking messages (a class ID free in this program).
enum
{
    CLASS_NetworkServicesRecorder = 196,
};

// Adds no behaviour of its own. It gives the handlers a receiver: they are registered for this
// class ID, and SetUp() puts one such component on a fresh game object for each test.
class NetworkServicesRecorder : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(NetworkServicesRecorder, Component)
public:
    NetworkServicesRecorder(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
};

IMPLEMENT_CLASS(NetworkServicesRecorder)

namespace
{
// Prefix of each recorded message. The handlers are plain functions without access to the fixture,
// so the name travels through this variable. It keeps its value until the next SetWho(), which is
// why calls that may raise messages are wrapped in As().
std::string gWho;
std::vector<std::string> gMessages;
double gClockOffset = 0.0;

double TestClock()
{
    return GetMonotonicTimeSeconds() + gClockOffset;
}

// The identifier is a template argument, so each message gets a handler of its own that knows its
// name. With gWho "server" and the integer 1, OnPlayerConnected is stored as "server
// OnPlayerConnected 1".
template <const MessageIdentifier& message> void Record(void*, int, MessageData& data)
{
    std::string text = gWho + " " + message.messageName;
    // The integer is read only where the message declares a parameter. Others end at the name, as
    // in "client OnConnectedToServer".
    if (message.parameterClassId != 0)
        text += " " + std::to_string(data.GetInt());
    gMessages.push_back(text);
}

template <const MessageIdentifier& message> void Listen()
{
    RegisterMessageHandler(CLASS_NetworkServicesRecorder, message, &Record<message>, message.parameterClassId);
}
} // namespace

LocalIPsScope::LocalIPsScope(std::vector<std::string> list) : addresses(std::move(list))
{
    // Hands over the member's address, so the list has to outlive its use. The destructor body
    // withdraws it before the member itself is destroyed.
    SetLocalIPsForTests(&addresses);
}

LocalIPsScope::~LocalIPsScope()
{
    SetLocalIPsForTests(nullptr);
}

void NetworkServicesTest::SetUpTestSuite()
{
    // The static makes this run once per process, even when gtest repeats the suite, because the
    // engine and the handler table are process-wide.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        NetworkServicesRecorder::RegisterClass();
        Listen<kServerInitialized>();
        Listen<kPlayerConnected>();
        Listen<kConnectedToServer>();
        Listen<kPlayerDisconnected>();
        Listen<kDisconnectedFromServer>();
        Listen<kFailedToConnect>();
        Listen<kFailedToConnectToMasterServer>();
        Listen<kDisconnectedFromMasterServer>();
        Listen<kMasterServerEvent>();
        return true;
    }();
    (void)initialized;
}

void NetworkServicesTest::SetUp()
{
    SetNetTransportFactory(nullptr);
    gClockOffset = 0.0;
    NetworkManager::SetRealtimeClock(&TestClock);
    m_Recorder = &CreateGameObject("recorder", "NetworkServicesRecorder", nullptr);
    gMessages.clear();
}

void NetworkServicesTest::TearDown()
{
    // The context slots are emptied before the objects go, so neither is left pointing at a
    // destroyed manager or client.
    SetManagerInContext(ManagerContext::kMasterServerInterface, nullptr);
    SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
    for (auto& [name, client] : m_MasterServerClients)
        DestroyObject(client);
    for (auto& [name, manager] : m_Managers)
        DestroyObject(manager);
    m_MasterServerClients.clear();
    m_Managers.clear();
    // Only the pointers are dropped. The services are locals of the test body and are already gone
    // by now, so nothing here may run another Round().
    m_Services.clear();
    DestroyObjectImmediate(m_Recorder);
    NetworkManager::SetRealtimeClock(nullptr);
}

NetworkManager& NetworkServicesTest::MakeManager(const std::string& name, bool inContext)
{
    // The fixture keeps the object until TearDown(), so the returned reference is good for the
    // whole test.
    NetworkManager* manager = NewObject<NetworkManager>();
    m_Managers.emplace_back(name, manager);
    if (inContext)
        SetManagerInContext(ManagerContext::kNetworkManager, manager);
    return *manager;
}

MasterServerInterface& NetworkServicesTest::MakeMasterServerClient(const std::string& name, bool inContext)
{
    MasterServerInterface* client = NewObject<MasterServerInterface>();
    m_MasterServerClients.emplace_back(name, client);
    if (inContext)
        SetManagerInContext(ManagerContext::kMasterServerInterface, client);
    return *client;
}

void NetworkServicesTest::SetWho(const std::string& who)
{
    gWho = who;
}

void NetworkServicesTest::AdvanceClock(double seconds)
{
    gClockOffset += seconds;
}

void NetworkServicesTest::Round()
{
    // Services go first, then managers, then master-server clients, the latter two in order of
    // creation and under their own names, so that messages raised by an update are credited
    // correctly.
    for (NetService* service : m_Services)
        service->Update();
    for (auto& entry : m_Managers)
    {
        auto* manager = entry.second;
        As(entry.first, [manager] { manager->NetworkUpdate(); });
    }
    for (auto& entry : m_MasterServerClients)
    {
        auto* client = entry.second;
        As(entry.first, [client] { client->MasterServerUpdate(); });
    }
}

bool NetworkServicesTest::WaitFor(const std::function<bool()>& condition, double seconds)
{
    // The deadline uses the steady clock, not TestClock(), so AdvanceClock() does not shorten a
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (true)
    {
        Round();
        // Tested after each round and before the deadline, so even a zero limit gets one round,
        // and a slow round that meets the condition still succeeds.
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool NetworkServicesTest::Saw(const std::string& message) const
{
    return Count(message) > 0;
}

size_t NetworkServicesTest::Count(const std::string& message) const
{
    // Compares whole strings: "server OnPlayerConnected 1" does not count "server
    // OnPlayerConnected 10".
    return static_cast<size_t>(std::count(gMessages.begin(), gMessages.end(), message));
}

std::vector<std::string> NetworkServicesTest::Take()
{
    std::vector<std::string> taken;
    // The swap leaves the record empty, so the next call returns only what was raised since.
    taken.swap(gMessages);
    return taken;
}
