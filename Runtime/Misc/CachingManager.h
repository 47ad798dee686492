// The download cache: a "TalmarCache" folder holding the "Temp" folder (files being written) and
// the caches, "Shared" first. Each cache folder holds a "__info" text file (its expiry time) and one
// folder per cached bundle (URL and version), which holds the bundle's files under SHA-1 names, an
// "__info" text file (expiry time and file list) and, while a request uses it, a locked "__lock".
#pragma once

#include "Runtime/Threads/Mutex.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct StreamedBundleInputFile;
class TalmarWebStream;

// The longest expiration delay, 150 days in seconds.
enum { kCacheMaxExpirationDelay = 12960000 };

class Cache
{
public:
    Cache(const std::string& name, const std::string& path);

    bool IsReady() const;
    int GetExpirationDelay() const;
    // Above 12960000 logs "Cache expiration may not be higher then 12960000" and stores 12960000.
    void SetExpirationDelay(int seconds);
    std::uint64_t GetBytesUsed() const;
    std::uint64_t GetMaximumAvailableDiskSpace() const;
    void SetMaximumAvailableDiskSpace(std::uint64_t bytes);
    // Under the cache's lock deletes its folder and, when that worked, resets the byte count and the
    // entry list. Refused ("Cannot delete cache folder, because it is in use.") while a request uses
    // one of its entries.
    bool CleanCache();

    const std::string& GetName() const { return m_Name; }
    const std::string& GetPath() const { return m_Path; }
    // Seconds since 1970 after which the cache counts as expired.
    std::int64_t GetExpires() const;
    // The bytes its files take (the same as GetBytesUsed).
    std::uint64_t GetSize() const { return GetBytesUsed(); }

private:
    friend class CachingManager;
    mutable Mutex m_Mutex;
    std::string m_Name;
    std::string m_Path;
    std::uint64_t m_BytesUsed = 0;
    std::uint64_t m_MaximumAvailableDiskSpace = 4ull * 1024 * 1024 * 1024;
    int m_ExpirationDelay = kCacheMaxExpirationDelay;
    std::int64_t m_Expires = 0;
    bool m_Ready = false;
};

// An exclusive hold on a cache entry, visible to other processes: the entry's "__lock" file locked
// with flock. Released (and the file removed) when the object goes.
class CacheEntryLock
{
public:
    CacheEntryLock() = default;
    ~CacheEntryLock() { Release(); }
    CacheEntryLock(const CacheEntryLock&) = delete;
    CacheEntryLock& operator=(const CacheEntryLock&) = delete;

    // Creates the folder when missing. False when another holder (any process) has the entry.
    bool Acquire(const std::string& entryFolder);
    void Release();
    bool IsHeld() const { return m_FD >= 0; }

    // True while some holder (this process or another) keeps the entry's "__lock".
    static bool IsEntryLocked(const std::string& entryFolder);

private:
    int m_FD = -1;
    std::string m_Path;
};

class CachingManager
{
public:
    // The cache lives in "TalmarCache" under the platform's caches folder unless SetCacheRootFolder
    // names another parent folder.
    CachingManager();
    explicit CachingManager(const std::string& parentFolder);
    ~CachingManager();
    CachingManager(const CachingManager&) = delete;
    CachingManager& operator=(const CachingManager&) = delete;

    // Forgets the index; call it before any request uses the cache.
    void SetCacheRootFolder(const std::string& parentFolder);
    // The "TalmarCache" folder.
    const std::string& GetCacheRoot() const { return m_Root; }

    bool GetEnabled() const { return m_Enabled.load(); }
    void SetEnabled(bool enabled) { m_Enabled.store(enabled); }
    Cache& GetSharedCache();

    // Deletes a cache folder by name (one folder name, never a path). Refused while in use.
    bool CleanNamedCache(const std::string& name);
    // The entry folder exists and its "__info" reads.
    bool IsVersionCached(const std::string& url, int version);
    // Stamps the entry and its cache with the current time; false when the entry does not exist.
    bool MarkAsUsed(const std::string& url, int version);
    // Built on first use from the folders under the cache root other than "Temp"; expired caches
    // (and expired entries) are deleted meanwhile.
    const std::vector<Cache*>& GetCacheIndex();

    // ---- Entries (used by WWWCached and the web stream's disk-cache thread). ----
    // Shared/<SHA-1 of the URL>-<version in hexadecimal>.
    std::string GetEntryFolder(const std::string& url, int version) const;
    // Writes the files (through "Temp") and then the entry's "__info"; any files of an older copy
    // are replaced. False (nothing cached) when the entry is in use, the space is short or a write
    // fails; the entry is then absent, never half written.
    bool StoreEntry(const std::string& url, int version, const std::vector<StreamedBundleInputFile>& files);
    // Reads every file of the entry while holding its lock. A damaged entry is deleted and false.
    bool LoadEntry(const std::string& url, int version, std::vector<StreamedBundleInputFile>& files,
                   std::string* error);

    // Seconds since 1970; replaceable so that tests can move time.
    typedef std::int64_t (*Clock)();
    static void SetClock(Clock clock);
    static std::int64_t Now();

private:
    void EnsureReady();
    void BuildIndex();
    bool DeleteExpiredEntries(Cache& cache, std::int64_t now);
    bool MakeRoom(Cache& cache, std::uint64_t bytes, const std::string& keepFolder);

    std::string m_Root;
    std::atomic<bool> m_Enabled{true}; // read by the disk-cache thread too
    std::unique_ptr<Cache> m_Shared;
    std::vector<std::unique_ptr<Cache>> m_NamedCaches;
    std::vector<Cache*> m_Index;
    bool m_IndexBuilt = false;
    Mutex m_Mutex;
    int m_TempCounter = 0;
};

// The global caching manager (made on first use); installs the web stream's cache writer.
CachingManager& GetCachingManager();

// Cache-folder name checks: a single path component, not "." or "..", no separators or control
// characters.
bool IsValidCacheFolderName(const std::string& name);

// The text of an entry's "__info": expiry time, then one "size<TAB>name" line per file.
std::string FormatCacheEntryInfo(std::int64_t expires, const std::vector<StreamedBundleInputFile>& files);
struct CacheEntryInfo
{
    std::int64_t expires = 0;
    std::vector<std::pair<std::string, std::uint64_t>> files; // bundle name, size
};
// Checks every line; false on anything unexpected.
bool ParseCacheEntryInfo(const std::string& text, CacheEntryInfo& out);
