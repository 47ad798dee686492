// The download cache: entries that survive a restart, expiry, locks seen by another process, the
// space limit, damaged entries and names that must stay inside the cache folder.
#include "Platform/Crypto/SHA1.h"
#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
// Time as the cache sees it. Tests move it forward by hand instead of sleeping, and SetUp puts it
// back to the same start, so a jump made in one test does not reach the next.
std::int64_t gNow = 1000000;
std::int64_t FakeClock() { return gNow; }

// Contents of one entry: a file of `size` bytes and a second one of 3 bytes. The default gives
// 1000 + 3 = 1003 bytes, the figure the space checks below compare with.
std::vector<StreamedBundleInputFile> Files(size_t size = 1000)
{
    return {{"BuildPlayer-Arena", std::vector<std::uint8_t>(size, 7)}, {"BuildPlayer-Arena.sharedAssets", {1, 2, 3}}};
}

// Gives each test its own folder under /tmp and the fake clock. Tests build their CachingManager
// over `parent` themselves, some of them several times, because reopening the same folder is how a
// restart is played through.
class CachingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gNow = 1000000;
        CachingManager::SetClock(FakeClock);
        // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/talmar-cache-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        parent = pattern;
        // A file beside the cache folder: nothing a name or URL says may reach it.
        outside = AppendPathName(parent, "keep.txt");
        WriteBytesToFile("x", 1, outside);
    }
    void TearDown() override
    {
        // The clock is set through the class and not on one manager, so it outlives the managers
        // of the test and has to be taken out here.
        CachingManager::SetClock(nullptr);
        DeleteFileOrDirectory(parent);
    }
    std::string parent, outside;
};

const char kURL[] = "http://example.com/bundles/arena.talmar3d";
} // namespace

TEST_F(CachingTest, StoredEntrySurvivesARestartUnderSHA1Names)
{
    {
        // The block ends this manager before the next one opens the folder, so what `restarted`
        // knows can only come from disk.
        CachingManager cache(parent);
        EXPECT_FALSE(cache.IsVersionCached(kURL, 3));
        ASSERT_TRUE(cache.StoreEntry(kURL, 3, Files()));
        EXPECT_TRUE(cache.IsVersionCached(kURL, 3));
        EXPECT_FALSE(cache.IsVersionCached(kURL, 4));
        EXPECT_TRUE(cache.GetSharedCache().IsReady());
        // A lower bound, not an equality: the 1003 bytes are the two files alone, and the entry
        // folder also holds "__info".
        EXPECT_GE(cache.GetSharedCache().GetBytesUsed(), 1003u);
    }
    CachingManager restarted(parent);
    std::string folder = restarted.GetEntryFolder(kURL, 3);
    // The folder name joins the hash of the URL and the version padded to eight digits, so version
    // 3 ends in "-00000003". Changing this form would orphan entries already on disk.
    EXPECT_EQ(folder, AppendPathName(parent, "TalmarCache/Shared/" + ComputeSHA1HashString(std::string(kURL)) + "-00000003"));
    EXPECT_TRUE(IsFileCreated(AppendPathName(folder, "__info")));
    // Files lie under the hash of their name too; the readable name has to come back through
    // LoadEntry, which the loop below compares.
    EXPECT_TRUE(IsFileCreated(AppendPathName(folder, ComputeSHA1HashString(std::string("BuildPlayer-Arena")))));
    EXPECT_TRUE(IsDirectoryCreated(AppendPathName(parent, "TalmarCache/Temp")));
    std::vector<StreamedBundleInputFile> loaded;
    ASSERT_TRUE(restarted.LoadEntry(kURL, 3, loaded, nullptr));
    std::vector<StreamedBundleInputFile> expected = Files();
    ASSERT_EQ(loaded.size(), expected.size());
    for (size_t i = 0; i < loaded.size(); ++i)
    {
        EXPECT_EQ(loaded[i].name, expected[i].name);
        EXPECT_EQ(loaded[i].data, expected[i].data);
    }
    EXPECT_GE(restarted.GetSharedCache().GetBytesUsed(), 1003u);
}

TEST_F(CachingTest, ExpirationDelayIsClampedWithTheMessage)
{
    CachingManager cache(parent);
    LogCapture log;
    // One above the maximum: the value is cut to 12960000 and one error is logged, rather than the
    // call being ignored.
    cache.GetSharedCache().SetExpirationDelay(12960001);
    EXPECT_EQ(cache.GetSharedCache().GetExpirationDelay(), 12960000);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Cache expiration may not be higher then 12960000");
    EXPECT_EQ(log.Entries()[0].mode, kError);
    cache.GetSharedCache().SetExpirationDelay(60);
    EXPECT_EQ(cache.GetSharedCache().GetExpirationDelay(), 60);
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(CachingTest, UnusedEntriesAndCachesExpireWhenTheIndexIsBuilt)
{
    // Made by hand before any manager exists, so the index has to find this cache by looking at
    // the disk.
    ASSERT_TRUE(CreateDirectoryRecursive(AppendPathName(parent, "TalmarCache/Named")));
    {
        CachingManager cache(parent);
        ASSERT_TRUE(cache.StoreEntry(kURL, 1, Files()));
        ASSERT_TRUE(cache.StoreEntry("http://example.com/other", 1, Files()));
        ASSERT_EQ(cache.GetCacheIndex().size(), 2u);
    }
    // Half the delay later one entry is used again: it and the shared cache live on.
    gNow += kCacheMaxExpirationDelay / 2;
    {
        // A new manager for each point in time, since expiry is tested at the moment the index is
        // built.
        CachingManager cache(parent);
        const std::vector<Cache*>& index = cache.GetCacheIndex();
        ASSERT_EQ(index.size(), 2u);
        EXPECT_EQ(index[0]->GetName(), "Shared");
        EXPECT_EQ(index[1]->GetName(), "Named");
        // Using version 1 renews it. Version 2 was never stored, so there is nothing to mark and
        // the call reports false.
        EXPECT_TRUE(cache.MarkAsUsed(kURL, 1));
        EXPECT_FALSE(cache.MarkAsUsed(kURL, 2));
    }
    // Both halves plus 10 put "other" and the named cache past the full delay since their last
    // use, while the entry marked above is only half the delay plus 10 old.
    gNow += kCacheMaxExpirationDelay / 2 + 10;
    CachingManager cache(parent);
    const std::vector<Cache*>& index = cache.GetCacheIndex();
    ASSERT_EQ(index.size(), 1u) << "the named cache was never used again";
    EXPECT_FALSE(IsDirectoryCreated(AppendPathName(parent, "TalmarCache/Named")));
    EXPECT_TRUE(cache.IsVersionCached(kURL, 1));
    EXPECT_FALSE(cache.IsVersionCached("http://example.com/other", 1));
    EXPECT_GT(index[0]->GetExpires(), gNow);
}

TEST_F(CachingTest, LockHeldByAnotherProcessIsSeenAndBlocksDeletion)
{
    CachingManager cache(parent);
    ASSERT_TRUE(cache.StoreEntry(kURL, 1, Files()));
    std::string folder = cache.GetEntryFolder(kURL, 1);
    // One pipe for each direction: the child reports on toParent whether it got the lock, and
    // waits on toChild until it may end.
    int toParent[2], toChild[2];
    ASSERT_EQ(pipe(toParent), 0);
    ASSERT_EQ(pipe(toChild), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        CacheEntryLock lock;
        // The result travels as a byte because a failed expectation in the child would be recorded
        // only in the child's copy of the test state.
        char c = lock.Acquire(folder) ? 'y' : 'n';
        ssize_t n = write(toParent[1], &c, 1);
        n = read(toChild[0], &c, 1); // hold the lock until told
        (void)n;
        // _exit runs no destructors, so neither `lock` nor the fixture cleans up here. The lock
        // has to go with the process itself, and the parent's folder stays untouched.
        _exit(0);
    }
    char c = 0;
    // Blocks until the child has tried to lock, so the checks below need no sleep and cannot run
    // too early.
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');

    EXPECT_TRUE(IsFileCreated(AppendPathName(folder, "__lock")));
    EXPECT_TRUE(CacheEntryLock::IsEntryLocked(folder));
    CacheEntryLock mine;
    EXPECT_FALSE(mine.Acquire(folder));
    std::vector<StreamedBundleInputFile> loaded;
    // A locked entry fails to load but must not be treated as damaged: it is still cached further
    // down.
    EXPECT_FALSE(cache.LoadEntry(kURL, 1, loaded, nullptr));
    {
        LogCapture log;
        // Both ways of deleting the shared cache are refused, and each logs one error, hence the
        // count of 2.
        EXPECT_FALSE(cache.GetSharedCache().CleanCache());
        EXPECT_FALSE(cache.CleanNamedCache("Shared"));
        ASSERT_EQ(log.Count(), 2u);
        EXPECT_EQ(log.Entries()[0].message, "Cannot delete cache folder, because it is in use.");
    }
    EXPECT_TRUE(cache.IsVersionCached(kURL, 1));

    // Any byte ends the child's read. waitpid then makes sure the process is gone before the lock
    // is tested again.
    ASSERT_EQ(write(toChild[1], "x", 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_FALSE(CacheEntryLock::IsEntryLocked(folder));
    EXPECT_TRUE(cache.GetSharedCache().CleanCache());
    EXPECT_EQ(cache.GetSharedCache().GetBytesUsed(), 0u);
    EXPECT_FALSE(cache.IsVersionCached(kURL, 1));
    // Stored again after the clean-up: the folders come back.
    EXPECT_TRUE(cache.StoreEntry(kURL, 1, Files()));
    for (int fd : {toParent[0], toParent[1], toChild[0], toChild[1]})
        close(fd);
}

TEST_F(CachingTest, NamedCachesAreDeletedByNameOnly)
{
    CachingManager cache(parent);
    // The inner folder "x" makes the cache non-empty, so the deletion has to be recursive.
    ASSERT_TRUE(CreateDirectoryRecursive(AppendPathName(parent, "TalmarCache/Levels/x")));
    EXPECT_TRUE(cache.CleanNamedCache("Levels"));
    EXPECT_FALSE(IsDirectoryCreated(AppendPathName(parent, "TalmarCache/Levels")));
    LogCapture log;
    // Empty, dotted, climbing and absolute names are refused, and so is "Temp", which is the
    // cache's own working folder. "Levels/../.." would resolve to the parent folder, where
    // keep.txt lies.
    for (const char* bad : {"", ".", "..", "../..", "Levels/../..", "/tmp", "Temp"})
        EXPECT_FALSE(cache.CleanNamedCache(bad)) << bad;
    EXPECT_TRUE(IsFileCreated(outside));
    EXPECT_TRUE(IsDirectoryCreated(AppendPathName(parent, "TalmarCache/Temp")));
    EXPECT_TRUE(IsDirectoryCreated(AppendPathName(parent, "TalmarCache")));
}

TEST_F(CachingTest, DamagedEntriesCountAsAbsentAndAreRemovedOnLoad)
{
    CachingManager cache(parent);
    ASSERT_TRUE(cache.StoreEntry(kURL, 1, Files()));
    std::string folder = cache.GetEntryFolder(kURL, 1);
    std::string bigFile = AppendPathName(folder, ComputeSHA1HashString(std::string("BuildPlayer-Arena")));
    // A truncated file: the load fails, the entry goes, the next request downloads again.
    WriteBytesToFile("abc", 3, bigFile);
    std::vector<StreamedBundleInputFile> loaded;
    std::string error;
    EXPECT_FALSE(cache.LoadEntry(kURL, 1, loaded, &error));
    EXPECT_FALSE(error.empty());
    // The second file of the entry is intact, yet nothing is handed out: a load gives all files or
    // none.
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(cache.IsVersionCached(kURL, 1));
    EXPECT_FALSE(IsDirectoryCreated(folder));

    // A damaged "__info" hides the entry.
    ASSERT_TRUE(cache.StoreEntry(kURL, 1, Files()));
    // Announces five files and lists none.
    WriteBytesToFile("12\n5\n", 5, AppendPathName(folder, "__info"));
    EXPECT_FALSE(cache.IsVersionCached(kURL, 1));
}

TEST_F(CachingTest, EntryInfoTextIsCheckedLineByLine)
{
    CacheEntryInfo info;
    // Writing and reading must agree. The text is a line with the expiry time, a line with the
    // file count, then one line per file with size, tab and name.
    EXPECT_TRUE(ParseCacheEntryInfo(FormatCacheEntryInfo(77, Files()), info));
    EXPECT_EQ(info.expires, 77);
    ASSERT_EQ(info.files.size(), 2u);
    EXPECT_EQ(info.files[0], std::make_pair(std::string("BuildPlayer-Arena"), std::uint64_t(1000)));
    // Each text breaks one rule, among them a last line without its newline, a negative count or
    // size, a space in place of the tab, a name with a path in it, and fewer or more lines than
    // the count says.
    for (const char* bad : {"", "77", "77\n", "77\n1\n", "77\n1\n10\tname", "x\n0\n", "77\n-1\n", "77\n1\n10 name\n",
                            "77\n1\n10\t../up\n", "77\n1\n-5\tname\n", "77\n2\n10\ta\n", "77\n0\nextra\n"})
        EXPECT_FALSE(ParseCacheEntryInfo(bad, info)) << bad;
}

TEST_F(CachingTest, SpaceLimitEvictsTheLeastRecentlyUsedEntries)
{
    CachingManager cache(parent);
    // Room for two entries of 1003 bytes and their info, but not for three, which need at least
    // 3009.
    cache.GetSharedCache().SetMaximumAvailableDiskSpace(2500);
    ASSERT_TRUE(cache.StoreEntry("http://a", 1, Files()));
    gNow += 10;
    ASSERT_TRUE(cache.StoreEntry("http://b", 1, Files()));
    gNow += 10;
    // Last uses are now b at +10 and a at +20, so storing c has to push out b although a was
    // stored first.
    EXPECT_TRUE(cache.MarkAsUsed("http://a", 1));
    ASSERT_TRUE(cache.StoreEntry("http://c", 1, Files()));
    EXPECT_TRUE(cache.IsVersionCached("http://a", 1));
    EXPECT_FALSE(cache.IsVersionCached("http://b", 1)) << "b was used least recently";
    EXPECT_TRUE(cache.IsVersionCached("http://c", 1));
    EXPECT_LE(cache.GetSharedCache().GetBytesUsed(), 2500u);
    LogCapture log;
    // 5003 bytes exceed the limit of 2500 even with everything else evicted, so the store has to
    // fail and leave no partial files in Temp.
    EXPECT_FALSE(cache.StoreEntry("http://huge", 1, Files(5000)));
    EXPECT_FALSE(cache.IsVersionCached("http://huge", 1));
    EXPECT_TRUE(std::filesystem::is_empty(AppendPathName(parent, "TalmarCache/Temp")));
}
