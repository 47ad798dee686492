// The network codec fuzz seeds: each reader's input as the matching writer produces it, laid out
// as NetCodecFuzzInput.h describes.
#include "fuzz/NetCodec/NetCodecFuzzSeeds.h"

#include "fuzz/NetCodec/NetCodecFuzzInput.h"
#include "fuzz/NetCodec/PackerKinds.h"
#include "Platform/Net/BitStream.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkRPCPayloads.h"
#include "Runtime/Network/StateLayouts.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace
{
// Lays out one input: target byte, option byte, previous state, then the body. Without a previous
// state the body starts at byte 2.
std::vector<std::uint8_t> Input(int target, int option, const BitStream& stream,
                                const std::vector<std::uint8_t>& previous = std::vector<std::uint8_t>())
{
    std::vector<std::uint8_t> bytes(2 + previous.size() + stream.GetNumberOfBytesUsed());
    bytes[0] = static_cast<std::uint8_t>(target);
    bytes[1] = static_cast<std::uint8_t>(option);
    std::copy(previous.begin(), previous.end(), bytes.begin() + 2);
    // An empty stream is skipped, as memcpy must not be handed a null pointer even for zero bytes.
    if (stream.GetNumberOfBytesUsed() > 0)
        std::memcpy(bytes.data() + 2 + previous.size(), stream.GetData(), stream.GetNumberOfBytesUsed());
    return bytes;
}

// The body written twice: once against nothing (its record is the previous state of the second),
// once against that record; the seed holds the record and the second body.
template <class First, class Second>
std::vector<std::uint8_t> DeltaInput(int target, int option, First first, Second second)
{
    BitStream stream;
    std::vector<std::uint8_t> record, next;
    {
        // This pass has no previous state to compare with; what matters is the record it fills,
        // not the body it leaves in the stream.
        BitstreamPacker packer(stream, &record, nullptr, 0, false);
        first(packer);
    }
    // The previous state must fit the option byte's length (2 bytes a step).
    if (record.size() % 2)
        record.push_back(0);
    // Seven bits count at most 127 steps, so 127 * 2 = 254 (0xFE) bytes is the longest state the
    // option byte can name. The cut is made before the second pass, so the body is coded against
    // the very bytes that the seed carries.
    if (record.size() / 2 > 0x7F)
        record.resize(0xFE);
    // Drops the first body; without this the seed would hold both.
    stream.Reset();
    BitstreamPacker packer(stream, &next, record.data(), record.size(), false);
    second(packer);
    // The low seven bits carry the length in steps of two: a record of 31 bytes is padded to 32,
    // gives 16 here, and the reader takes 16 * 2 bytes back. The option passed in must therefore
    // leave those bits clear.
    return Input(target, option | kNetFuzzDelta | (int)(record.size() / 2), stream, record);
}

// Called with variant 0 or 1. Between the two every field set here changes except the rotation and
// the block, so a delta of one against the other meets both changed and unchanged values.
PackerKinds Kinds(int variant, bool withBlock)
{
    PackerKinds k;
    k.flag = variant & 1;
    k.c = static_cast<char>('a' + variant);
    k.s = static_cast<short>(-300 * variant);
    k.i = 123456 + variant;
    k.f = 2.5F + variant;
    k.v = Vector3f(1.0F, 2.0F * variant, 3.0F);
    // Already of unit length: 0.36 + 0.64 = 1.
    k.q = Quaternionf(0.0F, 0.0F, 0.6F, 0.8F);
    k.id = variant ? NetworkViewID::SceneID(700 + variant) : NetworkViewID::AllocatedID(20000);
    // One plain ASCII text and one with letters outside ASCII, to reach both ways of packing a
    // string.
    k.text = variant ? "grüße" : "hello";
    // Only the whole seed asks for the block; the delta seed leaves it empty in both passes.
    if (withBlock)
        k.block = {'b', 'y', 't', 'e'};
    return k;
}

void AllKinds(BitstreamPacker& packer, int variant, bool withBlock)
{
    PackerKinds k = Kinds(variant, withBlock);
    k.Serialize(packer);
}
} // namespace

FuzzSeeds MakeNetCodecSeeds()
{
    FuzzSeeds seeds;
    BitStream stream;

    // View IDs of every form.
    for (const NetworkViewID& id : {NetworkViewID(), NetworkViewID::AllocatedID(16383), NetworkViewID::AllocatedID(16384),
                                    NetworkViewID::SceneID(1023), NetworkViewID::SceneID(16383)})
        id.Write(stream);
    // The five IDs follow each other in one stream because this target reads until the end. The
    // numbers sit at powers of two: 1023 is the last of 10 bits, 16383 the last of 14, and 16384
    // the first beyond.
    seeds.emplace_back("view-ids", Input(kNetFuzzViewIDs, 0, stream));

    // Packer bodies.
    stream.Reset();
    {
        // The inner block ends the packer's life before the stream is copied into the seed.
        BitstreamPacker packer(stream, false);
        AllKinds(packer, 0, true);
    }
    seeds.emplace_back("kinds-whole", Input(kNetFuzzPackerKinds, 0, stream));
    // Variant 0 becomes the previous state and variant 1 the body coded against it.
    seeds.emplace_back("kinds-delta", DeltaInput(kNetFuzzPackerKinds, 0, [](BitstreamPacker& p) { AllKinds(p, 0, false); },
                                                 [](BitstreamPacker& p) { AllKinds(p, 1, false); }));

    // Returns a function with x already fixed, since DeltaInput calls its arguments with nothing
    // but a packer. The x is captured by value and so outlives this call.
    auto transform = [](float x) {
        return [x](BitstreamPacker& p) {
            Vector3f position(x, 1.0F, 2.0F), scale(1.0F, 1.0F, 1.0F);
            Quaternionf rotation = Quaternionf::identity();
            SerializeTransformLayout(p, position, rotation, scale);
        };
    };
    stream.Reset();
    {
        BitstreamPacker packer(stream, false);
        transform(3.0F)(packer);
    }
    seeds.emplace_back("transform-whole", Input(kNetFuzzTransform, 0, stream));
    // Only the position's x moves, from 3.0 to 3.5; rotation and scale stay equal to the previous
    // state.
    seeds.emplace_back("transform-delta", DeltaInput(kNetFuzzTransform, 0, transform(3.0F), transform(3.5F)));

    // A rigid body is 13 floats, an animation state a bool and two floats.
    stream.Reset();
    // Written to the stream without a packer: 0, 0.5, 1 and so on up to 6, so each float can be
    // told from its neighbours.
    for (int i = 0; i < 13; ++i)
        stream.Write(0.5F * i);
    seeds.emplace_back("rigidbody-whole", Input(kNetFuzzRigidbody, 0, stream));
    stream.Reset();
    for (int state = 0; state < 3; ++state)
    {
        // False for the middle state only, so both values of the flag occur.
        stream.Write(state != 1);
        stream.Write(0.25F * state);
        stream.Write(1.5F * state);
    }
    // The low three bits of the option tell the fuzz entry how many states to fake, so this 3 has
    // to match the loop's count.
    seeds.emplace_back("animation-whole", Input(kNetFuzzAnimation, 3, stream));
    stream.Reset();
    for (int state = 0; state < 3; ++state)
    {
        stream.Write1();
        stream.Write0();
        stream.Write1();
        stream.Write(1.5F * state);
    }
    seeds.emplace_back("animation-delta", Input(kNetFuzzAnimation, 3 | kNetFuzzDelta, stream));

    // Every engine message.
    auto message = [&](const char* name, auto&& written) {
        // The stream is shared by all the seeds, so it is emptied first or the previous message
        // would lead this one. The message comes in by forwarding reference, which lets named
        // objects and temporaries both be passed.
        stream.Reset();
        written.Write(stream);
        seeds.emplace_back(name, Input(kNetFuzzMessage, 0, stream));
    };
    // This header and setPlayer below are written again inside the relay seeds, so later changes
    // to them would alter those too.
    StateMessageHeader state;
    state.timeStamp = 123456789;
    state.viewID = NetworkViewID::AllocatedID(51);
    message("msg-127", state);
    SetPlayerIDMessage setPlayer;
    setPlayer.playerID = 1;
    setPlayer.batchSize = 50;
    setPlayer.batches = {1, 2};
    message("msg-129", setPlayer);
    RemoveRPCsMessage remove;
    // Every group bit set, the largest value the field can carry.
    remove.groupBits = 0xFFFFFFFFu;
    message("msg-130", remove);
    message("msg-131", ClientInitMessage());
    message("msg-131-relayed", RelayedClientInitMessage());
    ProxiedClientInitMessage proxied;
    proxied.server = PeerAddress(0xC0A8010A, 25000);
    proxied.password = "secret";
    proxied.useNat = true;
    message("msg-132", proxied);
    message("msg-136", RelayInitRequest());
    // Shares its number with the request above; the two are kept as separate seeds because their
    // bodies differ.
    RelayInitAnswer answer;
    answer.port = 40000;
    message("msg-136-answer", answer);
    HostIdentifierMessage host;
    host.identifier = 42;
    message("msg-200", host);
    RedirectMessage redirect;
    redirect.masterServer = PeerAddress(0x01020304, 23466);
    message("msg-201", redirect);
    MasterServerTextMessage text;
    text.text = "welcome";
    message("msg-202", text);
    AddressTestRequest test;
    test.localPort = 25001;
    message("msg-253", test);

    // Relayed messages: 134 and 135 around a state header and a set-player-ID message.
    stream.Reset();
    WriteRelayToClientHeader(stream, PeerAddress(0x0A000002, 25001));
    // No reset since the relay header: the carried message continues in the same stream right
    // where the header stops.
    setPlayer.Write(stream);
    seeds.emplace_back("relay-134", Input(kNetFuzzRelayed, 0, stream));
    stream.Reset();
    WriteRelayedFromClientHeader(stream, PeerAddress(0x0A000002, 25001));
    state.Write(stream);
    seeds.emplace_back("relay-135", Input(kNetFuzzRelayed, 0, stream));

    // Internal call payloads.
    NetworkInstantiatePayload instantiate;
    instantiate.group = 2;
    instantiate.prefabGUID[1] = 0xABCDEF01;
    // Two small IDs and one above 16384, so that a single list mixes IDs from both sides of the
    // 14-bit limit.
    instantiate.viewIDs = {NetworkViewID::AllocatedID(50), NetworkViewID::AllocatedID(51), NetworkViewID::AllocatedID(60000)};
    stream.Reset();
    instantiate.Write(stream);
    // For this target the option chooses the payload, modulo 3: 0 for instantiate, 1 for destroy
    // and 2 for the batch. Each seed's number must name the reader that fits its body.
    seeds.emplace_back("rpc-instantiate", Input(kNetFuzzPayload, 0, stream));
    NetworkDestroyPayload destroy;
    destroy.viewID = NetworkViewID::SceneID(12);
    stream.Reset();
    destroy.Write(stream);
    seeds.emplace_back("rpc-destroy", Input(kNetFuzzPayload, 1, stream));
    ReceiveViewIDBatchPayload grant;
    grant.batchIndex = 7;
    stream.Reset();
    grant.Write(stream);
    seeds.emplace_back("rpc-batch", Input(kNetFuzzPayload, 2, stream));

    // Strings: ASCII and 8-bit packing.
    stream.Reset();
    StringCompressor::EncodeString("a plain text", 4096, stream);
    // Option 255 gives the decoder a limit of 1 + 255 * 16 = 4081, a little under the 4096 used
    // for encoding; both texts are far shorter than either.
    seeds.emplace_back("string-ascii", Input(kNetFuzzString, 255, stream));
    stream.Reset();
    // Four of the 13 letters and signs lie outside ASCII, which makes 17 bytes in UTF-8.
    StringCompressor::EncodeString("grüße, größer", 4096, stream);
    seeds.emplace_back("string-utf8", Input(kNetFuzzString, 255, stream));
    return seeds;
}
