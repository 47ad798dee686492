// The loopback server, the clients and the checks of the HTTP response fuzzer.
#include "fuzz/HttpResponse/HttpResponseFuzzHost.h"

#include "Platform/Http/HttpTransfer.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Runtime/Utilities/LogAssert.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// However a response misleads the client, every request ends once the server has closed; this is
// far beyond what the slowest input takes.
constexpr double kRequestSeconds = 20.0;
// A connection's request is read for at most this long before it is answered anyway.
constexpr int kRequestReadMilliseconds = 2000;

// Prints one line to stderr and aborts, so the run stops on the input that broke a rule. It never
// returns, so callers need no cleanup after it, even while holding a lock.
[[noreturn]] void Fail(const char* what, const std::string& detail = std::string())
{
    std::fprintf(stderr, "HTTP response fuzz: %s%s%s\n", what, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

// Two threads meet here: the fuzzing thread sets the response and reads the count, and the
// detached thread accepts and answers. Connections are answered one after another, so a client
// that follows a redirect waits in the listen queue until its previous connection is closed.
class Server
{
public:
    bool Start()
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        if (m_Listener < 0)
            return false;
        int yes = 1;
        setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // The port was left at 0 by the zeroed address, so the system picks a free one, and
        // getsockname below reads it back for URL. Several fuzzers can therefore run side by side.
        if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_Listener, 16) != 0)
            return false;
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        // Lives as long as the process; the fuzzer leaves through exit().
        std::thread([this] { Serve(); }).detach();
        return true;
    }

    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }

    // The answer of every connection from now on.
    void SetResponse(const std::uint8_t* data, size_t size, bool pieces)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Response.assign(data, data + size);
        m_Pieces = pieces;
        m_Served = 0;
    }

    // Bytes written since the response was set, over every connection.
    size_t Served()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Served;
    }

private:
    void Serve()
    {
        for (;;)
        {
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Answer(client);
            close(client);
        }
    }

    static bool Readable(int socket, int milliseconds)
    {
        // poll also returns above 0 for a hang-up or an error. The recv that follows then gives 0
        // or less, which ends the caller's loop.
        pollfd entry{socket, POLLIN, 0};
        return poll(&entry, 1, milliseconds) > 0;
    }

    // Reads the request head and as much of a body as it announces (bounded), so that closing does
    // not reset the connection under the response.
    static void ReadRequest(int client)
    {
        std::string received;
        char buffer[4096];
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestReadMilliseconds);
        // npos means that the blank line ending the head has not been seen yet. Afterwards this is
        // the total number of bytes to read, head included.
        size_t wanted = std::string::npos;
        while (received.size() < 65536 && std::chrono::steady_clock::now() < end)
        {
            if (wanted == std::string::npos)
            {
                const size_t headEnd = received.find("\r\n\r\n");
                if (headEnd != std::string::npos)
                {
                    size_t length = 0;
                    const size_t field = received.find("Content-Length:");
                    // A match beyond the head is body text and is ignored; without the header the
                    // length stays 0, as for a GET. The 15 skips "Content-Length:", and strtoul
                    // skips the space after it.
                    if (field != std::string::npos && field < headEnd)
                        length = std::strtoul(received.c_str() + field + 15, nullptr, 10);
                    // The 4 covers the blank line's own bytes. With the head ending at 100 and the
                    // 17-byte form of RunTransfer, wanted is 100 + 4 + 17 = 121.
                    wanted = headEnd + 4 + std::min<size_t>(length, 65536);
                }
            }
            if (wanted != std::string::npos && received.size() >= wanted)
                return;
            // Waiting in slices of 50 ms brings the loop back to its deadline; a plain recv on a
            // silent client would block the only serving thread.
            if (!Readable(client, 50))
                continue;
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return;
            received.append(buffer, static_cast<size_t>(got));
        }
    }

    void Answer(int client)
    {
        ReadRequest(client);
        std::vector<std::uint8_t> response;
        bool pieces;
        {
            // The response is copied so that the lock is not held during send, which may block.
            // Served() stays callable meanwhile, and a later SetResponse cannot change the bytes
            // under this loop.
            std::lock_guard<std::mutex> lock(m_Mutex);
            response = m_Response;
            pieces = m_Pieces;
        }
        size_t at = 0;
        while (at < response.size())
        {
            size_t piece = response.size() - at;
            // The piece size comes from the response's own next byte, so an input is cut at the
            // same places each time it runs. For 'H' (72) it is 1 + 72 % 16 = 9 bytes; the min
            // keeps the last piece inside the response.
            if (pieces)
                piece = std::min<size_t>(piece, 1 + response[at] % 16);
            // Counted before it is sent: the client may read it before send returns here.
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                m_Served += piece;
            }
            // Without MSG_NOSIGNAL, writing to a client that has hung up would raise SIGPIPE and
            // end the process.
            const ssize_t sent = send(client, response.data() + at, piece, MSG_NOSIGNAL);
            if (sent <= 0)
                break; // the client has gone (it refused the response)
            at += static_cast<size_t>(sent);
            std::lock_guard<std::mutex> lock(m_Mutex);
            // A short send gives back what was counted too early: of a 9-byte piece with 4 bytes
            // sent, 5 are taken off here and counted again on the next round.
            m_Served -= piece - static_cast<size_t>(sent);
        }
        // Half-closed: the client reads to the end, then hangs up (or is left after a moment).
        shutdown(client, SHUT_WR);
        char drain[4096];
        // Whatever the client still sends is read and dropped, because closing a socket with
        // unread input can reset the connection and lose response bytes still on their way. It
        // ends on a hang-up, an error or 200 ms of silence.
        while (Readable(client, 200) && recv(client, drain, sizeof(drain), 0) > 0)
        {
        }
    }

    int m_Listener = -1;
    int m_Port = 0;
    // Guards the three fields below. The listener and the port need no lock, as Start sets them
    // before the serving thread exists.
    std::mutex m_Mutex;
    std::vector<std::uint8_t> m_Response;
    bool m_Pieces = false;
    size_t m_Served = 0;
};

Server gServer;

// Records what a transfer reports and checks the order of the reports.
class CheckingListener : public HttpTransferListener
{
public:
    void OnResponse(std::int64_t, int statusCode, const std::string& headers) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The old value is compared, so the first report sees 0 and passes while a second one sees
        // 1.
        if (m_Responses++ != 0)
            Fail("OnResponse reported twice");
        if (m_Data != 0 || m_Finished)
            Fail("OnResponse after data or the end");
        if (statusCode < 0 || statusCode > 999)
            Fail("a status code out of range", std::to_string(statusCode));
        if (headers.size() > kHttpMaxResponseHeaderBytes)
            Fail("header text beyond its bound", std::to_string(headers.size()) + " bytes");
    }
    bool OnData(const std::uint8_t* bytes, size_t size) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Finished)
            Fail("OnData after the end");
        // Since the counter rises only in OnResponse, this also catches a body reported by a
        // transfer that never reported a status.
        if (m_Responses != 1)
            Fail("OnData before OnResponse");
        if (bytes == nullptr && size != 0)
            Fail("OnData without bytes");
        m_Data += size;
        return true;
    }
    void OnFinished(const char* error) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        if (m_Finished)
            Fail("OnFinished reported twice");
        // Null and a text of at least one character both pass. No response is required before the
        // end, because an answer may fail before its status line is understood.
        if (error != nullptr && *error == 0)
            Fail("an empty error text");
        m_Finished = true;
        m_Done.notify_all();
    }
    bool WaitFinished(double seconds)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The predicate covers an end reported before the wait began, as well as spurious
        // wake-ups. The result is false only when the time ran out with no end reported.
        return m_Done.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_Finished; });
    }
    size_t Data()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Data;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Done;
    int m_Responses = 0;
    size_t m_Data = 0;
    bool m_Finished = false;
};

// Sends one request through HttpTransfer and checks it from both sides: the listener judges each
// report as it arrives, and the totals are compared once the transfer is over.
void RunTransfer(bool post)
{
    HttpRequestDescription request;
    request.url = gServer.URL("/fuzz");
    if (post)
    {
        request.post = true;
        const std::string form = "name=fuzz&score=1";
        request.body.assign(form.begin(), form.end());
        request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    }
    // Held here as well as passed to the transfer, so its count can still be read after the
    // transfer is destroyed.
    auto listener = std::make_shared<CheckingListener>();
    std::string error;
    std::unique_ptr<HttpTransfer> transfer = HttpTransfer::Start(request, listener, &error);
    if (!transfer)
        Fail("the transfer did not start", error);
    if (!listener->WaitFinished(kRequestSeconds))
        Fail("the transfer did not end");
    transfer.reset();
    // The server counts a piece before sending it and adds up all connections, so a redirect's
    // several answers are included and the client's total may not exceed the sum.
    if (listener->Data() > gServer.Served())
        Fail("more body than was served",
             std::to_string(listener->Data()) + " of " + std::to_string(gServer.Served()) + " bytes");
}

// Polls a WWW request to its end and then checks what it holds. A limit of 0 leaves the request
// without a limit of its own.
void RunWWW(std::uint64_t limit)
{
    WWW* www = CreateIPhoneWWW(gServer.URL("/fuzz").c_str(), nullptr, 0, WWWHeaders(), false, 0);
    if (www == nullptr)
        Fail("the request was not made");
    // Paired with the Release at the end; the failures in between abort, so they need no Release.
    www->Retain();
    if (limit != 0)
        www->SetSizeLimit(limit);
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(kRequestSeconds);
    while (!www->IsDone())
    {
        const float progress = www->GetProgress();
        // Written as a negated range so that NaN fails too: both comparisons are false for it,
        // whereas testing for below 0 or above 1 would let it through.
        if (!(progress >= 0.0F && progress <= 1.0F))
            Fail("progress out of range", std::to_string(progress));
        if (std::chrono::steady_clock::now() > end)
            Fail("the request did not end");
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const char* error = www->GetError();
    const size_t size = www->GetSize();
    if (size != 0 && www->GetData() == nullptr)
        Fail("a size without data");
    if (size > gServer.Served())
        Fail("more body than was served", std::to_string(size) + " of " + std::to_string(gServer.Served()) + " bytes");
    if (limit != 0 && size > limit)
        Fail("a body beyond the request's limit", std::to_string(size) + " bytes");
    // Stricter than the check above, which would accept the first 16 bytes of a longer body under
    // a limit of 16. Once the size-limit error is reported, the size must be 0.
    if (error != nullptr && error == GetSizeLimitError(limit) && size != 0)
        Fail("data kept beyond the size limit");
    if (www->GetResponseHeaders().size() > kHttpMaxResponseHeaderBytes)
        Fail("header text beyond its bound");
    www->Release();
}

// There is no listener here, so only the result, the body and the error text can be judged. The
// body is measured after a failure too, since part of it may have arrived.
void RunSynchronous()
{
    HttpRequestDescription request;
    request.url = gServer.URL("/fuzz");
    std::vector<std::uint8_t> body;
    std::string error;
    const bool ok = HttpGetSynchronously(request, body, error);
    if (!ok && error.empty())
        Fail("a failure without its text");
    if (body.size() > gServer.Served())
        Fail("more body than was served");
}
} // namespace

bool StartHttpResponseFuzzHost()
{
    // The static runs its initializer once, even with several callers, and keeps the result: a
    // failed start is not tried again, and later inputs return early.
    static const bool started = [] {
        if (!gServer.Start())
            return false;
        // Every address a response sends the client on to reaches this server (see the header).
        const std::string proxy = gServer.URL("");
        // Both spellings are set because clients differ in which they read. This happens before
        // the first request, so no request starts with the environment's own proxies.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            setenv(name, proxy.c_str(), 1);
        // An inherited exemption list could let a redirect bypass the proxy and reach a real host.
        unsetenv("no_proxy");
        unsetenv("NO_PROXY");
        // Damaged responses are expected here: their messages ("WWW: out of memory") are swallowed.
        AddLogEntryHandler([](const LogEntry&) { return false; });
        return true;
    }();
    return started;
}

void RunHttpResponseInput(const std::uint8_t* data, size_t size)
{
    if (size == 0 || !StartHttpResponseFuzzHost())
        return;
    // For example, 0x26 has client bits 2 (WWW), the pieces bit set and limit bits 2, so the
    // request gets limits[2], 4096 bytes. A lone selector byte is valid and serves an empty
    // response.
    const std::uint8_t selector = data[0];
    gServer.SetResponse(data + 1, size - 1, (selector & kHttpFuzzPieces) != 0);
    // The order is part of the input format: the two limit bits index it, so reordering would
    // change what stored inputs mean.
    static const std::uint64_t limits[] = {0, 16, 4096, 65536};
    switch (selector & kHttpFuzzClientMask)
    {
    case kHttpFuzzTransferGet:
        RunTransfer(false);
        break;
    case kHttpFuzzTransferPost:
        RunTransfer(true);
        break;
    case kHttpFuzzWWW:
        RunWWW(limits[(selector & kHttpFuzzLimitMask) >> kHttpFuzzLimitShift]);
        break;
    default:
        RunSynchronous();
        break;
    }
    // Each request's thread is over and waited for once its owner let it go.
    if (!WaitForHttpTransfers(kRequestSeconds) || GetHttpTransferThreadCount() != 0)
        Fail("a transfer thread left running", std::to_string(GetHttpTransferThreadCount()));
}
