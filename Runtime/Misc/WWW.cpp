// The download request base, its factory, the streamed-bundle feed, the file-URL request, the
// cached request and the coroutine wait.
#include "Runtime/Misc/WWW.h"

#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/GameCode/DelayedCallManager.h"
#include "Runtime/Misc/CachingManager.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <atomic>

namespace
{
// Runs download requests and recognises streamed bundles in their data as it arrives.
// FeedWebStream examines a request's partial data, attaches a web stream once the header proves to
// be a bundle, and from then on passes along the new bytes. CreateWWW asks the installed factory
// first and falls back to file URLs; WWWCached wraps a request made that way unless the cache
// already supplies the bundle. Requests are reference-counted, and WaitForWWW takes over one
// reference until the coroutine has resumed or the wait is dropped.
std::atomic<WWWFactory> gWWWFactory{nullptr};
// Bytes handed to the web stream per call when a whole file arrives at once.
const size_t kFeedPiece = 64 * 1024;
} // namespace

// ---- WWW ----

WWW::WWW(bool cached, int version) : m_Cached(cached), m_Version(version) {}

WWW::~WWW()
{
    // The stream's destructor stops its threads; files it opened stay with the persistent manager.
    std::unique_ptr<TalmarWebStream> stream(m_WebStream);
    // Cleared before the local owner deletes the stream at the end of the scope, so nothing finds
    // a dying stream through the member.
    m_WebStream = nullptr;
}

std::string WWW::GetResponseHeaders()
{
    return m_ResponseHeaders;
}

bool WWW::IsAccessAllowed()
{
    return true;
}

TalmarWebStream* WWW::GetWebStream()
{
    return m_WebStream;
}

void WWW::SetThreadPriority(int priority)
{
    // Stored even without a stream, because FeedWebStream hands the value to a stream it creates
    // later.
    m_ThreadPriority = priority;
    if (m_WebStream != nullptr)
        m_WebStream->SetThreadPriority(priority);
}

std::string GetSizeLimitError(std::uint64_t limit)
{
    // The cast makes the argument match %llu on platforms where the 64-bit type is unsigned long.
    return FormatString("WWW: the download is larger than its limit of %llu bytes", static_cast<unsigned long long>(limit));
}

void WWW::FeedWebStream(bool done)
{
    // While the header is still too short the question stays open and is asked again on the next
    // call. Once done is set, a header that is still incomplete counts as no bundle.
    if (!m_StreamExamined)
    {
        LockPartialData();
        StreamedBundleHeaderResult result = TestStreamedBundleSignature(GetPartialData(), GetPartialSize());
        UnlockPartialData();
        if (result == kBundleHeaderReady)
        {
            std::unique_ptr<TalmarWebStream> stream =
                std::make_unique<TalmarWebStream>(m_Cached ? GetUrl() : nullptr, m_Version);
            // Set before Start, so the stream's threads begin with the requested priority.
            stream->SetThreadPriority(m_ThreadPriority);
            stream->Start();
            m_WebStream = stream.release();
            m_StreamExamined = true;
        }
        else if (result == kBundleHeaderInvalid || done)
            m_StreamExamined = true; // not a bundle
    }
    if (m_WebStream == nullptr)
        return;
    LockPartialData();
    size_t size = GetPartialSize();
    const std::uint8_t* data = GetPartialData();
    // Only bytes not yet passed on are fed: with 65536 fed and 100000 present, 34464 bytes go out
    // from offset 65536. If nothing is new but the data has ended, an empty call carries the end
    // mark.
    if (size > (size_t)m_BytesFed)
    {
        m_WebStream->FeedDownloadData(data + m_BytesFed, size - (size_t)m_BytesFed, done);
        m_BytesFed = (std::int32_t)size;
    }
    else if (done)
        m_WebStream->FeedDownloadData(nullptr, 0, true);
    UnlockPartialData();
}

std::uint32_t WWW::GetStreamCompleteSize()
{
    // A result of 0 means the size is not known yet, or that the data is not a bundle.
    if (m_WebStream == nullptr || !m_WebStream->IsHeaderReady())
        return 0;
    return m_WebStream->GetCompleteFileSize();
}

bool WWW::FinishAttachedWebStream()
{
    if (m_WebStream == nullptr)
        return false;
    m_WebStream->StopFeedThread();
    if (m_WebStream->UpdateMainThread())
        return true;
    // The step may just have started the disk-cache write: wait for it and step again.
    m_WebStream->StopFeedThread();
    return m_WebStream->UpdateMainThread();
}

// ---- Factory ----

void SetWWWFactory(WWWFactory factory)
{
    gWWWFactory.store(factory);
}

WWW* CreateWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool crossDomainChecked,
               bool cached, int cacheVersion)
{
    (void)crossDomainChecked;
    if (url == nullptr)
        return nullptr;
    // Read once into a local, so the null test and the call use the same factory even if another
    // thread replaces it in between.
    WWWFactory factory = gWWWFactory.load();
    if (factory != nullptr)
    {
        // A null result means the factory did not take the request, and a file URL still gets its
        // chance below.
        if (WWW* request = factory(url, postData, postLength, headers, cached, cacheVersion))
            return request;
    }
    if (BeginsWith(ToLower(url), "file://"))
        return new WWWFile(url, cached, cacheVersion); // owned by its reference count
    return nullptr;
}

// ---- WWWFile ----

std::string WWWFile::PathFromFileURL(const std::string& url)
{
    if (!BeginsWith(ToLower(url), "file://"))
        return std::string();
    std::string rest = url.substr(7);
    // "file://localhost/x" and "file:///x" name "/x".
    if (BeginsWith(ToLower(rest), "localhost/"))
        rest = rest.substr(9);
    // The query and fragment are cut before decoding, so "%3F" and "%23" can still put a literal ?
    // or # into the file name.
    size_t end = rest.find_first_of("?#");
    if (end != std::string::npos)
        rest.resize(end);
    std::string path;
    for (size_t i = 0; i < rest.size(); ++i)
    {
        auto hex = [](char c) { return c >= '0' && c <= '9' ? c - '0' : (c | 32) >= 'a' && (c | 32) <= 'f' ? (c | 32) - 'a' + 10 : -1; };
        // Both digits must exist and be hexadecimal, otherwise the percent sign is copied as it
        // stands. For example "%41" becomes 4 * 16 + 1 = 65, the letter A, while a trailing "%4"
        // stays unchanged.
        if (rest[i] == '%' && i + 2 < rest.size() + 0 && hex(rest[i + 1]) >= 0 && hex(rest[i + 2]) >= 0)
        {
            path.push_back((char)(hex(rest[i + 1]) * 16 + hex(rest[i + 2])));
            i += 2;
        }
        else
            path.push_back(rest[i]);
    }
    return path;
}

WWWFile::WWWFile(const char* url, bool cached, int version) : WWW(cached, version), m_Url(url)
{
    std::string path = PathFromFileURL(m_Url);
    std::string bytes;
    // "%00" decodes to a zero byte, at which a C-string file call would cut the path short, so
    // such a path is refused.
    if (path.empty() || path.find('\0') != std::string::npos || !ReadStringFromFile(&bytes, path))
    {
        m_Error = "Couldn't open file " + path;
        return;
    }
    // Handed over in pieces, as a download would arrive.
    for (size_t at = 0; at < bytes.size();)
    {
        // A file of 150000 bytes goes out as 65536, 65536 and 18928. An empty file skips the loop
        // and gets only the closing call.
        size_t piece = std::min(kFeedPiece, bytes.size() - at);
        m_Data.insert(m_Data.end(), bytes.begin() + (long)at, bytes.begin() + (long)(at + piece));
        at += piece;
        FeedWebStream(false);
    }
    FeedWebStream(true);
}

// The file was read whole when the request was made: one larger than the limit gives up its bytes.
void WWWFile::SetSizeLimit(std::uint64_t bytes)
{
    WWW::SetSizeLimit(bytes);
    // A limit of 0 means none, a file of exactly the limit is accepted, and an earlier error is
    // not overwritten.
    if (bytes == 0 || m_Data.size() <= bytes || !m_Error.empty())
        return;
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<std::uint8_t>().swap(m_Data);
    m_Error = GetSizeLimitError(bytes);
}

void WWWFile::Release()
{
    // Nothing may touch the request after this, since the last reference deletes it.
    if (m_RefCounter.Release() < 1)
        delete this; // the reference count owns the request
}

bool WWWFile::IsDone()
{
    // The file was read in the constructor, so only an attached stream can still have work to do.
    // A request that failed to open is done as well.
    return m_WebStream != nullptr ? m_WebStream->IsFinished() : true;
}

const char* WWWFile::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    if (m_WebStream != nullptr && m_WebStream->IsFailed())
    {
        // Copied into the member so that the returned pointer stays valid after this call.
        m_Error = m_WebStream->GetError();
        return m_Error.c_str();
    }
    return nullptr;
}

// ---- WWWCached ----

WWWCached::WWWCached(const char* url, int version) : WWW(true, version), m_Url(url ? url : "")
{
    CachingManager& cache = GetCachingManager();
    if (cache.GetEnabled() && cache.IsVersionCached(m_Url, version) && LoadFromCache())
        return;
    // Reached when the cache is off, lacks this version or cannot load it. The new request gets
    // the cached flag only while the cache is enabled.
    m_Download = CreateWWW(m_Url.c_str(), nullptr, -1, WWWHeaders(), true, cache.GetEnabled(), version);
    if (m_Download != nullptr)
        m_Download->Retain();
    else
        m_Error = "Cannot create a request for " + m_Url;
}

WWWCached::~WWWCached()
{
    if (m_Download != nullptr)
        m_Download->Release();
}

bool WWWCached::LoadFromCache()
{
    CachingManager& cache = GetCachingManager();
    std::vector<StreamedBundleInputFile> files;
    std::string error;
    if (!cache.LoadEntry(m_Url, m_Version, files, &error))
        return false; // damaged or in use: download instead
    if (!OpenBundleFilesWithPersistentManager(std::move(files), m_OpenedFiles, m_AssetBundleInstanceID, error))
    {
        // The entry was read but could not be opened. That is reported through GetError, and the
        // function still returns true, so no download is started.
        m_Error = error;
        ErrorString("Failed to load the cached bundle " + m_Url + ": " + error);
    }
    cache.MarkAsUsed(m_Url, m_Version);
    m_LoadedFromCache = true;
    return true;
}

void WWWCached::Release()
{
    if (m_RefCounter.Release() < 1)
        delete this; // the reference count owns the request
}

// Without a download, after a cache hit or a failed creation, the forwarding methods describe a
// finished request: no data, size 0, progress 1 and done.
const std::uint8_t* WWWCached::GetData() { return m_Download ? m_Download->GetData() : nullptr; }
const std::uint8_t* WWWCached::GetPartialData() { return m_Download ? m_Download->GetPartialData() : nullptr; }
size_t WWWCached::GetSize() { return m_Download ? m_Download->GetSize() : 0; }
size_t WWWCached::GetPartialSize() { return m_Download ? m_Download->GetPartialSize() : 0; }
double WWWCached::GetETA() { return m_Download ? m_Download->GetETA() : 0.0; }
void WWWCached::LockPartialData()
{
    if (m_Download)
        m_Download->LockPartialData();
}
void WWWCached::UnlockPartialData()
{
    if (m_Download)
        m_Download->UnlockPartialData();
}
void WWWCached::Cancel()
{
    if (m_Download)
        m_Download->Cancel();
}
bool WWWCached::IsDone() { return m_Download ? m_Download->IsDone() : true; }
float WWWCached::GetProgress() { return m_Download ? m_Download->GetProgress() : 1.0f; }
float WWWCached::GetUploadProgress() { return m_Download ? m_Download->GetUploadProgress() : 1.0f; }
const char* WWWCached::GetError()
{
    if (!m_Error.empty())
        return m_Error.c_str();
    if (m_Download == nullptr)
        return nullptr;
    if (const char* error = m_Download->GetError())
        return error;
    // The transfer succeeded; what it brought must also have been a bundle that could be read.
    if (!m_Download->IsDone())
        return nullptr;
    // Looked at only once the download is done, because before that a missing stream may just mean
    // that the header has not arrived.
    TalmarWebStream* stream = m_Download->GetWebStream();
    if (stream == nullptr)
        m_Error = "The downloaded data is not an asset bundle";
    else if (stream->IsFailed())
        m_Error = stream->GetError();
    return m_Error.empty() ? nullptr : m_Error.c_str();
}
std::string WWWCached::GetResponseHeaders() { return m_Download ? m_Download->GetResponseHeaders() : std::string(); }
bool WWWCached::IsDownloadingDone() { return m_Download ? m_Download->IsDownloadingDone() : true; }
// A cache hit counts as a finished stream, whereas a request that could not be created does not.
bool WWWCached::FinishWebStream() { return m_Download ? m_Download->FinishWebStream() : m_LoadedFromCache; }
TalmarWebStream* WWWCached::GetWebStream() { return m_Download ? m_Download->GetWebStream() : nullptr; }
void WWWCached::SetThreadPriority(int priority)
{
    WWW::SetThreadPriority(priority);
    if (m_Download)
        m_Download->SetThreadPriority(priority);
}
void WWWCached::SetSizeLimit(std::uint64_t bytes)
{
    WWW::SetSizeLimit(bytes);
    if (m_Download)
        m_Download->SetSizeLimit(bytes);
}

// ---- WaitForWWW ----

namespace
{
// One pending wait, holding a reference to the download and one to the coroutine. A null release
// or download means that reference has been handed on and must not be dropped again.
struct WWWWait
{
    WWW* download;
    WWWContinuation* continuation;
    void* coroutine;
    WWWCoroutineRelease* release;
};

bool IsSameWait(void* callUserData, void* cancelUserData)
{
    // Several waits can share a behaviour and the poll function, so the user data pointer picks
    // out the one to cancel.
    return callUserData == cancelUserData;
}

void CleanupWWWWait(void* userData)
{
    // Frees the wait when the call is dropped, along with whatever references it still holds.
    // After PollWWWWait has cleared both pointers, only the struct remains to be freed.
    std::unique_ptr<WWWWait> wait(static_cast<WWWWait*>(userData));
    if (wait->release != nullptr)
        wait->release(wait->coroutine);
    if (wait->download != nullptr)
        wait->download->Release();
}

void PollWWWWait(Object* behaviour, void* userData)
{
    WWWWait* wait = static_cast<WWWWait*>(userData);
    if (!wait->download->IsDone())
        return;
    // The wait is cancelled before the coroutine resumes, so that the step can stop coroutines or
    // start new waits without meeting this one; its references are dropped only after the step.
    const WWWWait ended = *wait;
    // Clearing these keeps CleanupWWWWait from dropping the references during the cancel. The copy
    // carries them through the step, and wait itself must not be used after the cancel.
    wait->release = nullptr;
    wait->download = nullptr;
    if (DelayedCallManager* manager = GetDelayedCallManagerPtr())
        manager->CancelCallDelayed(behaviour->GetInstanceID(), &PollWWWWait, &IsSameWait, userData);
    if (ended.continuation != nullptr)
        ended.continuation(behaviour, ended.coroutine);
    if (ended.release != nullptr)
        ended.release(ended.coroutine);
    ended.download->Release();
}
} // namespace

void WaitForWWW(WWW* download, WWWContinuation* continuation, Object* behaviour, void* coroutine,
                WWWCoroutineRelease* release)
{
    DelayedCallManager* manager = GetDelayedCallManagerPtr();
    // The caller's references to the download and the coroutine are taken over in every case, so a
    // wait that cannot be set up gives both back at once.
    if (download == nullptr || behaviour == nullptr || manager == nullptr)
    {
        if (release != nullptr)
            release(coroutine);
        if (download != nullptr)
            download->Release();
        return;
    }
    std::unique_ptr<WWWWait> wait =
        std::make_unique<WWWWait>(WWWWait{download, continuation, coroutine, release});
    // From here on the call manager holds the struct, and CleanupWWWWait is what frees it.
    manager->CallDelayed(&PollWWWWait, behaviour->GetInstanceID(), 0.0f, wait.release(), -1.0f, &CleanupWWWWait,
                         DelayedCallManager::kRunDynamicFrameRate | DelayedCallManager::kWaitForNextFrame);
}

WWWWaitPoll* GetWWWWaitPollCallback()
{
    // The poll function is local to this file, so its address is handed out here for code that
    // needs to recognise these waits.
    return &PollWWWWait;
}
