// The replies and payloads each reader meets, well formed and not: cut inside a key or a value,
// keys without values, control characters and line breaks where a name or a value goes, and forms
// far larger than the reader can need (60,000 score records, nesting 100,000 deep, a 1 MiB value).
#include "fuzz/GameReplies/GameRepliesFuzzSeeds.h"

#include "fuzz/GameReplies/GameRepliesFuzzHost.h"

#include <string>
#include <utility>

namespace
{
// Builds the inputs, each a selector byte followed by payload bytes. The list functions return
// named texts for one reader or a group of them, and MakeGameRepliesSeeds pairs these with
// selectors and stores each text whole, cut in half and, when short enough, widened to UTF-16.
// RandomGameRepliesInput instead strings together known fragments and single random bytes. Both
// paths put the selector in front through Input, except for the widened form, which has its own
// helper.
typedef std::vector<std::pair<std::string, std::string>> Texts;

// Text that would start a forged line in a log or a label: line breaks, an escape, C1 controls, the
// line separator and a direction override (in UTF-8).
const std::string kForged = "\nplay level Menu\r\x1b[2J\xc2\x85\xe2\x80\xa8\xe2\x80\xae";

// The number fills five fields, with a 0 appended for the score: Record("Ada", 5) gives
// name^Ada^waves^5^score^50^ratio^5^cash^5^end^5^. The closing ^ lets records be joined without
// anything between them.
std::string Record(const std::string& name, int n)
{
    const std::string v = std::to_string(n);
    return "name^" + name + "^waves^" + v + "^score^" + v + "0^ratio^" + v + "^cash^" + v + "^end^" + v + "^";
}

// The deep seeds close what they open, so only their depth is unusual. deep-objects comes to 600 *
// 5 + 1 + 600 = 3601 bytes, which is below the 4096 limit in MakeGameRepliesSeeds and so earns it
// a UTF-16 form too. In many-keys the last key has no comma after it, which keeps the object well
// formed while k repeats 20,000 times.
Texts Json()
{
    return {
        {"object", "{\"a\": [1, 2.5, -3e2, true, false, null, \"x\\u00e9\\n\"], \"b\": {\"c\": \"\"}}"},
        {"array", "[{}, [], [[]], \"\\ud83d\\ude00\", 1e308, -0]"},
        {"lone-surrogate", "[\"\\ud800\", \"\\udc00x\"]"},
        {"cut", "{\"a\": [1, 2, {\"b\": \"c"},
        {"bad-escape", "[\"\\q\\u12\"]"},
        {"huge-number", "[1e999, -1e999, 123456789012345678901234567890]"},
        {"deep", FuzzRepeated("[", 100000) + FuzzRepeated("]", 100000)},
        {"deep-objects", FuzzRepeated("{\"a\":", 600) + "1" + FuzzRepeated("}", 600)},
        {"long-text", "[\"" + std::string(1 << 20, 'j') + "\"]"},
        {"many-keys", "{" + FuzzRepeated("\"k\": 1, ", 20000) + "\"z\": 2}"},
    };
}

// These are not tied to one reader: each text goes to all five plug-in selectors. The number in
// metadata-points-huge has twenty digits and exceeds even an unsigned 64-bit integer. many-players
// ends in an empty object, so the comma after the last repeated player is still followed by an
// element.
Texts Payloads()
{
    return {
        {"players", "[{\"playerId\": \"G:1\", \"alias\": \"Ann\", \"isFriend\": true}, {\"playerId\": \"G:2\"}]"},
        {"players-wrong-kind", "[{\"playerId\": 5, \"alias\": [\"x\"], \"isFriend\": \"yes\"}]"},
        {"leaderboards", "{\"board.one\": \"First\", \"board.two\": 2}"},
        {"scores", "[{\"category\": \"board.one\", \"formattedValue\": \"1,200\", \"playerId\": \"G:1\", \"alias\": \"Ann\", "
                   "\"value\": 1200, \"date\": 1300000000, \"rank\": 1}]"},
        {"scores-dates", "[{\"date\": 253402300800}, {\"date\": -62135596800.0001}, {\"date\": 1e300}, {\"value\": 1e30}]"},
        {"achievements", "[{\"identifier\": \"a.1\", \"hidden\": false, \"completed\": true, \"lastReportedDate\": 1300000000, "
                         "\"percentComplete\": 100.0}]"},
        {"achievement-metadata", "[{\"identifier\": \"a.1\", \"hidden\": false, \"maximumPoints\": 10, \"title\": \"T\", "
                                 "\"achievedDescription\": \"done\", \"unachievedDescription\": \"not yet\"}]"},
        {"metadata-points-huge", "[{\"maximumPoints\": 99999999999999999999}]"},
        {"forged-alias", "[{\"playerId\": \"G:1\", \"alias\": \"Ann" + kForged + "\"}]"},
        {"forged-near-failure", "[{\"alias\": \"a\"}, x" + kForged + "]"},
        {"not-json", "not json" + kForged},
        {"many-players", "[" + FuzzRepeated("{\"playerId\": \"G:1\", \"alias\": \"Ann\"}, ", 20000) + "{}]"},
    };
}

// The substr(0, 9) seed keeps exactly name^Ada^ (4 + 1 + 3 + 1 characters), so that record stops
// right after its first value.
Texts ScoreLists()
{
    return {
        {"three", Record("Ada", 5) + Record("Bea", 4) + Record("Cy", 3)},
        {"no-end", "name^Ada^waves^5^score^1200^name^Bea^waves^4^"},
        {"cut-in-name", Record("Ada", 5).substr(0, 9)},
        {"values-without-keys", "Ada^5^1200^40^300^1^"},
        {"keys-only", FuzzRepeated("name^waves^score^ratio^cash^end^", 1000)},
        {"out-of-order", "end^1^cash^5^name^Ada^ratio^9^end^2^"},
        {"error-marker", "!" + Record("Ada", 5)},
        {"forged-name", Record("Ada" + kForged, 5)},
        {"long-values", "name^" + std::string(5000, 'n') + "^waves^" + std::string(5000, '9') + "^end^1^"},
        {"statistics-without-end", "name^Ada^" + FuzzRepeated("waves^1^score^2^", 20000)},
        {"sixty-thousand", [] {
             // The names P0 to P59999 all differ while the numbers start over every 100 records:
             // record 100 is P100 with 0 in its fields and 00 as its score.
             std::string list;
             for (int i = 0; i < 60000; ++i)
                 list += Record("P" + std::to_string(i), i % 100);
             return list;
         }()},
    };
}

Texts Promotions()
{
    return {
        {"full", "LatestVersion^1.1^PromoId^spring^ShowPromo^true^StoreA^https://store.example/app^ImageA^"
                 "https://store.example/a.png^StoreB^https://store.example/b^ImageB^https://store.example/b.png^"},
        {"keys-only", "PromoId^StoreA^ImageA^ShowPromo^"},
        {"forged", "LatestVersion^9" + kForged + "^PromoId^id" + kForged + "^StoreA^https://store.example/" + kForged + "^"},
        {"tricky-addresses", "StoreA^https://store.example@evil.example/^ImageA^https://evil.example\\@store.example/^StoreB^"
                             "https://evil.example#@store.example/^ImageB^https://store.example.evil.example/^StoreC^"
                             "https://STORE.EXAMPLE:443/x^ImageC^https://store.example%2f@evil.example/^"},
        {"spaced-addresses", "StoreA^ https://store.example/^ImageA^https://store.example /x^StoreB^https://evil.example\t"
                             "@store.example/^"},
        {"long-value", "PromoId^" + std::string(1 << 20, 'p') + "^ShowPromo^true^"},
        {"many-tokens", FuzzRepeated("Reserved^x^", 50000)},
    };
}

// Goes to both the points and the award reader, so each also meets replies in the other's form.
// The first value of huge-amounts does not fit into 32 bits.
Texts OfferReplies()
{
    return {
        {"one", "id^dev1player12345^amount^5^"},
        {"forty", FuzzRepeated("id^dev1player12345^amount^1^", 40)},
        {"other-identity", "id^someone^amount^5^id^dev1player12345^amount^0^id^dev1player12345^amount^-5^"},
        {"huge-amounts", "id^dev1player12345^amount^99999999999^id^dev1player12345^amount^1001^"},
        {"awarded", "awarded^dev1player12345^"},
        {"awarded-other", "awarded^someone^awarded^"},
        {"forged", "id^dev1player12345" + kForged + "^amount^5" + kForged + "^"},
        {"many", FuzzRepeated("id^dev1player12345^amount^7^", 100000)},
    };
}

// lower and longer differ from the accepted reply only by case and by a trailing line break. In
// not-utf8, the bytes FF and FE never occur in UTF-8, and C3 opens a two-byte sequence that is not
// finished.
Texts LoginReplies()
{
    return {
        {"accepted", "LOGIN OK"},
        {"lower", "login ok"},
        {"longer", "LOGIN OK\n"},
        {"forged", "LOGIN" + kForged},
        {"not-utf8", "\xff\xfe\xc3"},
        {"oversized", FuzzRepeated("LOGIN OK", 100000)},
    };
}

// In forged the first line break comes from kForged, ahead of the one meant as the separator. The
// character in surrogates lies outside the basic plane and takes two UTF-16 units, so its 200
// repeats are 800 bytes but 400 units; a cut by units can split a pair.
Texts ChatLines()
{
    return {
        {"plain", "Ann\nhello"},
        {"forged", "Ann" + kForged + "\nhi" + kForged},
        {"long", std::string(5000, 'A') + "\n" + std::string(20000, 'x')},
        {"surrogates", "\xf0\x9f\x98\x80\xf0\x9f\x98\x80\n" + FuzzRepeated("\xf0\x9f\x98\x80", 200)},
        {"nameless", "\nsystem line"},
    };
}

// One field per line. The 70000 in ports is above 65535, the largest port number, and huge-counts
// has a negative number and one too large for 32 bits.
Texts HostEntries()
{
    return {
        {"plain", "Game\n10.0.0.2,192.168.1.5\n25000\n1\n4\nn"},
        {"forged", "Evil" + kForged + "\n10.0.0.9" + kForged + ",x\n27109\n0\n8\n"},
        {"no-name", "\n10.0.0.2\n25000\n1\n4\n"},
        {"ports", "Game\n10.0.0.2\n70000\n1\n4\n"},
        {"many-addresses", "Game\n" + FuzzRepeated("10.0.0.1,", 5000) + "10.0.0.2\n25000\n0\n2\np"},
        {"huge-counts", "Game\n10.0.0.2\n1\n-5\n99999999999\n"},
    };
}

// Header text, a NUL, then the body the content type's charset decodes.
std::string WithBody(const std::string& headers, const std::string& body)
{
    // The NUL is made with an explicit count, because appending the literal "\0" would add
    // nothing.
    return headers + std::string(1, '\0') + body;
}

// Texts not passed through WithBody hold no NUL and therefore no body. The charsets body needs its
// length of 6 because it contains zero bytes: FF FE is the little-endian byte order mark, 41 00
// the letter A and 00 D8 a high surrogate without its partner. The three zero bytes of
// charset-name-only are one short of a UTF-32 unit.
Texts HeaderTexts()
{
    return {
        {"plain", WithBody("HTTP/1.1 200 OK\r\nContent-Type: text/plain; charset=iso-8859-1\r\nContent-Length: 3\r\n",
                           "\xe9t\xe9")},
        {"charsets", WithBody("Content-Type: text/html; charset=\"utf-16\"\r\nX: y", std::string("\xff\xfe\x41\x00\x00\xd8", 6))},
        {"unknown-charset", WithBody("Content-Type: a/b; charset=no-such-charset", "abc")},
        {"charset-name-only", WithBody("Content-Type: utf-32", std::string(3, '\0'))},
        {"no-separator", "Content-Type:text/plain\nBroken line\n: empty name\nX-Empty: \n"},
        {"repeated", "A: 1\r\na: 2\r\nA: 3\r\n"},
        {"many", FuzzRepeated("X-Header: value\r\n", 20000)},
        {"forged", "Location: /x" + kForged + "\r\n"},
    };
}

std::vector<std::uint8_t> Input(int selector, const std::string& payload)
{
    // Only the low byte of the selector is kept, which is enough for the UTF-16 bit: 0x85 comes
    // out as 0x85.
    const std::string bytes = static_cast<char>(selector) + payload;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The text as UTF-16 code units (little-endian), each byte of it one unit, with a lone surrogate
// and a NUL in between.
std::vector<std::uint8_t> Utf16Input(int selector, const std::string& payload)
{
    std::vector<std::uint8_t> bytes(1, static_cast<std::uint8_t>(selector | kGameFuzzUtf16));
    for (size_t i = 0; i < payload.size(); ++i)
    {
        // Bytes are widened, not decoded: the UTF-8 pair C2 85 becomes the two units 00C2 and
        // 0085.
        bytes.push_back(static_cast<std::uint8_t>(payload[i]));
        bytes.push_back(0);
        // For the payload ab the middle index is 1, so the extra units follow the b: 61 00 62 00
        // 00 D8 00 00. An empty payload skips the loop and stays a lone selector byte.
        if (i == payload.size() / 2)
        {
            bytes.push_back(0x00);
            bytes.push_back(0xd8);
            bytes.push_back(0);
            bytes.push_back(0);
        }
    }
    return bytes;
}
} // namespace

FuzzSeeds MakeGameRepliesSeeds()
{
    const std::pair<int, Texts> readers[] = {
        {kGameFuzzJson, Json()},
        {kGameFuzzScoreList, ScoreLists()},
        {kGameFuzzPromotion, Promotions()},
        {kGameFuzzPointsReply, OfferReplies()},
        {kGameFuzzAwardReply, OfferReplies()},
        {kGameFuzzLoginReply, LoginReplies()},
        {kGameFuzzChatLine, ChatLines()},
        {kGameFuzzHostEntry, HostEntries()},
        {kGameFuzzHeaderText, HeaderTexts()},
    };
    FuzzSeeds seeds;
    auto add = [&seeds](int selector, const std::string& name, const std::string& text) {
        // The selector is part of the name because seeds are written to files by name: the text
        // one is used by two readers and becomes seed-8-one and seed-9-one, where a shared name
        // would overwrite the first.
        const std::string base = "seed-" + std::to_string(selector) + "-" + name;
        seeds.emplace_back(base, Input(selector, text));
        // Cut in the middle, and (for the smaller ones) read as UTF-16 units.
        seeds.emplace_back(base + "-cut", Input(selector, text.substr(0, text.size() / 2)));
        // Widening doubles the size, so the limit keeps the seeds of a megabyte from being stored
        // at twice their length.
        if (text.size() < 4096)
            seeds.emplace_back(base + "-utf16", Utf16Input(selector, text));
    };
    for (const auto& [selector, texts] : readers)
        for (const auto& [name, text] : texts)
            add(selector, name, text);
    // Every payload through every plug-in reader: each refuses what is not its own shape.
    for (int selector = kGameFuzzPlayerPayload; selector <= kGameFuzzAchievementMetadataPayload; ++selector)
        for (const auto& [name, text] : Payloads())
            add(selector, name, text);
    return seeds;
}

// A payload for a random reader: the reader's keys and separators, numbers, names and characters of
// every kind (controls, surrogates, separators), of a size from nothing to about half a megabyte.
std::vector<std::uint8_t> RandomGameRepliesInput(int, FuzzRandom& random)
{
    static const char* const parts[] = {
        "^", "name", "waves", "score", "ratio", "cash", "end", "PromoId", "ShowPromo", "true", "StoreA", "ImageA",
        "LatestVersion", "https://store.example/", "https://evil.example/", "@", "\\", "id", "amount", "awarded",
        "dev1player12345", "LOGIN OK", "{", "}", "[", "]", "\"", ":", ",", "\\u", "\\ud800", "1e999", "-", "0", "7",
        "99999999999", "\n", "\r\n", ": ", "Content-Type", "charset=", "utf-16", "\x1b", "\xc2\x85", "\xe2\x80\xae",
        "\xf0\x9f\x98\x80", "\xed\xa0\x80", "\xff", "", // "" stands for a NUL
    };
    const size_t sizes[] = {0, 1, 8, 64, 1024, 16384, 300000};
    // The limit is drawn first and the length within it second, so short payloads are not crowded
    // out by long ones. The + 1 makes the limit itself reachable and keeps the argument above zero
    // when the limit is 0.
    const size_t wanted = random.Below(sizes[random.Below(sizeof(sizes) / sizeof(sizes[0]))] + 1);
    std::string payload;
    // Parts are added whole, so the payload can end up longer than wanted, by at most 21 bytes
    // with the longest part of 22.
    while (payload.size() < wanted)
    {
        if (random.Below(8) == 0)
            payload += static_cast<char>(random.Below(256));
        else
        {
            const char* part = parts[random.Below(sizeof(parts) / sizeof(parts[0]))];
            // Turning the empty part into a NUL also makes every step add at least one byte, which
            // the loop needs to finish.
            payload += *part != 0 ? std::string(part) : std::string(1, '\0');
        }
    }
    // The UTF-16 bit is set for about a quarter of the inputs. The payload is not widened for it
    // as in Utf16Input, so neighbouring bytes pair up into arbitrary units and the length may be
    // odd.
    const int selector = static_cast<int>(random.Below(kGameFuzzReaderCount)) | (random.Below(4) == 0 ? kGameFuzzUtf16 : 0);
    return Input(selector, payload);
}
