// FakeNetTransport: connections and datagrams over the in-process network.
#include "Platform/Net/FakeNetTransport.h"

// Plays the part of an ENet host on top of a FakeNetwork, with a table of slots standing for
// peers. Calls such as Connect, Send and Disconnect post segments to the network; Service takes
// the segments that have come due, lets Deliver run them through the slot's state machine, and
// hands out the resulting events one at a time. Nothing arrives unless the network's clock moves
// and Service is called. The network must outlive an open transport or close it, since closing
// posts to it and unbinds the port.
FakeNetTransport::~FakeNetTransport()
{
    Close();
}

bool FakeNetTransport::Open(std::uint16_t port, size_t connections)
{
    Close();
    if (port == 0)
        port = m_Network->FreePort();
    // Bind refuses a port already in use. m_Port is still 0 then, so the transport stays closed.
    if (!m_Network->Bind(port, this))
        return false;
    m_Port = port;
    // Two slots beyond the request, as in ENetTransport::Open, so limits behave alike on both
    // transports.
    m_Slots.assign(connections + 2, Slot());
    return true;
}

void FakeNetTransport::Close()
{
    if (m_Port == 0)
        return;
    // The other sides are told only through a time-out, as if this one had vanished. This must
    // come before the port and slots are cleared, because To reads both. Slots still connecting
    // are passed over: they know no remote connection number yet.
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (m_Slots[i].state == Slot::kConnected || m_Slots[i].state == Slot::kDisconnecting)
            m_Network->Post(To(static_cast<int>(i), FakeNetwork::Segment::kTimeout));
    m_Network->Unbind(m_Port);
    m_Port = 0;
    m_Slots.clear();
    m_Events.clear();
}

FakeNetwork::Segment FakeNetTransport::To(int connection, FakeNetwork::Segment::Kind kind) const
{
    FakeNetwork::Segment segment;
    segment.kind = kind;
    segment.fromPort = m_Port;
    segment.fromConnection = connection;
    // The caller must pass a valid connection number: the slot is read without a check. While
    // connecting, remoteConnection is still -1.
    segment.toPort = m_Slots[connection].remotePort;
    segment.toConnection = m_Slots[connection].remoteConnection;
    return segment;
}

int FakeNetTransport::Connect(const PeerAddress& address)
{
    if (m_Port == 0)
        return -1;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        Slot& slot = m_Slots[i];
        if (slot.state != Slot::kFree)
            continue;
        // A fresh slot clears the sequence numbers and flags of the connection that used it
        // before.
        slot = Slot();
        slot.state = Slot::kConnecting;
        slot.remotePort = address.port;
        const int connection = static_cast<int>(i);
        // The fake network exists only at the loopback address. An attempt to any other address
        // sends nothing and simply runs into the time-out below.
        if (address.address == kLoopback)
            m_Network->Post(To(connection, FakeNetwork::Segment::kConnect));
        // Whether or not anybody answers, the attempt times out unless accepted first.
        FakeNetwork::Segment timeout = To(connection, FakeNetwork::Segment::kTimeout);
        // To addressed the segment to the other side; these lines turn it round so that it comes
        // back to this slot. The -1 as sender marks it as the attempt's own time-out. With the
        // network's defaults, an attempt made at time 1000 fails at 6000.
        timeout.toPort = m_Port;
        timeout.toConnection = connection;
        timeout.fromPort = address.port;
        timeout.fromConnection = -1;
        m_Network->Post(timeout);
        return connection;
    }
    return -1;
}

bool FakeNetTransport::Send(int connection, int channel, bool reliable, const std::uint8_t* data, size_t size)
{
    if (!IsValid(connection) || m_Slots[connection].state != Slot::kConnected || channel < 0 || channel >= kChannelCount ||
        size > kMaximumPacketSize)
        return false;
    FakeNetwork::Segment segment = To(connection, FakeNetwork::Segment::kData);
    segment.channel = channel;
    segment.reliable = reliable;
    // Numbers start at 1 and are shared by reliable and unreliable messages of the channel; only
    // the unreliable ones are compared on arrival.
    segment.sequence = ++m_Slots[connection].sendSequence[channel];
    segment.bytes.assign(data, data + size);
    m_Network->Post(std::move(segment));
    return true;
}

void FakeNetTransport::Disconnect(int connection, std::uint32_t data)
{
    if (!IsValid(connection))
        return;
    Slot& slot = m_Slots[connection];
    // An attempt not yet accepted is dropped on the spot, and no disconnect event follows.
    if (slot.state == Slot::kConnecting)
    {
        slot = Slot();
        return;
    }
    if (slot.state != Slot::kConnected)
        return;
    FakeNetwork::Segment segment = To(connection, FakeNetwork::Segment::kDisconnect);
    segment.data = data;
    m_Network->Post(std::move(segment));
    // The slot stays taken until the answer or the time-out arrives, and Deliver then reports the
    // disconnect with the data kept here.
    slot.state = Slot::kDisconnecting;
    slot.disconnectData = data;
    // An answer that never comes ends the connection all the same.
    FakeNetwork::Segment timeout = To(connection, FakeNetwork::Segment::kTimeout);
    // Turned round to come back to this slot, but with the real remote number as sender, so
    // Deliver does not take it for a connect's time-out. If the answer comes first the slot is
    // already free and this is ignored.
    timeout.toPort = m_Port;
    timeout.toConnection = connection;
    timeout.fromPort = slot.remotePort;
    timeout.fromConnection = slot.remoteConnection;
    m_Network->Post(timeout);
}

void FakeNetTransport::Reset(int connection)
{
    if (!IsValid(connection))
        return;
    // Posted before the slot is cleared, since To needs its remote port and number. The other side
    // learns of the reset after the network's time-out, while this side gets no event.
    if (m_Slots[connection].state == Slot::kConnected || m_Slots[connection].state == Slot::kDisconnecting)
        m_Network->Post(To(connection, FakeNetwork::Segment::kTimeout));
    m_Slots[connection] = Slot();
}

void FakeNetTransport::SendUnconnected(const PeerAddress& address, const std::uint8_t* data, size_t size)
{
    if (m_Port == 0 || address.address != kLoopback)
        return;
    FakeNetwork::Segment segment;
    segment.kind = FakeNetwork::Segment::kUnconnected;
    segment.fromPort = m_Port;
    segment.toPort = address.port;
    segment.bytes.assign(data, data + size);
    m_Network->Post(std::move(segment));
}

void FakeNetTransport::PushEvent(NetTransportEvent::Type type, int connection, std::uint16_t port, std::uint32_t data)
{
    NetTransportEvent event;
    event.type = type;
    event.connection = connection;
    event.address = PeerAddress(kLoopback, port);
    event.data = data;
    m_Events.push_back(std::move(event));
}

void FakeNetTransport::Deliver(FakeNetwork::Segment& segment)
{
    typedef FakeNetwork::Segment Segment;
    const bool known = IsValid(segment.toConnection);
    Slot* slot = known ? &m_Slots[segment.toConnection] : nullptr;
    // Guards against segments meant for an earlier user of the slot: port and connection number
    // must both fit. While connecting, the remote number is not known yet, so the port alone
    // decides.
    const bool matches = slot != nullptr && slot->state != Slot::kFree && slot->remotePort == segment.fromPort &&
                         (slot->remoteConnection == segment.fromConnection || slot->state == Slot::kConnecting);
    switch (segment.kind)
    {
    case Segment::kConnect:
        for (size_t i = 0; i < m_Slots.size(); ++i)
        {
            if (m_Slots[i].state != Slot::kFree)
                continue;
            m_Slots[i] = Slot();
            m_Slots[i].state = Slot::kConnected;
            m_Slots[i].remotePort = segment.fromPort;
            m_Slots[i].remoteConnection = segment.fromConnection;
            // The answer carries this slot's number, which the connecting side stores as its
            // remoteConnection.
            m_Network->Post(To(static_cast<int>(i), Segment::kAccept));
            PushEvent(NetTransportEvent::kConnect, static_cast<int>(i), segment.fromPort);
            return;
        }
        return; // full: dropped without a word, as ENet does
    case Segment::kAccept:
        // An answer to an attempt already given up finds no matching slot and is ignored.
        if (matches && slot->state == Slot::kConnecting)
        {
            slot->state = Slot::kConnected;
            slot->remoteConnection = segment.fromConnection;
            PushEvent(NetTransportEvent::kConnect, segment.toConnection, segment.fromPort);
        }
        return;
    case Segment::kData:
    {
        if (!matches || slot->state != Slot::kConnected)
            return;
        const int channel = segment.channel;
        if (!segment.reliable)
        {
            // Unreliable messages sent as 1, 2, 3 and arriving as 1, 3, 2 give events for 1 and 3;
            // the late 2 is dropped because 2 <= 3. The flag lets the first one through whatever
            // its number.
            if (slot->receivedUnreliable[channel] && segment.sequence <= slot->newestUnreliable[channel])
                return; // older than one already delivered
            slot->receivedUnreliable[channel] = true;
            slot->newestUnreliable[channel] = segment.sequence;
        }
        NetTransportEvent event;
        event.type = NetTransportEvent::kReceive;
        event.connection = segment.toConnection;
        event.address = PeerAddress(kLoopback, segment.fromPort);
        event.channel = channel;
        event.bytes = std::move(segment.bytes);
        m_Events.push_back(std::move(event));
        return;
    }
    case Segment::kDisconnect:
        // A slot already disconnecting is accepted too, so two sides that disconnect at the same
        // moment both finish.
        if (matches && (slot->state == Slot::kConnected || slot->state == Slot::kDisconnecting))
        {
            // The answer is built before the slot is cleared, because To reads the remote port and
            // number from it.
            FakeNetwork::Segment ack = To(segment.toConnection, Segment::kDisconnectAck);
            ack.data = segment.data;
            m_Network->Post(ack);
            *slot = Slot();
            PushEvent(NetTransportEvent::kDisconnect, segment.toConnection, segment.fromPort, segment.data);
        }
        return;
    case Segment::kDisconnectAck:
        if (matches && slot->state == Slot::kDisconnecting)
        {
            const std::uint32_t data = slot->disconnectData;
            *slot = Slot();
            PushEvent(NetTransportEvent::kDisconnect, segment.toConnection, segment.fromPort, data);
        }
        return;
    case Segment::kTimeout:
        // A connect's own time-out (from no connection) ends only an attempt still waiting.
        if (matches && (slot->state == Slot::kConnecting) == (segment.fromConnection == -1))
        {
            // When this side asked for the disconnect its own data is reported; otherwise the
            // connection was lost and the data is 0.
            const std::uint32_t data = slot->state == Slot::kDisconnecting ? slot->disconnectData : 0;
            *slot = Slot();
            PushEvent(NetTransportEvent::kDisconnect, segment.toConnection, segment.fromPort, data);
        }
        return;
    case Segment::kUnconnected:
    {
        NetTransportEvent event;
        event.type = NetTransportEvent::kUnconnected;
        event.address = PeerAddress(kLoopback, segment.fromPort);
        event.bytes = std::move(segment.bytes);
        m_Events.push_back(std::move(event));
        return;
    }
    }
}

bool FakeNetTransport::Service(NetTransportEvent& event)
{
    event = NetTransportEvent();
    // The network is asked only once the earlier events are used up. TakeDue returns its own list,
    // so segments that Deliver posts meanwhile do not disturb the loop.
    if (m_Port != 0 && m_Events.empty())
        for (FakeNetwork::Segment& segment : m_Network->TakeDue(m_Port))
            Deliver(segment);
    if (m_Events.empty())
        return false;
    event = std::move(m_Events.front());
    m_Events.pop_front();
    return true;
}
