// ENetTransport: the kit's transport over ENet, one ENet host per open transport, serviced from
// Service (no thread of its own). Unconnected datagrams carry a marker and are taken out of the
// host's receive path by its intercept hook.
#pragma once

#include "Platform/Net/NetTransport.h"

#include <deque>

struct _ENetHost;

class ENetTransport : public NetTransport
{
public:
    // clockBiasMs moves this transport's clock (test programs set it to show time-stamp shifting
    // between peers whose clocks differ).
    explicit ENetTransport(std::int64_t clockBiasMs = 0);
    ~ENetTransport() override;

    bool Open(std::uint16_t port, size_t connections) override;
    void Close() override;
    bool IsOpen() const override { return m_Host != nullptr; }
    std::uint16_t GetLocalPort() const override;
    int Connect(const PeerAddress& address) override;
    bool Send(int connection, int channel, bool reliable, const std::uint8_t* data, size_t size) override;
    void Disconnect(int connection, std::uint32_t data) override;
    void Reset(int connection) override;
    void SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size) override;
    bool Service(NetTransportEvent& event) override;
    void Flush() override;
    std::uint64_t GetTimeMs() const override;
    void SleepMs(unsigned milliseconds) override;

    // Marks the unconnected datagrams of the kit.
    static constexpr std::uint8_t kUnconnectedMarker[] = {0x7F, 'T', 'a', 'l', 'm', 'a', 'r', 'N', 'e', 't'};

private:
    static int Intercept(_ENetHost* host, void* event);

    _ENetHost* m_Host = nullptr;
    std::int64_t m_ClockBiasMs = 0;
    std::deque<NetTransportEvent> m_Unconnected;
};
