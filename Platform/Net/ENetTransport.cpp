// ENetTransport: connections, channels and raw datagrams over an ENet host.
#include "Platform/Net/ENetTransport.h"

#include "Runtime/Utilities/PlatformTime.h"

#include <enet/enet.h>

#include <cstring>
#include <mutex>
#include <thread>

namespace
{
// The unconnected datagrams of the host being serviced (the intercept hook has no user data).
thread_local std::deque<NetTransportEvent>* tServicingQueue = nullptr;

// ENet must be initialized before a host is created. Each constructor comes through here, and
// call_once keeps it to a single run even when transports are built on several threads.
void InitializeENetOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { enet_initialize(); });
}

// ENet keeps the host in network byte order but the port in the machine's own order, so only the
// host is swapped. On a little-endian machine 0x7F000001 becomes 0x0100007F.
ENetAddress ToENet(const PeerAddress& address)
{
    ENetAddress out;
    out.host = ENET_HOST_TO_NET_32(address.address);
    out.port = address.port;
    return out;
}

PeerAddress FromENet(const ENetAddress& address)
{
    return PeerAddress(ENET_NET_TO_HOST_32(address.host), address.port);
}

constexpr size_t kMarkerSize = sizeof(ENetTransport::kUnconnectedMarker);
} // namespace

ENetTransport::ENetTransport(std::int64_t clockBiasMs) : m_ClockBiasMs(clockBiasMs)
{
    InitializeENetOnce();
}

ENetTransport::~ENetTransport()
{
    Close();
}

bool ENetTransport::Open(std::uint16_t port, size_t connections)
{
    // Opening again drops the previous host and its connections first, so m_Host never leaks.
    Close();
    ENetAddress address;
    address.host = ENET_HOST_ANY;
    address.port = port;
    // A spare peer or two so that a refusal can still be told to a connect beyond the limit (ENet
    // itself drops a connect silently when every peer is taken).
    m_Host = enet_host_create(&address, connections + 2, kChannelCount, 0, 0);
    if (m_Host == nullptr)
        return false;
    // Both limits bound what a remote side can make this host buffer; Send refuses larger messages
    // by the same constant.
    m_Host->maximumPacketSize = kMaximumPacketSize;
    m_Host->maximumWaitingData = kMaximumPacketSize;
    // The hook sees each received datagram before ENet parses it, which is how unconnected
    // datagrams share the host's socket.
    m_Host->intercept = reinterpret_cast<ENetInterceptCallback>(&ENetTransport::Intercept);
    return true;
}

void ENetTransport::Close()
{
    if (m_Host == nullptr)
        return;
    // Destroying the host resets its peers without telling the other sides, which then have to
    // time out. Callers who want a clean goodbye disconnect first and keep servicing until it is
    // done.
    enet_host_destroy(m_Host);
    m_Host = nullptr;
    m_Unconnected.clear();
}

std::uint16_t ENetTransport::GetLocalPort() const
{
    if (m_Host == nullptr)
        return 0;
    // Asking the socket gives the port the system really chose when Open was called with port 0;
    // the host's own record is only the fallback.
    ENetAddress bound;
    if (enet_socket_get_address(m_Host->socket, &bound) == 0)
        return bound.port;
    return m_Host->address.port;
}

int ENetTransport::Connect(const PeerAddress& address)
{
    if (m_Host == nullptr)
        return -1;
    // This only starts the attempt. The outcome comes later from Service, as a connect or a
    // disconnect event with the same connection number.
    const ENetAddress target = ToENet(address);
    ENetPeer* peer = enet_host_connect(m_Host, &target, kChannelCount, 0);
    if (peer == nullptr)
        return -1;
    // A connection number is the peer's index in the host's fixed peer array, so Send, Disconnect
    // and Reset can turn it back into a peer. ENet reuses peers, so a number is meaningful only
    // while its connection lasts.
    return static_cast<int>(peer - m_Host->peers);
}

bool ENetTransport::Send(int connection, int channel, bool reliable, const std::uint8_t* data, size_t size)
{
    if (m_Host == nullptr || connection < 0 || static_cast<size_t>(connection) >= m_Host->peerCount || size > kMaximumPacketSize)
        return false;
    ENetPeer* peer = &m_Host->peers[connection];
    if (peer->state != ENET_PEER_STATE_CONNECTED)
        return false;
    ENetPacket* packet = enet_packet_create(data, size, reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    if (packet == nullptr)
        return false;
    // ENet takes ownership of the packet only when the send succeeds; on failure it must be
    // destroyed here or it leaks.
    if (enet_peer_send(peer, static_cast<enet_uint8>(channel), packet) != 0)
    {
        enet_packet_destroy(packet);
        return false;
    }
    return true;
}

void ENetTransport::Disconnect(int connection, std::uint32_t data)
{
    // A graceful end: the peer stays in use until the other side answers or times out, and Service
    // then reports the disconnect.
    if (m_Host != nullptr && connection >= 0 && static_cast<size_t>(connection) < m_Host->peerCount)
        enet_peer_disconnect(&m_Host->peers[connection], data);
}

void ENetTransport::Reset(int connection)
{
    // The peer is freed at once, with no disconnect event here and no notice to the other side.
    if (m_Host != nullptr && connection >= 0 && static_cast<size_t>(connection) < m_Host->peerCount)
        enet_peer_reset(&m_Host->peers[connection]);
}

void ENetTransport::SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size)
{
    if (m_Host == nullptr)
        return;
    // The marker goes in front so that the receiving Intercept can tell this datagram from ENet's
    // own traffic.
    std::vector<std::uint8_t> datagram(kUnconnectedMarker, kUnconnectedMarker + kMarkerSize);
    datagram.insert(datagram.end(), data, data + size);
    const ENetAddress target = ToENet(address);
    ENetBuffer buffer;
    buffer.data = datagram.data();
    buffer.dataLength = datagram.size();
    // The result is ignored: the datagram is sent outside any connection, with no delivery
    // promised.
    enet_socket_send(m_Host->socket, &target, &buffer, 1);
}

int ENetTransport::Intercept(_ENetHost* host, void*)
{
    // Answering 0 hands the datagram to ENet as usual. The length test comes first so that memcmp
    // never reads past a short datagram.
    if (host->receivedDataLength < kMarkerSize || std::memcmp(host->receivedData, kUnconnectedMarker, kMarkerSize) != 0)
        return 0;
    if (tServicingQueue != nullptr)
    {
        NetTransportEvent event;
        event.type = NetTransportEvent::kUnconnected;
        event.address = FromENet(host->receivedAddress);
        // Only the part after the marker is kept: with the 10-byte marker, a 25-byte datagram
        // yields 15 bytes.
        event.bytes.assign(host->receivedData + kMarkerSize, host->receivedData + host->receivedDataLength);
        tServicingQueue->push_back(std::move(event));
    }
    // Answering 1 tells ENet the datagram is dealt with, so it is not parsed as protocol data.
    return 1;
}

bool ENetTransport::Service(NetTransportEvent& event)
{
    event = NetTransportEvent();
    if (m_Host == nullptr)
        return false;
    // Waiting datagrams are handed out one per call before the host is serviced again, so the
    // queue is drained before it can grow further.
    if (m_Unconnected.empty())
    {
        ENetEvent got;
        // Intercept runs inside enet_host_service on this same thread, so the pointer is set just
        // for that call. Being thread-local, it keeps transports serviced on different threads
        // apart.
        tServicingQueue = &m_Unconnected;
        // A timeout of 0 makes this a poll that returns at once.
        const int result = enet_host_service(m_Host, &got, 0);
        tServicingQueue = nullptr;
        if (result > 0)
        {
            event.connection = static_cast<int>(got.peer - m_Host->peers);
            event.address = FromENet(got.peer->address);
            switch (got.type)
            {
            case ENET_EVENT_TYPE_CONNECT:
                event.type = NetTransportEvent::kConnect;
                return true;
            case ENET_EVENT_TYPE_DISCONNECT:
                event.type = NetTransportEvent::kDisconnect;
                event.data = got.data;
                return true;
            case ENET_EVENT_TYPE_RECEIVE:
                event.type = NetTransportEvent::kReceive;
                event.channel = got.channelID;
                // The event takes its own copy, because a received packet belongs to the caller
                // and is destroyed on the next line.
                event.bytes.assign(got.packet->data, got.packet->data + got.packet->dataLength);
                enet_packet_destroy(got.packet);
                return true;
            default:
                break;
            }
        }
    }
    // Reached when ENet had no event; the service call above may still have queued datagrams
    // through Intercept. Those queued alongside an ENet event wait for a later call.
    if (m_Unconnected.empty())
        return false;
    event = std::move(m_Unconnected.front());
    m_Unconnected.pop_front();
    return true;
}

void ENetTransport::Flush()
{
    if (m_Host != nullptr)
        enet_host_flush(m_Host);
}

std::uint64_t ENetTransport::GetTimeMs() const
{
    // The time is cut to whole milliseconds before the signed bias is added: 12.3456 s with a bias
    // of -500 gives 12345 - 500 = 11845.
    return static_cast<std::uint64_t>(static_cast<std::int64_t>(GetMonotonicTimeSeconds() * 1000.0) + m_ClockBiasMs);
}

void ENetTransport::SleepMs(unsigned milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
