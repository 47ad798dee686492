// Files and folders, resolved against the application base folder.
#include "Runtime/Utilities/File.h"

#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace
{
// A fresh folder under the build folder, used as the application base folder.
class FileTest : public testing::Test
{
protected:
    // Runs before each test body, so every test starts with an empty folder of its own that
    // relative paths resolve against.
    void SetUp() override
    {
        const char* binary = std::getenv("TALMAR_BINARY_DIR");
        std::string base = binary ? binary : std::filesystem::temp_directory_path().string();
        // The process ID and the test name together keep test programs running side by side, and
        // the tests within one, out of each other's folders.
        m_Root = AppendPathName(base, "file-tests-" + std::to_string(::getpid()) + "-" +
                                          testing::UnitTest::GetInstance()->current_test_info()->name());
        // A leftover folder has to go first: create_directories returns false for a folder that
        // already exists, which would fail the assertion below.
        std::filesystem::remove_all(m_Root);
        ASSERT_TRUE(std::filesystem::create_directories(m_Root));
        m_SavedFolder = GetApplicationFolder();
        SetApplicationBaseFolder(m_Root);
    }
    void TearDown() override
    {
        // The base folder is process-wide state, so it is put back before m_Root disappears;
        // otherwise later code would resolve relative paths against a deleted folder.
        SetApplicationBaseFolder(m_SavedFolder);
        std::filesystem::remove_all(m_Root);
    }
    std::string m_Root;
    std::string m_SavedFolder;
};

TEST_F(FileTest, RelativePathsResolveAgainstTheApplicationFolder)
{
    EXPECT_EQ(GetApplicationFolder(), m_Root);
    EXPECT_EQ(GetProjectFolder(), m_Root);
    EXPECT_EQ(PathToAbsolutePath("Data/mainData"), m_Root + "/Data/mainData");
    EXPECT_EQ(PathToAbsolutePath("/etc/hosts"), "/etc/hosts");

    ASSERT_TRUE(WriteBytesToFile("x", 1, "relative.txt"));
    EXPECT_TRUE(IsFileCreated("relative.txt"));
    EXPECT_TRUE(IsFileCreated(m_Root + "/relative.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_Root + "/relative.txt"));
}

TEST_F(FileTest, WriteThenReadKeepsEveryByte)
{
    // The explicit length counts 4 + 3 + 4 bytes. Without it the string would end at the embedded
    // zero and hold just "head".
    std::string bytes("head\0\xFF\x01tail", 11);
    ASSERT_TRUE(WriteBytesToFile(bytes.data(), bytes.size(), "blob.bin"));
    // The old content shows that a read replaces the string instead of appending to it.
    std::string read = "stale";
    ASSERT_TRUE(ReadStringFromFile(&read, "blob.bin"));
    EXPECT_EQ(read, bytes);

    // A second write replaces the file, it does not append.
    ASSERT_TRUE(WriteBytesToFile("ab", 2, "blob.bin"));
    ASSERT_TRUE(ReadStringFromFile(&read, "blob.bin"));
    EXPECT_EQ(read, "ab");

    // A null pointer is accepted with length 0 and still produces a file, which then reads back as
    // empty.
    ASSERT_TRUE(WriteBytesToFile(nullptr, 0, "empty.bin"));
    ASSERT_TRUE(ReadStringFromFile(&read, "empty.bin"));
    EXPECT_EQ(read, "");
}

TEST_F(FileTest, FailuresAreReportedNotHidden)
{
    std::string read = "stale";
    EXPECT_FALSE(ReadStringFromFile(&read, "missing.txt"));
    // A failed read empties the output, so a caller that ignores the result does not go on with
    // old text.
    EXPECT_EQ(read, "");

    ASSERT_TRUE(CreateDirectoryRecursive("folder"));
    EXPECT_FALSE(ReadStringFromFile(&read, "folder")); // a folder is not a file
    EXPECT_FALSE(IsFileCreated("folder"));
    EXPECT_TRUE(IsDirectoryCreated("folder"));

    // Capturing starts after the failing reads, so the count of one below covers the write alone.
    // Writing does not create missing parent folders.
    LogCapture log;
    EXPECT_FALSE(WriteBytesToFile("x", 1, "no/such/folder/file.txt"));
    ASSERT_EQ(log.Count(), 1u);
    // The message names the resolved absolute path, not the relative one passed in.
    EXPECT_EQ(log.Messages()[0], "Failed to open file at path: " + m_Root + "/no/such/folder/file.txt");
    EXPECT_EQ(log.Entries()[0].mode, kError);
}

TEST_F(FileTest, ShortWriteIsLogged)
{
    // On Linux this device opens normally but fails writes with "no space left". With buffered
    // output such an error may surface as late as the flush or close, so a successful open proves
    // nothing.
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    LogCapture log;
    EXPECT_FALSE(WriteBytesToFile("data", 4, "/dev/full"));
    EXPECT_TRUE(log.Contains("Writing to file /dev/full"));
}

TEST_F(FileTest, CreateAndDeleteFolders)
{
    EXPECT_TRUE(CreateDirectoryRecursive("a/b/c"));
    EXPECT_TRUE(IsDirectoryCreated("a/b/c"));
    EXPECT_TRUE(CreateDirectoryRecursive("a/b/c")); // existing folder is fine
    ASSERT_TRUE(WriteBytesToFile("x", 1, "a/b/c/file"));
    EXPECT_FALSE(CreateDirectoryRecursive("a/b/c/file/d")); // a file is in the way

    // The folder still holds b/c/file, so this passes only if deletion is recursive.
    EXPECT_TRUE(DeleteFileOrDirectory("a"));
    EXPECT_FALSE(IsDirectoryCreated("a"));
    EXPECT_TRUE(DeleteFileOrDirectory("a")); // nothing there is success
}
} // namespace
