// FakeNetTransport: the kit's transport on a FakeNetwork, with ENet's connection behaviour: a
// connect beyond the free slots is dropped silently, a reset connection times out on the other
// side, unreliable messages older than the newest received on their channel are dropped.
#pragma once

#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetTransport.h"

#include <deque>

class FakeNetTransport : public NetTransport
{
public:
    // clockBiasMs moves this transport's clock against the network's (peers on other machines).
    explicit FakeNetTransport(FakeNetwork& network, std::int64_t clockBiasMs = 0) : m_Network(&network), m_ClockBiasMs(clockBiasMs) {}
    ~FakeNetTransport() override;

    bool Open(std::uint16_t port, size_t connections) override;
    void Close() override;
    bool IsOpen() const override { return m_Port != 0; }
    std::uint16_t GetLocalPort() const override { return m_Port; }
    int Connect(const PeerAddress& address) override;
    bool Send(int connection, int channel, bool reliable, const std::uint8_t* data, size_t size) override;
    void Disconnect(int connection, std::uint32_t data) override;
    void Reset(int connection) override;
    void SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size) override;
    bool Service(NetTransportEvent& event) override;
    void Flush() override {}
    std::uint64_t GetTimeMs() const override { return m_Network->GetTime() + m_ClockBiasMs; }
    // Sleeping advances nobody's clock: the test drives the network's time.
    void SleepMs(unsigned) override {}

    static constexpr std::uint32_t kLoopback = 0x7F000001u;

private:
    struct Slot
    {
        enum State
        {
            kFree,
            kConnecting,
            kConnected,
            kDisconnecting,
        };
        State state = kFree;
        std::uint16_t remotePort = 0;
        int remoteConnection = -1;
        std::uint32_t disconnectData = 0;
        std::uint32_t sendSequence[kChannelCount] = {};
        std::uint32_t newestUnreliable[kChannelCount] = {};
        bool receivedUnreliable[kChannelCount] = {};
    };

    void Deliver(FakeNetwork::Segment& segment);
    void PushEvent(NetTransportEvent::Type type, int connection, std::uint16_t port, std::uint32_t data = 0);
    FakeNetwork::Segment To(int connection, FakeNetwork::Segment::Kind kind) const;
    bool IsValid(int connection) const { return connection >= 0 && static_cast<size_t>(connection) < m_Slots.size(); }

    FakeNetwork* m_Network;
    std::int64_t m_ClockBiasMs = 0;
    std::uint16_t m_Port = 0;
    std::vector<Slot> m_Slots;
    std::deque<NetTransportEvent> m_Events;
};
