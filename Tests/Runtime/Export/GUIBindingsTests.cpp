// The GUI binding group: how many calls each managed GUI class registers, each under its own class.
// (Held against the managed classes' declarations by ExpectGroupsMatchTheirManagedClasses once the
// classes exist.)
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GUIBindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

// Walks the call table of each GUI class and checks its length, the class prefix of each name,
// that each entry has a function, and that no name occurs twice. It reads only the native tables,
// so it needs no managed runtime. The checks are not fatal, so one run reports the faults of all
// groups.
TEST(GUIBindingsTest, EachClassRegistersItsCallsUnderItsOwnName)
{
    struct Group
    {
        const char* className;
        const InternalCallEntry* (*table)(size_t&);
        size_t count;
    };
    const Group groups[] = {{"GUI", GetGUIInternalCalls, 9},
                            {"GUIClip", GetGUIClipInternalCalls, 20},
                            {"GUIStyle", GetGUIStyleInternalCalls, 14},
                            {"GUISettings", GetGUISettingsInternalCalls, 1},
                            {"GUIUtility", GetGUIUtilityInternalCalls, 15},
                            {"IDList", GetIDListInternalCalls, 3},
                            {"Event", GetEventInternalCalls, 3},
                            {"Gizmos", GetGizmosInternalCalls, 12}};
    // Shared by all groups, so a repeated name is found wherever the two entries stand.
    std::set<std::string> names;
    size_t total = 0;
    for (const Group& group : groups)
    {
        size_t count = 0;
        const InternalCallEntry* entries = group.table(count);
        EXPECT_EQ(group.count, count) << group.className;
        const std::string prefix = std::string("TalmarEngine.") + group.className + "::";
        for (size_t i = 0; i < count; ++i)
        {
            // Searching backwards from position 0 can match only at the start: the result is 0 for
            // a name with the prefix and npos otherwise.
            EXPECT_EQ(0u, std::string(entries[i].name).rfind(prefix, 0)) << entries[i].name;
            EXPECT_NE(nullptr, entries[i].function) << entries[i].name;
            EXPECT_TRUE(names.insert(entries[i].name).second) << entries[i].name << " twice";
        }
        total += count;
    }
    // The sum of the counts above: 9 + 20 + 14 + 1 + 15 + 3 + 3 + 12. Adding a call means changing
    // both its group's count and this total.
    EXPECT_EQ(77u, total);
}
