// The script RPC fuzz target's seeds: a kind byte, an option byte, then the payload or state body.
#include "fuzz/NetRpc/NetRpcFuzzSeeds.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkRPCPayloads.h"

namespace
{
// Puts the two bytes in front that NetRpcSession::Deliver reads first: the kind, taken modulo 4,
// and the option, which picks the method name for kind 0 and tells initial from update for kinds 2
// and 3. Only whole bytes can follow, as the session counts the rest as size * 8 bits.
std::vector<std::uint8_t> Seed(std::uint8_t kind, std::uint8_t option, const BitStream& stream)
{
    std::vector<std::uint8_t> bytes{kind, option};
    bytes.insert(bytes.end(), stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return bytes;
}

// A script call's header: view 1 and the mode bits.
BitStream Header(std::uint8_t mode)
{
    BitStream stream;
    NetworkViewID::SceneID(1).Write(stream);
    // Just three bits go out, so what a caller appends continues in the middle of a byte.
    stream.WriteBits(&mode, 3);
    return stream;
}

// Writes one value of each argument kind; the write order is the wire order, so moving a line
// changes what the reader takes for which argument. Option 0 pairs this payload with the name
// "AllKinds".
BitStream AllKinds()
{
    BitStream stream = Header(0);
    BitstreamPacker packer(stream, false);
    bool b = true;
    int i = -7, player = 1;
    float f = 2.5F;
    NetworkViewID id = NetworkViewID::AllocatedID(60);
    Vector3f v(1, 2, 3);
    Quaternionf q = Quaternionf::identity();
    packer.Serialize(b);
    packer.Serialize(i);
    packer.Serialize(f, 0.0F);
    // The string goes straight into the stream between two packer calls, which works because the
    // packer writes to that same stream.
    StringCompressor::EncodeString("hello", BitstreamPacker::kStringLimit, stream);
    packer.Serialize(player);
    packer.Serialize(id);
    packer.Serialize(v, 0.0F);
    packer.Serialize(q, 0.0F);
    // A byte array travels as its length followed by that many bytes, here 3 and then 1, 2, 3.
    int length = 3;
    char bytes[3] = {1, 2, 3};
    packer.Serialize(length);
    packer.Serialize(bytes, length);
    return stream;
}

// With guid0 of 5 the GUID is (5, 6, 7, 8), the one the session registers its prefab under;
// another first word, such as 9, names a prefab that neither manager has.
BitStream Instantiate(std::vector<NetworkViewID> ids, UInt32 guid0)
{
    NetworkInstantiatePayload payload;
    payload.prefabGUID[0] = guid0;
    payload.prefabGUID[1] = 6;
    payload.prefabGUID[2] = 7;
    payload.prefabGUID[3] = 8;
    payload.position = Vector3f(1, 0, 1);
    payload.viewIDs = std::move(ids);
    BitStream stream;
    payload.Write(stream);
    return stream;
}
} // namespace

FuzzSeeds MakeNetRpcSeeds()
{
    FuzzSeeds seeds;
    seeds.emplace_back("rpc-all-kinds", Seed(0, 0, AllKinds()));
    {
        // Mode 6 is binary 110, so the two upper mode bits are set; option 1 picks the name
        // "Text".
        BitStream stream = Header(6);
        StringCompressor::EncodeString("buffered text", BitstreamPacker::kStringLimit, stream);
        seeds.emplace_back("rpc-text-buffered", Seed(0, 1, stream));
    }
    {
        BitStream stream = Header(0);
        stream.Write(std::int32_t(0x7FFFFFFF)); // a length far beyond the packet
        seeds.emplace_back("rpc-bytes-too-long", Seed(0, 2, stream));
    }
    {
        // One payload serves four seeds: options 3 to 6 pick "Later", "Throws", "NotAnRPC" and
        // "Missing", so the seeds differ only in the method that is looked up.
        BitStream stream = Header(0);
        stream.Write(std::int32_t(3));
        seeds.emplace_back("rpc-coroutine", Seed(0, 3, stream));
        seeds.emplace_back("rpc-throws", Seed(0, 4, stream));
        seeds.emplace_back("rpc-no-attribute", Seed(0, 5, stream));
        seeds.emplace_back("rpc-missing", Seed(0, 6, stream));
    }
    {
        // Built without Header() because a set bit and a player number follow the mode; the
        // session connects a single client, so player 7 does not exist.
        BitStream stream;
        NetworkViewID::SceneID(1).Write(stream);
        const std::uint8_t mode = 3;
        stream.WriteBits(&mode, 3);
        stream.Write1();
        stream.Write(std::int32_t(7)); // relay to a player who is not there
        seeds.emplace_back("rpc-relay-unknown-player", Seed(0, 1, stream));
    }
    {
        // The session's target objects carry scene IDs 1 and 2 only, so the look-up of 40 finds
        // none of them.
        BitStream stream;
        NetworkViewID::SceneID(40).Write(stream);
        const std::uint8_t mode = 0;
        stream.WriteBits(&mode, 3);
        seeds.emplace_back("rpc-unknown-view", Seed(0, 1, stream));
    }
    // The session's prefab has two views, so two IDs fit it; the next seed has one too many, and
    // the one after has one too few.
    seeds.emplace_back("instantiate-own-ids", Seed(1, 0, Instantiate({NetworkViewID::AllocatedID(50), NetworkViewID::AllocatedID(51)}, 5)));
    seeds.emplace_back("instantiate-three-ids", Seed(1, 0, Instantiate({NetworkViewID::AllocatedID(52), NetworkViewID::AllocatedID(53),
                                                                        NetworkViewID::AllocatedID(54)}, 5)));
    seeds.emplace_back("instantiate-others-ids", Seed(1, 0, Instantiate({NetworkViewID::AllocatedID(1)}, 5)));
    seeds.emplace_back("instantiate-unknown-asset", Seed(1, 0, Instantiate({}, 9)));
    {
        // Only the body is written here, since Deliver puts the time stamp, message ID and view ID
        // in front. The same bytes go to view 1 as initial state and as update, and to view 2,
        // where the script reads them.
        BitStream stream;
        BitstreamPacker packer(stream, false);
        Vector3f position(1, 2, 3), scale(1, 1, 1);
        Quaternionf rotation = Quaternionf::identity();
        packer.Serialize(position, 0.0F);
        packer.Serialize(rotation, 0.0F);
        packer.Serialize(scale, 0.0F);
        seeds.emplace_back("state-transform-initial", Seed(2, 1, stream));
        seeds.emplace_back("state-transform-update", Seed(2, 0, stream));
        seeds.emplace_back("state-script-initial", Seed(3, 1, stream));
    }
    return seeds;
}
