// WWW: the engine's download request (base class of the platform requests), its factory, the
// streamed-bundle feed, the coroutine wait, a file-URL request and the cached request WWWCached.
#pragma once

#include "Runtime/Threads/Mutex.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class AudioClip;
class Object;
class TalmarWebStream;

typedef std::map<std::string, std::string> WWWHeaders;

enum WWWType
{
    kWWWTypePlain = 1,
    kWWWTypeCached = 2,
};

// The reference count of a request, guarded by its own mutex.
class RefCounter
{
public:
    void Retain()
    {
        Mutex::AutoLock lock(m_Mutex);
        ++m_Counter;
    }
    // The count after the release.
    int Release()
    {
        Mutex::AutoLock lock(m_Mutex);
        return --m_Counter;
    }
    int GetCount() const
    {
        Mutex::AutoLock lock(m_Mutex);
        return m_Counter;
    }

private:
    int m_Counter = 0;
    mutable Mutex m_Mutex;
};

class WWW
{
public:
    // ---- The 24 virtual operations, in table order (the destructor fills the first two). ----
    virtual ~WWW();
    virtual void Retain() = 0;
    // Drops a reference; the request deletes itself when none is left.
    virtual void Release() = 0;
    virtual const std::uint8_t* GetData() = 0;
    virtual const std::uint8_t* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    // Finished or failed; a request with a web stream asks the stream.
    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // The error text, or null.
    virtual const char* GetError() = 0;
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders();
    virtual bool IsDownloadingDone() = 0;
    // With a web stream: stops its feed thread and runs its main-thread step (its result); else false.
    virtual bool FinishWebStream() = 0;
    virtual bool IsAccessAllowed();
    virtual WWWType GetType() = 0;
    virtual TalmarWebStream* GetWebStream();
    // Stores the priority and applies it to the web stream's thread.
    virtual void SetThreadPriority(int priority);

    // ---- After the table's 24. ----
    // The most bytes the body may hold, for a script that knows what its reply can need (0: as many
    // as the engine allows). A body announced or grown beyond it ends the request with the error
    // GetSizeLimitError gives and no data, and its transfer stops. Set at once after the request is
    // made; what arrived before counts all the same.
    virtual void SetSizeLimit(std::uint64_t bytes) { m_SizeLimit = bytes; }
    std::uint64_t GetSizeLimit() const { return m_SizeLimit; }

    // The same two queries under the names the script bindings use.
    bool IsDownloadFinished() { return IsDownloadingDone(); }
    int GetSecurityPolicy() { return IsAccessAllowed() ? 1 : 0; }

    int GetThreadPriority() const { return m_ThreadPriority; }
    bool IsCached() const { return m_Cached; }
    int GetVersion() const { return m_Version; }
    AudioClip* GetAudioClip() const { return m_AudioClip; }
    void SetAudioClip(AudioClip* clip) { m_AudioClip = clip; }

    // Hands the bytes received so far to the streamed-bundle reader: the first bytes decide whether
    // the download is a bundle (creating and starting the web stream), later calls pass on what
    // arrived since. done: the download has ended.
    void FeedWebStream(bool done);
    // The complete file size from the bundle header, 0 without a stream or before its header.
    std::uint32_t GetStreamCompleteSize();

protected:
    WWW(bool cached, int version);
    // The usual FinishWebStream of a request that owns its web stream.
    bool FinishAttachedWebStream();

    TalmarWebStream* m_WebStream = nullptr;
    bool m_StreamExamined = false;
    std::int32_t m_BytesFed = 0;
    AudioClip* m_AudioClip = nullptr;
    bool m_Cached;
    std::int32_t m_Version;
    std::int32_t m_ThreadPriority = 2;
    std::string m_ResponseHeaders;
    std::uint64_t m_SizeLimit = 0;
};

// The error of a request whose body outgrew its size limit.
std::string GetSizeLimitError(std::uint64_t limit);

// Creates and starts the platform's request; null when it cannot be made. postLength -1: no post
// data. crossDomainChecked is kept for the bindings; access is always allowed on this platform.
// The caller takes the first reference (WWW::Retain).
WWW* CreateWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
               bool crossDomainChecked = true, bool cached = false, int cacheVersion = 0);

// The platform layer's request factory. Without one (and for "file:" URLs a factory refuses by
// answering null) CreateWWW serves "file://" URLs itself.
typedef WWW* (*WWWFactory)(const char* url, const void* postData, int postLength, const WWWHeaders& headers,
                           bool cached, int cacheVersion);
void SetWWWFactory(WWWFactory factory);

// A request for a "file://" URL: reads the file at once and feeds it to the web stream in pieces.
class WWWFile : public WWW
{
public:
    WWWFile(const char* url, bool cached, int version);

    void Retain() override { m_RefCounter.Retain(); }
    void Release() override;
    const std::uint8_t* GetData() override { return m_Data.data(); }
    const std::uint8_t* GetPartialData() override { return m_Data.data(); }
    size_t GetSize() override { return m_Data.size(); }
    size_t GetPartialSize() override { return m_Data.size(); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    void Cancel() override {}
    bool IsDone() override;
    float GetProgress() override { return 1.0f; }
    float GetUploadProgress() override { return 1.0f; }
    const char* GetError() override;
    const char* GetUrl() override { return m_Url.c_str(); }
    bool IsDownloadingDone() override { return true; }
    bool FinishWebStream() override { return FinishAttachedWebStream(); }
    WWWType GetType() override { return kWWWTypePlain; }
    void SetSizeLimit(std::uint64_t bytes) override;

    // The file path of a "file://" URL (percent escapes decoded), empty for any other URL.
    static std::string PathFromFileURL(const std::string& url);

protected:
    ~WWWFile() override = default;

private:
    RefCounter m_RefCounter;
    std::string m_Url;
    std::vector<std::uint8_t> m_Data;
    std::string m_Error;
};

// A request that serves a bundle from the download cache when that version of the URL is cached,
// and otherwise downloads it (through CreateWWW) and stores it in the cache. Its data is reached
// only through its asset bundle; a finished download that brought no readable bundle (cut short,
// damaged, or not a bundle at all) has an error.
class WWWCached : public WWW
{
public:
    WWWCached(const char* url, int version);

    void Retain() override { m_RefCounter.Retain(); }
    void Release() override;
    const std::uint8_t* GetData() override;
    const std::uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    double GetETA() override;
    void LockPartialData() override;
    void UnlockPartialData() override;
    void Cancel() override;
    bool IsDone() override;
    float GetProgress() override;
    float GetUploadProgress() override;
    const char* GetError() override;
    const char* GetUrl() override { return m_Url.c_str(); }
    std::string GetResponseHeaders() override;
    bool IsDownloadingDone() override;
    bool FinishWebStream() override;
    WWWType GetType() override { return kWWWTypeCached; }
    TalmarWebStream* GetWebStream() override;
    void SetThreadPriority(int priority) override;
    void SetSizeLimit(std::uint64_t bytes) override;

    // True when the bundle came from the cache (no download).
    bool IsLoadedFromCache() const { return m_LoadedFromCache; }
    // The bundle object loaded from the cache, 0 when there is none.
    int GetCachedAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    // The files opened from the cache.
    const std::vector<std::string>& GetCachedFileNames() const { return m_OpenedFiles; }

protected:
    ~WWWCached() override;

private:
    bool LoadFromCache();

    RefCounter m_RefCounter;
    std::string m_Url;
    WWW* m_Download = nullptr; // the download into the cache, one reference held
    bool m_LoadedFromCache = false;
    int m_AssetBundleInstanceID = 0;
    std::vector<std::string> m_OpenedFiles;
    std::string m_Error;
};

// Resumes a coroutine once a download is done: a repeating delayed call (time 0, repeat rate -1,
// kinds 2 and 8) on the behaviour checks the download in every per-frame pass. When it is done the
// call cancels itself first, then continuation(behaviour, coroutine) runs, then release(coroutine)
// and the download reference the caller handed over are dropped; so the resumed step may stop
// coroutines or start new waits. Stopping the behaviour's coroutines cancels a pending call
// (GetWWWWaitPollCallback), whose clean-up drops both without the continuation.
typedef void WWWContinuation(Object* behaviour, void* coroutine);
typedef void WWWCoroutineRelease(void* coroutine);
void WaitForWWW(WWW* download, WWWContinuation* continuation, Object* behaviour, void* coroutine,
                WWWCoroutineRelease* release);
// The callback of the delayed calls WaitForWWW adds, for cancelling them with the delayed-call
// manager (each cancelled wait runs its clean-up).
typedef void WWWWaitPoll(Object* behaviour, void* userData);
WWWWaitPoll* GetWWWWaitPollCallback();
