// The string coding: round trips, the 4095-byte cut at a whole UTF-8 character, and decoding
// failures that give an empty text.
#include "Platform/Net/StringCompressor.h"
#include "Platform/Net/BitStream.h"

#include <gtest/gtest.h>

namespace
{
std::string RoundTrip(const std::string& text, int limit = 4096, size_t* bits = nullptr)
{
    BitStream stream;
    EXPECT_TRUE(StringCompressor::EncodeString(text.c_str(), limit, stream));
    if (bits != nullptr)
        *bits = stream.GetNumberOfBitsUsed();
    std::string back = "stale";
    EXPECT_TRUE(StringCompressor::DecodeString(back, limit, stream));
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
    return back;
}
} // namespace

TEST(StringCompressor, TextsTravelWholeAndAsciiPacksSevenBitsAByte)
{
    size_t bits = 0;
    EXPECT_EQ(RoundTrip("", 4096, &bits), "");
    EXPECT_EQ(bits, 17u);
    EXPECT_EQ(RoundTrip("hello", 4096, &bits), "hello");
    EXPECT_EQ(bits, 17u + 5 * 7);
    EXPECT_EQ(RoundTrip("grüße", 4096, &bits), "grüße");
    EXPECT_EQ(bits, 17u + 7 * 8);
    const std::string longest(4095, 'x');
    EXPECT_EQ(RoundTrip(longest), longest);
}

TEST(StringCompressor, OverlongTextsAreCutAtTheLastWholeCharacter)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::string expected;
    } cases[] = {
        {"ascii keeps 4095 bytes", std::string(4096, 'a'), std::string(4095, 'a')},
        {"a two-byte character across the cut", std::string(4094, 'a') + "\xC3\xA9", std::string(4094, 'a')},
        {"a three-byte character across the cut", std::string(4093, 'a') + "\xE2\x82\xAC" + "b", std::string(4093, 'a')},
        {"a character ending at the cut", std::string(4093, 'a') + "\xC3\xA9" + "b", std::string(4093, 'a') + "\xC3\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundTrip(c.text), c.expected) << c.name;
    // A text stops at its first zero byte.
    EXPECT_EQ(RoundTrip(std::string("ab\0cd", 5)), "ab");
}

TEST(StringCompressor, DecodingFailuresGiveAnEmptyText)
{
    BitStream stream;
    ASSERT_TRUE(StringCompressor::EncodeString("hello", 4096, stream));
    std::string out = "stale";
    // The reader's limit is smaller than the text.
    EXPECT_FALSE(StringCompressor::DecodeString(out, 5, stream));
    EXPECT_EQ(out, "");
    // The stream ends inside the text.
    stream.ResetReadPointer();
    stream.SetWriteOffset(stream.GetNumberOfBitsUsed() - 1);
    EXPECT_FALSE(StringCompressor::DecodeString(out, 4096, stream));
    // A count that claims more bytes than the stream holds.
    const std::uint8_t huge[3] = {0xFF, 0xFF, 0x00};
    BitStream claims(huge, sizeof(huge), false);
    EXPECT_FALSE(StringCompressor::DecodeString(out, 65536, claims));
    // Only language 0 has a table.
    BitStream other;
    EXPECT_FALSE(StringCompressor::EncodeString("x", 4096, other, 1));
    EXPECT_EQ(other.GetNumberOfBitsUsed(), 0u);
    EXPECT_FALSE(StringCompressor::DecodeString(out, 4096, stream, 1));
}
