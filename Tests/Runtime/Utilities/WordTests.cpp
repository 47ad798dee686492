// ASCII case helpers, prefix tests and the UTF-8 to UTF-16 conversion.
#include "Runtime/Utilities/Word.h"

#include <gtest/gtest.h>

namespace
{
// Checks the string helpers: ASCII case changes and comparison, prefix and suffix tests, and
// conversion between UTF-8 and UTF-16. Both conversions run from tables that pair an input with a
// success flag and the expected output. UTF-16 inputs that convert are also fed back through the
// UTF-8 conversion, so that test depends on both directions.
TEST(Word, CaseConversionTouchesOnlyAsciiLetters)
{
    // "Äb-Z9" in UTF-8: the two bytes of Ä must survive unchanged.
    const std::string mixed = "\xC3\x84" "b-Z9 Queue";
    // A \x escape takes in every hex digit that follows, so the literal is split before the b,
    // which would otherwise join \x84.
    EXPECT_EQ(ToLower(mixed), "\xC3\x84" "b-z9 queue");
    EXPECT_EQ(ToUpper(mixed), "\xC3\x84" "B-Z9 QUEUE");
    std::string inplace = "RequireOptions";
    ToUpperInplace(inplace);
    EXPECT_EQ(inplace, "REQUIREOPTIONS");
    ToLowerInplace(inplace);
    EXPECT_EQ(inplace, "requireoptions");
}

// Only the sign of an unequal result is checked, not its size. In the underscore case raw codes
// would give the opposite order: A is 0x41, but lowered it is 0x61, above 0x5F.
TEST(Word, StrICmpOrdersWithoutRegardToCase)
{
    EXPECT_EQ(StrICmp("LightMode", "lightmode"), 0);
    EXPECT_LT(StrICmp("Always", "vertex"), 0);
    EXPECT_GT(StrICmp("Vertex", "always"), 0);
    EXPECT_LT(StrICmp("Pass", "PassBase"), 0); // a prefix sorts first
    EXPECT_GT(StrICmp("PassBase", "pass"), 0);
    EXPECT_EQ(StrICmp("", ""), 0);
    // Letters compare lowered, so '_' (0x5F) sorts before every letter, 'A' included.
    EXPECT_LT(StrICmp("_x", "Ax"), 0);
    EXPECT_EQ(StrICmp(std::string("ABC"), std::string("abc")), 0);
}

TEST(Word, BeginsAndEndsWith)
{
    EXPECT_TRUE(BeginsWith("TalmarEngine.Object", "TalmarEngine."));
    EXPECT_FALSE(BeginsWith("Talmar", "TalmarEngine."));
    EXPECT_TRUE(EndsWith("Default-Diffuse.mat", ".mat"));
    EXPECT_FALSE(EndsWith("mat", ".mat"));
    EXPECT_TRUE(BeginsWithCaseInsensitive("LIBRARY/x", "library/"));
}

// A non-empty prefix must end where the path ends or where a slash follows; the empty prefix
// matches without such a boundary.
TEST(Word, BeginsWithPathCaseInsensitive)
{
    struct Case
    {
        const char* path;
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        {"assets/foo/bar", "Assets/Foo", true},
        {"assets/foo", "ASSETS/FOO", true}, // full length
        {"assets/foobar", "assets/foo", false}, // not followed by "/"
        {"assets/foo", "assets/foo/bar", false}, // prefix longer than path
        {"anything", "", true},
        {"", "", true},
        {"library/talmar default resources", "Library", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BeginsWithPathCaseInsensitive(c.path, c.prefix), c.expected) << c.path << " / " << c.prefix;
}

TEST(Word, ConvertUTF8ToUTF16)
{
    struct Case
    {
        const char* name;
        std::string input;
        bool ok;
        std::vector<std::uint16_t> expected;
    };
    // The surrogate pair is worked out from 0x1F600 - 0x10000 = 0xF600: the upper ten bits, 0x3D,
    // give 0xD83D and the lower ten, 0x200, give 0xDE00. A sequence cut off at the end succeeds
    // with what came before it, but only if its bytes could begin a valid one: ED A0 already means
    // a surrogate, so it fails.
    const Case cases[] = {
        {"ascii", "Hi!", true, {'H', 'i', '!'}},
        {"two-byte", "\xC3\xA9", true, {0x00E9}},
        {"three-byte", "\xE2\x82\xAC", true, {0x20AC}},
        {"four-byte becomes a surrogate pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"largest code point", "\xF4\x8F\xBF\xBF", true, {0xDBFF, 0xDFFF}},
        {"embedded zero is a character", std::string("a\0b", 3), true, {'a', 0, 'b'}},
        {"cut off at the end stops before it", "ab\xE2\x82", true, {'a', 'b'}},
        {"cut off lead alone", "ab\xF0", true, {'a', 'b'}},
        {"stray continuation byte", "a\x80" "b", false, {}},
        {"continuation missing in the middle", "\xE2\x28\xA1z", false, {}},
        {"overlong two-byte form", "\xC0\xAF", false, {}},
        {"overlong three-byte form", "\xE0\x80\xAF", false, {}},
        {"encoded surrogate", "\xED\xA0\x80", false, {}},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false, {}},
        {"invalid lead byte", "\xFF", false, {}},
        {"illegal start even when cut off", "x\xED\xA0", false, {}},
        {"empty", "", true, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<std::uint16_t> out = {0x1234}; // previous contents are replaced
        EXPECT_EQ(ConvertUTF8ToUTF16(c.input, out), c.ok);
        // A failed conversion must leave the output empty: neither the old 0x1234 nor the valid a
        // ahead of a stray byte may remain.
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Word, ConvertUTF16ToUTF8)
{
    struct Case
    {
        const char* name;
        std::vector<std::uint16_t> input;
        bool ok;
        std::string expected;
    };
    const Case cases[] = {
        {"ascii", {'H', 'i'}, true, "Hi"},
        {"two- and three-byte", {0x00E9, 0x20AC}, true, "\xC3\xA9\xE2\x82\xAC"},
        {"surrogate pair", {0xD83D, 0xDE00}, true, "\xF0\x9F\x98\x80"},
        {"embedded zero is kept", {'a', 0, 0x00E9, 0}, true, std::string("a\0\xC3\xA9\0", 5)},
        {"high surrogate alone at the end", {'a', 0xD83D}, false, ""},
        {"high surrogate before a letter", {0xD83D, 'a'}, false, ""},
        {"low surrogate first", {0xDE00, 0xD83D}, false, ""},
        {"empty", {}, true, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string out = "old"; // previous contents are replaced
        // The length is given in 16-bit units, so a zero unit, even the last one, is converted and
        // does not end the text.
        EXPECT_EQ(ConvertUTF16ToUTF8(c.input.data(), c.input.size(), out), c.ok);
        EXPECT_EQ(out, c.expected);
        std::vector<std::uint16_t> back;
        // A failed case leaves an empty output, which could not convert back to its input.
        if (c.ok)
        {
            EXPECT_TRUE(ConvertUTF8ToUTF16(out, back));
            EXPECT_EQ(back, c.input); // and back again, unit for unit
        }
    }
}
} // namespace
