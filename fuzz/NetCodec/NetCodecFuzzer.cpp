// Fuzz entry of the network codec: view IDs, state bodies read by the packer with and without
// delta coding for each observed layout, every engine message and internal call payload reader,
// and the string decoder. Besides memory errors (caught by the sanitizers) it aborts when a reader
// leaves its stream, sizes a list beyond what the bytes can hold, or when a value read, written
// again and read back changes.
#include "fuzz/NetCodec/NetCodecFuzzInput.h"
#include "fuzz/NetCodec/PackerKinds.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/StringCompressor.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkRPCPayloads.h"
#include "Runtime/Network/StateLayouts.h"
#include "Runtime/Network/SyncedAnimation.h"
#include "Runtime/Network/SyncedRigidbody.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Prints the broken rule first, then aborts, because the abort is what makes libFuzzer report the
// input as a crash.
void Fail(const char* what)
{
    std::fprintf(stderr, "network codec fuzz: %s\n", what);
    std::abort();
}

// Both numbers count bits. An offset equal to the used size is fine, since a fully read stream
// ends there; only going beyond it fails.
void CheckInside(const BitStream& stream, const char* what)
{
    if (stream.GetReadOffset() > stream.GetNumberOfBitsUsed())
        Fail(what);
}

// Compares bytes rather than using ==, so a NaN equals its own copy while 0.0 and -0.0 differ. T
// must be a plain type without padding, or unused bytes would decide the result.
template <class T> bool SameBits(const T& a, const T& b)
{
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Stands in for a real body and keeps whatever the rigidbody layout sets, so that layout can run
// without a physics scene.
class FakeBody : public SyncedRigidbody
{
public:
    Vector3f GetPosition() const override { return values[0]; }
    Quaternionf GetRotation() const override { return rotation; }
    Vector3f GetVelocity() const override { return values[1]; }
    Vector3f GetAngularVelocity() const override { return values[2]; }
    void SetPosition(const Vector3f& v) override { values[0] = v; }
    void SetRotation(const Quaternionf& q) override { rotation = q; }
    void SetVelocity(const Vector3f& v) override { values[1] = v; }
    void SetAngularVelocity(const Vector3f& v) override { values[2] = v; }
    // Index 0 is the position, 1 the velocity and 2 the angular velocity; the getters and setters
    // above must agree on this.
    Vector3f values[3];
    Quaternionf rotation = Quaternionf::identity();
};

// Holds no states until BuildAnimationStates runs, so the count is 0 before that. Access goes
// through at(), so an index outside the built states throws instead of touching foreign memory,
// and nothing here catches it.
class FakeAnimation : public SyncedAnimation
{
public:
    explicit FakeAnimation(int count) : m_Count(count) {}
    void BuildAnimationStates() override
    {
        // Sizes the three arrays together, once. A repeated call finds them filled and keeps the
        // values already set; with a count of 0 they simply stay empty.
        if (enabled.empty())
        {
            enabled.assign(m_Count, false);
            weight.assign(m_Count, 0.0F);
            time.assign(m_Count, 0.0);
        }
    }
    int GetStateCount() const override { return (int)enabled.size(); }
    bool GetStateEnabled(int i) const override { return enabled.at(i); }
    float GetStateWeight(int i) const override { return weight.at(i); }
    double GetStateTime(int i) const override { return time.at(i); }
    void SetStateEnabled(int i, bool e) override { enabled.at(i) = e; }
    void SetStateWeight(int i, float w) override { weight.at(i) = w; }
    void SetStateTime(int i, double t) override { time.at(i) = t; }
    std::vector<bool> enabled;
    std::vector<float> weight;
    std::vector<double> time;

private:
    int m_Count;
};

// Runs body over a packer in read mode, with delta coding when asked.
template <class Body> void ReadBody(unsigned option, const std::uint8_t* data, size_t size, Body body)
{
    // Without delta coding the whole input is the stream, and option contributes nothing more to
    // the read.
    if ((option & kNetFuzzDelta) == 0)
    {
        BitStream stream(data, size, false);
        BitstreamPacker packer(stream, true);
        body(packer);
        CheckInside(stream, "a body read left its stream");
        return;
    }
    // With delta coding the front of the input serves as the previous record and the remainder as
    // the stream. The clamp keeps the subtraction below from wrapping: if 40 bytes are asked for
    // and 10 are there, all 10 become the record and the stream is empty.
    size_t previousSize = NetFuzzPreviousBytes(option);
    if (previousSize > size)
        previousSize = size;
    BitStream stream(data + previousSize, size - previousSize, false);
    std::vector<std::uint8_t> record;
    // A null previous record with size 0 covers a body that has nothing earlier to be coded
    // against. The record vector is declared before the packer that points to it, so it outlives
    // it.
    BitstreamPacker packer(stream, &record, previousSize ? data : nullptr, previousSize, true);
    body(packer);
    CheckInside(stream, "a delta body read left its stream");
}

// A value read, written again and read back must come back the same.
template <class Message, class Same> void RoundTrip(const Message& read, Same same, const char* what)
{
    BitStream written;
    if (!read.Write(written))
        return; // a view ID read from the reserved form is the only thing a writer may refuse
    // Reading restarts at the first bit, and the header is consumed before the message's own Read,
    // just as FuzzMessage does with incoming bytes.
    written.ResetReadPointer();
    NetworkMessageHeader header;
    ReadMessageHeader(written, header);
    Message again;
    // The comparison runs only if the second read succeeded; a writer whose output its own reader
    // refuses is a failure too.
    if (!again.Read(written) || !same(read, again))
        Fail(what);
}

// Expects the stream to stand at a message header, either at the start of the input or just after
// a relay address. The id picks the reader, and an id without a case reads nothing further.
void FuzzMessage(BitStream& stream)
{
    NetworkMessageHeader header;
    if (!ReadMessageHeader(stream, header))
        return;
    switch (header.id)
    {
        case kStateUpdate:
        case kStateInitial:
        {
            // Stops after the state header; the bodies that can follow are covered by the packer,
            // transform, rigidbody and animation targets.
            StateMessageHeader state;
            state.Read(stream);
            break;
        }
        case kSetPlayerID:
        {
            SetPlayerIDMessage m;
            // Taken before the read, which uses these bits up, because the size check below needs
            // to know what was available.
            const size_t bits = stream.GetNumberOfUnreadBits();
            if (m.Read(stream))
                RoundTrip(m, [](const SetPlayerIDMessage& a, const SetPlayerIDMessage& b) {
                    return a.version == b.version && a.serverPlayerID == b.serverPlayerID && a.playerID == b.playerID &&
                           a.batchSize == b.batchSize && a.batches == b.batches;
                }, "129 changed on its way back");
            // Each batch takes 32 bits, so 70 unread bits allow two batches and three (96) would
            // fail. This is checked even when Read refused the message, so a claimed count must
            // not size the list on its own.
            if (m.batches.size() * 32 > bits)
                Fail("129 holds more batches than its bits");
            break;
        }
        case kRemoveRPCs:
        {
            RemoveRPCsMessage m;
            if (m.Read(stream))
                RoundTrip(m, [](const RemoveRPCsMessage& a, const RemoveRPCsMessage& b) {
                    return a.playerID == b.playerID && a.viewID == b.viewID && a.groupBits == b.groupBits;
                }, "130 changed on its way back");
            break;
        }
        case kClientInit:
        {
            // Direct and relayed forms read the same bytes.
            BitStream copy(stream);
            ClientInitMessage direct;
            direct.Read(stream);
            RelayedClientInitMessage relayed;
            relayed.Read(copy);
            break;
        }
        case kProxiedClientInit:
        {
            ProxiedClientInitMessage m;
            const size_t bits = stream.GetNumberOfUnreadBits();
            if (m.Read(stream))
                RoundTrip(m, [](const ProxiedClientInitMessage& a, const ProxiedClientInitMessage& b) {
                    return a.version == b.version && a.server == b.server && a.password == b.password &&
                           a.useNat == b.useNat && a.natVersion == b.natVersion;
                }, "132 changed on its way back");
            // At 8 bits a character, 20 unread bits allow at most two characters; three would need
            // 24.
            if (m.password.size() * 8 > bits)
                Fail("132 holds a longer password than its bits");
            break;
        }
        case kRelayInit:
        {
            // Request and answer share one id, so both readers are tried. The copy has to be made
            // before the first read so that both start at the same bit.
            BitStream copy(stream);
            RelayInitRequest request;
            request.Read(stream);
            RelayInitAnswer answer;
            answer.Read(copy);
            break;
        }
        case kMasterServerHostID:
        {
            HostIdentifierMessage m;
            m.Read(stream);
            break;
        }
        case kMasterServerRedirect:
        {
            RedirectMessage m;
            m.Read(stream);
            break;
        }
        case kMasterServerText:
        {
            MasterServerTextMessage m;
            const size_t bits = stream.GetNumberOfUnreadBits();
            if (m.Read(stream))
                RoundTrip(m, [](const MasterServerTextMessage& a, const MasterServerTextMessage& b) { return a.text == b.text; },
                          "202 changed on its way back");
            if (m.text.size() * 8 > bits)
                Fail("202 holds a longer text than its bits");
            break;
        }
        case kAddressTestRequest:
        {
            AddressTestRequest m;
            m.Read(stream);
            break;
        }
        default:
            break;
    }
    // Reached from each case, including unknown ids and messages whose Read failed, since a
    // refusal must not leave the offset outside either.
    CheckInside(stream, "a message read left its stream");
}

void FuzzPayload(unsigned option, BitStream& stream)
{
    switch (option % 3)
    {
        case 0:
        {
            NetworkInstantiatePayload payload;
            const size_t bits = stream.GetNumberOfUnreadBits();
            const bool ok = payload.Read(stream);
            // Tests capacity rather than size, so memory reserved for a claimed count is caught
            // even if few IDs were read or the read then failed. The short form is the measure for
            // the least bits an ID takes.
            if (payload.viewIDs.capacity() * NetworkViewID::kShortFormBits > bits)
                Fail("an instantiate payload made room for more view IDs than its bits hold");
            if (ok)
            {
                BitStream written;
                // Writing may be refused, for instance for a view ID of the reserved form, and
                // then there is nothing to compare.
                if (payload.Write(written))
                {
                    NetworkInstantiatePayload again;
                    if (!again.Read(written) || again.viewIDs != payload.viewIDs || again.group != payload.group ||
                        !SameBits(again.position, payload.position) || !SameBits(again.rotation, payload.rotation) ||
                        again.componentIndex != payload.componentIndex ||
                        std::memcmp(again.prefabGUID, payload.prefabGUID, sizeof(payload.prefabGUID)) != 0)
                        Fail("an instantiate payload changed on its way back");
                }
            }
            break;
        }
        case 1:
        {
            NetworkDestroyPayload payload;
            payload.Read(stream);
            break;
        }
        default:
        {
            ReceiveViewIDBatchPayload payload;
            payload.Read(stream);
            break;
        }
    }
    CheckInside(stream, "a payload read left its stream");
}
} // namespace

// The first byte picks the target and the second is its option; what follows is the input proper.
// A broken check aborts, so returning 0 means that none was found.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The readers log refused counts and lengths; keep the console quiet.
    static const int quiet = AddLogEntryHandler([](const LogEntry&) { return false; });
    (void)quiet;
    const unsigned target = data[0] % kNetFuzzTargetCount;
    const unsigned option = data[1];
    // Skips the two selector bytes. Both the shared stream and the separate ones ReadBody builds
    // start from here.
    data += 2;
    size -= 2;
    BitStream stream(data, size, false);
    switch (target)
    {
        case kNetFuzzViewIDs:
        {
            NetworkViewID id;
            // Reads IDs back to back until one is refused, so a single input tries many of them at
            // successive bit positions.
            while (id.Read(stream))
            {
                BitStream written;
                if (id.Write(written))
                {
                    NetworkViewID again;
                    if (!again.Read(written) || again != id)
                        Fail("a view ID changed on its way back");
                }
            }
            CheckInside(stream, "view IDs read past their stream");
            break;
        }
        case kNetFuzzPackerKinds:
        {
            PackerKinds kinds;
            ReadBody(option, data, size, [&kinds](BitstreamPacker& p) { kinds.Serialize(p); });
            // Kept to the plain form, since the copy is written and read by packers without a
            // previous record. Whatever kinds holds after the read, complete or not, is what gets
            // written and compared.
            if ((option & kNetFuzzDelta) == 0)
            {
                BitStream written;
                BitstreamPacker writer(written, false);
                kinds.Serialize(writer);
                PackerKinds again;
                BitstreamPacker reader(written, true);
                again.Serialize(reader);
                // A view ID of the reserved form has no wire form and is refused on writing.
                if (writer.HasNoErrors() && (!reader.HasNoErrors() || !(again == kinds)))
                    Fail("packer values changed on their way back");
            }
            break;
        }
        case kNetFuzzTransform:
        {
            Vector3f position, scale;
            Quaternionf rotation;
            ReadBody(option, data, size, [&](BitstreamPacker& p) { SerializeTransformLayout(p, position, rotation, scale); });
            break;
        }
        case kNetFuzzRigidbody:
        {
            FakeBody body;
            ReadBody(option, data, size, [&body](BitstreamPacker& p) { SerializeRigidbodyLayout(p, body); });
            break;
        }
        case kNetFuzzAnimation:
        {
            // The low three bits give 0 to 7 states, so an option of 11 gives 3. ReadBody takes
            // its delta settings from the same byte.
            FakeAnimation animation(static_cast<int>(option & 7));
            ReadBody(option, data, size, [&animation](BitstreamPacker& p) { SerializeAnimationLayout(p, animation); });
            break;
        }
        case kNetFuzzMessage:
            FuzzMessage(stream);
            break;
        case kNetFuzzRelayed:
        {
            NetworkMessageHeader header;
            PeerAddress client;
            // The order matters: the header, then the relay id, then the client address, which
            // leaves the stream at the inner message with a header of its own.
            if (ReadMessageHeader(stream, header) && (header.id == kRelayToClient || header.id == kRelayedFromClient) &&
                ReadRelayAddress(stream, client))
                FuzzMessage(stream);
            break;
        }
        case kNetFuzzPayload:
            FuzzPayload(option, stream);
            break;
        case kNetFuzzString:
        {
            std::string text;
            // Ranges from 1 for option 0 to 4081 for option 255. The decoded text must stay below
            // the limit, so option 2 gives 33 and allows at most 32 characters.
            const int limit = 1 + static_cast<int>(option) * 16;
            if (StringCompressor::DecodeString(text, limit, stream) && static_cast<int>(text.size()) >= limit)
                Fail("a decoded text is longer than its limit");
            CheckInside(stream, "the string decoder read past its stream");
            break;
        }
        default:
            break;
    }
    // Runs for each target on the bytes after the selectors, even when none are left. The result
    // is dropped; only its memory accesses are of interest.
    GetMessageID(data, size);
    return 0;
}
