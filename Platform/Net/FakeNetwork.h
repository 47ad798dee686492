// FakeNetwork: an in-process network for tests of the kit's peers. Fake transports open ports on
// it (as 127.0.0.1); it carries their segments with a settable clock, loss, delay and reordering.
// Reliable segments are never lost (a loss costs them a retransmission delay) and keep their order
// per connection and channel; unreliable ones and unconnected datagrams may be dropped or overtaken.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

class FakeNetTransport;

class FakeNetwork
{
public:
    struct Segment
    {
        enum Kind
        {
            kConnect,
            kAccept,
            kData,
            kDisconnect,
            kDisconnectAck,
            kTimeout, // the other side vanished: the connection times out
            kUnconnected,
        };
        Kind kind = kData;
        std::uint16_t fromPort = 0;
        std::uint16_t toPort = 0;
        int fromConnection = -1;
        int toConnection = -1;
        int channel = 0;
        bool reliable = true;
        std::uint32_t sequence = 0;
        std::uint32_t data = 0;
        std::vector<std::uint8_t> bytes;
        std::uint64_t deliverAt = 0;
        std::uint64_t order = 0;
    };

    explicit FakeNetwork(unsigned seed = 1);
    ~FakeNetwork();
    FakeNetwork(const FakeNetwork&) = delete;
    FakeNetwork& operator=(const FakeNetwork&) = delete;

    // ---- The clock (milliseconds). ----
    std::uint64_t GetTime() const { return m_Now; }
    void SetTime(std::uint64_t now) { m_Now = now; }
    void AdvanceTime(std::uint64_t milliseconds) { m_Now += milliseconds; }

    // ---- Conditions. ----
    // The chance (0 ... 1) that a datagram is lost.
    void SetLoss(double loss) { m_Loss = loss; }
    // One-way delay in milliseconds, drawn evenly from the range.
    void SetDelay(unsigned minimum, unsigned maximum)
    {
        m_DelayMin = minimum;
        m_DelayMax = maximum < minimum ? minimum : maximum;
    }
    // The chance that an unreliable datagram is held back by up to `extraMs` more.
    void SetReordering(double chance, unsigned extraMs)
    {
        m_ReorderChance = chance;
        m_ReorderMs = extraMs;
    }
    // How long a connection whose other side vanished takes to time out.
    void SetTimeout(unsigned milliseconds) { m_TimeoutMs = milliseconds; }
    unsigned GetTimeout() const { return m_TimeoutMs; }

    // Datagrams the loss setting dropped so far.
    size_t GetDroppedCount() const { return m_Dropped; }
    // Sees every segment as it is sent (what a capture on the wire would show).
    void SetTap(std::function<void(const Segment&)> tap) { m_Tap = std::move(tap); }
    // Somebody in the middle: sees every segment before the tap and may change it, or drop it by
    // answering false.
    void SetMeddler(std::function<bool(Segment&)> meddler) { m_Meddler = std::move(meddler); }

    // ---- Used by the fake transports. ----
    bool Bind(std::uint16_t port, FakeNetTransport* transport);
    // A free port (from 40000 up).
    std::uint16_t FreePort() const;
    void Unbind(std::uint16_t port);
    FakeNetTransport* Find(std::uint16_t port) const;
    void Post(Segment segment);
    // Segments for the port whose time has come, in delivery order.
    std::vector<Segment> TakeDue(std::uint16_t port);

private:
    bool Lost();
    unsigned Delay();

    std::uint64_t m_Now = 1000;
    double m_Loss = 0.0;
    unsigned m_DelayMin = 1;
    unsigned m_DelayMax = 1;
    double m_ReorderChance = 0.0;
    unsigned m_ReorderMs = 0;
    unsigned m_TimeoutMs = 5000;
    size_t m_Dropped = 0;
    std::uint64_t m_NextOrder = 0;
    std::mt19937 m_Random;
    std::function<void(const Segment&)> m_Tap;
    std::function<bool(Segment&)> m_Meddler;
    std::map<std::uint16_t, FakeNetTransport*> m_Ports;
    std::vector<Segment> m_InFlight;
    // The latest delivery time of reliable segments per (from port, connection, channel).
    std::map<std::uint64_t, std::uint64_t> m_ReliableTail;
};
