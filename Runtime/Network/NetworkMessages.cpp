// The bytes of the engine's messages: headers, relay headers, and each message's fields.
#include "Runtime/Network/NetworkMessages.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Reads fields in order until one does not fit; every later field is left alone (the records
// are zeroed before reading).
class FieldReader
{
public:
    // Only a reference is kept, so the stream must outlive the reader.
    explicit FieldReader(BitStream& stream) : m_Stream(stream) {}
    template <class T> FieldReader& operator()(T& value)
    {
        // Once m_Ok is false the && skips the read, so later fields keep the values they had.
        // Returning the reader lets calls be chained in wire order and checked once at the end
        // with Ok.
        m_Ok = m_Ok && m_Stream.Read(value);
        return *this;
    }
    // Addresses and view IDs have their own coding. These overloads win over the template, which
    // would hand them to the stream as plain values.
    FieldReader& operator()(PeerAddress& address)
    {
        m_Ok = m_Ok && address.Read(m_Stream);
        return *this;
    }
    FieldReader& operator()(NetworkViewID& id)
    {
        m_Ok = m_Ok && id.Read(m_Stream);
        return *this;
    }
    // A byte count followed by that many bytes; a count beyond the bytes left fails before
    // anything is allocated.
    FieldReader& Bytes(std::string& bytes, UInt32 count)
    {
        // The division rounds down to whole bytes: with 20 bits left, a count of 2 passes and a
        // count of 3 fails.
        if (!m_Ok || m_Stream.GetNumberOfUnreadBits() / 8 < count)
        {
            m_Ok = false;
            return *this;
        }
        bytes.resize(count);
        m_Stream.Read(bytes.data(), count);
        return *this;
    }
    bool Ok() const { return m_Ok; }

private:
    BitStream& m_Stream;
    bool m_Ok = true;
};

const size_t kTimeStampedHeaderBytes = 9; // marker and 64-bit stamp
} // namespace

// ---- Header ----

void WriteMessageID(BitStream& stream, UInt8 id)
{
    stream.Write(id);
}

void WriteTimeStampedMessageID(BitStream& stream, UInt64 timeStamp, UInt8 id)
{
    // The casts make the marker a single byte; the enum's own type may be wider and would shift
    // everything after it.
    stream.Write(static_cast<UInt8>(kNetTimeStamp));
    stream.Write(timeStamp);
    stream.Write(id);
}

bool ReadMessageHeader(BitStream& stream, NetworkMessageHeader& header)
{
    // Clears what an earlier message left, so a reused header can't keep an old time stamp.
    header = NetworkMessageHeader();
    if (!stream.Read(header.id))
        return false;
    // The first byte is already consumed here. A 10-byte message has 72 bits left and is read as
    // stamped; a 9-byte one has 64, and its id stays the marker.
    if (header.id != kNetTimeStamp || stream.GetNumberOfUnreadBits() < kTimeStampedHeaderBytes * 8)
        return true;
    header.hasTimeStamp = true;
    stream.Read(header.timeStamp);
    stream.Read(header.id);
    return true;
}

UInt8 GetMessageID(const std::uint8_t* data, size_t size)
{
    if (data == nullptr || size == 0)
        return 0;
    // The size here is that of the whole message, so "more than 9" matches the 72 unread bits
    // ReadMessageHeader asks for. The two must change together.
    if (data[0] == kNetTimeStamp && size > kTimeStampedHeaderBytes)
        return data[kTimeStampedHeaderBytes];
    return data[0];
}

// ---- Relay headers ----

void WriteRelayToServerHeader(BitStream& stream)
{
    stream.Write(static_cast<UInt8>(kRelayToServer));
}

void WriteRelayToClientHeader(BitStream& stream, const PeerAddress& client)
{
    stream.Write(static_cast<UInt8>(kRelayToClient));
    client.Write(stream);
}

void WriteRelayedFromClientHeader(BitStream& stream, const PeerAddress& client)
{
    stream.Write(static_cast<UInt8>(kRelayedFromClient));
    client.Write(stream);
}

bool ReadRelayAddress(BitStream& stream, PeerAddress& client)
{
    // Starts from a default address, so that a failed read doesn't leave the caller with the
    // previous client.
    client = PeerAddress();
    return client.Read(stream);
}

bool WriteViewIDOrRefuse(BitStream& stream, const NetworkViewID& viewID, int messageID, const char* what)
{
    // On false, whatever the caller wrote earlier is still in the stream, so the caller must drop
    // the whole message.
    if (viewID.Write(stream))
        return true;
    if (messageID != 0)
        ErrorString(FormatString("Message %d is not sent: the view ID '%s' can not be coded on the wire", messageID,
                                 viewID.ToString().c_str()));
    else
        ErrorString(FormatString("Call '%s' is not sent: the view ID '%s' can not be coded on the wire", what,
                                 viewID.ToString().c_str()));
    return false;
}

// ---- Messages ----

bool StateMessageHeader::Write(BitStream& stream) const
{
    WriteTimeStampedMessageID(stream, timeStamp, id);
    return WriteViewIDOrRefuse(stream, viewID, id);
}

bool StateMessageHeader::Read(BitStream& stream)
{
    // The id and time stamp are not touched: they belong to the header, which ReadMessageHeader
    // has to take off first.
    return viewID.Read(stream);
}

bool SetPlayerIDMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kSetPlayerID);
    stream.Write(version);
    stream.Write(serverPlayerID);
    stream.Write(playerID);
    stream.Write(batchSize);
    // The count goes out as 32 bits whatever the width of size_t, to match the UInt32 that Read
    // expects.
    stream.Write(static_cast<UInt32>(batches.size()));
    for (UInt32 batch : batches)
        stream.Write(batch);
    return true;
}

bool SetPlayerIDMessage::Read(BitStream& stream)
{
    *this = SetPlayerIDMessage();
    // The default is the current protocol version. Zeroing it keeps a message that is cut short
    // from passing as one with a valid version.
    version = 0;
    UInt32 count = 0;
    FieldReader read(stream);
    read(version)(serverPlayerID)(playerID)(batchSize)(count);
    if (!read.Ok())
        return false;
    // Only as many indexes as the message can hold are taken.
    const size_t fits = stream.GetNumberOfUnreadBits() / 32;
    // With a count of 5 and 96 bits left, fits is 3: three indexes are read and the result is
    // false. A huge count therefore can't cause a huge allocation.
    batches.resize(count < fits ? count : fits);
    for (UInt32& batch : batches)
        stream.Read(batch);
    return count <= fits;
}

bool RemoveRPCsMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kRemoveRPCs);
    stream.Write(playerID);
    // The group bits come after the view ID, so a refusal ends the message half written.
    if (!WriteViewIDOrRefuse(stream, viewID, kRemoveRPCs))
        return false;
    stream.Write(groupBits);
    return true;
}

bool RemoveRPCsMessage::Read(BitStream& stream)
{
    *this = RemoveRPCsMessage();
    // The default of -1 stands for any player; a message too short to name one must not be left
    // with that meaning.
    playerID = 0;
    return FieldReader(stream)(playerID)(viewID)(groupBits).Ok();
}

bool ClientInitMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kClientInit);
    stream.Write(version);
    return true;
}

bool ClientInitMessage::Read(BitStream& stream)
{
    version = 0;
    return FieldReader(stream)(version).Ok();
}

bool RelayedClientInitMessage::Write(BitStream& stream) const
{
    // Shares its id with ClientInitMessage but carries two versions instead of one. The id can't
    // tell them apart, so the receiver must know whether the message came through the proxy.
    WriteMessageID(stream, kClientInit);
    stream.Write(proxyVersion);
    stream.Write(clientVersion);
    return true;
}

bool RelayedClientInitMessage::Read(BitStream& stream)
{
    proxyVersion = clientVersion = 0;
    return FieldReader(stream)(proxyVersion)(clientVersion).Ok();
}

bool ProxiedClientInitMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kProxiedClientInit);
    stream.Write(version);
    server.Write(stream);
    // This flag tells the reader whether a length and the password bytes follow; without a
    // password the NAT fields come next.
    stream.Write(!password.empty());
    if (!password.empty())
    {
        stream.Write(static_cast<UInt32>(password.size()));
        stream.Write(password.data(), password.size());
    }
    stream.Write(useNat);
    stream.Write(natVersion);
    return true;
}

bool ProxiedClientInitMessage::Read(BitStream& stream)
{
    *this = ProxiedClientInitMessage();
    version = natVersion = 0;
    bool hasPassword = false;
    FieldReader read(stream);
    read(version)(server)(hasPassword);
    // If the flag itself could not be read it is still false, so this block is skipped and the
    // last line reports the failure.
    if (hasPassword)
    {
        UInt32 length = 0;
        // Bytes takes the length by value, so it depends on read(length) running first; C++17
        // guarantees that order for a chained call.
        read(length).Bytes(password, length);
        if (!read.Ok())
            password.clear();
    }
    return read(useNat)(natVersion).Ok();
}

bool RelayInitRequest::Write(BitStream& stream) const
{
    WriteMessageID(stream, kRelayInit);
    stream.Write(version);
    return true;
}

bool RelayInitRequest::Read(BitStream& stream)
{
    version = 0;
    return FieldReader(stream)(version).Ok();
}

bool RelayInitAnswer::Write(BitStream& stream) const
{
    WriteMessageID(stream, kRelayInit);
    stream.Write(proxyVersion);
    stream.Write(port);
    return true;
}

bool RelayInitAnswer::Read(BitStream& stream)
{
    proxyVersion = 0;
    // Port 0 means that none was reserved, so a short answer reads as a refusal.
    port = 0;
    return FieldReader(stream)(proxyVersion)(port).Ok();
}

bool HostIdentifierMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kMasterServerHostID);
    stream.Write(identifier);
    return true;
}

bool HostIdentifierMessage::Read(BitStream& stream)
{
    identifier = 0;
    return FieldReader(stream)(identifier).Ok();
}

bool RedirectMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kMasterServerRedirect);
    masterServer.Write(stream);
    facilitator.Write(stream);
    return true;
}

bool RedirectMessage::Read(BitStream& stream)
{
    *this = RedirectMessage();
    return FieldReader(stream)(masterServer)(facilitator).Ok();
}

bool MasterServerTextMessage::Write(BitStream& stream) const
{
    WriteMessageID(stream, kMasterServerText);
    stream.Write(static_cast<UInt32>(text.size()));
    stream.Write(text.data(), text.size());
    return true;
}

bool MasterServerTextMessage::Read(BitStream& stream)
{
    text.clear();
    UInt32 length = 0;
    FieldReader read(stream);
    read(length);
    // A length of 0, or one such as 0xFFFFFFFF that is -1 when signed, skips the bytes and still
    // succeeds with empty text. A length of 5 with 3 bytes left goes to Bytes and fails.
    if (read.Ok() && static_cast<SInt32>(length) >= 1)
        read.Bytes(text, length);
    if (!read.Ok())
        text.clear();
    return read.Ok();
}

bool AddressTestRequest::Write(BitStream& stream) const
{
    WriteMessageID(stream, kAddressTestRequest);
    stream.Write(localPort);
    return true;
}

bool AddressTestRequest::Read(BitStream& stream)
{
    localPort = 0;
    return FieldReader(stream)(localPort).Ok();
}
