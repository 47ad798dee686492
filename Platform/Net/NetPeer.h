// NetPeer: the networking kit's peer. Over a NetTransport (ENet, or the in-process fake) it holds
// the connections of this system: its own handshake (GUIDs, a password proof, the clock offset, the
// address the other side sees, the X25519 keys of a sealed connection), sealing, incoming limits
// and password refusals, the kit's connection events as packets (ids in NetLibraryMessageIDs.h),
// sends by reliability, remote procedure calls by name (message 11), time stamps shifted to this
// peer's clock, occasional and unconnected pings.
// Everything happens on the caller's thread, inside Receive: the peer runs no thread of its own.
#pragma once

#include "Platform/Net/NetTransport.h"
#include "Platform/Net/NetTypes.h"

#include <deque>
#include <map>
#include <memory>
#include <string>

class BitStream;
class NetPlugin;

class NetPeer
{
public:
    // The longest remote procedure name a call may carry.
    enum { kMaxRPCNameLength = 255 };
    // The bounds of incoming connections still in their handshake (see SetHalfOpenLimits).
    enum { kDefaultHalfOpenPerAddress = 4, kDefaultHalfOpenTotal = 16 };
    // How long an incoming or outgoing handshake may take before the connection is dropped.
    static constexpr NetTime kHandshakeTimeLimitMs = 10000;

    explicit NetPeer(std::unique_ptr<NetTransport> transport);
    ~NetPeer();
    NetPeer(const NetPeer&) = delete;
    NetPeer& operator=(const NetPeer&) = delete;

    // ---- Life. Thread sleep and thread priority have no meaning here (the peer has no thread). ----
    // Opens the port (0: any) for up to maxConnections connections. False when the port cannot be
    // had; true, changing nothing, when the peer already runs.
    bool Startup(unsigned short maxConnections, int threadSleepMs, unsigned short port, int threadPriority);
    // Tells every connection goodbye (19), waits up to blockDurationMs for that to go out, closes.
    void Shutdown(unsigned blockDurationMs, unsigned char orderingChannel = 0, PacketPriority priority = kLowPriority);
    bool IsActive() const;
    // The connections the running peer was started for.
    unsigned short GetMaximumNumberOfPeers() const { return m_MaximumConnections; }

    // ---- Connections. ----
    // Starts connecting; a connect still not accepted after attempts x interval ends with 15. False
    // when the peer does not run, the host cannot be resolved, or it is already connected or
    // being connected.
    bool Connect(const char* host, unsigned short port, const char* password, int passwordLength, unsigned attempts = 12,
                 unsigned intervalMs = 500);
    // Ends a connection; this side gets 19 for it once it is gone.
    void CloseConnection(const PeerAddress& target, bool sendNotification, unsigned char orderingChannel = 0,
                         PacketPriority priority = kLowPriority);
    bool IsConnected(const PeerAddress& address) const;
    // Whether the connection to the address is up and sealed.
    bool IsSealed(const PeerAddress& address) const;
    unsigned short NumberOfConnections() const;
    // Incoming connections that finished the handshake; a connection still in its handshake holds
    // none of these places (a hello beyond them is refused with 18).
    void SetMaximumIncomingConnections(unsigned short count) { m_MaximumIncoming = count; }
    unsigned short GetMaximumIncomingConnections() const { return m_MaximumIncoming; }
    // Incoming connections still in their handshake are bounded apart from those places: at most
    // `perAddress` from one IP address and `total` in all. A new one beyond either bound ends the
    // oldest such connection (of that address, or of all), so that connections which never finish
    // cannot keep an honest system out; each still ends at the handshake time limit. The transport
    // is opened with room for `total` beside the peer's connections (set before Startup).
    void SetHalfOpenLimits(unsigned short perAddress, unsigned short total);
    unsigned short GetHalfOpenPerAddressLimit() const { return m_HalfOpenPerAddress; }
    unsigned short GetHalfOpenTotalLimit() const { return m_HalfOpenTotal; }
    // Incoming connections now in their handshake.
    unsigned short NumberOfHalfOpenConnections() const;
    // The password incoming connections must prove; empty for none. Never logged.
    void SetIncomingPassword(const char* password, int length);
    std::string GetIncomingPassword() const { return m_IncomingPassword; }
    // Sealing: from now on every incoming connection is sealed (an X25519 exchange in the handshake,
    // then ChaCha20-Poly1305 on every message both ways), and a system that does not seal is
    // refused. Outgoing connections are sealed whenever the other side seals, whatever this flag.
    // A message that fails its seal is dropped and reported as 26 (during the handshake the
    // connect fails: 26 and then 15 at the connecting side, 26 at the accepting one).
    void InitializeSecurity() { m_SecurityInitialized = true; }
    void DisableSecurity() { m_SecurityInitialized = false; }
    bool IsSecurityInitialized() const { return m_SecurityInitialized; }

    // ---- Sending. The priority only orders within the transport's queue, which is first in first out.
    // Sends are queued and go out at the next Receive or Flush. ----
    void Flush() { m_Transport->Flush(); }
    bool Send(const BitStream& stream, PacketPriority priority, PacketReliability reliability, char orderingChannel,
              const PeerAddress& target, bool broadcast);
    bool Send(const char* data, int length, PacketPriority priority, PacketReliability reliability, char orderingChannel,
              const PeerAddress& target, bool broadcast);
    // A call of the named remote procedure with the parameters' bits, to the target (or, broadcast,
    // to everybody else), time-stamped with *timeStamp when given; `header` (a relay header: 133, or
    // 134 and an address) goes in front of the call when given.
    bool RPC(const char* name, const BitStream* parameters, PacketPriority priority, PacketReliability reliability,
             char orderingChannel, const PeerAddress& target, bool broadcast, const NetTime* timeStamp,
             const BitStream* header = nullptr);

    // ---- Receiving. ----
    // The next packet, services the transport first; null when none waits. Remote procedure calls
    // (11) are handed out like any packet.
    std::unique_ptr<NetPacket> Receive();
    // The same, but calls arriving are dispatched to their handlers and not handed out.
    std::unique_ptr<NetPacket> ReceiveHandlingRPCs();
    // Dispatches a call message (11, optionally time-stamped) to its registered handler. An error
    // text when the message is malformed or names no registered procedure; empty on success.
    std::string HandleRPCPacket(const std::uint8_t* data, size_t length, const PeerAddress& sender);
    void RegisterAsRemoteProcedureCall(const char* name, RPCFunction function);
    void UnregisterAsRemoteProcedureCall(const char* name);

    // ---- Pings and clocks. ----
    // An unconnected ping; any running peer answers with a pong (28, then the ping's 64-bit time).
    void Ping(const char* host, unsigned short port, bool onlyReplyOnAcceptingConnections = false);
    // The last measured round trip to the address in milliseconds, -1 when not connected.
    int GetLastPing(const PeerAddress& address) const;
    int GetAveragePing(const PeerAddress& address) const { return GetLastPing(address); }
    // Pings every connection once a second, refining round trips and clock offsets.
    void SetOccasionalPing(bool doPing) { m_OccasionalPing = doPing; }
    NetTime GetTime() const { return m_Transport->GetTimeMs(); }
    void Sleep(unsigned milliseconds) { m_Transport->SleepMs(milliseconds); }

    // ---- Identities. ----
    // This system's loopback address with its port (unassigned while not running).
    PeerAddress GetInternalID() const;
    // How the target sees this system (from the handshake); unassigned when not connected to it.
    PeerAddress GetExternalID(const PeerAddress& target) const;
    NetGUID GetGuidFromSystemAddress(const PeerAddress& address) const;
    NetGUID GetMyGUID() const { return m_GUID; }
    // A host's IPv4 address; false when it cannot be resolved.
    static bool ResolveHost(const char* host, std::uint32_t& address);

    // The connected system with the GUID; unassigned when none.
    PeerAddress GetSystemAddressFromGuid(const NetGUID& guid) const;

    // ---- Plug-ins (owned by the caller; detached at shutdown of the peer's owner or here). ----
    void AttachPlugin(NetPlugin& plugin);
    void DetachPlugin(NetPlugin& plugin);
    bool IsPluginAttached(const NetPlugin& plugin) const;
    // Queues a packet for Receive, as if it had arrived (plug-ins report their results so).
    void PushPacket(std::unique_ptr<NetPacket> packet);
    // A raw datagram to an address, outside any connection (plug-ins' own datagrams; the first byte
    // must not be one of the peer's own unconnected kinds, 'I' and 'O').
    void SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size);

    NetTransport& GetTransport() { return *m_Transport; }
    // The transport's handle of the connection to the address, -1 for none.
    int GetConnectionHandle(const PeerAddress& address) const;

private:
    struct Connection;

    void Update();
    void HandleEvent(NetTransportEvent& event);
    void HandleControl(Connection& connection, const std::vector<std::uint8_t>& bytes);
    void HandleUnconnected(const NetTransportEvent& event);
    void Refuse(Connection& connection, std::uint32_t reason);
    void SendControl(Connection& connection, const BitStream& stream);
    // A message to the transport, sealed when the connection is.
    bool TransportSend(Connection& connection, int channel, bool reliable, const std::uint8_t* data, size_t size);
    // A message that failed its seal: reported (26); a handshake still running ends.
    void FailSeal(Connection& connection);
    void Emit(std::uint8_t id, const Connection& connection);
    void Emit(std::uint8_t id, const PeerAddress& address, const NetGUID& guid);
    void ShiftTimeStamp(const Connection& connection, std::vector<std::uint8_t>& bytes) const;
    bool SendBytes(const std::uint8_t* data, size_t size, PacketReliability reliability, const PeerAddress& target, bool broadcast);
    Connection* Find(const PeerAddress& address);
    // Makes room for one more incoming handshake from the address within the half-open bounds.
    void MakeRoomForHandshake(const PeerAddress& address);
    const Connection* Find(const PeerAddress& address) const;
    std::unique_ptr<NetPacket> Next(bool handleRPCs);

    std::unique_ptr<NetTransport> m_Transport;
    std::map<int, std::unique_ptr<Connection>> m_Connections; // by transport handle
    std::deque<std::unique_ptr<NetPacket>> m_Packets;
    std::map<std::string, RPCFunction> m_RPCs;
    std::vector<NetPlugin*> m_Plugins;
    std::string m_IncomingPassword;
    NetGUID m_GUID;
    unsigned short m_MaximumConnections = 0;
    unsigned short m_MaximumIncoming = 0;
    unsigned short m_HalfOpenPerAddress = kDefaultHalfOpenPerAddress;
    unsigned short m_HalfOpenTotal = kDefaultHalfOpenTotal;
    bool m_OccasionalPing = false;
    bool m_SecurityInitialized = false;
};
