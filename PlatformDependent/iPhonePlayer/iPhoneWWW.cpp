// The player's download request and its connection delegate.
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"

#include "Platform/Http/HttpTransfer.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/Utilities/DownloadEstimate.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"
#include "Runtime/Utilities/Word.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace
{
// What a download may hold on this machine: what a script's byte array can take, but no more than a
// quarter of the memory, nor of the address space the process may use (the buffer grows by half
// its size, so that a download at the limit needs more than that at once).
std::uint64_t PlatformDownloadLimit()
{
    std::uint64_t limit = kWWWMaxDownloadSize;
    const long pages = ::sysconf(_SC_PHYS_PAGES);
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        limit = std::min(limit, static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize) / 4);
    rlimit space{};
    if (::getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY)
        limit = std::min(limit, static_cast<std::uint64_t>(space.rlim_cur) / 4);
    return limit;
}

const std::uint64_t gPlatformLimit = PlatformDownloadLimit();
std::atomic<std::uint64_t> gBufferLimit{gPlatformLimit};

// Where the user-information part of a URL lies: [begin, at) is "user:password", at is the "@".
bool FindUserInfo(const std::string& url, size_t& begin, size_t& at)
{
    const size_t scheme = url.find("://");
    begin = scheme == std::string::npos ? 0 : scheme + 3;
    size_t end = url.find_first_of("/?#", begin);
    if (end == std::string::npos)
        end = url.size();
    // A host holds no "@", so the last one of the authority ends the user information.
    at = url.rfind('@', end == 0 ? 0 : end - 1);
    return at != std::string::npos && at >= begin && at < end;
}

std::string Truncated(const std::string& text, size_t length)
{
    return text.size() > length ? text.substr(0, length) : text;
}
} // namespace

std::string RemoveURLCredentials(const std::string& url)
{
    size_t begin = 0, at = 0;
    if (!FindUserInfo(url, begin, at))
        return url;
    return url.substr(0, begin) + url.substr(at + 1);
}

bool ParseURLUserAndPassword(const std::string& url, std::string& user, std::string& password)
{
    user.clear();
    password.clear();
    size_t begin = 0, at = 0;
    if (!FindUserInfo(url, begin, at))
        return false;
    const std::string info = url.substr(begin, at - begin);
    const size_t colon = info.find(':');
    user = Truncated(info.substr(0, colon), 255);
    if (colon != std::string::npos)
        password = Truncated(info.substr(colon + 1), 255);
    return true;
}

std::uint64_t GetWWWDownloadLimit()
{
    return gPlatformLimit;
}

void SetWWWBufferLimitForTests(std::uint64_t bytes)
{
    gBufferLimit.store(bytes != 0 && bytes < gPlatformLimit ? bytes : gPlatformLimit);
}

// ---- ConnectionDelegate ----

// The connection's delegate: the fields of the request's transfer state, and the queue through
// which the transfer thread hands over what it received.
struct ConnectionDelegate : public HttpTransferListener
{
    bool finished = false;
    bool uploadFinished = false;
    bool aborted = false;
    std::uint8_t* data = nullptr;
    bool hasError = false;
    std::string error;
    std::string user;
    std::string passwd;
    double eta = std::numeric_limits<double>::infinity();
    std::uint64_t estimated_size = 0; // a response may announce more than 4 GiB
    std::uint64_t alloc_size = 2;
    std::uint64_t size = 0;
    double startTime = 0.0;
    iPhoneWWW* www = nullptr;
    HttpTransfer* connection = nullptr;
    bool connectionCancelled = false;

    ConnectionDelegate() { data = static_cast<std::uint8_t*>(std::calloc(1, alloc_size)); }
    ~ConnectionDelegate() override
    {
        www = nullptr;
        std::free(data);
    }

    // ---- what the transfer thread reports: queued
    struct Event
    {
        enum Kind
        {
            kResponse,
            kData,
            kFinished,
            kFailed,
            kOutOfMemory,
            kTooLarge
        } kind;
        explicit Event(Kind k) : kind(k) {}
        std::int64_t length = -1;
        std::string text; // headers or error
        std::vector<std::uint8_t> bytes;
    };
    std::mutex queueMutex;
    std::vector<Event> queue;
    std::uint64_t received = 0; // by the transfer's thread only
    bool pumping = false;
    // The request's own size limit (0: none), read by the transfer's thread.
    std::atomic<std::uint64_t> sizeLimit{0};

    // The request's limit when it has one below what a download may hold.
    bool OverRequestLimit(std::uint64_t bytes) const
    {
        const std::uint64_t limit = sizeLimit.load();
        return limit != 0 && limit <= gBufferLimit.load() && bytes > limit;
    }

    void Push(Event&& event)
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        queue.push_back(std::move(event));
    }
    void OnResponse(std::int64_t expectedLength, int, const std::string& headers) override
    {
        Event event{Event::kResponse};
        event.length = expectedLength;
        event.text = headers;
        Push(std::move(event));
    }
    bool OnData(const std::uint8_t* bytes, size_t count) override
    {
        if (count == 0)
            return true;
        // Counted here, on the transfer's thread, so that a body larger than a download may hold
        // stops even while nobody asks the request (nothing else would bound the queue).
        received += count;
        if (OverRequestLimit(received))
        {
            Push(Event{Event::kTooLarge});
            return false;
        }
        if (received > gBufferLimit.load())
        {
            Push(Event{Event::kOutOfMemory});
            return false;
        }
        Event event{Event::kData};
        event.bytes.assign(bytes, bytes + count);
        Push(std::move(event));
        return true;
    }
    void OnFinished(const char* failure) override
    {
        Event event{failure ? Event::kFailed : Event::kFinished};
        if (failure)
            event.text = failure;
        Push(std::move(event));
    }

    // ---- the delegate's callbacks, run by Pump on the asking thread
    void Pump()
    {
        if (pumping)
            return; // a callback asked the request again (the bundle feed)
        pumping = true;
        std::vector<Event> events;
        {
            std::lock_guard<std::mutex> lock(queueMutex);
            events.swap(queue);
        }
        for (Event& event : events)
        {
            if (connectionCancelled)
                break; // a cancelled connection delivers nothing more
            switch (event.kind)
            {
            case Event::kResponse:
                DidReceiveResponse(event.length, event.text);
                break;
            case Event::kData:
                DidReceiveData(event.bytes.data(), event.bytes.size());
                break;
            case Event::kFinished:
                DidFinishLoading();
                break;
            case Event::kFailed:
                DidFailWithError(event.text);
                break;
            case Event::kOutOfMemory:
                FailOutOfMemory();
                break;
            case Event::kTooLarge:
                FailTooLarge();
                break;
            }
        }
        pumping = false;
    }

    void CancelConnection()
    {
        connectionCancelled = true;
        if (connection)
            connection->Cancel();
    }

    void DidReceiveResponse(std::int64_t expectedLength, const std::string& headers)
    {
        if (expectedLength > 0)
            estimated_size = static_cast<std::uint64_t>(expectedLength);
        uploadFinished = true;
        if (www)
            www->m_ResponseHeaders = headers;
        // A body announced larger than the request or a download may hold is not waited for.
        if (OverRequestLimit(estimated_size))
            FailTooLarge();
        else if (estimated_size > gBufferLimit.load())
            FailOutOfMemory();
    }

    // The buffer could not grow to hold the download: it is freed, the transfer stops and the
    // request ends with the error, so that scripts waiting for it go on and read nothing.
    void FailOutOfMemory()
    {
        ReportLogEntry("WWW: out of memory", 0, "PlatformDependent/iPhonePlayer/iPhoneWWW", 118, 1, 0, 0);
        FailWithoutData("WWW: out of memory");
    }

    // The body outgrew the request's own limit: the same ending, told only by the error (the script
    // that set the limit reports it).
    void FailTooLarge() { FailWithoutData(GetSizeLimitError(sizeLimit.load())); }

    void FailWithoutData(const std::string& why)
    {
        CancelConnection();
        std::free(data);
        data = nullptr;
        size = 0;
        alloc_size = 0;
        hasError = true;
        error = why;
        finished = true;
    }

    // A limit set (or lowered) once bytes had arrived applies to them at once, even to a download
    // that has finished.
    void ApplySizeLimit()
    {
        if (hasError)
            return;
        if (OverRequestLimit(estimated_size) || OverRequestLimit(size))
            FailTooLarge();
    }

    void DidReceiveData(const std::uint8_t* bytes, size_t count)
    {
        if (bytes == nullptr)
            return;
        if (www == nullptr)
        {
            CancelConnection();
            return;
        }
        const std::uint64_t needed = static_cast<std::uint64_t>(size) + count;
        if (needed > alloc_size)
        {
            // Straight to the expected size when it is known, large enough and not absurd; else by
            // half the capacity at least. Computed in 64 bits so nothing wraps.
            const std::uint64_t expected = www->GetEstimatedDownloadSize();
            std::uint64_t capacity = static_cast<std::uint64_t>(alloc_size * 1.5 + static_cast<double>(count));
            if (expected >= static_cast<std::uint64_t>(alloc_size) + count && expected <= kWWWMaxUpFrontBuffer)
                capacity = expected;
            if (capacity < needed)
                capacity = needed;
            if (OverRequestLimit(needed))
            {
                FailTooLarge();
                return;
            }
            std::uint8_t* grown = nullptr;
            if (needed <= gBufferLimit.load())
            {
                if (capacity > gBufferLimit.load())
                    capacity = gBufferLimit.load();
                grown = static_cast<std::uint8_t*>(std::realloc(data, static_cast<size_t>(capacity)));
            }
            if (grown == nullptr)
            {
                FailOutOfMemory();
                return;
            }
            data = grown;
            alloc_size = capacity;
        }
        std::memcpy(data + size, bytes, count);
        size += count;
        eta = EstimateDownloadSeconds(size, estimated_size, startTime);
        www->FeedWebStream(false);
        if (aborted)
            CancelConnection();
    }

    void DidFinishLoading()
    {
        finished = true;
        if (www)
            www->FeedWebStream(true);
    }

    void DidFailWithError(const std::string& description)
    {
        hasError = true;
        error = description;
        finished = true;
    }
};

// ---- iPhoneWWW ----

iPhoneWWW::iPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int version)
    : WWW(cached, version)
{
    StartRequest(url ? url : "", postData, postLength, headers);
}

iPhoneWWW::~iPhoneWWW()
{
    ReleaseConnection();
}

void iPhoneWWW::StartRequest(const char* url, const void* postData, int postLength, const WWWHeaders& headers)
{
    m_Delegate = std::make_shared<ConnectionDelegate>();
    m_Delegate->www = this;
    m_Delegate->startTime = GetMonotonicTimeSeconds();

    const std::string copy = url;
    HttpRequestDescription request;
    request.url = copy;
    if (copy.find('@') != std::string::npos && ParseURLUserAndPassword(copy, m_Delegate->user, m_Delegate->passwd))
    {
        request.url = RemoveURLCredentials(copy);
        request.user = m_Delegate->user;
        request.password = m_Delegate->passwd;
        request.hasCredentials = true;
    }
    m_URL = request.url;

    if (postData != nullptr && postLength > 0)
    {
        request.post = true;
        const std::uint8_t* bytes = static_cast<const std::uint8_t*>(postData);
        request.body.assign(bytes, bytes + postLength);
        // Each header is set, replacing one of the same name given before.
        auto set = [&request](const std::string& name, const std::string& value) {
            for (auto& header : request.headers)
            {
                if (StrICmp(header.first, name) == 0)
                {
                    header.second = value;
                    return;
                }
            }
            request.headers.emplace_back(name, value);
        };
        set("Content-Length", FormatString("%d", postLength));
        for (const auto& header : headers)
            set(header.first, header.second);
    }

    std::string failure;
    m_Transfer = HttpTransfer::Start(request, m_Delegate, &failure);
    if (!m_Transfer)
        m_Delegate->DidFailWithError(failure.empty() ? std::string("Failed to start the transfer") : failure);
    else
        m_Delegate->connection = m_Transfer.get();
}

void iPhoneWWW::ReleaseConnection()
{
    if (!m_Delegate)
        return;
    m_Delegate->www = nullptr;
    m_Delegate->connection = nullptr;
    // Stops the transfer and waits for its thread, so nothing is left running for a freed request.
    m_Transfer.reset();
    m_Delegate.reset();
}

void iPhoneWWW::Pump()
{
    if (m_Delegate)
        m_Delegate->Pump();
}

void iPhoneWWW::Retain()
{
    m_Counter.Retain();
}

void iPhoneWWW::Release()
{
    if (m_Counter.Release() < 1)
        delete this; // the reference count owns the request
}

const std::uint8_t* iPhoneWWW::GetData()
{
    Pump();
    return m_Delegate->data;
}

const std::uint8_t* iPhoneWWW::GetPartialData()
{
    return GetData();
}

size_t iPhoneWWW::GetSize()
{
    Pump();
    return m_Delegate->size;
}

size_t iPhoneWWW::GetPartialSize()
{
    return GetSize();
}

double iPhoneWWW::GetETA()
{
    Pump();
    return m_Delegate->finished ? 0.0 : m_Delegate->eta;
}

void iPhoneWWW::Cancel()
{
    Pump();
    if (m_Delegate->finished)
        return;
    m_Delegate->aborted = true;
    // The transfer stops now; what it had already handed over is dropped.
    m_Delegate->CancelConnection();
}

bool iPhoneWWW::IsDone()
{
    Pump();
    // A failed download is done even when a bundle stream had started: the stream is never told.
    if (m_Delegate->finished && m_Delegate->hasError)
        return true;
    if (m_WebStream != nullptr)
        return m_WebStream->IsFinished();
    return m_Delegate->finished;
}

float iPhoneWWW::GetProgress()
{
    Pump();
    if (m_Delegate->estimated_size > 0)
        return static_cast<float>(static_cast<double>(m_Delegate->size) /
                                  static_cast<double>(m_Delegate->estimated_size));
    return 0.0F;
}

float iPhoneWWW::GetUploadProgress()
{
    Pump();
    return m_Delegate->uploadFinished ? 1.0F : 0.0F;
}

const char* iPhoneWWW::GetError()
{
    Pump();
    return m_Delegate->hasError ? m_Delegate->error.c_str() : nullptr;
}

const char* iPhoneWWW::GetUrl()
{
    return m_URL.c_str();
}

std::string iPhoneWWW::GetResponseHeaders()
{
    Pump();
    return WWW::GetResponseHeaders();
}

bool iPhoneWWW::IsDownloadingDone()
{
    Pump();
    return m_Delegate->finished;
}

bool iPhoneWWW::FinishWebStream()
{
    Pump();
    return FinishAttachedWebStream();
}

std::uint64_t iPhoneWWW::GetEstimatedDownloadSize()
{
    if (m_Delegate && m_Delegate->estimated_size != 0)
        return m_Delegate->estimated_size;
    return GetStreamCompleteSize();
}

void iPhoneWWW::SetSizeLimit(std::uint64_t bytes)
{
    WWW::SetSizeLimit(bytes);
    m_Delegate->sizeLimit.store(bytes);
    Pump();
    m_Delegate->ApplySizeLimit();
}

std::uint64_t iPhoneWWW::GetAllocatedSize()
{
    Pump();
    return m_Delegate->alloc_size;
}

WWW* CreateIPhoneWWW(const char* url, const void* postData, int postLength, const WWWHeaders& headers, bool cached,
                     int version)
{
    return new iPhoneWWW(url, postData, postLength, headers, cached, version); // owned by its reference count
}

void RegisterIPhoneWWW()
{
    SetWWWFactory(&CreateIPhoneWWW);
}
