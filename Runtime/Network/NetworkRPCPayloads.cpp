// The payloads of the engine's internal remote procedures.
#include "Runtime/Network/NetworkRPCPayloads.h"

#include "Platform/Net/BitStream.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessages.h"

const char* const kRPCNetworkInstantiate = "__RPCNetworkInstantiate";
const char* const kRPCNetworkDestroy = "__RPCNetworkDestroy";
const char* const kRPCRequestViewIDBatch = "__RPCRequestViewIDBatch";
const char* const kRPCReceiveViewIDBatch = "__RPCReceiveViewIDBatch";

namespace
{
// The payload's fields in their order, through one packer for both directions. Unsigned fields
// travel as the packer's int (the same 32 bits) and the component index as its char.
bool SerializeInstantiate(BitstreamPacker& packer, NetworkInstantiatePayload& payload)
{
    // Serialize takes a reference and either reads or writes it, hence the local and the store
    // back. When writing, the store changes nothing: 4294967295 becomes -1 and then 4294967295
    // again.
    int group = static_cast<int>(payload.group);
    packer.Serialize(group);
    payload.group = static_cast<UInt32>(group);
    for (UInt32& word : payload.prefabGUID)
    {
        int value = static_cast<int>(word);
        packer.Serialize(value);
        word = static_cast<UInt32>(value);
    }
    // The round trip keeps all 8 bits: 200 is -56 where char is signed and turns back into 200.
    char componentIndex = static_cast<char>(payload.componentIndex);
    packer.Serialize(componentIndex);
    payload.componentIndex = static_cast<UInt8>(componentIndex);
    packer.Serialize(payload.position, 0.0F);
    packer.Serialize(payload.rotation, 0.0F);
    int count = static_cast<int>(payload.viewIDs.size());
    packer.Serialize(count);
    // Tested before `count` is used, since after a failed read it is not a number that was sent.
    if (!packer.HasNoErrors())
        return false;
    if (packer.IsReading())
    {
        // Every ID takes at least 16 bits: a count beyond that is a damaged or hostile payload.
        const size_t fits = packer.GetUnreadBits() / NetworkViewID::kShortFormBits;
        // As unsigned, a negative count becomes huge and fails the same test. With 48 bits left,
        // three IDs fit; a claimed 5 reads at most three and then returns false because `taken`
        // differs from `claimed`.
        const UInt32 claimed = static_cast<UInt32>(count);
        const size_t taken = claimed < fits ? claimed : fits;
        payload.viewIDs.clear();
        payload.viewIDs.reserve(taken);
        for (size_t i = 0; i < taken && packer.HasNoErrors(); ++i)
        {
            NetworkViewID id;
            packer.Serialize(id);
            // Adds an ID only after it was read whole, so the list holds no half-read entry.
            if (packer.HasNoErrors())
                payload.viewIDs.push_back(id);
        }
        return packer.HasNoErrors() && taken == claimed;
    }
    for (NetworkViewID& id : payload.viewIDs)
        packer.Serialize(id);
    return packer.HasNoErrors();
}
} // namespace

bool NetworkInstantiatePayload::Write(BitStream& stream) const
{
    BitstreamPacker packer(stream, false);
    // SerializeInstantiate serves both directions and needs a payload it may change, which this
    // const method cannot offer.
    NetworkInstantiatePayload copy = *this;
    if (SerializeInstantiate(packer, copy))
        return true;
    // After a failure, looks for the first view ID without a wire size and hands it, with the
    // call's name, to WriteViewIDOrRefuse. If there is none, the result is plain false.
    for (const NetworkViewID& id : viewIDs)
        if (id.GetWireBits() == 0)
            return WriteViewIDOrRefuse(stream, id, 0, kRPCNetworkInstantiate);
    return false;
}

bool NetworkInstantiatePayload::Read(BitStream& stream)
{
    *this = NetworkInstantiatePayload();
    // Reading starts from a rotation of four zeros, not the identity, so a payload that breaks off
    // early keeps no rotation from a previous read.
    rotation = Quaternionf(0.0F, 0.0F, 0.0F, 0.0F);
    componentIndex = 0;
    BitstreamPacker packer(stream, true);
    return SerializeInstantiate(packer, *this);
}

bool NetworkDestroyPayload::Write(BitStream& stream) const
{
    return WriteViewIDOrRefuse(stream, viewID, 0, kRPCNetworkDestroy);
}

bool NetworkDestroyPayload::Read(BitStream& stream)
{
    return viewID.Read(stream);
}

bool ReceiveViewIDBatchPayload::Write(BitStream& stream) const
{
    stream.Write(batchIndex);
    return true;
}

bool ReceiveViewIDBatchPayload::Read(BitStream& stream)
{
    // Cleared first so that no earlier index remains if the read fails.
    batchIndex = 0;
    return stream.Read(batchIndex);
}
