// The download cache: folders, "__info" files, entry locks, expiry, space limit and the store and
// load of cached bundles.
#include "Runtime/Misc/CachingManager.h"

#include "Platform/Crypto/SHA1.h"
#include "Platform/Device/Settings/SystemInfo.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
// In an entry folder this file holds the expiry and the list of files; in a cache folder it holds
// a single line with the expiry.
const char kInfoFileName[] = "__info";
const char kLockFileName[] = "__lock";
// Lies under the cache root beside the caches, since rename cannot move a file to another file
// system.
const char kTempFolderName[] = "Temp";
const char kSharedCacheName[] = "Shared";
// Leftovers in "Temp" older than this come from a process that ended while writing.
const std::int64_t kStaleTempSeconds = 3600;

std::int64_t SystemClock() { return (std::int64_t)std::time(nullptr); }
// Atomic because SetClock may swap the clock while other threads read it.
std::atomic<CachingManager::Clock> gClock{&SystemClock};

bool ReadText(const std::string& path, std::string& out)
{
    return ReadStringFromFile(&out, path);
}

// Replaces a small text file in one step (write beside it, then rename), so that a reader sees the
// old text or the new one, never a part.
bool WriteTextAtomically(const std::string& path, const std::string& text)
{
    // The temporary file sits in the same folder, so the rename stays within one file system and
    // replaces the old file in a single step.
    std::string temporary = path + ".tmp";
    if (!WriteBytesToFile(text.data(), text.size(), temporary))
        return false;
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
    {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

// Accepts a whole decimal number with an optional leading minus: "-12" parses, while "", "-", "+5"
// and "12a" fail. On failure out is left untouched.
bool ParseInt64(const std::string& text, std::int64_t& out)
{
    if (text.empty() || text.size() > 19)
        return false;
    std::int64_t value = 0;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (i == 0 && c == '-' && text.size() > 1)
            continue;
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    out = text[0] == '-' ? -value : value;
    return true;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A final line break adds no empty line, so a text of two finished lines gives exactly two
    // entries. ParseCacheEntryInfo relies on this when it compares the line count.
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
        {
            lines.push_back(text.substr(start)); // a last line without its line break
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool ReadCacheExpiry(const std::string& cacheFolder, std::int64_t& expires)
{
    std::string text;
    if (!ReadText(AppendPathName(cacheFolder, kInfoFileName), text))
        return false;
    // Only the first line matters here, so this also accepts a text with more lines behind the
    // expiry.
    std::vector<std::string> lines = SplitLines(text);
    return !lines.empty() && ParseInt64(lines[0], expires);
}

bool WriteCacheExpiry(const std::string& cacheFolder, std::int64_t expires)
{
    return WriteTextAtomically(AppendPathName(cacheFolder, kInfoFileName), std::to_string(expires) + "\n");
}

// Adds up the regular files at every depth, "__info" and "__lock" included. A folder that cannot
// be opened gives 0, and an error on the way ends the walk with the sum so far.
std::uint64_t FolderSize(const std::string& folder)
{
    std::uint64_t total = 0;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end; !ec && it != end;
         it.increment(ec))
    {
        std::error_code sizeError;
        if (it->is_regular_file(sizeError))
        {
            std::uintmax_t size = it->file_size(sizeError);
            if (!sizeError)
                total += size;
        }
    }
    return total;
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    {
        std::error_code typeError;
        // Symbolic links are left out, so callers that delete or measure what is listed here do
        // not follow a link out of the cache.
        if (it->is_directory(typeError) && !it->is_symlink(typeError))
            names.push_back(it->path().filename().string());
    }
    // Directory order is unspecified; sorting makes the cache index come out the same each time.
    std::sort(names.begin(), names.end());
    return names;
}

// Some request of any process uses one of the cache's entries.
bool IsCacheFolderInUse(const std::string& cacheFolder)
{
    for (const std::string& entry : SubFolders(cacheFolder))
        if (CacheEntryLock::IsEntryLocked(AppendPathName(cacheFolder, entry)))
            return true;
    return false;
}

std::string CachedFileName(const std::string& bundleFileName)
{
    // The hash gives a name of fixed length that cannot clash with "__info" or "__lock". The
    // original name survives in the "__info" list, from which LoadEntry computes the hash again.
    return ComputeSHA1HashString(bundleFileName);
}

// Called by web streams once GetCachingManager has installed it. Each file is cut out of the
// uncompressed data by its offset and size, so the header's ranges must lie within that data.
bool WriteStreamToCache(const std::string& url, int version, const TalmarWebStream& stream)
{
    const StreamedBundleHeader& header = stream.GetHeader();
    const std::vector<std::uint8_t>& data = stream.GetUncompressedData();
    std::vector<StreamedBundleInputFile> files;
    for (const StreamedBundleEntry& e : header.files)
        files.push_back({e.name, std::vector<std::uint8_t>(data.begin() + e.offset, data.begin() + e.offset + e.size)});
    return GetCachingManager().StoreEntry(url, version, files);
}
} // namespace

// A name that passes is a single path component, so appending it to the root gives a direct child
// of the root. Bytes above 127 are allowed, which admits UTF-8 names.
bool IsValidCacheFolderName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\')
            return false;
    return true;
}

std::string FormatCacheEntryInfo(std::int64_t expires, const std::vector<StreamedBundleInputFile>& files)
{
    // Expiry, number of files, then size, tab and name for each file. Expiry 1000 with one 5-byte
    // file "a" gives the lines "1000", "1" and "5", tab, "a".
    std::string text = std::to_string(expires) + "\n" + std::to_string(files.size()) + "\n";
    for (const StreamedBundleInputFile& f : files)
        text += std::to_string(f.data.size()) + "\t" + f.name + "\n";
    return text;
}

// Accepts just the exact shape that FormatCacheEntryInfo writes. On failure out may already be
// partly filled, so callers must look at the result first.
bool ParseCacheEntryInfo(const std::string& text, CacheEntryInfo& out)
{
    if (text.empty() || text.back() != '\n')
        return false; // cut short
    std::vector<std::string> lines = SplitLines(text);
    std::int64_t count = 0;
    // The count must agree with the number of lines: a count of 2 needs exactly 4. This check is
    // what makes the indexing in the loop below valid.
    if (lines.size() < 2 || !ParseInt64(lines[0], out.expires) || !ParseInt64(lines[1], count) || count < 0 ||
        count > kStreamedBundleMaxFileCount || (std::int64_t)lines.size() != 2 + count)
        return false;
    out.files.clear();
    for (std::int64_t i = 0; i < count; ++i)
    {
        const std::string& line = lines[(size_t)(2 + i)];
        // Splits at the first tab, so the size is what stands before it and the rest of the line
        // is the name.
        size_t tab = line.find('\t');
        std::int64_t size = 0;
        if (tab == std::string::npos || !ParseInt64(line.substr(0, tab), size) || size < 0)
            return false;
        std::string name = line.substr(tab + 1);
        if (!IsValidStreamedBundleFileName(name))
            return false;
        out.files.emplace_back(name, (std::uint64_t)size);
    }
    return true;
}

// ---- Cache ----

Cache::Cache(const std::string& name, const std::string& path) : m_Name(name), m_Path(path) {}

bool Cache::IsReady() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Ready;
}

int Cache::GetExpirationDelay() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_ExpirationDelay;
}

void Cache::SetExpirationDelay(int seconds)
{
    Mutex::AutoLock lock(m_Mutex);
    m_ExpirationDelay = seconds;
    // A delay above the maximum is reported and cut to it; smaller values, negative ones included,
    // are stored as given.
    if (seconds > kCacheMaxExpirationDelay)
    {
        ErrorString(FormatString("Cache expiration may not be higher then %d", (int)kCacheMaxExpirationDelay));
        m_ExpirationDelay = kCacheMaxExpirationDelay;
    }
}

std::uint64_t Cache::GetBytesUsed() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_BytesUsed;
}

std::uint64_t Cache::GetMaximumAvailableDiskSpace() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_MaximumAvailableDiskSpace;
}

void Cache::SetMaximumAvailableDiskSpace(std::uint64_t bytes)
{
    Mutex::AutoLock lock(m_Mutex);
    // Lowering the limit deletes nothing by itself; entries are evicted when a later StoreEntry
    // calls MakeRoom.
    m_MaximumAvailableDiskSpace = bytes;
}

std::int64_t Cache::GetExpires() const
{
    Mutex::AutoLock lock(m_Mutex);
    return m_Expires;
}

bool Cache::CleanCache()
{
    Mutex::AutoLock lock(m_Mutex);
    if (IsCacheFolderInUse(m_Path))
    {
        ErrorString("Cannot delete cache folder, because it is in use.");
        return false;
    }
    // Removes the cache folder itself along with its entries. Acquiring an entry lock creates the
    // missing folders again.
    if (!DeleteFileOrDirectory(m_Path))
        return false;
    m_BytesUsed = 0;
    return true;
}

// ---- CacheEntryLock ----

bool CacheEntryLock::Acquire(const std::string& entryFolder)
{
    // One object holds at most one lock, so an earlier one is given up first, even if the new
    // attempt then fails.
    Release();
    if (!CreateDirectoryRecursive(entryFolder))
        return false;
    std::string path = AppendPathName(entryFolder, kLockFileName);
    // O_CLOEXEC keeps a program started by this process from inheriting the descriptor, which
    // would hold the lock on after Release closes it here.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // Fails at once instead of waiting. The lock belongs to this particular open of the file, so a
    // second open in the same process is refused just like one in another process.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        ::close(fd);
        return false;
    }
    // Who holds it, for people looking at the folder.
    std::string pid = std::to_string((long)::getpid()) + "\n";
    // Emptied first so that a short process ID does not leave digits of a longer one behind.
    // Failing to write it does not affect the lock.
    if (::ftruncate(fd, 0) == 0)
    {
        ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
        (void)written;
    }
    m_FD = fd;
    m_Path = path;
    return true;
}

void CacheEntryLock::Release()
{
    if (m_FD < 0)
        return;
    // The file stays: removing it while another process opens it would let two holders lock two
    // different files.
    ::flock(m_FD, LOCK_UN);
    ::close(m_FD);
    // Marks the object as holding nothing, which turns a repeated Release into a no-op.
    m_FD = -1;
}

bool CacheEntryLock::IsEntryLocked(const std::string& entryFolder)
{
    std::string path = AppendPathName(entryFolder, kLockFileName);
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // Probes by trying to take the lock and giving it back at once. A missing lock file counts as
    // unlocked and is not created. The answer holds for this moment; code that needs the entry to
    // stay free must Acquire it.
    bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    if (!locked)
        ::flock(fd, LOCK_UN);
    ::close(fd);
    return locked;
}

// ---- CachingManager ----

CachingManager::CachingManager() : CachingManager(GetCachesPath()) {}

CachingManager::CachingManager(const std::string& parentFolder)
{
    SetCacheRootFolder(parentFolder);
}

CachingManager::~CachingManager() = default;

// Touches no folders: clearing m_IndexBuilt makes the next EnsureReady create them and scan the
// new root. The previous Cache objects are destroyed here, so references obtained from
// GetSharedCache or GetCacheIndex end with this call.
void CachingManager::SetCacheRootFolder(const std::string& parentFolder)
{
    Mutex::AutoLock lock(m_Mutex);
    m_Root = AppendPathName(parentFolder, "TalmarCache");
    m_Shared = std::make_unique<Cache>(kSharedCacheName, AppendPathName(m_Root, kSharedCacheName));
    m_NamedCaches.clear();
    m_Index.clear();
    m_IndexBuilt = false;
}

void CachingManager::SetClock(Clock clock)
{
    // A null clock restores the system time.
    gClock.store(clock ? clock : &SystemClock);
}

std::int64_t CachingManager::Now()
{
    return gClock.load()();
}

Cache& CachingManager::GetSharedCache()
{
    EnsureReady();
    return *m_Shared;
}

// Does the disk work on first use and then returns on the flag alone, until SetCacheRootFolder
// clears it. The lock keeps two threads from building the index at the same time.
void CachingManager::EnsureReady()
{
    Mutex::AutoLock lock(m_Mutex);
    if (m_IndexBuilt)
        return;
    CreateDirectoryRecursive(AppendPathName(m_Root, kTempFolderName));
    CreateDirectoryRecursive(m_Shared->GetPath());
    BuildIndex();
}

bool CachingManager::DeleteExpiredEntries(Cache& cache, std::int64_t now)
{
    for (const std::string& entry : SubFolders(cache.GetPath()))
    {
        std::string folder = AppendPathName(cache.GetPath(), entry);
        std::string text;
        CacheEntryInfo info;
        bool readable = ReadText(AppendPathName(folder, kInfoFileName), text) && ParseCacheEntryInfo(text, info);
        // Half-written entries (no valid "__info") and expired ones go, unless someone uses them.
        if ((!readable || info.expires < now) && !CacheEntryLock::IsEntryLocked(folder))
            DeleteFileOrDirectory(folder);
    }
    Mutex::AutoLock lock(cache.m_Mutex);
    // Measured after the deletions, so it also sets the starting value of m_BytesUsed while the
    // index is being built.
    cache.m_BytesUsed = FolderSize(cache.GetPath());
    return true;
}

void CachingManager::BuildIndex()
{
    std::int64_t now = Now();
    // Writes that never finished.
    std::string temp = AppendPathName(m_Root, kTempFolderName);
    for (const std::string& name : SubFolders(temp))
    {
        std::error_code ec;
        std::string path = AppendPathName(temp, name);
        auto written = fs::last_write_time(path, ec);
        if (!ec)
        {
            // Age is taken from the file system's own clock, not from Now(): file times use that
            // clock, and a clock set through SetClock has no say here.
            auto age = std::chrono::duration_cast<std::chrono::seconds>(fs::file_time_type::clock::now() - written).count();
            if (age > kStaleTempSeconds)
                DeleteFileOrDirectory(path);
        }
    }

    m_Index.clear();
    m_NamedCaches.clear();
    for (const std::string& name : SubFolders(m_Root))
    {
        if (name == kTempFolderName || !IsValidCacheFolderName(name))
            continue;
        bool shared = name == kSharedCacheName;
        std::string path = AppendPathName(m_Root, name);
        // The shared cache reuses the existing object, while named caches get a new one. The
        // unique_ptr owns it until the end of the loop body, so the continue below also frees it.
        Cache* cache = shared ? m_Shared.get() : nullptr;
        std::unique_ptr<Cache> named;
        if (!shared)
        {
            named = std::make_unique<Cache>(name, path);
            cache = named.get();
        }
        std::int64_t expires = 0;
        // A cache without a readable expiry is treated as new and given the full delay, rather
        // than being deleted as expired.
        if (!ReadCacheExpiry(path, expires))
        {
            expires = now + cache->GetExpirationDelay();
            WriteCacheExpiry(path, expires);
        }
        // An expired cache goes as a whole unless one of its entries is locked. A named one then
        // drops out of the index, but the shared one must exist, so its folder and expiry are made
        // anew.
        if (expires < now && !IsCacheFolderInUse(path))
        {
            DeleteFileOrDirectory(path);
            if (!shared)
                continue;
            CreateDirectoryRecursive(path);
            expires = now + cache->GetExpirationDelay();
            WriteCacheExpiry(path, expires);
        }
        {
            Mutex::AutoLock lock(cache->m_Mutex);
            cache->m_Expires = expires;
        }
        DeleteExpiredEntries(*cache, now);
        {
            // Set last, after the expiry and the size, so that whoever sees IsReady return true
            // finds both filled in.
            Mutex::AutoLock lock(cache->m_Mutex);
            cache->m_Ready = true;
        }
        // The shared cache goes to the front; the named ones follow in sorted order.
        if (shared)
            m_Index.insert(m_Index.begin(), cache);
        else
        {
            // The index holds plain pointers and m_NamedCaches owns the objects. Moving the
            // unique_ptr does not move the Cache, so the pointer stays valid.
            m_Index.push_back(cache);
            m_NamedCaches.push_back(std::move(named));
        }
    }
    // Covers a shared folder that the scan did not list, for instance because it could not be
    // created: the shared cache is still indexed and ready. The delay is read from the field
    // directly because its mutex is already held.
    if (std::find(m_Index.begin(), m_Index.end(), m_Shared.get()) == m_Index.end())
    {
        Mutex::AutoLock lock(m_Shared->m_Mutex);
        m_Shared->m_Ready = true;
        m_Shared->m_Expires = now + m_Shared->m_ExpirationDelay;
        m_Index.insert(m_Index.begin(), m_Shared.get());
    }
    m_IndexBuilt = true;
}

const std::vector<Cache*>& CachingManager::GetCacheIndex()
{
    EnsureReady();
    return m_Index;
}

bool CachingManager::CleanNamedCache(const std::string& name)
{
    EnsureReady();
    Mutex::AutoLock lock(m_Mutex);
    if (!IsValidCacheFolderName(name) || name == kTempFolderName)
    {
        ErrorString("Invalid cache name: " + name);
        return false;
    }
    if (name == kSharedCacheName)
        return m_Shared->CleanCache();
    std::string path = AppendPathName(m_Root, name);
    if (IsCacheFolderInUse(path))
    {
        ErrorString("Cannot delete cache folder, because it is in use.");
        return false;
    }
    if (!DeleteFileOrDirectory(path))
        return false;
    for (size_t i = 0; i < m_NamedCaches.size(); ++i)
        if (m_NamedCaches[i]->GetName() == name)
        {
            // The plain pointer leaves the index before its owner is erased, or the index would
            // point to a destroyed Cache.
            m_Index.erase(std::remove(m_Index.begin(), m_Index.end(), m_NamedCaches[i].get()), m_Index.end());
            m_NamedCaches.erase(m_NamedCaches.begin() + (long)i);
            break;
        }
    return true;
}

std::string CachingManager::GetEntryFolder(const std::string& url, int version) const
{
    char suffix[16];
    // Each version of a URL has its own folder: version 5 gives the hash followed by "-00000005",
    // and version -1 ends in "-ffffffff". The suffix needs 10 characters with its terminator, so
    // 16 are enough.
    std::snprintf(suffix, sizeof(suffix), "-%08x", (unsigned)version);
    return AppendPathName(m_Shared->GetPath(), ComputeSHA1HashString(url) + suffix);
}

bool CachingManager::IsVersionCached(const std::string& url, int version)
{
    EnsureReady();
    std::string folder = GetEntryFolder(url, version);
    std::string text;
    CacheEntryInfo info;
    // A valid "__info" is the proof of a complete entry, because StoreEntry writes it last. The
    // data files are not opened here; LoadEntry compares their sizes.
    return IsDirectoryCreated(folder) && ReadText(AppendPathName(folder, kInfoFileName), text) &&
           ParseCacheEntryInfo(text, info);
}

bool CachingManager::MarkAsUsed(const std::string& url, int version)
{
    EnsureReady();
    std::string folder = GetEntryFolder(url, version);
    std::string infoPath = AppendPathName(folder, kInfoFileName);
    std::string text;
    CacheEntryInfo info;
    if (!IsDirectoryCreated(folder) || !ReadText(infoPath, text) || !ParseCacheEntryInfo(text, info))
        return false;
    std::int64_t expires = Now() + m_Shared->GetExpirationDelay();
    size_t firstLineEnd = text.find('\n');
    // Replaces the first line alone: the text from its line break on, with the count and the file
    // list, is carried over unchanged.
    if (!WriteTextAtomically(infoPath, std::to_string(expires) + text.substr(firstLineEnd)))
        return false;
    // The cache's own expiry moves along, otherwise BuildIndex could delete the whole folder while
    // this entry is still valid.
    WriteCacheExpiry(m_Shared->GetPath(), expires);
    Mutex::AutoLock lock(m_Shared->m_Mutex);
    m_Shared->m_Expires = expires;
    return true;
}

bool CachingManager::MakeRoom(Cache& cache, std::uint64_t bytes, const std::string& keepFolder)
{
    // With a limit of 100, 90 used and 30 wanted, entries must go until at most 70 are used.
    if (cache.GetBytesUsed() + bytes <= cache.GetMaximumAvailableDiskSpace())
        return true;
    // Least recently used entries first.
    std::vector<std::pair<std::int64_t, std::string>> entries;
    for (const std::string& entry : SubFolders(cache.GetPath()))
    {
        std::string folder = AppendPathName(cache.GetPath(), entry);
        std::string text;
        CacheEntryInfo info;
        // An entry without a valid "__info" gets 0 and so sorts ahead of those with a later
        // expiry.
        std::int64_t expires = ReadText(AppendPathName(folder, kInfoFileName), text) && ParseCacheEntryInfo(text, info)
                                   ? info.expires
                                   : 0;
        // The entry about to be replaced is not a candidate; StoreEntry has already counted its
        // size as room regained.
        if (folder != keepFolder)
            entries.emplace_back(expires, folder);
    }
    // Expiry is the time of last use plus the delay, so the earliest expiry stands for the longest
    // unused entry. Equal times are ordered by folder.
    std::sort(entries.begin(), entries.end());
    for (const auto& entry : entries)
    {
        if (cache.GetBytesUsed() + bytes <= cache.GetMaximumAvailableDiskSpace())
            break;
        CacheEntryLock lock;
        if (!lock.Acquire(entry.second))
            continue; // in use
        DeleteFileOrDirectory(entry.second);
        lock.Release();
        Mutex::AutoLock cacheLock(cache.m_Mutex);
        // Measured again rather than reduced by a computed size, so the test at the top of the
        // loop sees what the deletion really freed.
        cache.m_BytesUsed = FolderSize(cache.GetPath());
    }
    // Still false when the remaining entries are in use or the request is larger than the limit.
    return cache.GetBytesUsed() + bytes <= cache.GetMaximumAvailableDiskSpace();
}

// Works in two stages: the files are written to a private folder under "Temp", then renamed into
// the entry under its lock. The slow writing thus happens while readers can still use the old
// copy. False means disabled, a bad name, no room, the entry in use or a failed write.
bool CachingManager::StoreEntry(const std::string& url, int version, const std::vector<StreamedBundleInputFile>& files)
{
    EnsureReady();
    if (!m_Enabled)
        return false;
    std::string folder = GetEntryFolder(url, version);
    std::uint64_t total = 0;
    for (const StreamedBundleInputFile& f : files)
    {
        // Checked before anything touches the disk, since ParseCacheEntryInfo would refuse an
        // entry with such a name later.
        if (!IsValidStreamedBundleFileName(f.name))
            return false;
        total += f.data.size();
    }
    std::string temp;
    {
        Mutex::AutoLock lock(m_Mutex);
        std::uint64_t old = IsDirectoryCreated(folder) ? FolderSize(folder) : 0;
        // Asks only for the growth: replacing 300 bytes with 500 needs 200 more, and replacing
        // them with 200 needs none.
        if (!MakeRoom(*m_Shared, total > old ? total - old : 0, folder))
        {
            WarningString("The bundle " + url + " is not cached: the cache has not enough space left.");
            return false;
        }
        // The process ID separates processes and the counter separates calls within one, so two
        // stores of the same entry do not share a folder.
        temp = AppendPathName(AppendPathName(m_Root, kTempFolderName),
                              FormatString("%s-%ld-%d", GetLastPathNameComponent(folder).c_str(), (long)::getpid(), ++m_TempCounter));
    }
    // An ended process with the same ID may have left a folder of this name behind.
    DeleteFileOrDirectory(temp);
    bool ok = CreateDirectoryRecursive(temp);
    for (size_t i = 0; ok && i < files.size(); ++i)
        ok = WriteBytesToFile(files[i].data.data(), files[i].data.size(), AppendPathName(temp, CachedFileName(files[i].name)));

    CacheEntryLock entryLock;
    // Fails at once when the entry is in use; the old copy then stays as it was.
    if (ok)
        ok = entryLock.Acquire(folder);
    if (ok)
    {
        // The old copy loses its "__info" first: until the new one is written the entry is absent.
        ::unlink(AppendPathName(folder, kInfoFileName).c_str());
        std::error_code ec;
        // "__lock" is spared here because it is the file this call holds its lock on.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->path().filename() != kLockFileName)
                fs::remove_all(it->path(), ec);
        for (size_t i = 0; ok && i < files.size(); ++i)
        {
            std::string name = CachedFileName(files[i].name);
            ok = std::rename(AppendPathName(temp, name).c_str(), AppendPathName(folder, name).c_str()) == 0;
        }
        // Written last, since its presence is what declares the entry complete. A store that
        // breaks off earlier leaves an entry that IsVersionCached reports as absent.
        if (ok)
            ok = WriteTextAtomically(AppendPathName(folder, kInfoFileName),
                                     FormatCacheEntryInfo(Now() + m_Shared->GetExpirationDelay(), files));
        // A failed swap leaves neither old nor new files behind, just the lock file.
        if (!ok)
            for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
                if (it->path().filename() != kLockFileName)
                    fs::remove_all(it->path(), ec);
        entryLock.Release();
    }
    // Runs after success and failure alike, so the private folder does not outlive the call.
    DeleteFileOrDirectory(temp);
    {
        Mutex::AutoLock lock(m_Shared->m_Mutex);
        m_Shared->m_BytesUsed = FolderSize(m_Shared->GetPath());
    }
    // Pushes the expiry of the whole cache out with the new entry, as MarkAsUsed does.
    if (ok)
        WriteCacheExpiry(m_Shared->GetPath(), Now() + m_Shared->GetExpirationDelay());
    else
        WarningString("The bundle " + url + " could not be written to the cache.");
    return ok;
}

bool CachingManager::LoadEntry(const std::string& url, int version, std::vector<StreamedBundleInputFile>& files,
                               std::string* error)
{
    EnsureReady();
    files.clear();
    std::string folder = GetEntryFolder(url, version);
    CacheEntryLock entryLock;
    // The folder is tested first because Acquire would create a missing one. Holding the lock
    // while reading keeps StoreEntry from swapping files underneath.
    if (!IsDirectoryCreated(folder) || !entryLock.Acquire(folder))
    {
        if (error)
            *error = "the cache entry is missing or in use";
        return false;
    }
    std::string text;
    CacheEntryInfo info;
    bool ok = ReadText(AppendPathName(folder, kInfoFileName), text) && ParseCacheEntryInfo(text, info);
    for (size_t i = 0; ok && i < info.files.size(); ++i)
    {
        StreamedBundleInputFile f;
        f.name = info.files[i].first;
        std::string bytes;
        // Each file must have exactly the size listed in "__info"; a shorter or longer one marks
        // the entry as damaged. The contents themselves are not compared.
        ok = ReadStringFromFile(&bytes, AppendPathName(folder, CachedFileName(f.name))) && bytes.size() == info.files[i].second;
        f.data.assign(bytes.begin(), bytes.end());
        files.push_back(std::move(f));
    }
    if (!ok)
    {
        // Drops the files read before the failure, so the caller gets the whole bundle or nothing.
        files.clear();
        if (error)
            *error = "the cache entry is damaged";
        // Nobody else holds it (we do): remove it so that the next request downloads afresh.
        ::unlink(AppendPathName(folder, kInfoFileName).c_str());
        entryLock.Release();
        DeleteFileOrDirectory(folder);
        Mutex::AutoLock lock(m_Shared->m_Mutex);
        m_Shared->m_BytesUsed = FolderSize(m_Shared->GetPath());
        return false;
    }
    return true;
}

CachingManager& GetCachingManager()
{
    // The initializer runs once, even with several threads calling, and installs the cache writer
    // before any caller receives the manager. Streams thus reach StoreEntry only after this
    // function has been called at least once.
    static CachingManager* manager = [] {
        static CachingManager instance;
        SetWebStreamCacheWriter(&WriteStreamToCache);
        return &instance;
    }();
    return *manager;
}
