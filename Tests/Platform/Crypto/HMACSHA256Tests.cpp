// HKDF-SHA256 against the published test vectors (RFC 5869, cases 1 and 3).
#include "Platform/Crypto/HMACSHA256.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(HKDFSHA256, PublishedVectorsGiveTheirKeyMaterial)
{
    struct Case
    {
        std::vector<std::uint8_t> salt, secret, info;
        const char* expected;
    };
    std::vector<std::uint8_t> salt, info;
    for (int i = 0; i <= 0x0c; ++i)
        salt.push_back(static_cast<std::uint8_t>(i));
    for (int i = 0xf0; i <= 0xf9; ++i)
        info.push_back(static_cast<std::uint8_t>(i));
    const Case cases[] = {
        {salt, std::vector<std::uint8_t>(22, 0x0b), info, "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865"},
        {{}, std::vector<std::uint8_t>(22, 0x0b), {}, "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8"},
    };
    for (const Case& c : cases)
    {
        // Forty-two bytes is more than one 32-byte SHA-256 block, so the expansion has to chain a
        // second block and cut it to 10 bytes.
        std::uint8_t out[42];
        ASSERT_TRUE(ComputeHKDFSHA256(c.salt.data(), c.salt.size(), c.secret.data(), c.secret.size(), c.info.data(), c.info.size(), out, sizeof(out)));
        std::string hex;
        for (std::uint8_t b : out)
        {
            // The high half of each byte comes first and the digits are lower case, as in the
            // expected strings: 0x3c becomes "3c".
            static const char kDigits[] = "0123456789abcdef";
            hex += kDigits[b >> 4];
            hex += kDigits[b & 15];
        }
        EXPECT_EQ(hex, c.expected);
    }
    // HKDF counts its blocks in one byte, starting at 1, so 255 * 32 = 8160 bytes is the longest
    // output; this buffer asks for 8161 and must be refused.
    std::uint8_t tooMuch[255 * 32 + 1];
    EXPECT_FALSE(ComputeHKDFSHA256(nullptr, 0, "k", 1, nullptr, 0, tooMuch, sizeof(tooMuch)));
}
