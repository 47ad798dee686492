// ChaCha20-Poly1305 against the published AEAD example (RFC 8439, 2.8.2), and what opening refuses.
#include "Platform/Crypto/ChaCha20Poly1305.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Each byte gives two lowercase digits, high half first, so 0xd3 becomes "d3" (13 picks 'd', 3
// picks '3') and the result is twice as long as the input.
std::string Hex(const std::uint8_t* data, size_t size)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t i = 0; i < size; ++i)
    {
        text += kDigits[data[i] >> 4];
        text += kDigits[data[i] & 15];
    }
    return text;
}

// The inputs both tests share. The constructor fills the key with 0x80 up to 0x9f, and the text is
// 114 bytes long.
struct Example
{
    std::uint8_t key[32];
    std::uint8_t nonce[12] = {0x07, 0, 0, 0, 0x40, 0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47};
    std::uint8_t associated[12] = {0x50, 0x51, 0x52, 0x53, 0xc0, 0xc1, 0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7};
    std::string plain = "Ladies and Gentlemen of the class of '99: If I could offer you only one tip for the future, sunscreen would be it.";
    Example()
    {
        for (int i = 0; i < 32; ++i)
            key[i] = static_cast<std::uint8_t>(0x80 + i);
    }
    // Points into the string's own buffer, so it holds only while this object lives and the text
    // is unchanged.
    const std::uint8_t* Plain() const { return reinterpret_cast<const std::uint8_t*>(plain.data()); }
};
} // namespace

TEST(ChaCha20Poly1305, ThePublishedExampleSealsToItsTextAndTagAndOpensBack)
{
    const Example example;
    ChaCha20Poly1305 cipher(example.key);
    std::vector<std::uint8_t> sealed{0xEE}; // sealing appends
    ASSERT_TRUE(cipher.Seal(example.nonce, example.associated, 12, example.Plain(), example.plain.size(), sealed));
    // One byte already present, 114 of text and 16 of tag: 131 in all. The 0xEE still in front
    // shows that sealing kept what the vector held.
    ASSERT_EQ(sealed.size(), 1 + example.plain.size() + kChaCha20Poly1305TagSize);
    EXPECT_EQ(sealed[0], 0xEE);
    // Only the first 16 bytes of sealed text are compared here; opening below covers the rest.
    EXPECT_EQ(Hex(sealed.data() + 1, 16), "d31a8d34648e60db7b86afbc53ef7ec2");
    EXPECT_EQ(Hex(sealed.data() + sealed.size() - 16, 16), "1ae10b594f09e26a7e902ecbd0600691");
    std::vector<std::uint8_t> opened;
    // Opening takes text and tag as one run, so the span starts after the 0xEE and is 130 bytes
    // long.
    ASSERT_TRUE(cipher.Open(example.nonce, example.associated, 12, sealed.data() + 1, sealed.size() - 1, opened));
    EXPECT_EQ(std::string(opened.begin(), opened.end()), example.plain);

    // An empty message still carries a tag that must match.
    std::vector<std::uint8_t> empty;
    ASSERT_TRUE(cipher.Seal(example.nonce, nullptr, 0, nullptr, 0, empty));
    EXPECT_EQ(empty.size(), size_t(kChaCha20Poly1305TagSize));
    // The vector still holds the 114 bytes opened above, so finding it empty afterwards shows that
    // opening replaces old contents where sealing appends.
    EXPECT_TRUE(cipher.Open(example.nonce, nullptr, 0, empty.data(), empty.size(), opened));
    EXPECT_TRUE(opened.empty());
}

TEST(ChaCha20Poly1305, AnythingChangedOrShortIsRefusedAndNothingIsHandedOut)
{
    const Example example;
    ChaCha20Poly1305 cipher(example.key);
    std::vector<std::uint8_t> sealed;
    ASSERT_TRUE(cipher.Seal(example.nonce, example.associated, 12, example.Plain(), example.plain.size(), sealed));
    std::uint8_t otherKey[32] = {};
    ChaCha20Poly1305 other(otherKey);
    std::uint8_t otherNonce[12] = {};
    std::uint8_t otherAssociated[12] = {};
    std::vector<std::uint8_t> flippedText = sealed, flippedTag = sealed;
    // This vector has no leading byte, so index 5 lies in the sealed text, while the last byte
    // belongs to the tag.
    flippedText[5] ^= 0x01;
    flippedTag.back() ^= 0x80;
    // Each case departs from the good input in one respect, so a refusal points at that part. The
    // 15-byte case is one byte short of a tag alone.
    struct Case
    {
        const char* what;
        const ChaCha20Poly1305* cipher;
        const std::uint8_t* nonce;
        const std::uint8_t* associated;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"a text bit", &cipher, example.nonce, example.associated, flippedText},
        {"a tag bit", &cipher, example.nonce, example.associated, flippedTag},
        {"the last byte cut", &cipher, example.nonce, example.associated, std::vector<std::uint8_t>(sealed.begin(), sealed.end() - 1)},
        {"shorter than a tag", &cipher, example.nonce, example.associated, std::vector<std::uint8_t>(sealed.begin(), sealed.begin() + 15)},
        {"another key", &other, example.nonce, example.associated, sealed},
        {"another nonce", &cipher, otherNonce, example.associated, sealed},
        {"other associated data", &cipher, example.nonce, otherAssociated, sealed},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Starts non-empty so that a refused opening has to clear it; a vector left untouched
        // would fail the check below.
        std::vector<std::uint8_t> opened{1, 2, 3};
        EXPECT_FALSE(c.cipher->Open(c.nonce, c.associated, 12, c.bytes.data(), c.bytes.size(), opened));
        EXPECT_TRUE(opened.empty());
    }
}
