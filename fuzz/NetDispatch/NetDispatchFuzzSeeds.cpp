// The dispatch fuzz target's seeds: one byte choosing the receiver and channel, then a message.
#include "fuzz/NetDispatch/NetDispatchFuzzSeeds.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/Network/NetworkMessages.h"

namespace
{
enum Selector : std::uint8_t
{
    kToServer = 0,
    kToClient = 1,
    kToServerHandshake = 2,
    kToClientHandshake = 3,
};

std::vector<std::uint8_t> Seed(Selector selector, const BitStream& stream)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + stream.GetNumberOfBytesUsed());
    bytes.push_back(selector);
    for (size_t i = 0; i < stream.GetNumberOfBytesUsed(); ++i)
        bytes.push_back(stream.GetData()[i]);
    return bytes;
}

BitStream State(std::uint8_t id, NetworkViewID viewID, int floats)
{
    StateMessageHeader header;
    header.id = id;
    header.timeStamp = 5000;
    header.viewID = viewID;
    BitStream stream;
    header.Write(stream);
    for (int i = 0; i < floats; ++i)
        stream.Write(1.5f * i);
    return stream;
}

// A call claiming `bits` payload bits and holding `bytes` bytes of payload.
BitStream Call(const char* name, std::uint32_t bits, std::uint32_t bytes, bool stamped)
{
    BitStream stream;
    if (stamped)
    {
        stream.Write(std::uint8_t(kNetTimeStamp));
        stream.Write(std::uint64_t(777));
    }
    stream.Write(std::uint8_t(kNetRemoteProcedureCall));
    StringCompressor::EncodeString(name, 256, stream);
    stream.Write(bits);
    for (std::uint32_t i = 0; i < bytes; ++i)
        stream.Write(std::uint8_t(i * 37));
    return stream;
}

// A script call of "Tell" with one int for the scene view 5 (the client holds one): the view ID, the
// mode bits, for a call to one player the relay request (to relayTarget; none when negative), the
// int, then the sender's player ID a server ends its calls with (none when negative).
BitStream ScriptCall(std::uint8_t mode, int relayTarget, int stampedSender)
{
    BitStream payload;
    NetworkViewID::SceneID(5).Write(payload);
    payload.WriteBits(&mode, 3);
    if ((mode & 3) == 3)
    {
        payload.Write(relayTarget >= 0);
        if (relayTarget >= 0)
            payload.Write(std::int32_t(relayTarget));
    }
    payload.Write(std::int32_t(7));
    if (stampedSender >= 0)
        payload.Write(std::int32_t(stampedSender));
    BitStream stream;
    stream.Write(std::uint8_t(kNetTimeStamp));
    stream.Write(std::uint64_t(777));
    stream.Write(std::uint8_t(kNetRemoteProcedureCall));
    StringCompressor::EncodeString("Tell", 256, stream);
    stream.Write(std::uint32_t(payload.GetNumberOfBitsUsed()));
    stream.WriteBits(payload.GetData(), payload.GetNumberOfBitsUsed(), false);
    return stream;
}

BitStream Control(std::uint8_t kind, size_t bytes)
{
    BitStream stream;
    stream.Write(kind);
    for (size_t i = 0; i < bytes; ++i)
        stream.Write(std::uint8_t(i));
    return stream;
}
} // namespace

FuzzSeeds MakeNetDispatchSeeds()
{
    FuzzSeeds seeds;
    seeds.emplace_back("state-update-own-view", Seed(kToServer, State(kStateUpdate, NetworkViewID::AllocatedID(75), 4)));
    seeds.emplace_back("state-initial-scene-view", Seed(kToClient, State(kStateInitial, NetworkViewID::SceneID(5), 3)));
    seeds.emplace_back("state-missing-view", Seed(kToServer, State(kStateUpdate, NetworkViewID::AllocatedID(9999), 1)));
    {
        BitStream stream;
        ClientInitMessage().Write(stream);
        seeds.emplace_back("client-init-again", Seed(kToServer, stream));
    }
    {
        SetPlayerIDMessage message;
        message.playerID = 9;
        message.batchSize = 50;
        message.batches = {4, 5, 6};
        BitStream stream;
        message.Write(stream);
        seeds.emplace_back("set-player-id", Seed(kToClient, stream));
    }
    {
        RemoveRPCsMessage message;
        BitStream stream;
        message.Write(stream);
        seeds.emplace_back("remove-rpcs", Seed(kToServer, stream));
    }
    seeds.emplace_back("call-instantiate", Seed(kToServer, Call("__RPCNetworkInstantiate", 40, 5, true)));
    seeds.emplace_back("call-unknown", Seed(kToClient, Call("NoSuchCall", 3, 1, false)));
    seeds.emplace_back("call-bits-beyond", Seed(kToServer, Call("__RPCNetworkDestroy", 0xFFFFFF00u, 4, false)));
    // Script calls a server relays, forwards and buffers, and their stamped form at a client.
    seeds.emplace_back("call-relay-to-player", Seed(kToServer, ScriptCall(3, 2, -1)));
    seeds.emplace_back("call-buffered-to-all", Seed(kToServer, ScriptCall(6, -1, -1)));
    seeds.emplace_back("call-buffered-to-others", Seed(kToServer, ScriptCall(5, -1, -1)));
    seeds.emplace_back("call-relayed-at-client", Seed(kToClient, ScriptCall(3, -1, 4)));
    seeds.emplace_back("call-buffered-at-client", Seed(kToClient, ScriptCall(6, -1, 1)));
    {
        BitStream stream;
        stream.Write(std::uint8_t(99));
        seeds.emplace_back("unknown-id", Seed(kToServer, stream));
        BitStream forged;
        forged.Write(std::uint8_t(kNetDisconnectionNotification));
        seeds.emplace_back("forged-disconnect", Seed(kToServer, forged));
    }
    // The handshake's messages: challenge, hello, accept, ping, pong at their sizes.
    seeds.emplace_back("handshake-challenge", Seed(kToClientHandshake, Control(1, 32)));
    seeds.emplace_back("handshake-hello", Seed(kToServerHandshake, Control(2, 48)));
    seeds.emplace_back("handshake-accept", Seed(kToClientHandshake, Control(3, 14)));
    seeds.emplace_back("handshake-ping", Seed(kToServerHandshake, Control(4, 8)));
    seeds.emplace_back("handshake-pong", Seed(kToClientHandshake, Control(5, 16)));
    return seeds;
}
