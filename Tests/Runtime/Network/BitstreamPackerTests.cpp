// The state packer: whole-value codings, delta coding per kind (changed bits, tolerances and
// drift, bools), the recorded state, short streams, strings and byte blocks.
#include "Runtime/Network/BitstreamPacker.h"

#include "Platform/Net/BitStream.h"
#include "Tests/Platform/Net/BitStreamTestSupport.h"
#include "fuzz/NetCodec/PackerKinds.h"
#include "Tests/Runtime/Network/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Every kind once, with values that are not zero.
PackerKinds Sample()
{
    // The negative short makes sign handling visible: -300 travels as 0xFED4 in two's complement.
    PackerKinds k;
    k.flag = true;
    k.c = 'x';
    k.s = -300;
    k.i = 123456;
    k.f = 2.5F;
    k.v = Vector3f(1.0F, 2.0F, 3.0F);
    k.q = Quaternionf(0.0F, 0.0F, 0.0F, 1.0F);
    k.id = NetworkViewID::AllocatedID(42);
    k.text = "hello";
    return k;
}
} // namespace

TEST(BitstreamPacker, WithoutDeltaEveryKindTravelsWhole)
{
    BitStream stream;
    PackerKinds sent = Sample();
    sent.block = {'b', 'y'};
    BitstreamPacker writer(stream, false);
    sent.Serialize(writer);
    EXPECT_TRUE(writer.Differs());
    EXPECT_TRUE(writer.HasNoErrors());
    // 1 + 8 + 16 + 32 + 32 + 96 + 128 + 16, the text (17 + 5 * 7), the block's length and bytes.
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 329u + 52u + 32u + 16u);
    // The offsets below follow from the widths: the bool is bit 0, the char bits 1 to 8, the short
    // 9 to 24 and the int 25 to 56, so the float starts at bit 57. A kind added or moved in front
    // of one of them shifts it.
    const std::string bits = BitsOf(stream);
    EXPECT_EQ(bits.substr(0, 9), "1" "01111000");                                        // true, 'x'
    EXPECT_EQ(bits.substr(9, 16), "1111111011010100");                                   // -300
    EXPECT_EQ(bits.substr(57, 32), "01000000001000000000000000000000");                  // 2.5f

    PackerKinds received;
    BitstreamPacker reader(stream, true);
    received.Serialize(reader);
    EXPECT_TRUE(reader.HasNoErrors());
    EXPECT_FALSE(reader.Differs());
    EXPECT_EQ(received, sent);
}

TEST(BitstreamPacker, DeltaIntCostsOneBitUnchangedAndBitOnePlusValueChanged)
{
    // The DeltaState carries the record from one Run to the next, so the stream can be reset
    // between packets without losing what the next one is compared with.
    DeltaState sender;
    BitStream stream;
    int value = 7;
    auto body = [&value](BitstreamPacker& p) { p.Serialize(value); };
    // The first packet is coded against an empty state, where 7 differs from 0.
    EXPECT_TRUE(sender.Run(stream, false, body).Differs());
    EXPECT_EQ(BitsOf(stream), "1" "00000000000000000000000000000111");

    stream.Reset();
    EXPECT_FALSE(sender.Run(stream, false, body).Differs());
    EXPECT_EQ(BitsOf(stream), "0");

    // The changed value goes out in full, not as the difference 1: one change bit, then 32 bits,
    // the most significant first.
    value = 8;
    stream.Reset();
    EXPECT_TRUE(sender.Run(stream, false, body).Differs());
    EXPECT_EQ(BitsOf(stream), "1" "00000000" "00000000" "00000000" "00001000");
}

TEST(BitstreamPacker, InitialPacketCodesZeroesAsOneBit)
{
    DeltaState sender;
    BitStream stream;
    PackerKinds zero;
    const BitstreamPacker packer = sender.Run(stream, false, [&zero](BitstreamPacker& p) { zero.Serialize(p); });
    // Every value but the bool is one 0 bit (3 + 4 floats), the bool its value bit.
    EXPECT_EQ(BitsOf(stream), std::string(1 + 4 + 3 + 4 + 2, '0'));
    // Even a first packet can report no difference, because an empty previous state reads as zero.
    EXPECT_FALSE(packer.Differs());
    // The record: 1 + 1 + 2 + 4 + 4 + 12 + 16 + 12 + 4 bytes, in host order.
    EXPECT_EQ(sender.last.size(), 56u);
}

TEST(BitstreamPacker, DeltaBoolAlwaysSendsItsBitAndDiffersOnlyWhenItFlips)
{
    DeltaState sender, receiver;
    BitStream stream;
    bool value = true;
    auto send = [&](bool v) {
        value = v;
        stream.Reset();
        return sender.Run(stream, false, [&value](BitstreamPacker& p) { p.Serialize(value); }).Differs();
    };
    EXPECT_TRUE(send(true));
    EXPECT_EQ(BitsOf(stream), "1");
    // The bit is the value itself, not a change mark: an unchanged true still gives 1, and the
    // flip to false below gives 0.
    EXPECT_FALSE(send(true));
    EXPECT_EQ(BitsOf(stream), "1");
    EXPECT_TRUE(send(false));
    EXPECT_EQ(BitsOf(stream), "0");
    // The variable starts as the opposite of what was sent, and this receiver has seen no earlier
    // packet. It can still decode the bit, because a bool's coding does not depend on the previous
    // state.
    bool got = true;
    receiver.Run(stream, true, [&got](BitstreamPacker& p) { p.Serialize(got); });
    EXPECT_FALSE(got);
}

TEST(BitstreamPacker, FloatsCountAsUnchangedStrictlyInsideTheTolerance)
{
    struct Case
    {
        const char* name;
        float previous;
        float now;
        // A value is skipped when its distance from the previous one is below this. From 1.0 to
        // 1.004 the distance 0.004 is under 0.01, so nothing is sent; with 0 even equal values
        // fail 0 < 0 and go out again. Comparisons with NaN are false, so NaN on either side
        // counts as a change.
        float tolerance;
        bool sent;
    } cases[] = {
        {"inside", 1.0F, 1.004F, 0.01F, false},
        {"outside", 1.0F, 1.02F, 0.01F, true},
        {"tolerance zero", 1.0F, 1.0F, 0.0F, true},
        {"NaN", 1.0F, std::numeric_limits<float>::quiet_NaN(), 0.01F, true},
        {"from NaN", std::numeric_limits<float>::quiet_NaN(), 1.0F, 0.01F, true},
    };
    for (const Case& c : cases)
    {
        DeltaState sender;
        BitStream stream;
        float value = c.previous;
        sender.Run(stream, false, [&](BitstreamPacker& p) { p.Serialize(value, c.tolerance); });
        value = c.now;
        stream.Reset();
        const bool differs = sender.Run(stream, false, [&](BitstreamPacker& p) { p.Serialize(value, c.tolerance); }).Differs();
        EXPECT_EQ(differs, c.sent) << c.name;
        // 33 bits are the change bit and the 32-bit float; an unchanged float costs the change bit
        // alone.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), c.sent ? 33u : 1u) << c.name;
    }
}

TEST(BitstreamPacker, DeltaBodyFromAShortStreamKeepsThePreviousValues)
{
    DeltaState sender, receiver;
    BitStream stream;
    PackerKinds state = Sample();
    sender.Run(stream, false, [&state](BitstreamPacker& p) { state.Serialize(p); });
    PackerKinds got;
    receiver.Run(stream, true, [&got](BitstreamPacker& p) { got.Serialize(p); });
    ASSERT_EQ(got, state);

    // The next packet changes every value but arrives cut after the char.
    PackerKinds next = Sample();
    next.flag = false;
    next.c = 'y';
    next.s = 5;
    next.i = 6;
    next.f = 7.0F;
    next.text = "changed";
    stream.Reset();
    sender.Run(stream, false, [&next](BitstreamPacker& p) { next.Serialize(p); });
    // One bit for the bool, nine for the char (change bit and 8 bits) and five of the short: its
    // change bit arrives, but only four of its 16 value bits. The stream thus ends in the middle
    // of a value.
    stream.SetWriteOffset(1 + 9 + 5);
    // Clearing the object shows where the kept values come from: they can only return from the
    // receiver's record, not from what the object held before.
    got = PackerKinds();
    const BitstreamPacker packer = receiver.Run(stream, true, [&got](BitstreamPacker& p) { got.Serialize(p); });
    EXPECT_FALSE(packer.HasNoErrors());
    EXPECT_FALSE(got.flag);
    EXPECT_EQ(got.c, 'y');
    EXPECT_EQ(got.s, state.s);
    EXPECT_EQ(got.i, state.i);
    EXPECT_EQ(got.f, state.f);
    // The receiver's record keeps the 5 characters of "hello" while the sender's already has the 7
    // of "changed", which is the size difference checked below.
    EXPECT_EQ(got.text, state.text);
    // The record holds what was applied, so the next packet is coded against the same values.
    ASSERT_EQ(receiver.last.size(), sender.last.size() - 7 + 5);
}

TEST(BitstreamPacker, LongStringsTravelWholeUpTo4095Bytes)
{
    const std::string longest(4095, 's');
    for (bool delta : {false, true})
    {
        BitStream stream;
        std::string text = longest;
        // Both states begin empty, so the delta pass has to send the whole text as a change.
        DeltaState sender, receiver;
        if (delta)
            sender.Run(stream, false, [&text](BitstreamPacker& p) { p.Serialize(text); });
        else
        {
            BitstreamPacker writer(stream, false);
            writer.Serialize(text);
        }
        std::string got;
        if (delta)
            EXPECT_TRUE(receiver.Run(stream, true, [&got](BitstreamPacker& p) { p.Serialize(got); }).HasNoErrors());
        else
        {
            BitstreamPacker reader(stream, true);
            reader.Serialize(got);
            EXPECT_TRUE(reader.HasNoErrors());
        }
        EXPECT_EQ(got, longest) << (delta ? "delta" : "whole");
    }
}

TEST(BitstreamPacker, StringsThatFailToDecode)
{
    // Without delta the text becomes empty and the read counts as failed.
    std::uint8_t garbage[3] = {0xFF, 0xFF, 0xFF};
    BitStream whole(garbage, sizeof(garbage), false);
    std::string text = "kept?";
    BitstreamPacker reader(whole, true);
    reader.Serialize(text);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(reader.HasNoErrors());

    // With delta a changed text that fails to decode keeps the previous one.
    DeltaState sender, receiver;
    BitStream stream;
    std::string value = "first";
    sender.Run(stream, false, [&value](BitstreamPacker& p) { p.Serialize(value); });
    std::string got;
    receiver.Run(stream, true, [&got](BitstreamPacker& p) { p.Serialize(got); });
    BitStream broken;
    // The change bit announces a new text, but the 16 set bits behind it do not decode to one.
    broken.Write1();
    broken.Write(static_cast<std::uint16_t>(0xFFFF));
    const BitstreamPacker packer = receiver.Run(broken, true, [&got](BitstreamPacker& p) { p.Serialize(got); });
    EXPECT_EQ(got, "first");
    // Unlike the whole coding above, a text that fails here leaves no error behind; the caller
    // just sees the old value.
    EXPECT_TRUE(packer.HasNoErrors());
}

TEST(BitstreamPacker, RecordedStateIsHostOrderAndShortPreviousStatesReadAsZero)
{
    DeltaState sender;
    BitStream stream;
    short s = 0x0102;
    NetworkViewID id = NetworkViewID::SceneID(9);
    id.SetLevelPrefix(3);
    std::string text = "ab";
    sender.Run(stream, false, [&](BitstreamPacker& p) {
        p.Serialize(s);
        p.Serialize(id);
        p.Serialize(text);
    });
    // The short 0x0102 is stored low byte first, so these bytes hold on a little-endian host. The
    // ID follows as level prefix 3, number 9 and type 1, each in 4 bytes, then the text's length 2
    // and its characters.
    const std::vector<std::uint8_t> expected = {0x02, 0x01, 3, 0, 0, 0, 9, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 'a', 'b'};
    EXPECT_EQ(sender.last, expected);

    // A previous state two bytes long: the int behind the short reads as 0.
    const std::uint8_t previous[2] = {0x02, 0x01};
    std::vector<std::uint8_t> record;
    BitStream out;
    BitstreamPacker packer(out, &record, previous, sizeof(previous), false);
    int zero = 0;
    packer.Serialize(s);
    packer.Serialize(zero);
    EXPECT_FALSE(packer.Differs());
    // The short equals the bytes 02 01, and the int equals the zero it is compared with, so each
    // costs one bit.
    EXPECT_EQ(BitsOf(out), "00");
}

TEST(BitstreamPacker, AViewIDWithoutWireFormFailsTheWrite)
{
    BitStream stream;
    // 2 to the power of 29 is a number the ID's coding cannot carry. The failure shows in
    // HasNoErrors, with and without delta.
    NetworkViewID far = NetworkViewID::AllocatedID(1u << 29);
    BitstreamPacker writer(stream, false);
    writer.Serialize(far);
    EXPECT_FALSE(writer.HasNoErrors());

    DeltaState sender;
    BitStream deltaStream;
    EXPECT_FALSE(sender.Run(deltaStream, false, [&far](BitstreamPacker& p) { p.Serialize(far); }).HasNoErrors());
}

TEST(BitstreamPacker, ByteBlocksTravelWholeAndShortReadsLeaveThemAlone)
{
    BitStream stream;
    // The single bit in front takes the block off the byte boundary; 1 + 5 * 8 gives the 41 bits
    // below.
    stream.Write1();
    char block[5] = {'b', 'l', 'o', 'c', 'k'};
    BitstreamPacker writer(stream, false);
    writer.Serialize(block, 5);
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 41u);
    stream.IgnoreBits(1);
    char back[5] = {};
    BitstreamPacker reader(stream, true);
    reader.Serialize(back, 5);
    EXPECT_EQ(std::memcmp(back, block, 5), 0);
    char more[4] = {'k', 'e', 'e', 'p'};
    // All 41 bits are used up by now, so reading 32 more fails as a whole and the buffer keeps its
    // contents.
    reader.Serialize(more, 4);
    EXPECT_FALSE(reader.HasNoErrors());
    EXPECT_EQ(std::memcmp(more, "keep", 4), 0);
}
