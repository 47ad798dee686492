// Seeds: files the store writes (every kind of value, awkward keys and texts, none at all) and
// damaged ones, each read as a text and through the store.
#include "fuzz/Prefs/PrefsFuzzSeeds.h"

#include "Platform/Device/Settings/PrefsStore.h"

// Pairs each of eight preferences texts with both selector values to form the fuzz seeds. Two
// texts come from the store's own writer and the rest are literals with one flaw each. The
// selector goes in front of the text, so a text of n bytes gives a seed of n + 1.
std::vector<std::uint8_t> PrefsFuzzInput(std::uint8_t selector, const std::string& text)
{
    std::vector<std::uint8_t> bytes(1, selector);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return bytes;
}

namespace
{
std::string EveryKind()
{
    std::map<std::string, PrefsValue> values;
    // The smallest 32-bit value, written as a subtraction because 2147483648 does not fit in an
    // int.
    values["count"] = PrefsValue::Int32(-2147483647 - 1);
    values["ratio"] = PrefsValue::Float(0.1F);
    values["precise"] = PrefsValue::Double(1.0 / 3.0);
    // The length 24 is needed: without it the string would stop after 16 bytes, at the NUL.
    values["name with blank %"] = PrefsValue::String(std::string("line\nbreak, NUL \0 and \xC3\xA9", 24));
    values[""] = PrefsValue::String("");
    values["flag"] = PrefsValue::Bool(true);
    // This is 2^53 + 1, which a double cannot hold, so a detour through floating point would
    // change it.
    values["big"] = PrefsValue::Int64(9007199254740993LL);
    return WritePrefsText(values);
}
} // namespace

FuzzSeeds MakePrefsSeeds()
{
    const std::pair<const char*, std::string> texts[] = {
        {"store-every-kind", EveryKind()},
        {"store-empty", WritePrefsText({})},
        {"damaged-line", "TalmarPrefs 1\ni a 1\ni b x\ni c 3\nend 3\n"},
        {"key-twice", "TalmarPrefs 1\ni a 1\ni a 2\nend 2\n"},
        {"cut-last-line", "TalmarPrefs 1\ni a 1\ni b 12"},
        {"no-end", "TalmarPrefs 1\n@ a %41%42\n"},
        {"after-end", "TalmarPrefs 1\nend 0\nf x 0x1p+3\n"},
        {"other-version", "TalmarPrefs 2\nend 0\n"},
    };
    FuzzSeeds seeds;
    for (const auto& text : texts)
    {
        seeds.emplace_back(std::string(text.first), PrefsFuzzInput(0, text.second));
        seeds.emplace_back(std::string(text.first) + "-file", PrefsFuzzInput(1, text.second));
    }
    return seeds;
}
