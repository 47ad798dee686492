// SHA-1 against the published test vectors (FIPS 180 examples).
#include "Platform/Crypto/SHA1.h"

#include <gtest/gtest.h>

#include <string>

TEST(SHA1, KnownVectorsGiveTheirDigests)
{
    struct Case
    {
        std::string input;
        const char* digest;
    };
    const Case cases[] = {
        {"", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
        {std::string(1000000, 'a'), "34aa973cd4c4daa4f61eeb2bdbad27316534016f"},
        {std::string("a\0b", 3), nullptr}, // embedded zero byte: hashed as three bytes, not as "a"
    };
    for (const Case& c : cases)
    {
        std::string text = ComputeSHA1HashString(c.input);
        ASSERT_EQ(text.size(), 40u);
        if (c.digest)
            EXPECT_EQ(text, c.digest);
        else
            EXPECT_NE(text, ComputeSHA1HashString(std::string("a")));
    }
}
