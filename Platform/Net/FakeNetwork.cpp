// FakeNetwork: carrying the fake transports' segments with delay, loss and reordering.
#include "Platform/Net/FakeNetwork.h"

#include "Platform/Net/FakeNetTransport.h"

#include <algorithm>

// Simulates the wire between fake transports: Post decides when a segment arrives, or that it is
// lost, and stores it; TakeDue hands a port the segments whose time has come on the manually
// driven clock. The random draws come from one seeded generator, so the same seed and the same
// calls repeat the same run.
FakeNetwork::FakeNetwork(unsigned seed) : m_Random(seed) {}

FakeNetwork::~FakeNetwork()
{
    // Transports still open lose their network.
    std::map<std::uint16_t, FakeNetTransport*> ports;
    // Each Close calls Unbind, which erases from m_Ports; looping over a separate map keeps the
    // iterators valid.
    ports.swap(m_Ports);
    for (auto& [port, transport] : ports)
        transport->Close();
}

bool FakeNetwork::Bind(std::uint16_t port, FakeNetTransport* transport)
{
    return m_Ports.emplace(port, transport).second;
}

std::uint16_t FakeNetwork::FreePort() const
{
    std::uint16_t port = 40000;
    while (m_Ports.count(port) != 0)
        ++port;
    return port;
}

void FakeNetwork::Unbind(std::uint16_t port)
{
    m_Ports.erase(port);
}

FakeNetTransport* FakeNetwork::Find(std::uint16_t port) const
{
    auto found = m_Ports.find(port);
    return found == m_Ports.end() ? nullptr : found->second;
}

bool FakeNetwork::Lost()
{
    return m_Loss > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) < m_Loss;
}

unsigned FakeNetwork::Delay()
{
    return std::uniform_int_distribution<unsigned>(m_DelayMin, m_DelayMax)(m_Random);
}

void FakeNetwork::Post(Segment segment)
{
    // A segment dropped here never reaches the tap and is not counted as lost.
    if (m_Meddler && !m_Meddler(segment))
        return;
    if (m_Tap)
        m_Tap(segment);
    const bool reliable = segment.kind != Segment::kUnconnected && segment.kind != Segment::kTimeout &&
                          (segment.kind != Segment::kData || segment.reliable);
    // Time-outs ignore this delay, loss and reordering, and arrive exactly m_TimeoutMs from now.
    std::uint64_t at = m_Now + Delay();
    if (segment.kind == Segment::kTimeout)
        at = m_Now + m_TimeoutMs;
    else if (reliable)
    {
        // Each loss costs a retransmission; the order per connection and channel is kept.
        while (Lost())
        {
            ++m_Dropped;
            // With the default delay of 1, each loss adds 52 ms: posted at 1000 and lost twice, a
            // segment arrives at 1001 + 104 = 1105.
            at += 2 * m_DelayMax + 50;
        }
        // Port, connection and channel occupy separate bits; control segments share the value 0xFF
        // in place of a channel.
        const std::uint64_t key = (std::uint64_t(segment.fromPort) << 40) | (std::uint64_t(std::uint32_t(segment.fromConnection)) << 8) |
                                  std::uint64_t(segment.kind == Segment::kData ? segment.channel : 0xFF);
        std::uint64_t& tail = m_ReliableTail[key];
        // If the previous segment arrives at 1080, one drawn for 1060 is moved to 1080, and the
        // order number breaks the tie.
        at = std::max(at, tail);
        tail = at;
    }
    else
    {
        if (Lost())
        {
            ++m_Dropped;
            return;
        }
        if (m_ReorderChance > 0.0 && std::uniform_real_distribution<double>(0.0, 1.0)(m_Random) < m_ReorderChance)
            at += std::uniform_int_distribution<unsigned>(0, m_ReorderMs)(m_Random);
    }
    segment.deliverAt = at;
    segment.order = m_NextOrder++;
    m_InFlight.push_back(std::move(segment));
}

std::vector<FakeNetwork::Segment> FakeNetwork::TakeDue(std::uint16_t port)
{
    std::vector<Segment> due;
    // Segments that stay are shifted forward over the taken ones in a single pass; the check below
    // avoids moving one onto itself.
    auto keep = m_InFlight.begin();
    for (auto it = m_InFlight.begin(); it != m_InFlight.end(); ++it)
    {
        if (it->toPort == port && it->deliverAt <= m_Now)
            due.push_back(std::move(*it));
        else
        {
            if (keep != it)
                *keep = std::move(*it);
            ++keep;
        }
    }
    m_InFlight.erase(keep, m_InFlight.end());
    std::sort(due.begin(), due.end(), [](const Segment& a, const Segment& b) {
        return a.deliverAt != b.deliverAt ? a.deliverAt < b.deliverAt : a.order < b.order;
    });
    return due;
}
