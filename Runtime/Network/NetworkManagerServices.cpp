// NetworkManager: the NAT facilitator and punch-through, the relay proxy on both sides, the
// connection test and the ping queue.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/Net/NatPunchthroughClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkSettings.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/PingThread.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Links this peer to its helper servers in steps: one method requests a connection and a later
// handler carries on once the answer arrives. ConnectToGuid stores the target and password,
// OnFacilitatorAccepted opens the NAT towards that target, and ProcessNatResult connects to the
// address that was opened. A server using the proxy goes from ConnectToProxyAsServer through
// OnProxyAcceptedAsServer to MsgRelayInitAnswer, after which MsgRelayedFromClient unwraps its
// clients' messages. Packet handlers work on the current m_Packet, and the proxy steps share
// m_BitStream. The connection test keeps its last result, and pings that find the thread busy wait
// in a queue.
const unsigned kConnectAttempts = 12;
const unsigned kConnectIntervalMs = 500;
const char* const kFacilitatorResolveError =
    "Cannot resolve facilitator address, make sure you are connected to the internet before attempting operations which "
    "require access to the facilitator (like connection testing) or set the address to something accessible to you.";
const char* const kFacilitatorResolveErrorForNat =
    "Cannot resolve facilitator address, make sure you are connected to the internet before connecting to a server with NAT "
    "punchthrough enabled";

// True means the request was sent, not that the peer is connected: callers must wait for the
// acceptance before they send anything to that address.
bool ConnectPeer(NetPeer& peer, const PeerAddress& address, const std::string& password)
{
    const std::string host = address.ToString(false);
    // The password goes in with its length, so an empty one is simply 0 bytes. 12 attempts at 500
    // ms intervals give an unanswered request about 6 seconds.
    return peer.Connect(host.c_str(), address.port, password.data(), static_cast<int>(password.size()), kConnectAttempts,
                        kConnectIntervalMs);
}

// A relayed message's id: the byte at offset, or the one 9 places later behind a time stamp.
std::uint8_t RelayedID(const std::vector<std::uint8_t>& data, size_t offset)
{
    // An offset at or past the end means that nothing follows the relay header, and the id is then
    // 0.
    if (offset >= data.size())
        return 0;
    // With offset 7, a stamped message has its marker at 7, the stamp at 8 to 15 and the id at 16,
    // so the data needs at least 17 bytes. If it is shorter, the marker itself is returned as the
    // id.
    if (data[offset] == kNetTimeStamp && data.size() > offset + 9)
        return data[offset + 9];
    return data[offset];
}
} // namespace

bool NetworkManager::HavePublicAddress()
{
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::HavePublicAddress();
}

void NetworkManager::SetUseNat(bool useNat)
{
    // The plugin is attached or detached only when the setting changes, so repeated calls with the
    // same value can't attach it twice or detach it when it isn't attached.
    if (useNat != m_UseNat)
    {
        if (useNat)
            m_Peer->AttachPlugin(*m_NatPunchthrough);
        else
            m_Peer->DetachPlugin(*m_NatPunchthrough);
    }
    m_UseNat = useNat;
}

// ---- The facilitator ----

bool NetworkManager::ResolveFacilitatorAddress(const char* error)
{
    // An address that is already set is kept; the settings are asked only for an unset one. The
    // caller supplies the error text because the advice differs between a plain connection and one
    // that needs NAT punch-through.
    if (NetworkSettings::ResolveUnsetAddress(m_FacilitatorAddress, NetworkSettings::kFacilitator))
        return true;
    ErrorString(error);
    return false;
}

bool NetworkManager::ConnectToFacilitator()
{
    return ResolveFacilitatorAddress(kFacilitatorResolveError) && ConnectPeer(*m_Peer, m_FacilitatorAddress, std::string());
}

void NetworkManager::SetFacilitatorAddress(const PeerAddress& address)
{
    // This must be asked before m_FacilitatorAddress is overwritten, since both the question and
    // the close below concern the old facilitator.
    const bool wasConnected = m_Peer->IsConnected(m_FacilitatorAddress);
    if (wasConnected)
        m_Peer->CloseConnection(m_FacilitatorAddress, true, 0, kLowPriority);
    m_OldFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    // The close takes effect later: a peer that was connected moves to the new facilitator now.
    if (wasConnected && !ConnectPeer(*m_Peer, m_FacilitatorAddress, std::string()))
        ErrorString("Internal problem connecting to new facilitator address");
}

// Returns kNoError once the facilitator has been asked for a connection; the target itself is
// contacted later, from the handlers. Every failure gives the same code, so only the logged text
// tells a socket problem from an unresolved or unreachable facilitator.
int NetworkManager::ConnectToGuid(const NetGUID& guid, int listenPort, const std::string& password)
{
    // NAT has to be on before the facilitator answers: OnFacilitatorAccepted does nothing on a
    // client while m_UseNat is false.
    SetUseNat(true);
    Disconnect(200, true);
    if (!StartPeer(2, listenPort))
    {
        ErrorString("Failed to initialize network connection before connecting.");
        return kCreateSocketOrThreadFailure;
    }
    if (!ResolveFacilitatorAddress(kFacilitatorResolveErrorForNat))
        return kCreateSocketOrThreadFailure;
    if (!ConnectPeer(*m_Peer, m_FacilitatorAddress, std::string()))
    {
        ErrorString(FormatString("Failed to connect to NAT facilitator at %s\n", m_FacilitatorAddress.ToString().c_str()));
        return kCreateSocketOrThreadFailure;
    }
    NetLogInfo(nullptr, "Sent connect request to facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
    // Kept for the later steps: OnFacilitatorAccepted reads the target, and ProcessNatResult uses
    // the password when it connects to the server.
    m_NATTarget = guid;
    m_ConnectPassword = password;
    return kNoError;
}

void NetworkManager::OnFacilitatorAccepted()
{
    // A server has no target of its own, so for it the connection to the facilitator is the whole
    // job; only a client goes on to OpenNAT.
    if (IsServer())
    {
        NetLogInfo(nullptr, "Connected to facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
        return;
    }
    if (!m_UseNat)
        return;
    NetLogInfo(nullptr, "Connected to facilitator at %s\n", m_FacilitatorAddress.ToString().c_str());
    NetLogInfo(nullptr, "Doing NAT punch through to %s using %s\n", m_NATTarget.ToString().c_str(),
               m_FacilitatorAddress.ToString().c_str());
    m_NatPunchthrough->OpenNAT(m_NATTarget, m_FacilitatorAddress);
}

void NetworkManager::ProcessNatResult(unsigned char id)
{
    const NetPacket& packet = *m_Packet;
    BitStream stream(packet.data.data(), packet.data.size(), false);
    // Skips the message id, which the caller has already passed in as id.
    stream.IgnoreBits(8);
    bool initiator = false;
    if (id == kNetNatPunchthroughFailed)
        stream.Read(initiator);
    else if (id == kNetNatPunchthroughSucceeded)
    {
        std::uint8_t flag = 0;
        stream.Read(flag);
        initiator = flag != 0;
    }
    // The GUID comes after the initiator flag where there is one and directly after the id
    // otherwise, so the flag must have been consumed by now.
    NetGUID target;
    stream.Read(target.g);
    const std::string guid = target.ToString();
    switch (id)
    {
    case kNetNatTargetNotConnected:
        ErrorString(FormatString("NAT target %s not connected to NAT facilitator %s\n", guid.c_str(),
                                 m_FacilitatorAddress.ToString().c_str()));
        RaiseMessage(kFailedToConnect, kNetNatTargetNotConnected);
        break;
    case kNetNatConnectionToTargetLost:
        ErrorString(FormatString("Connection to target %s lost\n", guid.c_str()));
        RaiseMessage(kFailedToConnect, kNetNatConnectionToTargetLost);
        break;
    case kNetNatPunchthroughFailed:
        // Only the side that started the punch-through is trying to connect, so only it raises
        // kFailedToConnect; the receiving side just logs.
        if (initiator)
        {
            ErrorString(FormatString("Initiating NAT punchthrough attempt to target %s failed\n", guid.c_str()));
            RaiseMessage(kFailedToConnect, kNetNatPunchthroughFailed);
        }
        else
            ErrorString(FormatString("Receiving NAT punchthrough attempt from target %s failed\n", guid.c_str()));
        break;
    case kNetNatPunchthroughSucceeded:
        // The receiving side stops here and leaves connecting to the initiator, so the two don't
        // both request a connection.
        if (!initiator)
        {
            NetLogInfo(nullptr, "Successfully accepted NAT punchthrough connection from %s\n", packet.systemAddress.ToString().c_str());
            break;
        }
        NetLogInfo(nullptr, "Successfully performed NAT punchthrough to %s\n", packet.systemAddress.ToString().c_str());
        // The packet's sender address is the one the punch-through opened, and it becomes the
        // server address. The stored password is for this server; the facilitator was given an
        // empty one.
        m_ServerAddress = packet.systemAddress;
        if (!ConnectPeer(*m_Peer, m_ServerAddress, m_ConnectPassword))
            ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
                        "connections.");
        break;
    default:
        break;
    }
}

// ---- The proxy ----

void NetworkManager::ConnectToProxyAsServer()
{
    // The first of three steps. Once the proxy accepts, OnProxyAcceptedAsServer asks it for a
    // relay port, and MsgRelayInitAnswer takes the reply.
    if (!NetworkSettings::ResolveUnsetAddress(m_ProxyAddress, NetworkSettings::kProxy))
    {
        ErrorString("Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
        return;
    }
    if (!ConnectPeer(*m_Peer, m_ProxyAddress, m_ProxyPassword))
        ErrorString(FormatString("Failed to connect to proxy server at %s.", m_ProxyAddress.ToString().c_str()));
}

void NetworkManager::OnProxyAcceptedAsServer()
{
    if (!m_UseProxy)
    {
        ErrorString("Connected to proxy server but proxy support not enabled.");
        return;
    }
    // The stream is shared with other messages, so what an earlier one left in it must go before
    // the request is written.
    m_BitStream.Reset();
    RelayInitRequest request;
    request.Write(m_BitStream);
    if (!Send(m_BitStream, m_ProxyAddress))
    {
        ErrorString("Failed to send server init to proxy server.");
        return;
    }
    NetLogInfo(nullptr, "Sending init req. to proxy server at %s", m_ProxyAddress.ToString().c_str());
}

void NetworkManager::MsgRelayInitAnswer()
{
    const NetPacket& packet = *m_Packet;
    // All three conditions must hold, or another peer could set this server's relay port by
    // sending an answer of its own.
    if (!IsServer() || !m_UseProxy || packet.systemAddress != m_ProxyAddress)
    {
        NetLogError(nullptr, "Relay answer from %s ignored: it is not this server's proxy.", packet.systemAddress.ToString().c_str());
        return;
    }
    m_BitStream = BitStream(packet.data.data(), packet.data.size(), true);
    NetworkMessageHeader header;
    ReadMessageHeader(m_BitStream, header);
    RelayInitAnswer answer;
    // The result needs no check: Read zeroes the port first, so an answer cut short arrives as
    // port 0 and is handled as a failure below.
    answer.Read(m_BitStream);
    NetLogFull(nullptr, "Proxy version %d", answer.proxyVersion);
    if (answer.port != 0)
    {
        m_RelayPort = answer.port;
        NetLogFull(nullptr, "Successfully initialized relay service from proxy server. Using port %u.", unsigned(answer.port));
        // Both outcomes raise kServerInitialized, and the number tells them apart: -2 when a relay
        // port was given, -1 when none was.
        RaiseMessage(kServerInitialized, -2);
    }
    else
    {
        NetLogFull(nullptr, "Failed to initialize relay service from proxy server. No available ports reported.");
        RaiseMessage(kServerInitialized, -1);
    }
}

void NetworkManager::MsgRelayedFromClient()
{
    const NetPacket& packet = *m_Packet;
    // Only the proxy this server connected to relays its clients: anybody else could pose as one.
    if (!IsServer() || !m_UseProxy || packet.systemAddress != m_ProxyAddress || !m_Peer->IsConnected(packet.systemAddress))
    {
        NetLogError(nullptr, "Relayed message from %s ignored: it is not this server's proxy.", packet.systemAddress.ToString().c_str());
        return;
    }
    m_ProxyAddress = packet.systemAddress;
    m_BitStream = BitStream(packet.data.data(), packet.data.size(), true);
    // Steps over the relay id, so that the client's address is read next.
    m_BitStream.IgnoreBits(8);
    PeerAddress client;
    if (!ReadRelayAddress(m_BitStream, client))
    {
        NetLogError(nullptr, "Relayed message from %s is too short for the client's address.", packet.systemAddress.ToString().c_str());
        return;
    }
    // The read offset counts bits, while the packet is indexed in bytes: an offset of 56 bits puts
    // the client's own message at byte 7. The cases below use this position to get past the relay
    // header.
    const size_t inner = m_BitStream.GetReadOffset() / 8;
    const std::uint8_t id = RelayedID(packet.data, inner);
    switch (id)
    {
    case kNetRemoteProcedureCall:
    {
        // The call is handed over without its relay header and with the client as sender; passing
        // the proxy's address would credit every relayed call to the proxy.
        const std::string error = m_Peer->HandleRPCPacket(packet.data.data() + inner, packet.data.size() - inner, client);
        if (!error.empty())
            NetLogError(nullptr, "Error receiving proxy RPC: %s", error.c_str());
        break;
    }
    case kNetDisconnectionNotification:
        NetLogInfo(nullptr, "A proxied client has disconnected from this server. Player ID %d, IP %s", GetPlayerID(client),
                   client.ToString().c_str());
        // Only the relayed client leaves. The connection to the proxy stays up for the others.
        PlayerLeaves(client);
        break;
    case kStateUpdate:
    case kStateInitial:
        NetLogFull(nullptr, "State update from client %s, through proxy", client.ToString().c_str());
        MsgStateUpdate(client, inner);
        break;
    case kClientInit:
        MsgClientInit(&client);
        break;
    default:
        NetLogError(nullptr, "Unhandled relayed message %d from %s", static_cast<int>(id), client.ToString().c_str());
        break;
    }
}

// ---- The connection test ----

void NetworkManager::SetConnectionTesterAddress(const PeerAddress& address)
{
    m_ConnTesterAddress = address;
    if (!m_ConnTester)
        m_ConnTester = std::make_unique<ConnectionTester>(*this, address);
    m_ConnTester->SetAddress(address);
    // A result from the previous address no longer applies; -1 makes the next TestConnection run a
    // test even without forceTest.
    m_ConnTesterStatus = -1;
}

int NetworkManager::TestConnection(bool natTest, bool forceTest)
{
    // -1 stands for no result yet. Any other stored value is returned as it is, and natTest then
    // has no effect; a caller that wants the other kind of test must set forceTest.
    if (m_ConnTesterStatus != -1 && !forceTest)
        return m_ConnTesterStatus;
    if (!m_ConnTester)
    {
        if (!NetworkSettings::ResolveUnsetAddress(m_ConnTesterAddress, NetworkSettings::kConnectionTester))
        {
            ErrorString("Cannot resolve connection tester address, you must be connected to the internet before performing this "
                        "or set the address to something accessible to you.");
            // -2 is returned but not stored, so a later call tries to resolve the address again.
            return -2;
        }
        m_ConnTester = std::make_unique<ConnectionTester>(*this, m_ConnTesterAddress);
    }
    m_ConnTesterStatus = m_ConnTester->RunTest(natTest);
    return m_ConnTesterStatus;
}

// ---- Pings ----

bool NetworkManager::IsPingThreadRunning() const
{
    return m_PingThread->IsRunning();
}

void NetworkManager::PingAsync(PingTime* record)
{
    if (record == nullptr)
        return;
    // This reference travels with the record into the queue or the thread. StartQueuedPing
    // therefore takes none of its own, and a failed start has to give it back.
    record->Retain();
    if (m_PingThread->IsRunning())
        m_PingQueue.push_back(record);
    else if (!m_PingThread->Start(record))
    {
        ErrorString("Ping: Error starting the ping thread");
        // Marked done even though no ping was sent, so that anyone waiting on the record isn't
        // left waiting. The record must not be touched after Release.
        record->SetIsDone(true);
        record->Release();
    }
}

void NetworkManager::StartQueuedPing()
{
    // Each call starts at most one ping, so this has to be called repeatedly to drain the queue.
    // With A running and B and C queued, calls do nothing until A ends; the next one starts B, and
    // C waits for B in turn.
    if (m_PingQueue.empty() || m_PingThread->IsRunning())
        return;
    PingTime* record = m_PingQueue.front();
    // The record leaves the queue before the start is tried, so one that fails is dropped and
    // can't block those behind it.
    m_PingQueue.pop_front();
    if (!m_PingThread->Start(record))
    {
        ErrorString("Ping: Error starting the ping thread");
        record->SetIsDone(true);
        record->Release();
    }
}
