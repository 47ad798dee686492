// The key-name table, both ways, over keyboard, mouse and joystick codes.
#include "Runtime/Input/KeyNames.h"

#include <gtest/gtest.h>

namespace
{
// One row serves both directions: the name has to yield the code and the code the same name.
struct NamedCode
{
    const char* name;
    KeyCode code;
};

TEST(KeyNames, NamesAndCodesMapBothWays)
{
    // The joystick rows pin the layout of twenty buttons per numbered joystick from 350 on:
    // joystick 4 button 7 is 350 + 3 * 20 + 7 = 417.
    static const NamedCode kCases[] = {
        {"backspace", 8},      {"return", 13},           {"space", 32},          {"!", 33},
        {"\"", 34},            {"@", 64},                {"0", 48},              {"[", 91},
        {"\\", 92},            {"`", 96},                {"a", 97},              {"z", 122},
        {"delete", 127},       {"world 0", 160},         {"world 95", 255},      {"[0]", 256},
        {"[9]", 265},          {"[.]", 266},             {"enter", 271},         {"equals", 272},
        {"up", 273},           {"down", 274},            {"right", 275},         {"left", 276},
        {"page down", 281},    {"f1", 282},              {"f15", 296},           {"numlock", 300},
        {"left ctrl", 306},    {"left alt", 308},        {"left cmd", 310},      {"undo", 322},
        {"mouse 0", 323},      {"mouse 6", 329},         {"joystick button 0", 330},
        {"joystick button 19", 349},                     {"joystick 1 button 0", 350},
        {"joystick 4 button 7", 417},                    {"joystick 9 button 19", 529},
    };
    for (const NamedCode& c : kCases)
    {
        EXPECT_EQ(c.code, StringToKeyCode(c.name)) << c.name;
        EXPECT_EQ(c.name, KeyCodeToString(c.code)) << c.code;
    }
}

TEST(KeyNames, UnknownNamesAndUnnamedCodes)
{
    // Lookups are exact and case-sensitive.
    for (const char* name : {"", "A", "Space", "mouse 7", "joystick 10 button 0", "joystick 0 button 0", "%"})
        EXPECT_EQ(0, StringToKeyCode(name)) << name;
    // 37 is the code of "%", which the name loop above also rejects. 530 lies one past the last
    // joystick button, and -1 and 100000 have to give an empty string too.
    for (KeyCode code : {0, 7, 10, 11, 14, 31, 37, 65, 90, 123, 126, 128, 159, 297, 299, 530, -1, 100000})
        EXPECT_EQ("", KeyCodeToString(code)) << code;
}

TEST(KeyNames, TableHas438NamesEachMappingBack)
{
    int named = 0;
    for (KeyCode code = 0; code < kKeyCodeCount; ++code)
    {
        const std::string name = KeyCodeToString(code);
        if (name.empty())
            continue;
        ++named;
        // This also proves the names unique, because a name shared by two codes could map back to
        // just one of them.
        EXPECT_EQ(code, StringToKeyCode(name)) << name;
    }
    // The loop skips empty names as gaps, so a lost entry shows up in this count alone.
    EXPECT_EQ(438, named);
}

TEST(KeyNames, TablesAreBuiltOnce)
{
    InitKeyNames();
    InitKeyNames();
    StringToKeyCode("space");
    // Expects 1 in whatever order the tests run, even if an earlier one already built the tables.
    EXPECT_EQ(1, GetKeyNameTableBuildCount());
}
} // namespace
