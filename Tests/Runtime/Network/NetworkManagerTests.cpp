// The network manager over the in-process network: servers and clients in one process, each
// manager's script messages told apart by who was being updated.
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkRPCPayloads.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The component that receives the networking messages (a class ID free in this program).
enum
{
    CLASS_NetworkMessageRecorder = 196,
};

// Carries no data of its own. It exists so that messages sent to all objects find a component
// whose class has handlers; SetUpTestSuite registers Record for this class ID.
class NetworkMessageRecorder : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(NetworkMessageRecorder, Component)
public:
    NetworkMessageRecorder(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
};

IMPLEMENT_CLASS(NetworkMessageRecorder)

namespace
{
// Whose update or call is running, and the script messages raised meanwhile ("server OnPlayerConnected 1").
std::string gWho;
// Kept in the order raised, which the tests compare exactly. Take hands the list over and empties
// it.
std::vector<std::string> gMessages;
// Points at the running test's network. NetworkClock dereferences it without a check, so the clock
// must be uninstalled before this becomes null, as TearDown does.
FakeNetwork* gNetwork = nullptr;

double NetworkClock()
{
    // The network counts milliseconds, while the manager's clock is in seconds.
    return static_cast<double>(gNetwork->GetTime()) / 1000.0;
}

// The message is a template argument, so each registration gets its own function and the name is
// known without looking at the call's arguments.
template <const MessageIdentifier& message> void Record(void*, int, MessageData& data)
{
    std::string text = gWho + " " + message.messageName;
    // Messages without a parameter have class ID 0 and no integer to read, so
    // "OnConnectedToServer" is recorded without a number.
    if (message.parameterClassId != 0)
        text += " " + std::to_string(data.GetInt());
    gMessages.push_back(text);
}

// A network view as the manager sees it: counts its sends, keeps what it received.
class StandInView : public NetworkViewInterface
{
public:
    StandInView(int instanceID, NetworkViewID id, int group = 0) : m_InstanceID(instanceID), m_ID(id), m_Group(group) {}
    int GetViewInstanceID() const override { return m_InstanceID; }
    NetworkViewID GetViewID() const override { return m_ID; }
    int GetGroup() const override { return m_Group; }
    PeerAddress GetOwnerAddress() const override { return owner; }
    // Both overloads add to the same counter, so a test can count sends without caring whether the
    // manager named a target.
    void SendState() override { ++sends; }
    void SendState(const PeerAddress& target, bool) override
    {
        ++sends;
        lastTarget = target;
    }
    void ReceiveState(BitStream&, const NetworkMessageInfo& info, int messageID) override
    {
        received.push_back(info);
        receivedIDs.push_back(messageID);
    }
    void ClearInitialStateSent() override { ++clears; }
    void SetInitialStateSent(int, bool) override {}
    void SetScopeIndex(int index, bool) override { scopes.push_back(index); }

    // Whether a manager sends this view's state depends on the owner, so a test makes the view a
    // peer's own by assigning that peer's address here.
    PeerAddress owner = PeerAddress(0, PeerAddress::kUnassignedIndex); // not this peer's
    int sends = 0;
    int clears = 0;
    PeerAddress lastTarget;
    std::vector<NetworkMessageInfo> received;
    std::vector<int> receivedIDs;
    std::vector<int> scopes;

private:
    int m_InstanceID;
    NetworkViewID m_ID;
    int m_Group;
};

class NetworkManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A function-local static runs its initializer once per process, which keeps the engine
        // start and the class registration from being repeated.
        static bool initialized = [] {
            InitializeEngineNoGraphics();
            NetworkMessageRecorder::RegisterClass();
            RegisterMessageHandler(CLASS_NetworkMessageRecorder, kServerInitialized, &Record<kServerInitialized>, ClassID_int);
            RegisterMessageHandler(CLASS_NetworkMessageRecorder, kPlayerConnected, &Record<kPlayerConnected>, ClassID_int);
            RegisterMessageHandler(CLASS_NetworkMessageRecorder, kConnectedToServer, &Record<kConnectedToServer>, 0);
            RegisterMessageHandler(CLASS_NetworkMessageRecorder, kPlayerDisconnected, &Record<kPlayerDisconnected>, ClassID_int);
            RegisterMessageHandler(CLASS_NetworkMessageRecorder, kDisconnectedFromServer, &Record<kDisconnectedFromServer>,
                                   ClassID_int);
            RegisterMessageHandler(CLASS_NetworkMessageRecorder, kFailedToConnect, &Record<kFailedToConnect>, ClassID_int);
            return true;
        }();
        (void)initialized;
    }

    void SetUp() override
    {
        gNetwork = &network;
        // The factory captures this fixture, so it must be replaced before the fixture goes;
        // TearDown sets it back to null.
        SetNetTransportFactory([this] { return std::make_unique<FakeNetTransport>(network); });
        NetworkManager::SetRealtimeClock(&NetworkClock);
        m_Recorder = &CreateGameObject("recorder", "NetworkMessageRecorder", nullptr);
        gMessages.clear();
    }
    void TearDown() override
    {
        // The managers go first, while the network their transports use, a member of this fixture,
        // still exists.
        for (auto& [name, manager] : m_Managers)
            DestroyObject(manager);
        DestroyObjectImmediate(m_Recorder);
        SetNetTransportFactory(nullptr);
        NetworkManager::SetRealtimeClock(nullptr);
        gNetwork = nullptr;
    }

    NetworkManager& Make(const std::string& name)
    {
        NetworkManager* manager = NewObject<NetworkManager>();
        // The list's order is the update order in Step. Expected messages such as the server's
        // OnPlayerConnected before the client's OnConnectedToServer rely on the server being made
        // first.
        m_Managers.emplace_back(name, manager);
        return *manager;
    }
    template <class Call> auto As(const std::string& who, Call call)
    {
        // The name stays set after the call, so a manager called outside As has its messages
        // booked under whoever ran last.
        gWho = who;
        return call();
    }
    // Advances the network's clock in 10 ms steps, updating every manager.
    void Step(unsigned milliseconds)
    {
        // The time is rounded up to whole steps: 100 gives ten rounds, 25 would give three.
        for (unsigned t = 0; t < milliseconds; t += 10)
        {
            // The network moves before the managers, so what falls due at this instant is seen in
            // the same round.
            network.AdvanceTime(10);
            for (auto& entry : m_Managers)
            {
                auto& manager = entry.second;
                As(entry.first, [&] { manager->NetworkUpdate(); });
            }
        }
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(gMessages);
        return taken;
    }
    int Connect(NetworkManager& client, const std::string& who, int port, const std::string& password = "")
    {
        return As(who, [&] { return client.ConnectToSingleIP("127.0.0.1", port, 0, password); });
    }

    FakeNetwork network{3};
    std::vector<std::pair<std::string, NetworkManager*>> m_Managers;
    Talmar::GameObject* m_Recorder = nullptr;
};

TEST_F(NetworkManagerTest, AServerSizesItsPeerForTwoMoreAndABusyPortFails)
{
    NetworkManager& server = Make("server");
    EXPECT_EQ(As("server", [&] { return server.InitializeServer(3, 26000, false); }), 0);
    // Two places more than the 3 allowed connections are reserved in the peer, which gives 5,
    // while the incoming limit itself stays at 3.
    EXPECT_EQ(server.GetPeer().GetMaximumNumberOfPeers(), 5);
    EXPECT_EQ(server.GetPeer().GetMaximumIncomingConnections(), 3);
    EXPECT_EQ(server.GetPeerType(), NetworkManager::kServer);
    EXPECT_EQ(server.GetPlayerID(), 0);
    EXPECT_EQ(server.GetInternalPort(), 26000);
    EXPECT_EQ(Take(), std::vector<std::string>{"server OnServerInitialized 0"});

    NetworkManager& other = Make("other");
    LogCapture log;
    // The port is still held by the first server. The failure leaves the manager disconnected and
    // raises no script message, so the return value and the log are the only signs of it.
    EXPECT_EQ(As("other", [&] { return other.InitializeServer(3, 26000, false); }), -2);
    EXPECT_TRUE(log.Contains("Failed to initialize network interface. Is the listen port already in use?"));
    EXPECT_EQ(other.GetPeerType(), NetworkManager::kDisconnected);
    EXPECT_TRUE(Take().empty());
}

TEST_F(NetworkManagerTest, PlayersAreNumberedInJoiningOrderAndNumberingRestartsWithANewServer)
{
    NetworkManager& server = Make("server");
    NetworkManager& a = Make("a");
    NetworkManager& b = Make("b");
    As("server", [&] { return server.InitializeServer(4, 26100, false); });
    Take();
    // 0 means that the attempt has started, not that it has succeeded.
    EXPECT_EQ(Connect(a, "a", 26100), 0);
    EXPECT_EQ(a.GetPeerType(), NetworkManager::kDisconnected); // until the server's player ID arrives
    Step(100);
    EXPECT_EQ(a.GetPeerType(), NetworkManager::kClient);
    EXPECT_EQ(a.GetPlayerID(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"server OnPlayerConnected 1", "a OnConnectedToServer"}));
    // The server dealt two batches of 50 for the minimum of 100 view IDs.
    EXPECT_EQ(a.GetNetworkViewIDAllocator().GetAvailable(), (std::vector<std::pair<UInt32, UInt32>>{{50, 50}, {100, 50}}));
    // 120 lies in the second batch, 100 to 149. The client knows itself as the owner of the
    // numbers it was dealt.
    EXPECT_EQ(a.GetNetworkViewIDAllocator().FindOwner(NetworkViewID::AllocatedID(120)), 1);

    As("a", [&] { a.Disconnect(100); });
    Step(100);
    // 19 is the code for a connection closed with notice; the server reports the player's number
    // instead of a reason.
    EXPECT_EQ(Take(), (std::vector<std::string>{"a OnDisconnectedFromServer 19", "server OnPlayerDisconnected 1"}));
    Connect(b, "b", 26100);
    Step(100);
    // Number 1 is not given out again after its player has left: numbers grow for as long as the
    // server runs.
    EXPECT_EQ(b.GetPlayerID(), 2);
    std::vector<int> players;
    EXPECT_EQ(server.GetConnections(players), 1);
    EXPECT_EQ(players, std::vector<int>{2});
    EXPECT_EQ(server.GetPlayerIPAddress(2), "127.0.0.1");
    EXPECT_EQ(server.GetPlayerGUID(2), b.GetLocalGUID());
    EXPECT_GE(server.GetLastPing(2), 0);
    EXPECT_EQ(server.GetAveragePing(2), server.GetLastPing(2));
    // A player who is not connected gets a ping of -1 and an empty address, not an error.
    EXPECT_EQ(server.GetLastPing(7), -1);
    EXPECT_EQ(server.GetPlayerIPAddress(7), "");

    As("server", [&] {
        server.Disconnect(100);
        return server.InitializeServer(4, 26100, false);
    });
    Step(100);
    // The restart also disconnected b, so those messages are dropped before the new server's
    // numbering is checked.
    Take();
    Connect(a, "a", 26100);
    Step(100);
    EXPECT_EQ(a.GetPlayerID(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"server OnPlayerConnected 1", "a OnConnectedToServer"}));
}

TEST_F(NetworkManagerTest, LimitsPasswordsAndGroupsRefuseWhatTheyShould)
{
    NetworkManager& server = Make("server");
    As("server", [&] { return server.InitializeServer(8, 26200, false); });
    std::vector<NetworkManager*> clients;
    for (int i = 0; i < 3; ++i)
    {
        clients.push_back(&Make("c" + std::to_string(i)));
        Connect(*clients.back(), "c" + std::to_string(i), 26200);
    }
    Step(200);
    // -1 freezes the limit at the current number of connections, here 3, so that nobody else gets
    // in.
    server.SetMaxConnections(-1);
    EXPECT_EQ(server.GetMaxConnections(), 3);
    NetworkManager& late = Make("late");
    Take();
    {
        LogCapture log;
        Connect(late, "late", 26200);
        Step(200);
        EXPECT_TRUE(log.Contains("The system we attempted to connect to is not accepting new connections."));
    }
    // 18 is the reason for a full server; the wrong password further down gives 23.
    EXPECT_EQ(Take(), std::vector<std::string>{"late OnFailedToConnect 18"});

    server.SetMaxConnections(8);
    server.SetIncomingPassword("swordfish");
    EXPECT_TRUE(server.IsPasswordProtected());
    // Debug level 2 on both ends brings out more log lines, which makes the search for the
    // password below a stricter one.
    server.SetDebugLevel(2);
    late.SetDebugLevel(2);
    {
        LogCapture log;
        Connect(late, "late", 26200, "sword");
        Step(200);
        EXPECT_TRUE(log.Contains("The remote system is using a password and has refused our connection"));
        EXPECT_EQ(Take(), std::vector<std::string>{"late OnFailedToConnect 23"});
        Connect(late, "late", 26200, "swordfish");
        Step(200);
        // The two refused attempts used up no number: c0 to c2 hold 1 to 3 and the late client
        // becomes player 4.
        EXPECT_EQ(late.GetPlayerID(), 4);
        // The password must not turn up in any message of either end, whether the attempt was
        // refused or accepted.
        for (const std::string& message : log.Messages())
            EXPECT_EQ(message.find("swordfish"), std::string::npos) << message;
    }

    EXPECT_TRUE(server.GetSendingGlobal(31));
    // Groups run from 0 to 31, so switching on group 40 has no effect and it still reads as off.
    server.SetSendingGlobal(40, true);
    EXPECT_FALSE(server.GetSendingGlobal(40));
    server.SetSendingGlobal(3, false);
    EXPECT_FALSE(server.GetSendingGlobal(3));
    EXPECT_TRUE(server.GetSendingGlobal(2));
    LogCapture log;
    server.SetSendingEnabled(42, 1, false);
    // 32767 is the largest prefix accepted. One more is refused and leaves the old value of 0 in
    // place.
    server.SetLevelPrefix(32768);
    EXPECT_EQ(server.GetLevelPrefix(), 0);
    server.SetLevelPrefix(32767);
    EXPECT_EQ(server.GetLevelPrefix(), 32767);
    EXPECT_TRUE(log.Contains("SetSendingEnabled failed because the player is not connected."));
    EXPECT_TRUE(log.Contains("Level prefix 32768 is refused"));
}

TEST_F(NetworkManagerTest, ASecuredServerSealsItsClientsAndReportsWhatFailsItsSeal)
{
    NetworkManager& server = Make("server");
    NetworkManager& a = Make("a");
    NetworkManager& b = Make("b");
    // Security has to be set up before the server starts; the second call below, on a running
    // server, is refused with a log line.
    server.InitializeSecurity();
    As("server", [&] { return server.InitializeServer(4, 26300, false); }); // keeps the security
    Take();
    {
        LogCapture log;
        server.InitializeSecurity();
        EXPECT_TRUE(log.Contains("You may not be connected when initializing security layer."));
    }
    Connect(a, "a", 26300);
    Step(100);
    EXPECT_EQ(Take(), (std::vector<std::string>{"server OnPlayerConnected 1", "a OnConnectedToServer"}));
    EXPECT_TRUE(server.GetPeer().IsSealed(server.GetPlayerAddress(1)));

    // A message of the client's changed on the way is reported and never dispatched.
    bool flipNext = true;
    network.SetMeddler([&](FakeNetwork::Segment& segment) {
        // Handshake traffic uses the control channel and is left alone. Of the remaining data
        // segments only the first is changed, by one bit in its last byte, so one report is
        // expected.
        if (flipNext && segment.kind == FakeNetwork::Segment::kData && segment.channel != NetTransport::kControlChannel)
        {
            segment.bytes.back() ^= 1;
            flipNext = false;
        }
        // True lets the segment travel on, changed or not.
        return true;
    });
    {
        LogCapture log;
        // The bytes form a message the server would otherwise handle, so the failed seal must be
        // what keeps it from being dispatched.
        const std::uint8_t message[] = {kRemoveRPCs, 0, 0, 0, 1};
        a.GetPeer().Send(reinterpret_cast<const char*>(message), sizeof(message), kHighPriority, kReliableOrdered, 0,
                         server.GetPeer().GetInternalID(), false);
        Step(50);
        EXPECT_TRUE(log.Contains("A packet has been tampered with in transit."));
        // A single message means that the packet was reported once and reached no handler that
        // would have logged something of its own.
        EXPECT_EQ(log.Messages().size(), 1u);
    }
    // Confirms that a segment was really changed, so the report above has its cause in this test.
    EXPECT_FALSE(flipNext);
    EXPECT_TRUE(Take().empty());

    // A client whose handshake loses the seal on the way (the challenge's key taken out) fails to
    // connect, and the server reports the seal that failed.
    network.SetMeddler([](FakeNetwork::Segment& segment) {
        // The size is checked before any byte is read, so index 33 exists. Byte 33 becomes 0, and
        // the resize drops what follows it.
        if (segment.kind == FakeNetwork::Segment::kData && segment.channel == NetTransport::kControlChannel && segment.bytes.size() > 33 &&
            segment.bytes[0] == 1)
        {
            segment.bytes[33] = 0;
            segment.bytes.resize(34);
        }
        return true;
    });
    {
        LogCapture log;
        Connect(b, "b", 26300);
        Step(200);
        EXPECT_TRUE(log.Contains("A packet has been tampered with in transit."));
        EXPECT_TRUE(log.Contains("The connection request to 127.0.0.1:26300 failed."));
    }
    // The filter would otherwise spoil the plain connection tried next as well.
    network.SetMeddler(nullptr);
    EXPECT_EQ(Take(), std::vector<std::string>{"b OnFailedToConnect 15"});

    // Disconnect resets the security: the next server takes plain connections.
    As("server", [&] {
        server.Disconnect(100);
        return server.InitializeServer(4, 26300, false);
    });
    Connect(b, "b", 26300);
    Step(200);
    EXPECT_EQ(b.GetPeerType(), NetworkManager::kClient);
    // After the restart numbering begins again, so player 1 is now b, and its connection carries
    // no seal.
    EXPECT_FALSE(server.GetPeer().IsSealed(server.GetPlayerAddress(1)));
}

TEST_F(NetworkManagerTest, StatePassesRunAtTheSendRateAndOnlyWithSomebodyConnected)
{
    NetworkManager& server = Make("server");
    StandInView view(1001, NetworkViewID::SceneID(5));
    server.AddSynchronisedView(view);
    server.AddView(view);
    As("server", [&] { return server.InitializeServer(4, 26300, false); });
    // Half a second would hold several passes at 15 a second, so zero sends means the passes are
    // held back and not just late.
    Step(500);
    EXPECT_EQ(view.sends, 0); // nobody connected

    NetworkManager& client = Make("client");
    StandInView own(2001, NetworkViewID::AllocatedID(60));
    StandInView foreign(2002, NetworkViewID::SceneID(5));
    client.AddSynchronisedView(own);
    client.AddSynchronisedView(foreign);
    Connect(client, "client", 26300);
    Step(100);
    // The peer's address is read once the client is connected. Until this assignment the view
    // counts as somebody else's, like the foreign one below.
    own.owner = client.GetPeer().GetInternalID();
    // The passes during the connecting phase already counted, so both counters start again for the
    // measured second.
    view.sends = own.sends = 0;
    Step(1000);
    // 15 a second, each pass at least 1/15 s after the previous one.
    EXPECT_GE(view.sends, 13);
    EXPECT_LE(view.sends, 15);
    EXPECT_GE(own.sends, 13);
    EXPECT_LE(own.sends, 15);
    // The client holds this view too but does not own it, so its state is not the client's to
    // send.
    EXPECT_EQ(foreign.sends, 0);
    // A client sends its state to the server alone; 0x7F000001 is the loopback address as a
    // number.
    EXPECT_EQ(own.lastTarget, PeerAddress(0x7F000001u, 26300));
    // A view whose group is switched off sends nothing.
    server.SetSendingGlobal(0, false);
    view.sends = 0;
    // 300 ms would hold about four passes, enough to notice a group that is still sending.
    Step(300);
    EXPECT_EQ(view.sends, 0);
    // A new player's scope index reaches every view.
    EXPECT_EQ(view.scopes, std::vector<int>{0});
}

// Sends raw bytes to the manager's peer as a client would.
void SendRaw(NetworkManager& from, const BitStream& stream, std::uint16_t port)
{
    // Goes through the peer and past the manager, so a test can send messages the manager itself
    // would not produce.
    from.GetPeer().Send(stream, kHighPriority, kReliableOrdered, 0, PeerAddress(0x7F000001u, port), false);
}

TEST_F(NetworkManagerTest, StateIsTakenOnlyFromTheViewsOwnerAndAMissingViewStopsAfterItsMessage)
{
    NetworkManager& server = Make("server");
    NetworkManager& a = Make("a");
    NetworkManager& b = Make("b");
    As("server", [&] { return server.InitializeServer(4, 26400, false); });
    // The two clients connect one after the other, with steps in between, so that a is surely
    // player 1 and b player 2.
    Connect(a, "a", 26400);
    Step(100);
    Connect(b, "b", 26400);
    Step(100);
    // A view of player 1's batch (numbers 50 to 149).
    StandInView view(3001, NetworkViewID::AllocatedID(75));
    server.AddSynchronisedView(view);

    auto state = [](NetworkViewID id) {
        StateMessageHeader header;
        header.id = kStateUpdate;
        header.timeStamp = 1234;
        header.viewID = id;
        BitStream stream;
        header.Write(stream);
        // A few bytes of state behind the header. StandInView does not read them, so their value
        // does not matter.
        stream.Write(std::uint32_t(0xDEADBEEF));
        return stream;
    };
    LogCapture log;
    SendRaw(a, state(NetworkViewID::AllocatedID(75)), 26400);
    Step(50);
    ASSERT_EQ(view.received.size(), 1u);
    EXPECT_EQ(view.received[0].sender, 1);
    EXPECT_EQ(view.receivedIDs[0], kStateUpdate);
    EXPECT_GT(view.received[0].timestamp, 0.0);

    // The same bytes that were accepted from a are refused from b, so the sender alone makes the
    // difference.
    SendRaw(b, state(NetworkViewID::AllocatedID(75)), 26400);
    Step(50);
    EXPECT_EQ(view.received.size(), 1u);
    EXPECT_TRUE(log.Contains("from player 2, who does not own it, was ignored"));

    // 76 is in player 1's batch as well, so the sender is entitled to it; the message fails
    // because no view has that ID.
    SendRaw(a, state(NetworkViewID::AllocatedID(76)), 26400);
    Step(50);
    EXPECT_TRUE(log.Contains("Received state update for view id' AllocatedID: 76' but the NetworkView doesn't exist"));
    EXPECT_EQ(view.received.size(), 1u);

    // A client takes state only from its server, and never for its own view.
    StandInView mirror(4001, NetworkViewID::AllocatedID(75));
    b.AddSynchronisedView(mirror);
    SendRaw(a, state(NetworkViewID::AllocatedID(75)), b.GetInternalPort()); // a is not connected to b: nothing arrives
    BitStream fromServer = state(NetworkViewID::AllocatedID(75));
    server.GetPeer().Send(fromServer, kHighPriority, kReliableOrdered, 0, PeerAddress(0x7F000001u, b.GetInternalPort()), false);
    Step(50);
    ASSERT_EQ(mirror.received.size(), 1u);
    // The sender 0 is the server, which shows that the state came from it and not from a.
    EXPECT_EQ(mirror.received[0].sender, 0);
    // The view now belongs to the receiving client itself, so the message that was accepted a
    // moment ago is refused.
    mirror.owner = b.GetPeer().GetInternalID();
    server.GetPeer().Send(fromServer, kHighPriority, kReliableOrdered, 0, PeerAddress(0x7F000001u, b.GetInternalPort()), false);
    Step(50);
    EXPECT_EQ(mirror.received.size(), 1u);
    EXPECT_TRUE(log.Contains("State update for an object this players owns has been received. Packet was ignored."));
}

TEST_F(NetworkManagerTest, UnknownIdsSecondInitsAndStoppedQueuesAreHandledAsTold)
{
    NetworkManager& server = Make("server");
    NetworkManager& client = Make("client");
    As("server", [&] { return server.InitializeServer(4, 26500, false); });
    Connect(client, "client", 26500);
    Step(100);
    Take();
    LogCapture log;
    BitStream unknown;
    unknown.Write(std::uint8_t(150));
    SendRaw(client, unknown, 26500);
    // The kit's own ids cannot be sent: a forged disconnection notice does not remove the player.
    BitStream forged;
    forged.Write(std::uint8_t(kNetDisconnectionNotification));
    SendRaw(client, forged, 26500);
    BitStream init;
    // The client was already numbered when it connected. A second init message is logged and must
    // not make it another player.
    ClientInitMessage().Write(init);
    SendRaw(client, init, 26500);
    Step(50);
    EXPECT_TRUE(log.Contains("Unhandled message 150 from 127.0.0.1:" + std::to_string(client.GetInternalPort())));
    EXPECT_TRUE(log.Contains("is already player 1"));
    std::vector<int> players;
    EXPECT_EQ(server.GetConnections(players), 1);
    // None of the three messages may reach the scripts: no second connection and no disconnection.
    EXPECT_TRUE(Take().empty());

    // A handler that stops the queue stops the dispatch after its own packet.
    StandInView view(5001, NetworkViewID::AllocatedID(60));
    server.AddSynchronisedView(view);
    struct Stopper : StandInView
    {
        using StandInView::StandInView;
        NetworkManager* manager = nullptr;
        void ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int id) override
        {
            // The state is recorded before the queue stops, so the packet that causes the stop is
            // itself still handled.
            StandInView::ReceiveState(stream, info, id);
            manager->SetMessageQueueRunning(false);
        }
    } stopper(5002, NetworkViewID::AllocatedID(61));
    stopper.manager = &server;
    server.AddSynchronisedView(stopper);
    // The stopping view's message goes first and the two for the other view queue up behind it.
    // Both numbers lie in the client's batch, so no message is refused for its owner.
    for (UInt32 number : {61u, 60u, 60u})
    {
        BitStream stream;
        StateMessageHeader header;
        header.viewID = NetworkViewID::AllocatedID(number);
        header.Write(stream);
        SendRaw(client, stream, 26500);
    }
    // The time is advanced by hand and the server updated alone, because Step would run several
    // updates and hide what a single one dispatches.
    network.AdvanceTime(50);
    As("server", [&] { server.NetworkUpdate(); });
    EXPECT_EQ(stopper.received.size(), 1u);
    EXPECT_EQ(view.received.size(), 0u);
    As("server", [&] { server.NetworkUpdate(); });
    EXPECT_EQ(view.received.size(), 0u); // waiting in the peer
    server.SetMessageQueueRunning(true);
    As("server", [&] { server.NetworkUpdate(); });
    // Both waiting messages come through in one update once the queue runs again, so stopping it
    // delays messages and does not drop them.
    EXPECT_EQ(view.received.size(), 2u);
}

TEST_F(NetworkManagerTest, DisconnectsLostServersAndUnansweredPingsEndAsTold)
{
    NetworkManager& server = Make("server");
    NetworkManager& a = Make("a");
    NetworkManager& b = Make("b");
    StandInView view(6001, NetworkViewID::SceneID(1));
    server.AddView(view);
    As("server", [&] { return server.InitializeServer(4, 26600, false); });
    Connect(a, "a", 26600);
    Connect(b, "b", 26600);
    Step(100);
    Take();
    As("server", [&] { server.Disconnect(200); });
    Step(100);
    std::vector<std::string> messages = Take();
    // The order in which the three ends notice the disconnect is not part of the check, so the
    // messages are sorted first.
    std::sort(messages.begin(), messages.end());
    EXPECT_EQ(messages, (std::vector<std::string>{"a OnDisconnectedFromServer 19", "b OnDisconnectedFromServer 19",
                                                  "server OnDisconnectedFromServer 19"}));
    EXPECT_EQ(a.GetPeerType(), NetworkManager::kDisconnected);
    // Disconnecting makes the views forget that their initial state was sent, so players who join
    // later get it anew.
    EXPECT_GE(view.clears, 1);

    // A server that vanishes without a word is lost (20).
    As("server", [&] { return server.InitializeServer(4, 26600, false); });
    Connect(a, "a", 26600);
    Step(100);
    Take();
    // Closing the transport under the peer sends no notice, so the client can only find out when
    // its timeout runs out.
    server.GetPeer().GetTransport().Close();
    Step(network.GetTimeout() + 100);
    EXPECT_EQ(Take(), std::vector<std::string>{"a OnDisconnectedFromServer 20"});

    // Pinged addresses that never answer.
    NetworkManager& c = Make("c");
    LogCapture log;
    // 0 means that the pings are under way. Nothing listens at either address, so no answer will
    // come.
    EXPECT_EQ(As("c", [&] { return c.ConnectToIPs({"127.0.0.1", "10.255.255.1"}, 26699, 0); }), 0);
    // The wait lasts 5 seconds. After 4.9 there must be no result yet, and the 200 ms that follow
    // take it to 5.1 and past the limit.
    Step(4900);
    EXPECT_TRUE(Take().empty());
    Step(200);
    EXPECT_EQ(Take(), std::vector<std::string>{"c OnFailedToConnect -5"});
    EXPECT_TRUE(log.Contains("Unable to connect internally to NAT target(s), no response."));
    // With no address to ping the call fails at once with -4, without a wait or a message.
    EXPECT_EQ(As("c", [&] { return c.ConnectToIPs({}, 1, 0); }), -4);
}

TEST_F(NetworkManagerTest, APongDuringAMultiAddressConnectConnectsToTheSystemThatAnswered)
{
    NetworkManager& server = Make("server");
    NetworkManager& client = Make("client");
    As("server", [&] { return server.InitializeServer(4, 26700, false); });
    Take();
    // The first address does not answer and the second does, so the order of the list does not
    // decide. The password is sent to a server that has none, and the connection still succeeds.
    EXPECT_EQ(As("client", [&] { return client.ConnectToIPs({"10.255.255.1", "127.0.0.1"}, 26700, 0, "pw"); }), 0);
    Step(200);
    EXPECT_EQ(client.GetPlayerID(), 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"server OnPlayerConnected 1", "client OnConnectedToServer"}));
}

TEST_F(NetworkManagerTest, QuitResetsTheSettingsOnlyWhileTheQuitRequestStands)
{
    NetworkManager& server = Make("server");
    InputManager* input = NewObject<InputManager>();
    // OnPlayerQuit reads the quit request from this manager, so it has to be in place before the
    // first call.
    SetManagerInContext(ManagerContext::kInputManager, input);
    As("server", [&] { return server.InitializeServer(4, 26800, false); });
    // Values other than the defaults, so that the reset to 100 and false can be seen below.
    server.SetMinimumAllocatableViewIDs(300);
    server.SetUseProxy(true);
    input->SetShouldQuit(false);
    server.OnPlayerQuit();
    EXPECT_TRUE(server.IsServer());
    input->SetShouldQuit(true);
    server.OnPlayerQuit();
    EXPECT_FALSE(server.IsServer());
    EXPECT_EQ(server.GetMinimumAllocatableViewIDs(), 100);
    EXPECT_FALSE(server.GetUseProxy());
    EXPECT_EQ(server.GetMaxConnections(), 0);
    // The context must let go of the input manager before it is destroyed, or it would keep a
    // dangling pointer.
    SetManagerInContext(ManagerContext::kInputManager, nullptr);
    DestroyObject(input);
}

TEST_F(NetworkManagerTest, PrefabsKeyedByGUIDKeepTheFirstGUIDOfAPrefabListedTwice)
{
    // GUIDs compare word by word from the first, as unsigned numbers. Read as signed, 0x80000000
    // would be negative and come before 1. In the third check the first word decides, although the
    // second is at its maximum.
    EXPECT_TRUE(GUID(1, 0, 0, 0) < GUID(0x80000000u, 0, 0, 0));
    EXPECT_TRUE(GUID(1, 2, 3, 4) < GUID(1, 2, 3, 5));
    EXPECT_FALSE(GUID(2, 0, 0, 0) < GUID(1, 0xFFFFFFFFu, 0, 0));
    NetworkManager& manager = Make("manager");
    Talmar::GameObject& prefab = CreateGameObject("prefab", nullptr);
    Talmar::GameObject& other = CreateGameObject("other", nullptr);
    NetworkManager::AssetToPrefab prefabs;
    // The prefab is entered under 9 before 3, yet 3 is the GUID expected below: "first" means the
    // smallest GUID and not the first one added.
    prefabs[GUID(9, 0, 0, 0)] = &prefab;
    prefabs[GUID(3, 0, 0, 0)] = &prefab;
    prefabs[GUID(0x90000000u, 0, 0, 0)] = &other;
    manager.SetAssetToPrefab(prefabs);
    // The lookup from prefab to GUID used below is asked for only after this call, which follows
    // the loading of the table.
    manager.AwakeAfterLoad(kDefaultAwakeFromLoad);
    ASSERT_NE(manager.GetAssetGUID(prefab.GetInstanceID()), nullptr);
    EXPECT_EQ(*manager.GetAssetGUID(prefab.GetInstanceID()), GUID(3, 0, 0, 0));
    EXPECT_EQ(*manager.GetAssetGUID(other.GetInstanceID()), GUID(0x90000000u, 0, 0, 0));
    // An object that is not in the table gives null, so callers must check the pointer before
    // using it.
    EXPECT_EQ(manager.GetAssetGUID(m_Recorder->GetInstanceID()), nullptr);
    DestroyObjectImmediate(&prefab);
    DestroyObjectImmediate(&other);
}
// The numbers a peer may still hand out.
UInt32 AvailableIDs(NetworkManager& manager)
{
    UInt32 total = 0;
    // Each range is a first number and a count, so the counts add up to what is left.
    for (const auto& range : manager.GetNetworkViewIDAllocator().GetAvailable())
        total += range.second;
    return total;
}

// A call message as the kit frames it (11, the name, the payload's bit count and bits).
std::vector<std::uint8_t> CallMessage(const char* name, const BitStream& payload)
{
    BitStream call;
    call.Write(std::uint8_t(kNetRemoteProcedureCall));
    StringCompressor::EncodeString(name, NetPeer::kMaxRPCNameLength + 1, call);
    // The length is given in bits because a payload need not end on a byte boundary; WriteBits
    // then copies exactly that many.
    call.Write(std::uint32_t(payload.GetNumberOfBitsUsed()));
    call.WriteBits(payload.GetData(), payload.GetNumberOfBitsUsed(), false);
    return std::vector<std::uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed());
}

TEST_F(NetworkManagerTest, ViewIDBatchesAreDealtRequestedAndGrantedOnlyByTheServer)
{
    NetworkManager& server = Make("server");
    NetworkManager& client = Make("client");
    As("server", [&] { return server.InitializeServer(4, 26700, false); });
    Connect(client, "client", 26700);
    Step(100);
    ASSERT_TRUE(client.IsClient());
    // The first client holds batches 1 and 2 before the server allocated anything.
    const auto& dealt = client.GetNetworkViewIDAllocator().GetAvailable();
    ASSERT_EQ(dealt.size(), 2u);
    EXPECT_EQ(dealt[0], std::make_pair(50u, 50u));
    EXPECT_EQ(dealt[1], std::make_pair(100u, 50u));

    // The server finds 49 of batch 0 and takes two more batches (3 and 4) before its first ID.
    EXPECT_EQ(AvailableIDs(server), 49u);
    // Batch 0 covers 0 to 49, but numbering starts at 1, which explains the 49 above. 49 + 2 * 50
    // - 1 leaves the 148 checked next.
    EXPECT_EQ(As("server", [&] { return server.AllocateViewID(); }), NetworkViewID::AllocatedID(1));
    EXPECT_EQ(AvailableIDs(server), 148u);
    // 150 is the first number of batch 3, and owner 0 is the server.
    EXPECT_EQ(server.GetNetworkViewIDAllocator().FindOwner(NetworkViewID::AllocatedID(150)), 0);

    // The client's first allocation finds 100 and asks for nothing; its second finds 99 and asks
    // for one batch, which the server deals to player 1.
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::AllocatedID(50));
    EXPECT_EQ(client.GetNetworkViewIDAllocator().GetRequestedBatches(), 0u);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::AllocatedID(51));
    EXPECT_EQ(client.GetNetworkViewIDAllocator().GetRequestedBatches(), 1u);
    Step(50);
    EXPECT_EQ(client.GetNetworkViewIDAllocator().GetRequestedBatches(), 0u);
    // Two of the first 100 are gone and one batch of 50 has arrived: 98 + 50 = 148. The new batch
    // is number 5, so it starts at 5 * 50 = 250.
    EXPECT_EQ(AvailableIDs(client), 148u);
    EXPECT_EQ(client.GetNetworkViewIDAllocator().GetAvailable().back(), std::make_pair(250u, 50u));
    // Both ends must agree on the owner: the server checks incoming state against it.
    EXPECT_EQ(server.GetNetworkViewIDAllocator().FindOwner(NetworkViewID::AllocatedID(260)), 1);
    EXPECT_EQ(client.GetNetworkViewIDAllocator().FindOwner(NetworkViewID::AllocatedID(260)), 1);

    // A grant from any other system is refused.
    LogCapture log;
    BitStream grant;
    ReceiveViewIDBatchPayload payload;
    payload.batchIndex = 40;
    payload.Write(grant);
    const std::vector<std::uint8_t> call = CallMessage(kRPCReceiveViewIDBatch, grant);
    // The call is handed straight to the peer's handler with a sender that is not the server. It
    // does no more than log a line, and the unchanged count below shows that batch 40 was not
    // added.
    EXPECT_EQ(client.GetPeer().HandleRPCPacket(call.data(), call.size(), PeerAddress(0x0A000001u, 26700)), "");
    EXPECT_TRUE(log.Contains("Failed receiving RPC batch index"));
    EXPECT_EQ(AvailableIDs(client), 148u);

    // A client that runs dry before its grants arrive gets the unassigned ID.
    for (int i = 0; i < 148; ++i)
        client.AllocateViewID();
    // The 148 allocations ran without a step, so requests went out but no grant could come back.
    // All of them were still served from stock; the next one is the first to fail.
    EXPECT_FALSE(log.Contains("Failed to allocate view id"));
    EXPECT_TRUE(client.AllocateViewID().IsUnassigned());
    EXPECT_TRUE(log.Contains("Failed to allocate view id because no NetworkView's were available to allocate from. You should "
                             "increase the minimum client NetworkViewID count."));
    Step(50);
    EXPECT_FALSE(client.AllocateViewID().IsUnassigned()); // the grants came in
}
} // namespace
