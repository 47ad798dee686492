// X25519 key pairs: two sides arrive at one secret, every pair is new, and public keys that make no
// secret are refused.
#include "Platform/Crypto/X25519KeyPair.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(X25519KeyPair, BothSidesDeriveOneSecretThatNoThirdPairShares)
{
    X25519KeyPair a, b, c;
    ASSERT_TRUE(a.IsValid() && b.IsValid() && c.IsValid());
    EXPECT_NE(std::memcmp(a.GetPublicKey(), b.GetPublicKey(), kX25519KeySize), 0);
    std::uint8_t ab[kX25519KeySize], ba[kX25519KeySize], ac[kX25519KeySize];
    ASSERT_TRUE(a.DeriveSharedSecret(b.GetPublicKey(), ab));
    ASSERT_TRUE(b.DeriveSharedSecret(a.GetPublicKey(), ba));
    ASSERT_TRUE(a.DeriveSharedSecret(c.GetPublicKey(), ac));
    EXPECT_EQ(std::memcmp(ab, ba, kX25519KeySize), 0);
    EXPECT_NE(std::memcmp(ab, ac, kX25519KeySize), 0);
}

TEST(X25519KeyPair, LowOrderPublicKeysMakeNoSecret)
{
    // Points of small order: each makes the all-zero secret, which a man in the middle could
    // force on both sides.
    std::uint8_t zero[kX25519KeySize] = {};
    std::uint8_t one[kX25519KeySize] = {1};
    X25519KeyPair pair;
    for (const std::uint8_t* key : {zero, one})
    {
        std::uint8_t secret[kX25519KeySize];
        std::memset(secret, 0xAA, sizeof(secret));
        EXPECT_FALSE(pair.DeriveSharedSecret(key, secret));
        const std::uint8_t zeros[kX25519KeySize] = {};
        EXPECT_EQ(std::memcmp(secret, zeros, kX25519KeySize), 0);
    }
}
