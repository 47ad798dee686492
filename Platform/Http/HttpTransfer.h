// HttpTransfer: one URL transfer (GET or form POST) over libcurl on its own thread. Only the http,
// https and file schemes are accepted, redirects only to http and https; TLS peer and host checks
// stay on; bodies arrive as sent (no automatic content decoding). Credentials travel separately
// from the URL and are given only to the host of the URL (never to a redirect target). A transfer
// that stalls ends with a timeout, and a response's header lines are bounded.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpRequestDescription
{
    std::string url; // without credentials
    std::string user;
    std::string password;
    bool hasCredentials = false;
    bool post = false; // POST with body, otherwise GET
    std::vector<std::uint8_t> body;
    std::vector<std::pair<std::string, std::string>> headers; // sent in this order
};

// What a transfer reports. Called on the transfer's thread, one call at a time, in this order:
// OnResponse at most once (before the first OnData), OnData any number of times, OnFinished once.
class HttpTransferListener
{
public:
    virtual ~HttpTransferListener() = default;
    // expectedLength: the response's length, -1 when unknown. headers: the status line and header
    // lines of the final response as received (empty for file URLs).
    virtual void OnResponse(std::int64_t expectedLength, int statusCode, const std::string& headers) = 0;
    // False stops the transfer (a body larger than the listener can hold); OnFinished then reports
    // the write error.
    virtual bool OnData(const std::uint8_t* bytes, size_t size) = 0;
    // error: null on success, else the text of the failure. Not called after a cancel.
    virtual void OnFinished(const char* error) = 0;
};

class HttpTransfer
{
public:
    // Starts the transfer at once. Null (and nothing reported) when the URL's scheme is not allowed,
    // a file URL names something other than a regular file (a named pipe, a device, a folder: their
    // transfer could wait or run forever), libcurl cannot be opened, or no thread could be started;
    // error then holds why.
    static std::unique_ptr<HttpTransfer> Start(const HttpRequestDescription& request,
                                               std::shared_ptr<HttpTransferListener> listener,
                                               std::string* error = nullptr);
    // Cancels (when still running) and waits for the thread.
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Stops the transfer; nothing more is reported afterwards. Safe from any thread.
    void Cancel();
    // The thread has ended (finished, failed or cancelled).
    bool IsOver() const { return m_Over.load(std::memory_order_acquire); }

    struct Impl;

private:
    HttpTransfer() = default;
    std::unique_ptr<Impl> m_Impl;
    std::atomic<bool> m_Over{false};
};

// Cancels every transfer still running and waits for the threads of all of them, so that none is
// left behind when the player quits; nothing more is reported. Their owners destroy them as usual.
void CancelAllHttpTransfers();
// Transfers whose thread has not been waited for yet (tests).
size_t GetHttpTransferThreadCount();
// Waits until every running transfer has ended, for at most limitSeconds; a transfer still running
// then is not waited for again by later calls. True when all it waited for ended. A run on a fixed
// frame clock calls it before each frame, so that an answer from a server on this machine reaches
// the same frame in every run.
bool WaitForHttpTransfers(double limitSeconds);

// The scheme of a URL in lower case ("" when it has none).
std::string GetURLScheme(const std::string& url);
// http, https and file.
bool IsTransferSchemeAllowed(const std::string& url);

// Once connected, a transfer that moves fewer than kHttpLowSpeedBytesPerSecond bytes a second
// (received or sent) for kHttpLowSpeedSeconds seconds in a row fails with libcurl's timeout error
// ("Timeout was reached"): a server that stops answering, or answers a byte at a time, does not hold
// a thread and its connection for good.
const long kHttpLowSpeedBytesPerSecond = 64;
const long kHttpLowSpeedSeconds = 30;
// Tests: the low-speed limit of the transfers started afterwards; bytesPerSecond 0 puts back the
// defaults.
void SetHttpLowSpeedLimitForTests(long bytesPerSecond, long seconds);

// The most bytes of header lines one response may bring (each redirect or interim answer starts
// again); a response with more fails with kHttpHeadersTooLargeError.
const size_t kHttpMaxResponseHeaderBytes = 64 * 1024;
inline constexpr const char* kHttpHeadersTooLargeError = "The response headers are larger than 65536 bytes";

// Runs a GET to completion on the calling thread; false with error text on failure.
bool HttpGetSynchronously(const HttpRequestDescription& request, std::vector<std::uint8_t>& body, std::string& error);
