// NetTransport: what the kit's peer needs of a datagram transport with connections: a local port,
// connections with two reliable channels and one sequenced unreliable one, disconnection data, and
// raw unconnected datagrams. ENet carries it on the wire; the in-process fake carries it in tests.
#pragma once

#include "Platform/Net/PeerAddress.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct NetTransportEvent
{
    enum Type
    {
        kNone,
        kConnect,     // a connection (incoming or one this side asked for) is up
        kReceive,     // a message on a connection
        kDisconnect,  // a connection ended: data is the other side's disconnection data, 0 for a time-out
        kUnconnected, // a raw datagram from an address without a connection
    };
    Type type = kNone;
    int connection = -1;
    PeerAddress address;
    std::uint32_t data = 0;
    int channel = 0;
    std::vector<std::uint8_t> bytes;
};

class NetTransport
{
public:
    // Channels every connection has.
    enum
    {
        kOrderedChannel = 0,  // reliable ordered, and unreliable sequenced
        kReliableChannel = 1, // reliable (ordered on its own)
        kControlChannel = 2,  // the kit's own handshake and pings
        kChannelCount = 3,
    };
    // The largest message and the most data waiting for delivery on one connection.
    static constexpr size_t kMaximumPacketSize = 1024 * 1024;

    virtual ~NetTransport() = default;

    // Binds the port (0: any free port) with room for `connections` connections. False when the port
    // cannot be had.
    virtual bool Open(std::uint16_t port, size_t connections) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual std::uint16_t GetLocalPort() const = 0;
    // Starts a connection; its handle, or -1 when no room is left. kConnect or kDisconnect follows.
    virtual int Connect(const PeerAddress& address) = 0;
    virtual bool Send(int connection, int channel, bool reliable, const std::uint8_t* data, size_t size) = 0;
    // Ends a connection, telling the other side `data`; kDisconnect(data) follows here when it is done.
    virtual void Disconnect(int connection, std::uint32_t data) = 0;
    // Forgets a connection at once, telling nobody (the other side times out).
    virtual void Reset(int connection) = 0;
    virtual void SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size) = 0;
    // The next event; false when none waits.
    virtual bool Service(NetTransportEvent& event) = 0;
    // Sends what is queued.
    virtual void Flush() = 0;
    // The transport's clock in milliseconds.
    virtual std::uint64_t GetTimeMs() const = 0;
    virtual void SleepMs(unsigned milliseconds) = 0;
};

// The transport new peers get: ENet, unless a test installed another factory (null restores ENet).
typedef std::function<std::unique_ptr<NetTransport>()> NetTransportFactory;
void SetNetTransportFactory(NetTransportFactory factory);
std::unique_ptr<NetTransport> CreateNetTransport();
