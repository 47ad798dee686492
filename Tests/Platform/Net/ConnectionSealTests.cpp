// A connection's seal: both sides of a key exchange talk, and a message changed, cut, replayed,
// moved to another channel, reflected back or opened under other keys is refused.
#include "Platform/Crypto/X25519KeyPair.h"
#include "Platform/Net/ConnectionSeal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
const std::uint8_t kNonce[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

struct Pair
{
    X25519KeyPair serverKeys, clientKeys;
    std::unique_ptr<ConnectionSeal> server =
        ConnectionSeal::FromKeyExchange(ConnectionSeal::kServerSide, serverKeys, clientKeys.GetPublicKey(), kNonce, sizeof(kNonce));
    std::unique_ptr<ConnectionSeal> client =
        ConnectionSeal::FromKeyExchange(ConnectionSeal::kClientSide, clientKeys, serverKeys.GetPublicKey(), kNonce, sizeof(kNonce));
};

std::vector<std::uint8_t> Sealed(ConnectionSeal& seal, int channel, const std::string& text)
{
    std::vector<std::uint8_t> out;
    EXPECT_TRUE(seal.Seal(channel, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), out));
    return out;
}

bool Opens(ConnectionSeal& seal, int channel, const std::vector<std::uint8_t>& bytes, std::string* text = nullptr)
{
    std::vector<std::uint8_t> out;
    const bool opened = seal.Open(channel, bytes.data(), bytes.size(), out);
    if (text)
        *text = std::string(out.begin(), out.end());
    return opened;
}
} // namespace

TEST(ConnectionSeal, BothSidesOfAnExchangeTalkBothWaysOnEveryChannel)
{
    Pair pair;
    ASSERT_TRUE(pair.server && pair.client);
    for (int channel = 0; channel < ConnectionSeal::kChannelCount; ++channel)
    {
        const std::vector<std::uint8_t> up = Sealed(*pair.client, channel, "state 127");
        EXPECT_EQ(up.size(), 9u + ConnectionSeal::kOverhead);
        EXPECT_EQ(std::string(up.begin(), up.end()).find("state"), std::string::npos); // nothing plain on the wire
        std::string text;
        EXPECT_TRUE(Opens(*pair.server, channel, up, &text));
        EXPECT_EQ(text, "state 127");
        EXPECT_TRUE(Opens(*pair.client, channel, Sealed(*pair.server, channel, "reply"), &text));
        EXPECT_EQ(text, "reply");
    }
    // The same text twice seals differently: the counter moves on, so no nonce is used twice.
    EXPECT_NE(Sealed(*pair.client, 0, "same"), Sealed(*pair.client, 0, "same"));
    // An exchange under another handshake nonce draws other keys.
    const std::uint8_t otherNonce[16] = {};
    auto other = ConnectionSeal::FromKeyExchange(ConnectionSeal::kServerSide, pair.serverKeys, pair.clientKeys.GetPublicKey(), otherNonce, 16);
    ASSERT_TRUE(other);
    EXPECT_FALSE(Opens(*other, 0, Sealed(*pair.client, 0, "hello")));
    // A public key that makes no secret gives no seal.
    const std::uint8_t zero[kX25519KeySize] = {};
    EXPECT_EQ(ConnectionSeal::FromKeyExchange(ConnectionSeal::kClientSide, pair.clientKeys, zero, kNonce, 16), nullptr);
}

TEST(ConnectionSeal, ChangedCutMovedReflectedAndForeignMessagesAreRefused)
{
    Pair pair, stranger;
    const std::vector<std::uint8_t> genuine = Sealed(*pair.client, 1, "RPC payload");
    auto flipped = [&](size_t at) {
        std::vector<std::uint8_t> bytes = genuine;
        bytes[at] ^= 0x04;
        return bytes;
    };
    std::vector<std::uint8_t> plain{131, 0, 0, 0, 1};
    plain.resize(ConnectionSeal::kOverhead + 5, 0);
    struct Case
    {
        const char* what;
        ConnectionSeal* opener;
        int channel;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a counter bit", pair.server.get(), 1, flipped(7)},
        {"a text bit", pair.server.get(), 1, flipped(ConnectionSeal::kCounterSize + 2)},
        {"a tag bit", pair.server.get(), 1, flipped(genuine.size() - 1)},
        {"the tag cut", pair.server.get(), 1, std::vector<std::uint8_t>(genuine.begin(), genuine.end() - 1)},
        {"nothing but a counter", pair.server.get(), 1, std::vector<std::uint8_t>(genuine.begin(), genuine.begin() + 8)},
        {"another channel", pair.server.get(), 0, genuine},
        {"reflected to its sender", pair.client.get(), 1, genuine},
        {"another connection's keys", stranger.server.get(), 1, genuine},
        {"a plain message", pair.server.get(), 1, plain},
        {"a channel the connection has not", pair.server.get(), ConnectionSeal::kChannelCount, genuine},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Opens(*c.opener, c.channel, c.bytes));
    }
    // None of the refusals spoiled the genuine message.
    EXPECT_TRUE(Opens(*pair.server, 1, genuine));
}

TEST(ConnectionSeal, ReplaysAreRefusedLateMessagesInsideTheWindowOpenOnce)
{
    Pair pair;
    std::vector<std::vector<std::uint8_t>> sent;
    for (int i = 0; i < 100; ++i)
        sent.push_back(Sealed(*pair.client, 0, "m" + std::to_string(i)));
    EXPECT_TRUE(Opens(*pair.server, 0, sent[0]));
    EXPECT_FALSE(Opens(*pair.server, 0, sent[0])); // replayed at once
    EXPECT_TRUE(Opens(*pair.server, 0, sent[10]));  // 1 ... 9 lost or late
    EXPECT_TRUE(Opens(*pair.server, 0, sent[4]));   // late, inside the window
    EXPECT_FALSE(Opens(*pair.server, 0, sent[4]));  // but only once
    EXPECT_FALSE(Opens(*pair.server, 0, sent[10]));
    EXPECT_TRUE(Opens(*pair.server, 0, sent[99]));
    // 34 is 65 behind 99: out of the window, refused like a replay (it may have been opened).
    EXPECT_FALSE(Opens(*pair.server, 0, sent[99 - ConnectionSeal::kWindow - 1]));
    EXPECT_TRUE(Opens(*pair.server, 0, sent[99 - ConnectionSeal::kWindow + 1]));
    // Each channel counts on its own: channel 2's first message is not a replay of channel 0's.
    EXPECT_TRUE(Opens(*pair.server, 2, Sealed(*pair.client, 2, "ping")));

    // A forged message with a far counter that fails its tag does not move the window.
    std::vector<std::uint8_t> forged = sent[50];
    for (int i = 0; i < ConnectionSeal::kCounterSize; ++i)
        forged[i] = 0x7F;
    EXPECT_FALSE(Opens(*pair.server, 0, forged));
    EXPECT_TRUE(Opens(*pair.server, 0, sent[98]));
}
