// Path joins and splits.
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

namespace
{
// Table-driven checks of the path name functions, comparing what they return with literals. One
// test joins pairs of paths, one takes each path apart four ways, and the last decides which names
// count as plain relative ones. The tests share no state, and as the checks are EXPECT ones, a
// failing row does not keep later rows from running.
struct JoinCase
{
    const char* a;
    const char* b;
    const char* expected;
};

TEST(PathNameUtility, AppendPathNameJoinsWithExactlyOneSlash)
{
    const JoinCase cases[] = {
        {"Data", "mainData", "Data/mainData"},
        {"Data/", "mainData", "Data/mainData"},
        {"Data", "/mainData", "Data/mainData"},
        {"Data/", "/mainData", "Data/mainData"},
        {"Data//", "//Managed/x.dll", "Data/Managed/x.dll"},
        {"/", "bin", "/bin"},
        {"/app/bundle", "Data/Raw/a.txt", "/app/bundle/Data/Raw/a.txt"},
        {"", "relative/path", "relative/path"},
        {"", "/absolute", "/absolute"},
        {"Data", "", "Data"},
        {"", "", ""},
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(AppendPathName(c.a, c.b), c.expected) << "'" << c.a << "' + '" << c.b << "'";
}

struct SplitCase
{
    const char* path;
    const char* deleteLast;
    const char* last;
    const char* extension;
    const char* withoutExtension;
};

// The extension starts after the last dot of the last component, so archive.tar.gz loses only gz.
// The separating slash belongs to neither part: "dir/" gives "dir" and an empty name.
TEST(PathNameUtility, ComponentsAndExtensions)
{
    const SplitCase cases[] = {
        {"Data/level0", "Data", "level0", "", "Data/level0"},
        {"Data/sharedassets0.assets", "Data", "sharedassets0.assets", "assets", "Data/sharedassets0"},
        {"a.b/c", "a.b", "c", "", "a.b/c"},         // a dot before the last slash is no extension
        {"a/b/archive.tar.gz", "a/b", "archive.tar.gz", "gz", "a/b/archive.tar"},
        {"noslash.txt", "", "noslash.txt", "txt", "noslash"},
        {"dir/", "dir", "", "", "dir/"},
        {"/root", "", "root", "", "/root"},
        {"file.", "", "file.", "", "file"},
        {"", "", "", "", ""},
    };
    for (const SplitCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DeleteLastPathNameComponent(c.path), c.deleteLast);
        EXPECT_EQ(GetLastPathNameComponent(c.path), c.last);
        EXPECT_EQ(GetPathNameExtension(c.path), c.extension);
        EXPECT_EQ(DeletePathNameExtension(c.path), c.withoutExtension);
    }
    EXPECT_EQ(AppendPathNameExtension("Data/level0", "bak"), "Data/level0.bak");
    // An empty extension adds no dot, so "file.", split into "file" and "", does not join back to
    // "file.".
    EXPECT_EQ(AppendPathNameExtension("Data/level0", ""), "Data/level0");
}
} // namespace

// Dots are judged by whole component: "..d" passes, while "." and ".." are refused.
TEST(PathNameUtility, PlainRelativePathNamesStayInsideTheirFolder)
{
    const struct
    {
        // A std::string with an explicit length can carry the zero byte of "a\0b"; a const char*
        // would end at it.
        std::string path;
        bool plain;
    } cases[] = {
        {"mainData", true},
        {"library/talmar default resources", true},
        {"a/b.c/..d", true},
        {"", false},
        {"/etc/passwd", false},
        {"../../etc/passwd", false},
        {"level0/../../x", false},
        {"./level0", false},
        {"a//b", false},
        {"a/", false},
        {"..\\x", false},
        {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainRelativePathName(c.path), c.plain) << c.path;
}
