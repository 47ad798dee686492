// The message codec: headers with and without time stamp, the relay headers with the one address
// form, every engine message's fields, short messages, lengths and counts from outside, and the
// internal calls' payloads.
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkRPCPayloads.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Platform/Net/BitStreamTestSupport.h"

#include <gtest/gtest.h>

namespace
{
// The stream positioned after the header of the message it holds.
BitStream AfterHeader(const BitStream& written, NetworkMessageHeader* header = nullptr)
{
    BitStream stream(written);
    // The copy is read from its first bit, so the stream a test has written stays untouched and
    // can be read again.
    stream.ResetReadPointer();
    NetworkMessageHeader read;
    // An EXPECT is used because gtest's ASSERT macros need a function that returns void. A failed
    // header read is recorded and the stream is still returned.
    EXPECT_TRUE(ReadMessageHeader(stream, read));
    if (header != nullptr)
        *header = read;
    return stream;
}
} // namespace

TEST(NetworkMessages, ATimeStampedMessageIsReadOnItsTenthByteOnlyPastNineBytes)
{
    StateMessageHeader state;
    // Eight different bytes, so a swapped byte order or a lost half would show in the comparison
    // after reading.
    state.timeStamp = 0x0102030405060708ull;
    state.viewID = NetworkViewID::AllocatedID(7);
    BitStream stream;
    ASSERT_TRUE(state.Write(stream));
    // The marker is byte 0 and the 64-bit time stamp fills bytes 1 to 8, which puts the real
    // message ID at index 9, the tenth byte.
    EXPECT_EQ(stream.GetData()[0], kNetTimeStamp);
    EXPECT_EQ(stream.GetData()[9], kStateUpdate);
    EXPECT_EQ(GetMessageID(stream.GetData(), stream.GetNumberOfBytesUsed()), kStateUpdate);
    NetworkMessageHeader header;
    BitStream read = AfterHeader(stream, &header);
    EXPECT_TRUE(header.hasTimeStamp);
    EXPECT_EQ(header.timeStamp, 0x0102030405060708ull);
    EXPECT_EQ(header.id, kStateUpdate);
    StateMessageHeader back;
    ASSERT_TRUE(back.Read(read));
    EXPECT_EQ(back.viewID, state.viewID);

    // Exactly 9 bytes starting with 27: the message is id 27.
    const std::uint8_t nine[9] = {27, 0, 0, 0, 0, 0, 0, 0, 127};
    // The 127 at index 8 is the value of kStateUpdate, so a lookup that is off by one would return
    // it here. With 9 bytes there is no index 9, and the first byte counts as the ID.
    EXPECT_EQ(GetMessageID(nine, sizeof(nine)), kNetTimeStamp);
    BitStream nineStream(nine, sizeof(nine), false);
    ASSERT_TRUE(ReadMessageHeader(nineStream, header));
    // The header still holds the values of the time-stamped message, so this also shows that a
    // read clears the flag.
    EXPECT_FALSE(header.hasTimeStamp);
    EXPECT_EQ(header.id, kNetTimeStamp);
    // With a length of 0 the result is 0, although the array itself begins with 27: the length
    // decides, not the memory behind the pointer.
    EXPECT_EQ(GetMessageID(nine, 0), 0);
    BitStream empty;
    EXPECT_FALSE(ReadMessageHeader(empty, header));
}

TEST(NetworkMessages, RelayHeadersCarryTheClientInTheWireForm)
{
    PeerAddress client;
    client.SetAddressFromText("192.168.1.10");
    client.port = 25000;
    for (UInt8 relay : {UInt8(kRelayToClient), UInt8(kRelayedFromClient)})
    {
        BitStream stream;
        if (relay == kRelayToClient)
            WriteRelayToClientHeader(stream, client);
        else
            WriteRelayedFromClientHeader(stream, client);
        StateMessageHeader state;
        // The ID is set by hand because a state header otherwise goes out as kStateUpdate.
        state.id = kStateInitial;
        state.viewID = NetworkViewID::SceneID(3);
        ASSERT_TRUE(state.Write(stream));
        const std::uint8_t expected[7] = {relay, 0x3F, 0x57, 0xFE, 0xF5, 0x61, 0xA8};
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(stream.GetData()[i], expected[i]) << (int)relay << " byte " << i;

        NetworkMessageHeader header;
        BitStream read = AfterHeader(stream, &header);
        EXPECT_EQ(header.id, relay);
        PeerAddress back;
        ASSERT_TRUE(ReadRelayAddress(read, back));
        EXPECT_EQ(back, client);
        // The carried message is dispatched on the byte 9 places after its marker.
        EXPECT_EQ(GetMessageID(stream.GetData() + 7, stream.GetNumberOfBytesUsed() - 7), kStateInitial);
        // Reading the address leaves the stream at the carried message, 7 bytes in (1 for the ID,
        // 6 for the address), so a second header read on the same stream picks up the inner
        // message.
        ASSERT_TRUE(ReadMessageHeader(read, header));
        EXPECT_TRUE(header.hasTimeStamp);
        EXPECT_EQ(header.id, kStateInitial);
    }
    BitStream toServer;
    WriteRelayToServerHeader(toServer);
    // The relay to the server is the single byte 133 (binary 10000101). Unlike the other two relay
    // headers it carries no address.
    EXPECT_EQ(BitsOf(toServer), "10000101");
}

TEST(NetworkMessages, SetPlayerIDCarriesTheBatchesAndBoundsItsCount)
{
    // A client with minimum 100 and batch size 50 gets two batches.
    NetworkViewIDAllocator server;
    // The server takes batch 0 for itself first, which is why the client's batches below are 1 and
    // 2.
    server.AllocateBatch(0);
    SetPlayerIDMessage message;
    message.serverPlayerID = 0;
    message.playerID = 1;
    message.batchSize = server.GetBatchSize();
    // Division rounded up, for a minimum of at least 1: (100 - 1) / 50 + 1 = 2. A minimum of 101
    // would give 3.
    const UInt32 count = (UInt32)(server.GetMinimumAvailable() - 1) / message.batchSize + 1;
    for (UInt32 i = 0; i < count; ++i)
        message.batches.push_back(server.AllocateBatch(1));
    BitStream stream;
    ASSERT_TRUE(message.Write(stream));
    // One byte of ID, five 4-byte fields (version, server's player ID, client's player ID, batch
    // size, count) and two 4-byte batch indexes: 29 bytes.
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 1u + 5 * 4 + 2 * 4);
    SetPlayerIDMessage back;
    BitStream read = AfterHeader(stream);
    ASSERT_TRUE(back.Read(read));
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.playerID, 1);
    EXPECT_EQ(back.batchSize, 50u);
    EXPECT_EQ(back.batches, std::vector<UInt32>({1, 2}));

    // A count far beyond what the message holds takes only the indexes that are there.
    BitStream hostile;
    hostile.Write(UInt8(kSetPlayerID));
    // In wire order: version 1, server player 0, client player 1, batch size 50. The count and a
    // single index follow.
    for (SInt32 field : {1, 0, 1, 50})
        hostile.Write(field);
    hostile.Write(UInt32(0xFFFFFFF0u));
    hostile.Write(UInt32(3));
    read = AfterHeader(hostile);
    EXPECT_FALSE(back.Read(read));
    // The object held batches 1 and 2 from the read before, so the old list is dropped, not
    // extended. The index that was present is kept even though Read returns false, so a caller has
    // to look at the result and not only at the list.
    EXPECT_EQ(back.batches, std::vector<UInt32>({3}));
}

TEST(NetworkMessages, AShortMessageGivesZeroFieldsFromTheCutOn)
{
    SetPlayerIDMessage message;
    message.serverPlayerID = 4;
    message.playerID = 9;
    message.batchSize = 50;
    message.batches = {1, 2};
    BitStream full;
    message.Write(full);
    // Cut inside the client's player ID.
    BitStream cut(full.GetData(), 1 + 4 + 4 + 2, true);
    BitStream read = AfterHeader(cut);
    SetPlayerIDMessage back;
    // A value that is not on the wire, so the 0 expected below can only come from Read itself.
    back.batchSize = 77;
    EXPECT_FALSE(back.Read(read));
    EXPECT_EQ(back.version, 1);
    EXPECT_EQ(back.serverPlayerID, 4);
    // Two of the four bytes of this field are present, but a field that is cut is given as 0 and
    // not put together from the part that arrived.
    EXPECT_EQ(back.playerID, 0);
    EXPECT_EQ(back.batchSize, 0u);
    EXPECT_TRUE(back.batches.empty());

    RedirectMessage redirect;
    redirect.masterServer = PeerAddress(0x01020304, 23466);
    redirect.facilitator = PeerAddress(0x05060708, 50005);
    BitStream redirectFull;
    redirect.Write(redirectFull);
    // ID, the whole 6-byte master server address, and 3 of the 6 bytes of the facilitator. The
    // second address must come back as a default one, not half filled.
    BitStream redirectCut(redirectFull.GetData(), 1 + 6 + 3, true);
    read = AfterHeader(redirectCut);
    RedirectMessage redirectBack;
    EXPECT_FALSE(redirectBack.Read(read));
    EXPECT_EQ(redirectBack.masterServer, redirect.masterServer);
    EXPECT_EQ(redirectBack.facilitator, PeerAddress());
}

TEST(NetworkMessages, RemoveRPCsAndTheUnwritableViewID)
{
    RemoveRPCsMessage removeAll;
    removeAll.playerID = -1;
    removeAll.groupBits = 0xFFFFFFFFu;
    BitStream stream;
    ASSERT_TRUE(removeAll.Write(stream));
    // The view ID was never set, yet it still takes its 16 bits, so the message is 88 bits long
    // and reads back as unassigned.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 8u + 32 + 16 + 32);
    RemoveRPCsMessage back;
    BitStream read = AfterHeader(stream);
    ASSERT_TRUE(back.Read(read));
    EXPECT_EQ(back.playerID, -1);
    EXPECT_TRUE(back.viewID.IsUnassigned());
    EXPECT_EQ(back.groupBits, 0xFFFFFFFFu);

    // The capture has to exist before the refused writes, since their log messages are what is
    // checked.
    LogCapture capture;
    RemoveRPCsMessage far;
    // 1 << 29 is 536870912, the number expected in the log text below.
    far.viewID = NetworkViewID::AllocatedID(1u << 29);
    BitStream refused;
    EXPECT_FALSE(far.Write(refused));
    EXPECT_TRUE(capture.Contains("Message 130 is not sent: the view ID 'AllocatedID: 536870912' can not be coded on the wire"));
    StateMessageHeader state;
    // Scene IDs have a smaller range on the wire than allocated ones: 20000 is refused here, while
    // the instantiate test sends AllocatedID(20000) in 32 bits.
    state.viewID = NetworkViewID::SceneID(20000);
    EXPECT_FALSE(state.Write(refused));
    EXPECT_TRUE(capture.Contains("Message 127 is not sent"));
}

TEST(NetworkMessages, ProxiedClientInitSendsAnEmptyPasswordAsOneBit)
{
    ProxiedClientInitMessage message;
    message.server = PeerAddress(0x0A000001, 25000);
    message.useNat = true;
    BitStream stream;
    message.Write(stream);
    // id, version, address; then the password flag 0 directly followed by the NAT flag 1.
    const size_t flags = 8 + 32 + 48;
    EXPECT_EQ(BitsOf(stream).substr(flags, 2), "01");
    // The two flags are followed by the 32-bit NAT version, 122 bits in all. Fields behind the
    // flags therefore do not start on a byte boundary.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), flags + 2 + 32);
    ProxiedClientInitMessage back;
    BitStream read = AfterHeader(stream);
    ASSERT_TRUE(back.Read(read));
    EXPECT_EQ(back.server, message.server);
    EXPECT_EQ(back.password, "");
    EXPECT_TRUE(back.useNat);
    EXPECT_EQ(back.natVersion, 1);

    message.password = "secret";
    // Without the reset the second message would be appended to the first, and the read would find
    // the old one with its empty password.
    stream.Reset();
    message.Write(stream);
    read = AfterHeader(stream);
    ASSERT_TRUE(back.Read(read));
    EXPECT_EQ(back.password, "secret");
    EXPECT_TRUE(back.useNat);

    // A password length beyond the message is refused before anything is allocated.
    BitStream hostile;
    hostile.Write(UInt8(kProxiedClientInit));
    hostile.Write(SInt32(1));
    PeerAddress().Write(hostile);
    // The flag says that a password follows, then come a length of 0x7FFFFFFF and only three
    // characters.
    hostile.Write1();
    hostile.Write(UInt32(0x7FFFFFFF));
    hostile.Write("abc", 3);
    read = AfterHeader(hostile);
    EXPECT_FALSE(back.Read(read));
    // The object still held "secret" and a set NAT flag from the read before, so a failed read
    // must clear both, the NAT flag included because it stands behind the password.
    EXPECT_EQ(back.password, "");
    EXPECT_FALSE(back.useNat);
}

TEST(NetworkMessages, MasterServerTextLengths)
{
    MasterServerTextMessage message;
    message.text = "welcome";
    BitStream stream;
    message.Write(stream);
    MasterServerTextMessage back;
    BitStream read = AfterHeader(stream);
    ASSERT_TRUE(back.Read(read));
    EXPECT_EQ(back.text, "welcome");

    struct Case
    {
        const char* name;
        UInt32 length;
        bool ok;
    } cases[] = {{"zero", 0, true}, {"negative", 0x80000000u, true}, {"beyond the message", 4, false}, {"huge", 0x7FFFFFFFu, false}};
    for (const Case& c : cases)
    {
        BitStream s;
        s.Write(UInt8(kMasterServerText));
        s.Write(c.length);
        s.Write("abc", 3);
        read = AfterHeader(s);
        back.text = "stale";
        EXPECT_EQ(back.Read(read), c.ok) << c.name;
        // A failed read gives no partial text: for length 4 the result is empty, not "abc". The
        // stale text set before each read shows that it is replaced in every case.
        EXPECT_EQ(back.text, "") << c.name;
    }
}

TEST(NetworkMessages, TheOtherMessagesRoundTrip)
{
    BitStream stream;
    ClientInitMessage clientInit;
    RelayedClientInitMessage relayedInit;
    relayedInit.proxyVersion = 3;
    RelayInitRequest request;
    RelayInitAnswer answer;
    answer.port = 40000;
    HostIdentifierMessage host;
    host.identifier = 0xCAFEBABE;
    AddressTestRequest test;
    test.localPort = 25001;

    // Writes a message, reads it into a fresh object of the same type and compares. The byte count
    // includes the ID. A failed ASSERT leaves only this lambda, so the checks after it still run.
    auto check = [&](auto& written, UInt8 id, size_t bytes, auto compare) {
        stream.Reset();
        ASSERT_TRUE(written.Write(stream));
        EXPECT_EQ(stream.GetNumberOfBytesUsed(), bytes) << (int)id;
        NetworkMessageHeader header;
        BitStream read = AfterHeader(stream, &header);
        EXPECT_EQ(header.id, id);
        // decltype gives a reference type here; decay strips it so that a new object can be made.
        std::decay_t<decltype(written)> back;
        ASSERT_TRUE(back.Read(read)) << (int)id;
        EXPECT_TRUE(compare(back)) << (int)id;
        // No bits may be left over, which shows that Read takes exactly the fields that Write put
        // in.
        EXPECT_EQ(read.GetNumberOfUnreadBits(), 0u) << (int)id;
    };
    check(clientInit, kClientInit, 5, [](const ClientInitMessage& m) { return m.version == 1; });
    // The same ID as the plain client init, but 4 bytes longer for the proxy version. The ID alone
    // does not tell the two forms apart; the reader must know which one it expects. The relay init
    // request and answer below share an ID in the same way.
    check(relayedInit, kClientInit, 9, [](const RelayedClientInitMessage& m) { return m.proxyVersion == 3 && m.clientVersion == 1; });
    check(request, kRelayInit, 5, [](const RelayInitRequest& m) { return m.version == 1; });
    check(answer, kRelayInit, 7, [](const RelayInitAnswer& m) { return m.proxyVersion == 1 && m.port == 40000; });
    check(host, kMasterServerHostID, 5, [](const HostIdentifierMessage& m) { return m.identifier == 0xCAFEBABE; });
    check(test, kAddressTestRequest, 5, [](const AddressTestRequest& m) { return m.localPort == 25001; });
    stream.Reset();
    WriteMessageID(stream, kAddressTestNotReachable);
    EXPECT_EQ(GetMessageID(stream.GetData(), stream.GetNumberOfBytesUsed()), kAddressTestNotReachable);
}

TEST(NetworkRPCPayloads, InstantiateTravelsThroughThePackerAndBoundsItsCount)
{
    NetworkInstantiatePayload payload;
    payload.group = 3;
    payload.prefabGUID[0] = 0x11111111;
    payload.prefabGUID[3] = 0x44444444;
    payload.componentIndex = 2;
    payload.position = Vector3f(1, 2, 3);
    // A unit quaternion, since 0.36 + 0.64 = 1.
    payload.rotation = Quaternionf(0, 0, 0.6F, 0.8F);
    payload.viewIDs = {NetworkViewID::AllocatedID(50), NetworkViewID::AllocatedID(20000)};
    BitStream stream;
    ASSERT_TRUE(payload.Write(stream));
    // Group, four GUID words, component index, position, rotation and count, then the IDs.
    // AllocatedID(50) fits the 16-bit form and AllocatedID(20000) needs the 32-bit one.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u + 128 + 8 + 96 + 128 + 32 + 16 + 32);
    NetworkInstantiatePayload back;
    // The payload has no message ID in front, so it is read from the start of the stream without
    // AfterHeader.
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(back.group, 3u);
    EXPECT_EQ(back.prefabGUID[3], 0x44444444u);
    EXPECT_EQ(back.componentIndex, 2);
    EXPECT_EQ(back.position, payload.position);
    // Exact float comparison works because the components travel as full 32-bit floats.
    EXPECT_EQ(back.rotation.w, 0.8F);
    EXPECT_EQ(back.viewIDs, payload.viewIDs);

    // A count of 2^31 over two IDs' worth of bits: the two are read, nothing more is made.
    BitStream hostile;
    // Five zero words stand for the group and the four GUID words. The component index and the
    // seven floats of position and rotation follow, so that the count lands in its place.
    for (int i = 0; i < 5; ++i)
        hostile.Write(UInt32(0));
    hostile.Write(UInt8(255));
    for (int i = 0; i < 7; ++i)
        hostile.Write(0.0F);
    hostile.Write(SInt32(0x7FFFFFFF));
    NetworkViewID::AllocatedID(1).Write(hostile);
    NetworkViewID::AllocatedID(2).Write(hostile);
    EXPECT_FALSE(back.Read(hostile));
    // The two IDs from the earlier read are replaced; appending would give 4.
    EXPECT_EQ(back.viewIDs.size(), 2u);
    // Capacity shows that memory was not reserved from the count the message claims, but bounded
    // by the bits that are there.
    EXPECT_LE(back.viewIDs.capacity(), 2u);

    LogCapture capture;
    // One ID that can not be coded is enough to refuse the whole call, even with two good ones
    // before it.
    payload.viewIDs.push_back(NetworkViewID::AllocatedID(1u << 30));
    BitStream refused;
    EXPECT_FALSE(payload.Write(refused));
    EXPECT_TRUE(capture.Contains("Call '__RPCNetworkInstantiate' is not sent"));
}

TEST(NetworkRPCPayloads, DestroyAndBatchGrant)
{
    BitStream stream;
    NetworkDestroyPayload destroy;
    destroy.viewID = NetworkViewID::AllocatedID(77);
    ASSERT_TRUE(destroy.Write(stream));
    NetworkDestroyPayload destroyBack;
    ASSERT_TRUE(destroyBack.Read(stream));
    EXPECT_EQ(destroyBack.viewID, destroy.viewID);

    ReceiveViewIDBatchPayload grant;
    grant.batchIndex = 12;
    stream.Reset();
    grant.Write(stream);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 32u);
    ReceiveViewIDBatchPayload grantBack;
    ASSERT_TRUE(grantBack.Read(stream));
    EXPECT_EQ(grantBack.batchIndex, 12u);
    // The stream is used up by the first read. The second one fails and sets the index to 0
    // instead of leaving the 12.
    EXPECT_FALSE(grantBack.Read(stream));
    EXPECT_EQ(grantBack.batchIndex, 0u);
    // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(kRPCRequestViewIDBatch, "__RPCRequestViewIDBatch");
}
