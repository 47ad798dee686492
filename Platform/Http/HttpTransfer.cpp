// URL transfers over libcurl: one easy handle in its own multi handle per transfer, driven by one
// thread, so that a cancel wakes the thread at once (curl_multi_wakeup). libcurl is opened by the
// first transfer (CurlLibrary).
#include "Platform/Http/HttpTransfer.h"

#include "Platform/Http/CurlLibrary.h"

#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>
#include <thread>

namespace
{
// The process's libcurl; null when it cannot be opened, with error saying so.
const CurlLibrary* OpenCurl(std::string* error)
{
    std::string reason;
    const CurlLibrary* curl = GetCurlLibrary(reason);
    if (!curl && error)
        *error = "Failed to start the transfer: " + reason;
    return curl;
}

bool HasLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos || text.find('\0') != std::string::npos;
}

// The low-speed timeout of the transfers started from now on (tests shorten it).
std::atomic<long> gLowSpeedBytesPerSecond{kHttpLowSpeedBytesPerSecond};
std::atomic<long> gLowSpeedSeconds{kHttpLowSpeedSeconds};

// What the callbacks of one easy handle share.
struct TransferState
{
    HttpTransferListener* listener = nullptr; // null: collect into body (synchronous use)
    std::vector<std::uint8_t>* body = nullptr;
    const std::atomic<bool>* cancelled = nullptr;
    const CurlLibrary* curl = nullptr;
    CURL* easy = nullptr;
    std::string headers;
    bool responded = false;
    bool headersTooLarge = false; // the transfer was stopped for it

    void Respond()
    {
        if (responded)
            return;
        responded = true;
        long status = 0;
        curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        curl_off_t length = -1;
        if (curl->easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) != CURLE_OK)
            length = -1;
        std::string text = headers;
        while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
            text.pop_back();
        if (listener)
            listener->OnResponse(length, static_cast<int>(status), text);
    }
};

size_t WriteCallback(char* data, size_t size, size_t count, void* user)
{
    TransferState& state = *static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    if (state.cancelled && state.cancelled->load(std::memory_order_acquire))
        return 0; // ends the transfer with a write error, which is not reported after a cancel
    state.Respond();
    if (state.listener)
    {
        if (!state.listener->OnData(reinterpret_cast<const std::uint8_t*>(data), bytes))
            return 0; // ends the transfer with a write error
    }
    else if (state.body)
        state.body->insert(state.body->end(), data, data + bytes);
    return bytes;
}

size_t HeaderCallback(char* data, size_t size, size_t count, void* user)
{
    TransferState& state = *static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    std::string line(data, bytes);
    // Each status line starts the headers of a new response (interim answers, redirects).
    if (line.compare(0, 5, "HTTP/") == 0)
        state.headers.clear();
    if (line == "\r\n" || line == "\n")
        return bytes;
    // A server's headers are outside data: more than a response can need ends the transfer rather
    // than growing without end.
    if (state.headers.size() + line.size() > kHttpMaxResponseHeaderBytes)
    {
        state.headersTooLarge = true;
        return 0;
    }
    state.headers += line;
    return bytes;
}

int ProgressCallback(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    TransferState& state = *static_cast<TransferState*>(user);
    return state.cancelled && state.cancelled->load(std::memory_order_acquire) ? 1 : 0;
}

// The options every transfer shares. The slist is owned by the caller.
curl_slist* ConfigureEasy(const CurlLibrary& curl, CURL* easy, const HttpRequestDescription& request,
                          TransferState& state)
{
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl.easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl.easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 60L);
    // Once connected, a transfer that moves almost nothing for a while ends with the timeout error:
    // a server that stops answering, or answers a byte at a time, holds no thread for good.
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, gLowSpeedBytesPerSecond.load());
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, gLowSpeedSeconds.load());
    // Each transfer has a connection of its own, closed as the transfer ends: its owner may keep the
    // transfer long after (a script's request lives until the garbage collector comes by), and a
    // connection kept for reuse would stay open all that while.
    curl.easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteCallback);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &state);
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HeaderCallback);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, &state);
    curl.easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &ProgressCallback);
    curl.easy_setopt(easy, CURLOPT_XFERINFODATA, &state);
    curl.easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    if (request.hasCredentials)
    {
        // Answered only when the server asks, and only to the URL's own host and port.
        curl.easy_setopt(easy, CURLOPT_USERNAME, request.user.c_str());
        curl.easy_setopt(easy, CURLOPT_PASSWORD, request.password.c_str());
        curl.easy_setopt(easy, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_ANY));
    }
    curl_slist* list = nullptr;
    if (request.post)
    {
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        // Send the body at once instead of waiting for an interim answer.
        list = curl.slist_append(list, "Expect:");
        for (const auto& header : request.headers)
        {
            if (header.first.empty() || HasLineBreak(header.first) || HasLineBreak(header.second) ||
                header.first.find(':') != std::string::npos)
            {
                WarningString("WWW: a request header with a line break or colon in its name is not sent");
                continue;
            }
            const std::string line =
                header.second.empty() ? header.first + ";" : header.first + ": " + header.second;
            list = curl.slist_append(list, line.c_str());
        }
    }
    if (list)
        curl.easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    return list;
}

// The local path a file URL names ("file:///p", "file://localhost/p"), percent-decoded; false for
// other URLs and for file URLs of another host (the transfer refuses those itself).
bool LocalPathOfFileURL(const CurlLibrary& curl, const std::string& url, std::string& path)
{
    if (GetURLScheme(url) != "file")
        return false;
    const size_t colon = url.find(':');
    std::string rest = url.substr(colon + 1);
    if (rest.compare(0, 2, "//") != 0)
        return false;
    rest.erase(0, 2);
    const size_t slash = rest.find('/');
    if (slash == std::string::npos)
        return false;
    std::string host = rest.substr(0, slash);
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host != "localhost")
        return false;
    std::string encoded = rest.substr(slash);
    const size_t end = encoded.find_first_of("?#");
    if (end != std::string::npos)
        encoded.erase(end);
    int length = 0;
    char* decoded = curl.easy_unescape(nullptr, encoded.c_str(), static_cast<int>(encoded.size()), &length);
    if (decoded == nullptr)
        return false;
    path.assign(decoded, static_cast<size_t>(length));
    curl.free(decoded);
    return true;
}

// A file URL may only name a regular file: opening a named pipe waits for a writer that may never
// come (and nothing can wake the thread from that open), and a device such as /dev/zero never ends.
// Such URLs are refused before any thread starts. A path that does not exist is left to the
// transfer, which reports it.
bool RefuseNonRegularFile(const CurlLibrary& curl, const std::string& url, std::string* error)
{
    std::string path;
    if (!LocalPathOfFileURL(curl, url, path))
        return false;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode))
        return false;
    if (error)
        *error = std::string(curl.easy_strerror(CURLE_FILE_COULDNT_READ_FILE)) +
                 (S_ISDIR(info.st_mode) ? " (a folder)" : " (not a regular file)");
    return true;
}

void* TransferThreadMain(void* user);

// The transfers whose thread has not been waited for, so that the player can end them at quit.
std::mutex gTransfersMutex;
std::vector<HttpTransfer::Impl*> gTransfers;
} // namespace

struct HttpTransfer::Impl
{
    HttpRequestDescription request;
    std::shared_ptr<HttpTransferListener> listener;
    std::atomic<bool> cancelled{false};
    std::atomic<bool>* over = nullptr;
    bool waitedOut = false; // under gTransfersMutex: a wait for it ran out once
    bool handleRemoved = false; // by the thread, when a cancel ended the transfer
    const CurlLibrary* curl = nullptr;
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    TransferState state;
    Thread thread;

    ~Impl()
    {
        {
            // CancelAllHttpTransfers may be waiting for this thread: it is done once the lock is ours.
            std::lock_guard<std::mutex> lock(gTransfersMutex);
            gTransfers.erase(std::remove(gTransfers.begin(), gTransfers.end(), this), gTransfers.end());
        }
        thread.WaitForExit(true);
        CloseConnection();
    }

    // Frees the handles (and with them the connection); only once the thread has ended and after a
    // cancel, so that no call of Cancel touches them any more.
    void CloseConnection()
    {
        if (!curl)
            return; // never started: no handle was made
        if (multi && easy && !handleRemoved)
            curl->multi_remove_handle(multi, easy);
        if (easy)
            curl->easy_cleanup(easy);
        if (multi)
            curl->multi_cleanup(multi);
        curl->slist_free_all(headerList);
        easy = nullptr;
        multi = nullptr;
        headerList = nullptr;
    }

    void Cancel()
    {
        if (!cancelled.exchange(true) && curl && multi)
            curl->multi_wakeup(multi);
    }

    void Run()
    {
        CURLcode result = CURLE_OK;
        bool ended = false;
        while (!cancelled.load(std::memory_order_acquire))
        {
            int running = 0;
            if (curl->multi_perform(multi, &running) != CURLM_OK)
            {
                result = CURLE_FAILED_INIT;
                ended = true;
                break;
            }
            int queued = 0;
            while (CURLMsg* message = curl->multi_info_read(multi, &queued))
            {
                if (message->msg == CURLMSG_DONE)
                {
                    result = message->data.result;
                    ended = true;
                }
            }
            if (ended || running == 0)
            {
                ended = true;
                break;
            }
            curl->multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        if (!ended)
        {
            // Cancelled mid-transfer: taking the handle out of the multi ends the transfer and closes
            // its connection now, not when the request is released (a server sending without end
            // would otherwise stay connected to a request that has already failed).
            curl->multi_remove_handle(multi, easy);
            handleRemoved = true;
        }
        else if (!cancelled.load(std::memory_order_acquire))
        {
            if (result == CURLE_OK)
                state.Respond();
            listener->OnFinished(result == CURLE_OK      ? nullptr
                                 : state.headersTooLarge ? kHttpHeadersTooLargeError
                                                         : curl->easy_strerror(result));
        }
        over->store(true, std::memory_order_release);
    }
};

namespace
{
void* TransferThreadMain(void* user)
{
    static_cast<HttpTransfer::Impl*>(user)->Run();
    return nullptr;
}
} // namespace

std::string GetURLScheme(const std::string& url)
{
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return std::string();
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
    {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return std::string();
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : std::string();
}

bool IsTransferSchemeAllowed(const std::string& url)
{
    const std::string scheme = GetURLScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "file";
}

std::unique_ptr<HttpTransfer> HttpTransfer::Start(const HttpRequestDescription& request,
                                                  std::shared_ptr<HttpTransferListener> listener, std::string* error)
{
    if (!IsTransferSchemeAllowed(request.url) || request.url.find('\0') != std::string::npos)
    {
        if (error)
            *error = "Unsupported protocol";
        return nullptr;
    }
    if (!listener)
        return nullptr;
    const CurlLibrary* curl = OpenCurl(error);
    if (!curl || RefuseNonRegularFile(*curl, request.url, error))
        return nullptr;
    std::unique_ptr<HttpTransfer> transfer(new HttpTransfer());
    transfer->m_Impl = std::make_unique<Impl>();
    Impl& impl = *transfer->m_Impl;
    impl.request = request;
    impl.listener = std::move(listener);
    impl.over = &transfer->m_Over;
    impl.curl = curl;
    impl.multi = curl->multi_init();
    impl.easy = curl->easy_init();
    if (!impl.multi || !impl.easy)
    {
        if (error)
            *error = "Failed to start the transfer";
        return nullptr;
    }
    impl.state.listener = impl.listener.get();
    impl.state.cancelled = &impl.cancelled;
    impl.state.curl = curl;
    impl.state.easy = impl.easy;
    impl.headerList = ConfigureEasy(*curl, impl.easy, impl.request, impl.state);
    curl->multi_add_handle(impl.multi, impl.easy);
    if (!impl.thread.Run(&TransferThreadMain, &impl))
    {
        if (error)
            *error = "Failed to start the transfer thread";
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(gTransfersMutex);
    gTransfers.push_back(&impl);
    return transfer;
}

HttpTransfer::~HttpTransfer()
{
    Cancel();
    m_Impl.reset(); // joins the thread, then frees the handles
}

void HttpTransfer::Cancel()
{
    if (m_Impl)
        m_Impl->Cancel();
}

void CancelAllHttpTransfers()
{
    std::lock_guard<std::mutex> lock(gTransfersMutex);
    for (HttpTransfer::Impl* impl : gTransfers)
        impl->Cancel(); // every thread wakes at once; then each is waited for
    for (HttpTransfer::Impl* impl : gTransfers)
    {
        impl->thread.WaitForExit(true);
        impl->CloseConnection(); // the thread is gone: no socket stays open either
    }
    gTransfers.clear();
}

size_t GetHttpTransferThreadCount()
{
    std::lock_guard<std::mutex> lock(gTransfersMutex);
    return gTransfers.size();
}

bool WaitForHttpTransfers(double limitSeconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    for (;;)
    {
        {
            // The lock keeps every listed transfer alive while its flag is read; an owner that
            // destroys one meanwhile waits for it.
            std::lock_guard<std::mutex> lock(gTransfersMutex);
            bool running = false;
            for (const HttpTransfer::Impl* impl : gTransfers)
                running = running || (!impl->waitedOut && !impl->over->load(std::memory_order_acquire));
            if (!running)
                return true;
            if (std::chrono::steady_clock::now() >= deadline)
            {
                for (HttpTransfer::Impl* impl : gTransfers)
                    if (!impl->over->load(std::memory_order_acquire))
                        impl->waitedOut = true;
                return false;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool HttpGetSynchronously(const HttpRequestDescription& request, std::vector<std::uint8_t>& body, std::string& error)
{
    body.clear();
    if (!IsTransferSchemeAllowed(request.url) || request.url.find('\0') != std::string::npos)
    {
        error = "Unsupported protocol";
        return false;
    }
    const CurlLibrary* curl = OpenCurl(&error);
    if (!curl || RefuseNonRegularFile(*curl, request.url, &error))
        return false;
    CURL* easy = curl->easy_init();
    if (!easy)
    {
        error = "Failed to start the transfer";
        return false;
    }
    TransferState state;
    state.body = &body;
    state.curl = curl;
    state.easy = easy;
    HttpRequestDescription get = request;
    get.post = false;
    curl_slist* list = ConfigureEasy(*curl, easy, get, state);
    const CURLcode result = curl->easy_perform(easy);
    curl->slist_free_all(list);
    curl->easy_cleanup(easy);
    if (result != CURLE_OK)
    {
        error = state.headersTooLarge ? kHttpHeadersTooLargeError : curl->easy_strerror(result);
        return false;
    }
    return true;
}

void SetHttpLowSpeedLimitForTests(long bytesPerSecond, long seconds)
{
    gLowSpeedBytesPerSecond = bytesPerSecond > 0 ? bytesPerSecond : kHttpLowSpeedBytesPerSecond;
    gLowSpeedSeconds = bytesPerSecond > 0 ? seconds : kHttpLowSpeedSeconds;
}
