// NetPeer: connections, the handshake, sends, calls by name and pings of the networking kit.
#include "Platform/Net/NetPeer.h"

#include "Platform/Crypto/HMACSHA256.h"
#include "Platform/Crypto/X25519KeyPair.h"
#include "Platform/Net/ConnectionSeal.h"
#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPlugin.h"
#include "Platform/Net/StringCompressor.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace
{
// The kit's own messages on the control channel.
enum ControlMessage : std::uint8_t
{
    kControlChallenge = 1, // server: nonce, its GUID, its clock, the seal byte (and its X25519 key when 1)
    kControlHello = 2,     // client: its GUID, the password proof, its clock, the seal byte (and its key)
    kControlAccept = 3,    // server: the address it sees the client at, its clock (sealed when the connection is)
    kControlPing = 4,      // the sender's clock
    kControlPong = 5,      // the ping's clock echoed, the answerer's clock
};
// Unconnected datagrams.
const std::uint8_t kUnconnectedPing = 'I';
// Both first bytes are reserved for the peer: SendUnconnected refuses them from plug-ins, and
// HandleUnconnected does not offer such datagrams to them.
const std::uint8_t kUnconnectedPong = 'O';

// Must stay a multiple of 8, since the server fills the nonce in whole 8-byte words.
const size_t kNonceSize = 16;
// Message ids from here up are the engine's; below are the kit's own.
const std::uint8_t kFirstMessageIDOfTheEngine = 127;
const NetTime kOccasionalPingIntervalMs = 1000;

std::uint64_t RandomWord()
{
    // One call of the device yields 32 bits, so two are joined into a 64-bit word.
    std::random_device device;
    return (std::uint64_t(device()) << 32) | device();
}

// The proof a client gives of the password: HMAC-SHA256 under the password over the server's nonce
// and the client's GUID, and on a sealed connection both X25519 public keys (the server's first),
// so that somebody in the middle who swaps the keys cannot pass a password-protected handshake on.
// The password itself never travels.
void PasswordProof(const std::string& password, const std::uint8_t* nonce, std::uint64_t clientGUID, const std::uint8_t* serverKey,
                   const std::uint8_t* clientKey, std::uint8_t out[kHMACSHA256Size])
{
    // Holds the longest form: 16 + 8 = 24 bytes on a plain connection, and 88 once two 32-byte
    // keys are added.
    std::uint8_t message[kNonceSize + 8 + 2 * kX25519KeySize];
    size_t size = 0;
    std::memcpy(message, nonce, kNonceSize);
    size += kNonceSize;
    // Written highest byte first, so both ends hash the same bytes whatever their own byte order
    // is.
    for (int i = 0; i < 8; ++i)
        message[size++] = static_cast<std::uint8_t>(clientGUID >> (56 - 8 * i));
    // The keys go in as a pair or not at all; both sides must decide alike or their proofs differ.
    if (serverKey != nullptr && clientKey != nullptr)
    {
        std::memcpy(message + size, serverKey, kX25519KeySize);
        std::memcpy(message + size + kX25519KeySize, clientKey, kX25519KeySize);
        size += 2 * kX25519KeySize;
    }
    ComputeHMACSHA256(password.data(), password.size(), message, size, out);
}

// The seal byte of the handshake and, when it is 1, the X25519 public key behind it. False for a
// message that ends early.
bool ReadSealOffer(BitStream& in, bool& sealed, std::uint8_t key[kX25519KeySize])
{
    // With a zero flag the key buffer is left untouched, so callers must look at the sealed result
    // before they use the key.
    std::uint8_t flag = 0;
    if (!in.Read(flag))
        return false;
    sealed = flag != 0;
    return !sealed || in.ReadBits(key, kX25519KeySize * 8);
}

void WriteSealOffer(BitStream& out, const X25519KeyPair* keys)
{
    out.Write(static_cast<std::uint8_t>(keys != nullptr));
    if (keys != nullptr)
        out.WriteBits(keys->GetPublicKey(), kX25519KeySize * 8);
}

// The remote reading is taken to be half a round trip old. With now 10000, remoteTime 4000 and
// roundTrip 80 the offset is 5960, which maps the remote 4000 to 9960 here. The result is signed
// because the other clock may be ahead.
std::int64_t ClockOffset(NetTime now, NetTime remoteTime, NetTime roundTrip)
{
    return static_cast<std::int64_t>(now) - static_cast<std::int64_t>(remoteTime) - static_cast<std::int64_t>(roundTrip / 2);
}
} // namespace

// One link to another system, owned by m_Connections under its transport handle. An outgoing one
// goes from kTransport through kHandshake to kUp; an incoming one enters kHandshake as soon as it
// is accepted for one. From kClosing there is no way back: sends, receives and Find skip it, and
// the entry goes with the transport's disconnect event or at Shutdown.
struct NetPeer::Connection
{
    enum State
    {
        kTransport, // the transport connection is being made
        kHandshake, // our handshake runs
        kUp,
        kClosing, // closed by this side; waiting for the transport
    };
    int handle = -1;
    PeerAddress address;
    bool incoming = false;
    State state = kTransport;
    NetGUID guid;
    // Made by the server and copied from the challenge by the client. It feeds both the password
    // proof and the key exchange, which ties them to this one handshake.
    std::uint8_t nonce[kNonceSize] = {};
    std::string password; // outgoing: the password to prove
    // Checked while the transport connection or the handshake is pending; once the connection is
    // up it has no effect.
    NetTime deadline = 0;
    NetTime handshakeSentAt = 0;
    std::int64_t clockOffset = 0; // added to the other side's clock readings to get ours
    // The shortest round trip so far, the one clockOffset was worked out from; -1 until there is a
    // sample.
    int bestRoundTrip = -1;
    int lastPing = -1;
    NetTime lastPingSent = 0;
    // Filled from the server's accept, so it stays unassigned on incoming connections.
    PeerAddress seenAs = UnassignedPeerAddress();
    bool notifyLocally = false; // closing: hand out 19 once the transport is done
    bool helloSent = false;     // outgoing: an accept is taken only as the answer to our hello
    // Sealing: the key pair of this side while the handshake runs (a server that seals makes one
    // per incoming connection; a client when the server's challenge asks for it), then the seal
    // every message of the connection goes through both ways.
    std::unique_ptr<X25519KeyPair> keys;
    // Null on a plain connection. TransportSend and HandleEvent decide by this pointer alone
    // whether to seal and open, so the moment it is set matters in the handshake.
    std::unique_ptr<ConnectionSeal> seal;
};

NetPeer::NetPeer(std::unique_ptr<NetTransport> transport) : m_Transport(std::move(transport))
{
    // The unassigned value is drawn again, because a server refuses a hello that carries it.
    do
        m_GUID.g = RandomWord();
    while (m_GUID.IsUnassigned());
}

NetPeer::~NetPeer()
{
    // With a block time of 0 nobody waits for the other sides. The plug-ins are detached from a
    // copy of the list, since DetachPlugin erases from m_Plugins.
    Shutdown(0);
    for (NetPlugin* plugin : std::vector<NetPlugin*>(m_Plugins))
        DetachPlugin(*plugin);
}

void NetPeer::AttachPlugin(NetPlugin& plugin)
{
    if (IsPluginAttached(plugin))
        return;
    // A plug-in belongs to one peer at a time, so it leaves the former one, with its OnDetach,
    // before it joins this one.
    if (NetPeer* other = plugin.GetPeer())
        other->DetachPlugin(plugin);
    m_Plugins.push_back(&plugin);
    plugin.OnAttach(*this);
}

void NetPeer::DetachPlugin(NetPlugin& plugin)
{
    auto found = std::find(m_Plugins.begin(), m_Plugins.end(), &plugin);
    if (found == m_Plugins.end())
        return;
    // Taken off the list before OnDetach runs, so the plug-in is no longer attached when it is
    // told.
    m_Plugins.erase(found);
    plugin.OnDetach();
}

bool NetPeer::IsPluginAttached(const NetPlugin& plugin) const
{
    return std::find(m_Plugins.begin(), m_Plugins.end(), &plugin) != m_Plugins.end();
}

void NetPeer::PushPacket(std::unique_ptr<NetPacket> packet)
{
    // An empty packet is dropped here because Next reads the first byte of each queued packet
    // without checking.
    if (packet && !packet->data.empty())
        m_Packets.push_back(std::move(packet));
}

void NetPeer::SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size)
{
    // Sending is silent: a closed transport, an empty datagram or a reserved first byte simply
    // sends nothing.
    if (m_Transport->IsOpen() && size > 0 && data[0] != kUnconnectedPing && data[0] != kUnconnectedPong)
        m_Transport->SendUnconnected(address, data, size);
}

PeerAddress NetPeer::GetSystemAddressFromGuid(const NetGUID& guid) const
{
    for (auto& [handle, connection] : m_Connections)
        if (connection->state == Connection::kUp && connection->guid == guid)
            return connection->address;
    return UnassignedPeerAddress();
}

bool NetPeer::Startup(unsigned short maxConnections, int, unsigned short port, int)
{
    // A second Startup leaves the running transport and its limits as they are and still reports
    // success.
    if (m_Transport->IsOpen())
        return true;
    // Handshakes still running take room of the transport, never one of the connections.
    if (!m_Transport->Open(port, static_cast<size_t>(maxConnections) + m_HalfOpenTotal))
        return false;
    m_MaximumConnections = maxConnections;
    return true;
}

bool NetPeer::IsActive() const
{
    return m_Transport->IsOpen();
}

void NetPeer::Shutdown(unsigned blockDurationMs, unsigned char, PacketPriority)
{
    if (!m_Transport->IsOpen())
        return;
    bool waiting = false;
    for (auto& [handle, connection] : m_Connections)
    {
        // Connections still at the transport stage or already closing are neither told again nor
        // waited for.
        if (connection->state == Connection::kUp || connection->state == Connection::kHandshake)
        {
            m_Transport->Disconnect(handle, kNetDisconnectionNotification);
            waiting = true;
        }
    }
    m_Transport->Flush();
    const NetTime start = GetTime();
    // Ends when the time is over or after as many rounds as there are milliseconds, so a clock
    // that stands still cannot keep it here. With 0 the loop is skipped.
    for (unsigned spins = 0; waiting && GetTime() - start < blockDurationMs && spins < blockDurationMs; ++spins)
    {
        NetTransportEvent event;
        // Events are drained here and not through HandleEvent: a disconnect removes its entry, and
        // the rest, received messages included, are discarded without packets or plug-in calls.
        while (m_Transport->Service(event))
            if (event.type == NetTransportEvent::kDisconnect)
                m_Connections.erase(event.connection);
        waiting = false;
        for (auto& [handle, connection] : m_Connections)
            waiting |= connection->state == Connection::kUp || connection->state == Connection::kHandshake;
        if (waiting)
            Sleep(1);
    }
    m_Transport->Close();
    // Whatever did not finish in time is forgotten without an event, and packets not yet fetched
    // are lost with the queue below.
    m_Connections.clear();
    m_Packets.clear();
    m_MaximumConnections = 0;
}

bool NetPeer::ResolveHost(const char* host, std::uint32_t& address)
{
    if (host == nullptr || *host == '\0')
        return false;
    in_addr parsed;
    if (inet_pton(AF_INET, host, &parsed) == 1)
    {
        address = ntohl(parsed.s_addr);
        return true;
    }
    // A name is looked up for IPv4 alone and the first address found is used. getaddrinfo may
    // block the caller while it waits for a name server.
    addrinfo hints = {};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &found) != 0 || found == nullptr)
        return false;
    address = ntohl(reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

bool NetPeer::Connect(const char* host, unsigned short port, const char* password, int passwordLength, unsigned attempts,
                      unsigned intervalMs)
{
    // True means the attempt has started. How it ends is told later by a packet: accepted, failed,
    // or the server's reason for refusing.
    std::uint32_t ip = 0;
    if (!m_Transport->IsOpen() || !ResolveHost(host, ip))
        return false;
    const PeerAddress target(ip, port);
    // A link that is still closing does not stand in the way of a new connection to the same
    // address.
    for (auto& [handle, connection] : m_Connections)
        if (connection->address == target && connection->state != Connection::kClosing)
            return false;
    const int handle = m_Transport->Connect(target);
    if (handle < 0)
        return false;
    auto connection = std::make_unique<Connection>();
    connection->handle = handle;
    connection->address = target;
    connection->incoming = false;
    connection->state = Connection::kTransport;
    if (password != nullptr && passwordLength > 0)
        connection->password.assign(password, static_cast<size_t>(passwordLength));
    // One deadline covers the transport connection and the handshake together: 6 attempts at 500
    // ms give 3000 ms. The multiplication is done in NetTime, not in unsigned.
    connection->deadline = GetTime() + NetTime(attempts) * intervalMs;
    m_Connections[handle] = std::move(connection);
    return true;
}

void NetPeer::CloseConnection(const PeerAddress& target, bool sendNotification, unsigned char, PacketPriority)
{
    Connection* connection = Find(target);
    if (connection == nullptr || connection->state == Connection::kClosing)
        return;
    const bool wasUp = connection->state == Connection::kUp;
    if (sendNotification && wasUp)
    {
        // The polite way: the entry stays as kClosing until the transport reports the disconnect,
        // and HandleEvent then hands out the notification.
        m_Transport->Disconnect(connection->handle, kNetDisconnectionNotification);
        connection->state = Connection::kClosing;
        connection->notifyLocally = true;
        return;
    }
    // The abrupt way: the entry goes at once. The application gets its notification here if the
    // connection was up; an attempt that had not finished vanishes without a packet.
    m_Transport->Reset(connection->handle);
    if (wasUp)
        Emit(kNetDisconnectionNotification, *connection);
    m_Connections.erase(connection->handle);
}

NetPeer::Connection* NetPeer::Find(const PeerAddress& address)
{
    // Skipping closing entries matters because one of them may share its address with a newer
    // connection.
    for (auto& [handle, connection] : m_Connections)
        if (connection->address == address && connection->state != Connection::kClosing)
            return connection.get();
    return nullptr;
}

const NetPeer::Connection* NetPeer::Find(const PeerAddress& address) const
{
    return const_cast<NetPeer*>(this)->Find(address);
}

int NetPeer::GetConnectionHandle(const PeerAddress& address) const
{
    const Connection* connection = Find(address);
    return connection != nullptr ? connection->handle : -1;
}

void NetPeer::SetHalfOpenLimits(unsigned short perAddress, unsigned short total)
{
    // Zero is raised to 1, so one handshake can always run. Startup adds the total to the
    // transport's size when it opens it, so a later change does not enlarge a running transport.
    m_HalfOpenPerAddress = perAddress > 0 ? perAddress : 1;
    m_HalfOpenTotal = total > 0 ? total : 1;
}

unsigned short NetPeer::NumberOfHalfOpenConnections() const
{
    unsigned short count = 0;
    for (auto& [handle, connection] : m_Connections)
        count += connection->incoming && connection->state == Connection::kHandshake;
    return count;
}

void NetPeer::MakeRoomForHandshake(const PeerAddress& address)
{
    // The oldest handshake of the address goes when the address is at its bound, else the oldest
    // of all when every handshake place is taken: it is reset, as one that ran out of time.
    for (int pass = 0; pass < 2; ++pass)
    {
        // Pass 0 looks at the newcomer's IP, whatever the port, and pass 1 at all incoming
        // handshakes, after what pass 0 removed.
        Connection* oldest = nullptr;
        unsigned count = 0;
        for (auto& [handle, connection] : m_Connections)
        {
            if (!connection->incoming || connection->state != Connection::kHandshake ||
                (pass == 0 && connection->address.address != address.address))
                continue;
            ++count;
            // Incoming handshakes all get the same time limit, so the earliest deadline marks the
            // oldest.
            if (oldest == nullptr || connection->deadline < oldest->deadline)
                oldest = connection.get();
        }
        // The newcomer is not in the map yet, so reaching the bound is enough to drop one. With a
        // bound of 4 and 4 running, 3 stay and the new one is the fourth.
        if (oldest != nullptr && count >= (pass == 0 ? m_HalfOpenPerAddress : m_HalfOpenTotal))
        {
            // No packet is handed out, since the application was not told of this connection in
            // the first place.
            m_Transport->Reset(oldest->handle);
            m_Connections.erase(oldest->handle);
        }
    }
}

bool NetPeer::IsConnected(const PeerAddress& address) const
{
    const Connection* connection = Find(address);
    return connection != nullptr && connection->state == Connection::kUp;
}

bool NetPeer::IsSealed(const PeerAddress& address) const
{
    const Connection* connection = Find(address);
    return connection != nullptr && connection->state == Connection::kUp && connection->seal != nullptr;
}

unsigned short NetPeer::NumberOfConnections() const
{
    unsigned short count = 0;
    for (auto& [handle, connection] : m_Connections)
        count += connection->state == Connection::kUp;
    return count;
}

void NetPeer::SetIncomingPassword(const char* password, int length)
{
    // An empty password turns the check off: the server then accepts a hello whatever proof it
    // carries.
    if (password == nullptr || length <= 0)
        m_IncomingPassword.clear();
    else
        m_IncomingPassword.assign(password, static_cast<size_t>(length));
}

// ---- Sending ----

bool NetPeer::SendBytes(const std::uint8_t* data, size_t size, PacketReliability reliability, const PeerAddress& target,
                        bool broadcast)
{
    // Room is kept for the seal, so a message fits whether or not its connection is sealed.
    if (!m_Transport->IsOpen() || size == 0 || size > NetTransport::kMaximumPacketSize - ConnectionSeal::kOverhead)
        return false;
    // kReliable travels on its own channel and so does not wait behind ordered messages.
    // Everything else, unreliable sends included, uses the ordered channel.
    const int channel = reliability == kReliable ? NetTransport::kReliableChannel : NetTransport::kOrderedChannel;
    const bool reliable = reliability == kReliable || reliability == kReliableOrdered;
    bool sent = false;
    for (auto& [handle, connection] : m_Connections)
    {
        if (connection->state != Connection::kUp)
            continue;
        // The target changes its meaning: in a broadcast it is the one system left out, otherwise
        // the one that gets the message. A broadcast with a target that matches nobody goes to all
        // that are up.
        if (broadcast ? connection->address == target : connection->address != target)
            continue;
        // The call is made for each recipient, whatever the earlier ones returned, so one refused
        // send does not stop the others.
        sent |= TransportSend(*connection, channel, reliable, data, size);
    }
    // A broadcast that reaches nobody is no failure.
    return sent || broadcast;
}

// The priority and the char argument are accepted but have no effect. Whole bytes are sent, so a
// stream that ends inside a byte arrives with padding bits; RPC sends its exact bit count for that
// reason.
bool NetPeer::Send(const BitStream& stream, PacketPriority, PacketReliability reliability, char, const PeerAddress& target,
                   bool broadcast)
{
    return SendBytes(stream.GetData(), stream.GetNumberOfBytesUsed(), reliability, target, broadcast);
}

bool NetPeer::Send(const char* data, int length, PacketPriority, PacketReliability reliability, char, const PeerAddress& target,
                   bool broadcast)
{
    if (data == nullptr || length <= 0)
        return false;
    return SendBytes(reinterpret_cast<const std::uint8_t*>(data), static_cast<size_t>(length), reliability, target, broadcast);
}

bool NetPeer::RPC(const char* name, const BitStream* parameters, PacketPriority, PacketReliability reliability, char,
                  const PeerAddress& target, bool broadcast, const NetTime* timeStamp, const BitStream* header)
{
    if (name == nullptr || std::strlen(name) > kMaxRPCNameLength)
        return false;
    // The call is laid out as header, time stamp, id, name, 32-bit bit count and parameter bits,
    // the first two being optional. HandleRPCPacket reads the fields in this order.
    BitStream call;
    if (header != nullptr)
    {
        // Writing one stream into another reads from the source, so a copy is used and the
        // caller's read position stays where it was.
        BitStream copy(*header);
        copy.ResetReadPointer();
        call.Write(copy, copy.GetNumberOfBitsUsed());
    }
    if (timeStamp != nullptr)
    {
        call.Write(static_cast<std::uint8_t>(kNetTimeStamp));
        call.Write(static_cast<std::uint64_t>(*timeStamp));
    }
    call.Write(static_cast<std::uint8_t>(kNetRemoteProcedureCall));
    // The length limit must be the same one HandleRPCPacket passes to DecodeString.
    StringCompressor::EncodeString(name, kMaxRPCNameLength + 1, call);
    const std::uint32_t bits = parameters ? static_cast<std::uint32_t>(parameters->GetNumberOfBitsUsed()) : 0;
    call.Write(bits);
    if (parameters != nullptr && bits > 0)
        call.WriteBits(parameters->GetData(), bits, false);
    return SendBytes(call.GetData(), call.GetNumberOfBytesUsed(), reliability, target, broadcast);
}

void NetPeer::RegisterAsRemoteProcedureCall(const char* name, RPCFunction function)
{
    // Registering a name again replaces its function.
    if (name != nullptr && function != nullptr)
        m_RPCs[name] = function;
}

void NetPeer::UnregisterAsRemoteProcedureCall(const char* name)
{
    if (name != nullptr)
        m_RPCs.erase(name);
}

std::string NetPeer::HandleRPCPacket(const std::uint8_t* data, size_t length, const PeerAddress& sender)
{
    // The result is an empty string when the function was called, otherwise a text that says why
    // it was not.
    if (data == nullptr || length == 0)
        return "Remote procedure call message is empty";
    BitStream stream(data, length, false);
    std::uint8_t id = 0;
    NetTime stamp = 0;
    stream.Read(id);
    // A stamped call needs the stamp's id, 8 bytes of time and the call's id, so at least 10
    // bytes. Without a stamp the function sees a time of 0.
    if (id == kNetTimeStamp && length > 9)
    {
        stream.Read(stamp);
        stream.Read(id);
    }
    if (id != kNetRemoteProcedureCall)
        return "Remote procedure call message has id " + std::to_string(id);
    std::string name;
    if (!StringCompressor::DecodeString(name, kMaxRPCNameLength + 1, stream) || name.empty())
        return "Remote procedure call from " + sender.ToString() + " carries no readable name";
    std::uint32_t bits = 0;
    // The count comes from the sender, so it is held against what the message really has left
    // before a buffer of that size is made.
    if (!stream.Read(bits) || bits > stream.GetNumberOfUnreadBits())
        return "Remote procedure call " + name + " from " + sender.ToString() + " claims more bits than it holds";
    auto found = m_RPCs.find(name);
    if (found == m_RPCs.end())
        return "Remote procedure call " + name + " from " + sender.ToString() + " is not registered";
    // Bits are rounded up to bytes and one zero byte is added: 12 bits give 3 bytes, and a call
    // without parameters still gets a buffer of 1 byte to point to.
    std::vector<std::uint8_t> payload((bits + 7) / 8 + 1, 0);
    stream.ReadBits(payload.data(), bits, false);
    RPCParameters parameters;
    // The input points into a local buffer, so the called function must copy what it wants to keep
    // after it returns.
    parameters.input = payload.data();
    parameters.numberOfBitsOfData = bits;
    parameters.sender = sender;
    parameters.remoteTimestamp = stamp;
    parameters.recipient = this;
    parameters.functionName = found->first.c_str();
    found->second(&parameters);
    return std::string();
}

// ---- Pings and identities ----

void NetPeer::Ping(const char* host, unsigned short port, bool)
{
    std::uint32_t ip = 0;
    if (!m_Transport->IsOpen() || !ResolveHost(host, ip))
        return;
    BitStream ping;
    ping.Write(kUnconnectedPing);
    // Nothing is remembered about the ping. The time comes back unchanged in the pong, from which
    // the application can work out the round trip.
    ping.Write(static_cast<std::uint64_t>(GetTime()));
    m_Transport->SendUnconnected(PeerAddress(ip, port), ping.GetData(), ping.GetNumberOfBytesUsed());
}

int NetPeer::GetLastPing(const PeerAddress& address) const
{
    const Connection* connection = Find(address);
    return connection != nullptr && connection->state == Connection::kUp ? connection->lastPing : -1;
}

PeerAddress NetPeer::GetInternalID() const
{
    if (!m_Transport->IsOpen())
        return UnassignedPeerAddress();
    return PeerAddress(0x7F000001u, m_Transport->GetLocalPort());
}

PeerAddress NetPeer::GetExternalID(const PeerAddress& target) const
{
    const Connection* connection = Find(target);
    return connection != nullptr && connection->state == Connection::kUp ? connection->seenAs : UnassignedPeerAddress();
}

NetGUID NetPeer::GetGuidFromSystemAddress(const PeerAddress& address) const
{
    const Connection* connection = Find(address);
    return connection != nullptr && connection->state == Connection::kUp ? connection->guid : NetGUID();
}

// ---- Receiving ----

void NetPeer::Emit(std::uint8_t id, const PeerAddress& address, const NetGUID& guid)
{
    // Plug-ins hear of the event before the application can fetch its packet. The loop runs over a
    // copy, so a plug-in may attach or detach others from its callback.
    for (NetPlugin* plugin : std::vector<NetPlugin*>(m_Plugins))
        plugin->OnConnectionEvent(id, address, guid);
    auto packet = std::make_unique<NetPacket>();
    packet->systemAddress = address;
    packet->guid = guid;
    packet->data.assign(1, id);
    m_Packets.push_back(std::move(packet));
}

void NetPeer::Emit(std::uint8_t id, const Connection& connection)
{
    Emit(id, connection.address, connection.guid);
}

void NetPeer::SendControl(Connection& connection, const BitStream& stream)
{
    // Control messages are reliable and flushed at once: the handshake and the pings time their
    // round trips from the moment of sending, and a wait in the transport would be counted in.
    TransportSend(connection, NetTransport::kControlChannel, true, stream.GetData(), stream.GetNumberOfBytesUsed());
    m_Transport->Flush();
}

bool NetPeer::TransportSend(Connection& connection, int channel, bool reliable, const std::uint8_t* data, size_t size)
{
    // Every message to a connection passes here, so a sealed one cannot go out plain by mistake.
    // If sealing fails, nothing is sent and the result is false.
    if (!connection.seal)
        return m_Transport->Send(connection.handle, channel, reliable, data, size);
    std::vector<std::uint8_t> sealed;
    return connection.seal->Seal(channel, data, size, sealed) &&
           m_Transport->Send(connection.handle, channel, reliable, sealed.data(), sealed.size());
}

void NetPeer::FailSeal(Connection& connection)
{
    // What follows depends on the state. A connection that is up stays up and just reports the bad
    // message; a handshake is refused, and if this side began it the application also gets the
    // attempt's failure. Both tests need the old state, so Refuse comes last.
    Emit(kNetModifiedPacket, connection);
    if (connection.state == Connection::kHandshake && !connection.incoming)
        Emit(kNetConnectionAttemptFailed, connection);
    if (connection.state == Connection::kHandshake)
        Refuse(connection, kNetModifiedPacket);
}

void NetPeer::Refuse(Connection& connection, std::uint32_t reason)
{
    // The reason travels with the disconnect, and the other side's HandleEvent turns it into its
    // packet. The entry stays as kClosing until the transport is done, and no notification is
    // handed out here.
    m_Transport->Disconnect(connection.handle, reason);
    connection.state = Connection::kClosing;
    connection.notifyLocally = false;
}

void NetPeer::ShiftTimeStamp(const Connection& connection, std::vector<std::uint8_t>& bytes) const
{
    if (bytes.size() <= 9 || bytes[0] != kNetTimeStamp)
        return;
    // The stamp lies in bytes 1 to 8, highest byte first, and is put back the same way. With an
    // offset of 5960 a stamp of 4000 becomes 9960, a time on this system's clock.
    std::uint64_t stamp = 0;
    for (int i = 0; i < 8; ++i)
        stamp = (stamp << 8) | bytes[1 + i];
    stamp = static_cast<std::uint64_t>(static_cast<std::int64_t>(stamp) + connection.clockOffset);
    for (int i = 0; i < 8; ++i)
        bytes[1 + i] = static_cast<std::uint8_t>(stamp >> (56 - 8 * i));
}

void NetPeer::HandleControl(Connection& connection, const std::vector<std::uint8_t>& bytes)
{
    BitStream in(bytes.data(), bytes.size(), false);
    std::uint8_t kind = 0;
    if (!in.Read(kind))
        return;
    const NetTime now = GetTime();
    // Each message is read whole before anything is used; a short one is dropped.
    if (kind == kControlChallenge && !connection.incoming && connection.state == Connection::kHandshake && !connection.helloSent)
    {
        // Client side. The conditions above let one challenge through per connection: after the
        // hello is out, another one falls through all branches and is ignored.
        std::uint64_t serverGUID = 0, serverTime = 0;
        bool sealed = false;
        std::uint8_t serverKey[kX25519KeySize];
        if (!in.ReadBits(connection.nonce, kNonceSize * 8) || !in.Read(serverGUID) || !in.Read(serverTime) ||
            !ReadSealOffer(in, sealed, serverKey))
            return;
        connection.guid.g = serverGUID;
        // A server that seals is followed: this side's key goes into the hello, and the seal is
        // set up once the hello (which travels plain) is out.
        std::unique_ptr<ConnectionSeal> seal;
        if (sealed)
        {
            connection.keys = std::make_unique<X25519KeyPair>();
            // Derived before the hello is built, so a server key that yields no seal ends the
            // attempt with nothing more sent.
            seal = ConnectionSeal::FromKeyExchange(ConnectionSeal::kClientSide, *connection.keys, serverKey, connection.nonce, kNonceSize);
            if (!seal)
            {
                FailSeal(connection);
                return;
            }
        }
        std::uint8_t proof[kHMACSHA256Size];
        // The proof is sent even with no password set, since the client is not told whether the
        // server wants one. A server without a password does not look at it.
        PasswordProof(connection.password, connection.nonce, m_GUID.g, sealed ? serverKey : nullptr,
                      sealed ? connection.keys->GetPublicKey() : nullptr, proof);
        BitStream hello;
        hello.Write(static_cast<std::uint8_t>(kControlHello));
        hello.Write(m_GUID.g);
        hello.WriteBits(proof, kHMACSHA256Size * 8);
        hello.Write(static_cast<std::uint64_t>(now));
        WriteSealOffer(hello, connection.keys.get());
        // The accept is timed against this moment to get the first round trip.
        connection.handshakeSentAt = now;
        // The hello must leave before the seal is set. TransportSend would otherwise seal it, and
        // the server cannot open anything until it has read this side's key from it.
        SendControl(connection, hello);
        connection.helloSent = true;
        connection.seal = std::move(seal);
        // The seal is already derived, so the key pair is not kept any longer.
        connection.keys.reset();
    }
    else if (kind == kControlHello && connection.incoming && connection.state == Connection::kHandshake)
    {
        // Server side. The checks run in a fixed order: seal, free places, GUID, password. The
        // first that fails decides the reason the client is given, and until all have passed the
        // connection holds no place.
        std::uint64_t clientGUID = 0, clientTime = 0;
        std::uint8_t proof[kHMACSHA256Size];
        bool sealed = false;
        std::uint8_t clientKey[kX25519KeySize];
        if (!in.Read(clientGUID) || !in.ReadBits(proof, kHMACSHA256Size * 8) || !in.Read(clientTime) || !ReadSealOffer(in, sealed, clientKey))
            return;
        // A hello that does not answer the challenge's seal (no key where one was asked for, or
        // one where none was) is what a change on the way, or a system that does not seal, gives:
        // the seal failed and the connection is refused.
        const bool sealing = connection.keys != nullptr;
        std::unique_ptr<ConnectionSeal> seal;
        if (sealing && sealed)
            seal = ConnectionSeal::FromKeyExchange(ConnectionSeal::kServerSide, *connection.keys, clientKey, connection.nonce, kNonceSize);
        if (sealing != sealed || (sealing && !seal))
        {
            FailSeal(connection);
            return;
        }
        // The places are counted now: handshakes still running never held one.
        unsigned up = 0;
        // This system's own GUID and the unassigned value count as taken from the start.
        bool duplicate = clientGUID == m_GUID.g || clientGUID == NetGUID::kUnassignedValue;
        for (auto& [handle, other] : m_Connections)
        {
            if (other.get() == &connection || other->state != Connection::kUp)
                continue;
            // Only incoming connections use up places, while a GUID is compared with outgoing ones
            // too. With a maximum of 2 and 2 incoming ones up, the next hello is refused.
            up += other->incoming;
            duplicate |= other->guid.g == clientGUID;
        }
        if (up >= m_MaximumIncoming)
        {
            Refuse(connection, kNetNoFreeIncomingConnections);
            return;
        }
        // A GUID is one system's: a hello that claims a connected system's (or this one's) is refused.
        if (duplicate)
        {
            Refuse(connection, kNetAlreadyConnected);
            return;
        }
        if (!m_IncomingPassword.empty())
        {
            std::uint8_t expected[kHMACSHA256Size];
            // Worked out from the key this server sent and the key it received. If either was
            // exchanged on the way, the client hashed other bytes and the proofs differ.
            PasswordProof(m_IncomingPassword, connection.nonce, clientGUID, sealing ? connection.keys->GetPublicKey() : nullptr,
                          sealing ? clientKey : nullptr, expected);
            // An ordinary memcmp may stop at the first difference, and its run time could then
            // tell how much of the proof matched.
            if (!ConstantTimeEqual(expected, proof, kHMACSHA256Size))
            {
                Refuse(connection, kNetInvalidPassword);
                return;
            }
        }
        // Measured from the challenge to the hello, so the first ping value exists before any ping
        // is sent.
        const NetTime roundTrip = now - connection.handshakeSentAt;
        connection.guid.g = clientGUID;
        connection.clockOffset = ClockOffset(now, clientTime, roundTrip);
        connection.bestRoundTrip = connection.lastPing = static_cast<int>(roundTrip);
        connection.lastPingSent = now;
        connection.state = Connection::kUp;
        // Set before the accept goes out, which makes the accept the first sealed message. The
        // client set its own seal right after its hello and can open it.
        connection.seal = std::move(seal);
        connection.keys.reset();
        BitStream accept;
        accept.Write(static_cast<std::uint8_t>(kControlAccept));
        // Tells the client the address it is seen at, which its GetExternalID then returns.
        connection.address.Write(accept);
        accept.Write(static_cast<std::uint64_t>(now));
        SendControl(connection, accept);
        // Emitted last: the connection is already up, so a plug-in may send to it from its event
        // callback.
        Emit(kNetNewIncomingConnection, connection);
    }
    else if (kind == kControlAccept && !connection.incoming && connection.state == Connection::kHandshake && connection.helloSent)
    {
        PeerAddress seen;
        std::uint64_t serverTime = 0;
        if (!seen.Read(in) || !in.Read(serverTime))
            return;
        // Measured from the hello to the accept, with the server's clock reading taken as half of
        // that old.
        const NetTime roundTrip = now - connection.handshakeSentAt;
        connection.seenAs = seen;
        connection.clockOffset = ClockOffset(now, serverTime, roundTrip);
        connection.bestRoundTrip = connection.lastPing = static_cast<int>(roundTrip);
        connection.lastPingSent = now;
        connection.state = Connection::kUp;
        Emit(kNetConnectionRequestAccepted, connection);
    }
    else if (kind == kControlPing && connection.state == Connection::kUp)
    {
        std::uint64_t theirTime = 0;
        if (!in.Read(theirTime))
            return;
        BitStream pong;
        pong.Write(static_cast<std::uint8_t>(kControlPong));
        // The other side's time is echoed unchanged, so the sender of a ping needs no list of
        // pings under way.
        pong.Write(theirTime);
        pong.Write(static_cast<std::uint64_t>(now));
        SendControl(connection, pong);
    }
    else if (kind == kControlPong && connection.state == Connection::kUp)
    {
        std::uint64_t sentAt = 0, theirTime = 0;
        // A time ahead of this clock cannot be one of our pings, and the unsigned subtraction
        // below would wrap to a huge value.
        if (!in.Read(sentAt) || !in.Read(theirTime) || sentAt > now)
            return;
        const int roundTrip = static_cast<int>(now - sentAt);
        connection.lastPing = roundTrip;
        // The sample with the shortest round trip says most about the other clock.
        if (connection.bestRoundTrip < 0 || roundTrip <= connection.bestRoundTrip)
        {
            // The offset can be wrong by up to half the round trip, so a slower sample must not
            // replace a faster one. With a best of 40 ms, a 60 ms sample changes lastPing alone,
            // while one of 40 or less also renews the offset.
            connection.bestRoundTrip = roundTrip;
            connection.clockOffset = ClockOffset(now, theirTime, static_cast<NetTime>(roundTrip));
        }
    }
}

void NetPeer::HandleUnconnected(const NetTransportEvent& event)
{
    if (!event.bytes.empty() && event.bytes[0] != kUnconnectedPing && event.bytes[0] != kUnconnectedPong)
    {
        // Offered in the order of attachment until a plug-in takes it; a datagram nobody claims is
        // dropped.
        for (NetPlugin* plugin : std::vector<NetPlugin*>(m_Plugins))
            if (plugin->OnUnconnected(event.address, event.bytes.data(), event.bytes.size()))
                return;
        return;
    }
    BitStream in(event.bytes.data(), event.bytes.size(), false);
    std::uint8_t kind = 0;
    std::uint64_t time = 0;
    if (!in.Read(kind) || !in.Read(time))
        return;
    if (kind == kUnconnectedPing)
    {
        // Answered whether or not the sender is connected. Its time goes back as it came, because
        // it has a meaning on the sender's clock alone.
        BitStream pong;
        pong.Write(kUnconnectedPong);
        pong.Write(time);
        m_Transport->SendUnconnected(event.address, pong.GetData(), pong.GetNumberOfBytesUsed());
    }
    else if (kind == kUnconnectedPong)
    {
        auto packet = std::make_unique<NetPacket>();
        packet->systemAddress = event.address;
        BitStream out;
        out.Write(static_cast<std::uint8_t>(kNetPong));
        // The application gets 9 bytes: the id and the time it put into its own ping. The packet's
        // GUID stays unassigned, since no connection is involved.
        out.Write(time);
        packet->data.assign(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
        m_Packets.push_back(std::move(packet));
    }
}

void NetPeer::HandleEvent(NetTransportEvent& event)
{
    if (event.type == NetTransportEvent::kUnconnected)
    {
        HandleUnconnected(event);
        return;
    }
    auto found = m_Connections.find(event.connection);
    if (event.type == NetTransportEvent::kConnect)
    {
        // Connect stores its entry as soon as it has a handle, so an unknown handle here means the
        // other side began the connection.
        if (found == m_Connections.end())
        {
            // Incoming: refused at once when the incoming places are taken.
            auto connection = std::make_unique<Connection>();
            connection->handle = event.connection;
            connection->address = event.address;
            connection->incoming = true;
            connection->deadline = GetTime() + kHandshakeTimeLimitMs;
            // Stays valid after the moves below, because they hand over the pointer and leave the
            // object where it is.
            Connection& added = *connection;
            // A system that accepts nobody refuses at once; otherwise the places are counted when
            // the hello arrives, and only finished handshakes hold one.
            if (m_MaximumIncoming == 0)
            {
                // Stored even though it is refused, so the disconnect event that follows finds its
                // entry and removes it.
                m_Connections[event.connection] = std::move(connection);
                Refuse(added, kNetNoFreeIncomingConnections);
                return;
            }
            // Called before the new entry is stored, so the newcomer can neither be counted nor be
            // the one dropped.
            MakeRoomForHandshake(event.address);
            m_Connections[event.connection] = std::move(connection);
            added.state = Connection::kHandshake;
            if (m_SecurityInitialized)
            {
                // A fresh key pair for each incoming connection. Its public half goes out in the
                // challenge, and the pair is kept until the hello is accepted.
                added.keys = std::make_unique<X25519KeyPair>();
                if (!added.keys->IsValid())
                {
                    Refuse(added, kNetModifiedPacket);
                    return;
                }
            }
            for (size_t i = 0; i < kNonceSize; i += 8)
            {
                const std::uint64_t word = RandomWord();
                std::memcpy(added.nonce + i, &word, 8);
            }
            BitStream challenge;
            challenge.Write(static_cast<std::uint8_t>(kControlChallenge));
            challenge.WriteBits(added.nonce, kNonceSize * 8);
            challenge.Write(m_GUID.g);
            challenge.Write(static_cast<std::uint64_t>(GetTime()));
            WriteSealOffer(challenge, added.keys.get());
            // Taken after the key pair is made, so that work is not counted in the client's round
            // trip.
            added.handshakeSentAt = GetTime();
            SendControl(added, challenge);
        }
        else if (found->second->state == Connection::kTransport)
            found->second->state = Connection::kHandshake; // the server's challenge follows
        return;
    }
    // A connection that was reset or timed out is already gone from the map, and late events for
    // it end here.
    if (found == m_Connections.end())
        return;
    Connection& connection = *found->second;
    if (event.type == NetTransportEvent::kReceive)
    {
        // This side has closed the connection, so what still arrives is not handed out.
        if (connection.state == Connection::kClosing)
            return;
        // On a sealed connection nothing is read that does not open: a changed, replayed or plain
        // message is dropped and reported (26); during the handshake it ends the attempt.
        if (connection.seal)
        {
            std::vector<std::uint8_t> opened;
            if (!connection.seal->Open(event.channel, event.bytes.data(), event.bytes.size(), opened))
            {
                FailSeal(connection);
                return;
            }
            // From here on the message is read as if it had come plain.
            event.bytes = std::move(opened);
        }
        // Control messages are handled in every state up to here, since they carry the handshake.
        // Messages on the other channels count once the connection is up.
        if (event.channel == NetTransport::kControlChannel)
            HandleControl(connection, event.bytes);
        else if (connection.state == Connection::kUp && !event.bytes.empty())
        {
            // The kit's own event ids (connections, refusals, pongs) come from the peer, never from
            // the wire: a message that claims one is dropped. Calls (11) and the engine's ids pass.
            const std::vector<std::uint8_t>& bytes = event.bytes;
            // Plug-ins speak their own ids on the connection, below the engine's.
            for (NetPlugin* plugin : std::vector<NetPlugin*>(m_Plugins))
                if (plugin->OnMessage(connection.address, connection.guid, bytes))
                    return;
            // Looks behind a time stamp for the id that counts. A stamped message of 9 bytes or
            // fewer is judged by the stamp's own id and dropped below.
            const std::uint8_t id = bytes.size() > 9 && bytes[0] == kNetTimeStamp ? bytes[9] : bytes[0];
            if (id < kFirstMessageIDOfTheEngine && id != kNetRemoteProcedureCall)
                return;
            // Done after the plug-ins had their turn, so they see the sender's stamp as it was
            // sent, while the application gets it on this system's clock.
            ShiftTimeStamp(connection, event.bytes);
            auto packet = std::make_unique<NetPacket>();
            packet->systemAddress = connection.address;
            packet->guid = connection.guid;
            // This empties event.bytes, which the reference above also names, so neither may be
            // read afterwards.
            packet->data = std::move(event.bytes);
            m_Packets.push_back(std::move(packet));
        }
        return;
    }
    if (event.type == NetTransportEvent::kDisconnect)
    {
        if (connection.state == Connection::kClosing)
        {
            // The notification CloseConnection put off is handed out now; a refused connection
            // ends quietly.
            if (connection.notifyLocally)
                Emit(kNetDisconnectionNotification, connection);
        }
        else if (connection.state == Connection::kUp)
            Emit(event.data == 0 ? kNetConnectionLost : kNetDisconnectionNotification, connection);
        else if (!connection.incoming)
        {
            // Just these three reasons reach the application as they are. Any other, such as a
            // failed seal or a plain loss, is reported as a failed attempt.
            const bool refusal = event.data == kNetNoFreeIncomingConnections || event.data == kNetInvalidPassword ||
                                 event.data == kNetAlreadyConnected;
            Emit(refusal ? static_cast<std::uint8_t>(event.data) : std::uint8_t(kNetConnectionAttemptFailed), connection);
        }
        // Erased last, because the events above still read the address and the GUID from the
        // entry.
        m_Connections.erase(found);
    }
}

void NetPeer::Update()
{
    if (!m_Transport->IsOpen())
        return;
    NetTransportEvent event;
    // Events go first, so an answer that has already arrived is handled before the deadlines below
    // are checked. The plug-ins follow, and the connections come last.
    while (m_Transport->Service(event))
        HandleEvent(event);
    for (NetPlugin* plugin : std::vector<NetPlugin*>(m_Plugins))
        plugin->Update();
    const NetTime now = GetTime();
    for (auto it = m_Connections.begin(); it != m_Connections.end();)
    {
        Connection& connection = *it->second;
        if (connection.state == Connection::kTransport || connection.state == Connection::kHandshake)
        {
            // The limit holds for outgoing attempts and incoming handshakes alike, but the
            // application is told only of those it started itself.
            if (now > connection.deadline)
            {
                m_Transport->Reset(connection.handle);
                if (!connection.incoming)
                    Emit(kNetConnectionAttemptFailed, connection);
                // Erasing gives back the next entry, so the loop must not also step forward.
                it = m_Connections.erase(it);
                continue;
            }
        }
        else if (connection.state == Connection::kUp && m_OccasionalPing && now - connection.lastPingSent >= kOccasionalPingIntervalMs)
        {
            // Set when the ping is sent and not when it is answered, so a lost or slow pong does
            // not cause extra pings within the interval.
            connection.lastPingSent = now;
            BitStream ping;
            ping.Write(static_cast<std::uint8_t>(kControlPing));
            ping.Write(static_cast<std::uint64_t>(now));
            SendControl(connection, ping);
        }
        ++it;
    }
}

std::unique_ptr<NetPacket> NetPeer::Next(bool handleRPCs)
{
    // The transport is serviced once the packets taken from it are handed out.
    if (m_Packets.empty())
        Update();
    while (!m_Packets.empty())
    {
        // Taken off the queue before a call is handled, so the called function may itself queue or
        // fetch packets.
        std::unique_ptr<NetPacket> packet = std::move(m_Packets.front());
        m_Packets.pop_front();
        const std::vector<std::uint8_t>& data = packet->data;
        // The same look behind a time stamp as in HandleEvent, so a stamped call is recognised as
        // a call too.
        const std::uint8_t id = data.size() > 9 && data[0] == kNetTimeStamp ? data[9] : data[0];
        if (handleRPCs && id == kNetRemoteProcedureCall)
        {
            // The text that says why a call failed is not used: the call is dropped and the next
            // packet is looked at.
            HandleRPCPacket(data.data(), data.size(), packet->systemAddress);
            continue;
        }
        return packet;
    }
    // Nothing is waiting right now, or what was waiting were calls that have been handled.
    return nullptr;
}

std::unique_ptr<NetPacket> NetPeer::Receive()
{
    // Calls come out as ordinary packets here, and the caller may pass them to HandleRPCPacket
    // itself.
    return Next(false);
}

std::unique_ptr<NetPacket> NetPeer::ReceiveHandlingRPCs()
{
    return Next(true);
}
