// URL transfers: libcurl opened only by the first transfer, allowed schemes, header lines that
// cannot smuggle headers, prompt cancel, waiting for the running ones.
#include "Platform/Http/CurlLibrary.h"
#include "Platform/Http/HttpTransfer.h"
#include "Tests/Support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

namespace
{
// Runs real transfers against a local server and watches them from both ends. A listener gathers
// what the transfer's own thread delivers, while the test thread polls its atomic members through
// WaitFor and reads the plain strings once finished is true. The server side shows what was sent
// and when the client hung up. Beyond plain requests, the tests cover how a transfer ends: by
// itself, by cancel, by timeout, by the listener's refusal or by too many headers. The thread
// count stays up while an ended transfer is held, until its owner releases it or all are
// cancelled.
class RecordingListener : public HttpTransferListener
{
public:
    void OnResponse(std::int64_t length, int status, const std::string& lines) override
    {
        expected = length;
        statusCode = status;
        headers = lines;
    }
    bool OnData(const std::uint8_t* bytes, size_t size) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        body.append(reinterpret_cast<const char*>(bytes), size);
        // Counted after the append, so a test that sees received above 0 knows that bytes have
        // arrived in the body.
        received += size;
        // True lets the transfer go on; a listener that answers false ends it with an error.
        return true;
    }
    void OnFinished(const char* failure) override
    {
        error = failure ? failure : "";
        // Set last: a thread that sees this flag may read the error, headers and body without the
        // lock.
        finished = true;
    }
    std::mutex mutex;
    std::string body;
    std::atomic<size_t> received{0};
    std::atomic<std::int64_t> expected{-2};
    std::atomic<int> statusCode{0};
    std::string error;
    std::string headers;
    std::atomic<bool> finished{false};
};

// Tests the predicate before the clock, so a condition that already holds succeeds even with no
// time left. It answers false when the time runs out, and the caller has to check that. The steady
// clock keeps the limit unaffected by changes to the system time.
template <class Predicate> bool WaitFor(Predicate predicate, double seconds = 10.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!predicate())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

bool IsMapped(const std::string& library)
{
    // The kernel lists every file mapped into this process here, with its path, so a library that
    // was loaded shows up by its file name.
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(library) != std::string::npos)
            return true;
    return false;
}

// Kept first: each test runs in a process of its own, and this one must see the process before any
// transfer.
TEST(HttpTransfer, LibcurlIsOpenedByTheFirstTransferOnly)
{
    EXPECT_FALSE(IsMapped(kCurlLibraryName)) << "libcurl is mapped before any transfer";
    HttpRequestDescription request;
    request.url = "ftp://127.0.0.1/";
    std::string error;
    // The scheme is checked before libcurl is opened, so the refusal comes back at once as a null
    // transfer with an error text.
    EXPECT_EQ(nullptr, HttpTransfer::Start(request, std::make_shared<RecordingListener>(), &error));
    EXPECT_FALSE(IsMapped(kCurlLibraryName)) << "a refused scheme needs no libcurl";

    LocalHttpServer server;
    request.url = server.URL("/hello");
    std::vector<std::uint8_t> body;
    ASSERT_TRUE(HttpGetSynchronously(request, body, error)) << error;
    EXPECT_EQ("Hello, world", std::string(body.begin(), body.end()));
    EXPECT_TRUE(IsMapped(kCurlLibraryName));
}

TEST(HttpTransfer, ALibraryThatCannotServeAsLibcurlIsRefusedByName)
{
    struct Case
    {
        const char* name;
        const char* says;
    };
    // The first name cannot be opened; the second opens but lacks the first function looked up.
    // The loader's own words follow the colon and vary, so just the start of the message is
    // compared.
    const Case cases[] = {
        {"libtalmar-no-such-curl.so.4", "could not open libtalmar-no-such-curl.so.4: "},
        {"libz.so.1", "libz.so.1 has no curl_global_init"},
    };
    for (const Case& c : cases)
    {
        CurlLibrary library;
        std::string error;
        EXPECT_FALSE(OpenCurlLibrary(c.name, library, error)) << c.name;
        EXPECT_EQ(0u, error.find(c.says)) << error;
        // A failed open must leave the function table empty, so that a caller cannot go on with
        // half a library.
        EXPECT_EQ(nullptr, library.easy_init) << c.name;
    }
    CurlLibrary library;
    std::string error;
    ASSERT_TRUE(OpenCurlLibrary(kCurlLibraryName, library, error)) << error;
    EXPECT_NE(nullptr, library.multi_cleanup);
    EXPECT_STREQ("No error", library.easy_strerror(CURLE_OK));
}

TEST(HttpTransfer, OnlyHttpHttpsAndFileSchemesAreAccepted)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    // The scheme is matched without regard to letter case. A bare path and an empty address have
    // no scheme and are refused.
    const Case cases[] = {
        {"http://127.0.0.1/", true},   {"HTTPS://example.org/", true}, {"file:///tmp/x", true},
        {"ftp://example.org/x", false}, {"gopher://x/", false},        {"javascript:alert(1)", false},
        {"dict://x/", false},           {"/no/scheme", false},         {"", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.allowed, IsTransferSchemeAllowed(c.url)) << c.url;
        // Allowed addresses are not started, so the test sends nothing to an outside host.
        if (c.allowed)
            continue;
        HttpRequestDescription request;
        request.url = c.url;
        std::string error;
        EXPECT_EQ(nullptr, HttpTransfer::Start(request, std::make_shared<RecordingListener>(), &error)) << c.url;
        EXPECT_EQ("Unsupported protocol", error);
    }
}

TEST(HttpTransfer, PostSendsBodyAndHeadersButNoHeaderWithALineBreak)
{
    LocalHttpServer server;
    HttpRequestDescription request;
    request.url = server.URL("/post");
    request.post = true;
    // The length is given because the text holds a zero byte that would otherwise end it: 7
    // characters, the zero, the 0xff byte and the literal's own terminator make 10.
    const std::string body = std::string("a=1&b=2\0\xff", 10);
    request.body.assign(body.begin(), body.end());
    // One bad header has the line break in its value and the other in its name. Both must be
    // dropped whole: the checks below find neither the injected line nor any trace of X-Bad.
    request.headers = {{"X-Good", "yes"}, {"X-Bad", "1\r\nX-Injected: 2"}, {"X-Bad\nName", "3"}};
    auto listener = std::make_shared<RecordingListener>();
    std::unique_ptr<HttpTransfer> transfer = HttpTransfer::Start(request, listener);
    ASSERT_NE(nullptr, transfer);
    ASSERT_TRUE(WaitFor([&] { return listener->finished.load(); }));
    EXPECT_EQ("", listener->error);
    EXPECT_EQ(200, listener->statusCode.load());
    // The server sends the posted bytes back, so this covers the zero bytes in both directions.
    EXPECT_EQ(body, listener->body);
    ASSERT_EQ(1u, server.Requests().size());
    const RecordedHttpRequest sent = server.Requests()[0];
    EXPECT_EQ("POST", sent.method);
    EXPECT_EQ(body, sent.body);
    EXPECT_NE(std::string::npos, sent.headers.find("X-Good: yes"));
    EXPECT_EQ(std::string::npos, sent.headers.find("X-Injected"));
    EXPECT_EQ(std::string::npos, sent.headers.find("X-Bad"));
}

TEST(HttpTransfer, CancelStopsAtOnceAndReportsNothingMore)
{
    LocalHttpServer server;
    HttpRequestDescription request;
    request.url = server.URL("/slow");
    auto listener = std::make_shared<RecordingListener>();
    std::unique_ptr<HttpTransfer> transfer = HttpTransfer::Start(request, listener);
    ASSERT_NE(nullptr, transfer);
    // Waits for the first bytes, so that the cancel meets a transfer in the middle of its body and
    // not one that is still connecting.
    ASSERT_TRUE(WaitFor([&] { return listener->received.load() > 0; }));
    EXPECT_EQ(10000000, listener->expected.load());
    const auto before = std::chrono::steady_clock::now();
    transfer->Cancel();
    ASSERT_TRUE(WaitFor([&] { return transfer->IsOver(); }, 2.0));
    // Stricter than the 2 seconds allowed above: a cancel that works but is slow fails here.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(900));
    transfer.reset();
    // Checked after the release, when no thread is left to call the listener. A cancelled transfer
    // does not report an end, not even a failed one.
    EXPECT_FALSE(listener->finished.load());
    EXPECT_TRUE(WaitFor([&] { return server.SlowClientLeft(); }, 5.0));
}

// Cancelling all (the player's quit) ends the running transfers and waits for every thread, the
// finished ones' too; their owners destroy them afterwards, and later transfers run as usual.
TEST(HttpTransfer, CancelAllEndsRunningTransfersAndWaitsForEveryThread)
{
    LocalHttpServer server;
    HttpRequestDescription slowRequest, helloRequest;
    slowRequest.url = server.URL("/slow");
    helloRequest.url = server.URL("/hello");
    auto slowListener = std::make_shared<RecordingListener>();
    auto helloListener = std::make_shared<RecordingListener>();
    // The server answers one request at a time: the finished one first.
    std::unique_ptr<HttpTransfer> hello = HttpTransfer::Start(helloRequest, helloListener);
    ASSERT_NE(nullptr, hello);
    ASSERT_TRUE(WaitFor([&] { return helloListener->finished.load(); }));
    std::unique_ptr<HttpTransfer> slow = HttpTransfer::Start(slowRequest, slowListener);
    ASSERT_NE(nullptr, slow);
    ASSERT_TRUE(WaitFor([&] { return slowListener->received.load() > 0; }));
    // The finished transfer still counts, because its thread is kept until the owner lets go or
    // everything is cancelled.
    EXPECT_EQ(2u, GetHttpTransferThreadCount());

    CancelAllHttpTransfers();
    // Zero while both objects still exist: the threads were ended by the call above and not by the
    // destructors.
    EXPECT_EQ(0u, GetHttpTransferThreadCount());
    EXPECT_TRUE(slow->IsOver());
    EXPECT_TRUE(hello->IsOver());
    const size_t received = slowListener->received.load();
    // A thread that was still running would add bytes during this pause and change the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(received, slowListener->received.load());
    EXPECT_FALSE(slowListener->finished.load());
    EXPECT_TRUE(WaitFor([&] { return server.SlowClientLeft(); }, 5.0)) << "the connection is closed too";
    slow.reset();
    hello.reset();

    auto laterListener = std::make_shared<RecordingListener>();
    std::unique_ptr<HttpTransfer> later = HttpTransfer::Start(helloRequest, laterListener);
    ASSERT_NE(nullptr, later);
    ASSERT_TRUE(WaitFor([&] { return laterListener->finished.load(); }));
    EXPECT_EQ("Hello, world", laterListener->body);
    // The transfer has finished but is still held, so it counts as 1 until the reset.
    EXPECT_EQ(1u, GetHttpTransferThreadCount());
    later.reset();
    EXPECT_EQ(0u, GetHttpTransferThreadCount());
}

// Waiting for the running transfers (a frame on the frame clock): an answer that comes late is waited
// for; a transfer that runs past the limit is given up once and not waited for again.
TEST(HttpTransfer, AWaitEndsWithTheLateAnswerAndGivesUpOnAHangingTransferOnce)
{
    LocalHttpServer server([](const RecordedHttpRequest& request, int client) {
        // False hands the request back to the server's own answers, which include /slow; true says
        // that this handler has dealt with it.
        if (request.path != "/late")
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", "late"));
        return true;
    });
    EXPECT_TRUE(WaitForHttpTransfers(0.0)) << "nothing runs";
    HttpRequestDescription lateRequest, slowRequest;
    lateRequest.url = server.URL("/late");
    slowRequest.url = server.URL("/slow");
    auto lateListener = std::make_shared<RecordingListener>();
    std::unique_ptr<HttpTransfer> late = HttpTransfer::Start(lateRequest, lateListener);
    ASSERT_NE(nullptr, late);
    EXPECT_TRUE(WaitForHttpTransfers(10.0));
    // The wait may return true just after the listener was told, so no further polling is needed
    // here.
    EXPECT_TRUE(lateListener->finished.load());
    EXPECT_EQ("late", lateListener->body);
    late.reset();

    auto slowListener = std::make_shared<RecordingListener>();
    std::unique_ptr<HttpTransfer> slow = HttpTransfer::Start(slowRequest, slowListener);
    ASSERT_NE(nullptr, slow);
    const auto before = std::chrono::steady_clock::now();
    // False means that the limit passed. The transfer is given up for waiting but not cancelled,
    // so it is still running afterwards.
    EXPECT_FALSE(WaitForHttpTransfers(0.2));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
    EXPECT_FALSE(slow->IsOver());
    const auto again = std::chrono::steady_clock::now();
    // The hanging transfer no longer counts, so there is nothing to wait for and the answer is
    // true well before the 5 seconds are over.
    EXPECT_TRUE(WaitForHttpTransfers(5.0)) << "the transfer given up is not waited for again";
    EXPECT_LT(std::chrono::steady_clock::now() - again, std::chrono::seconds(2));
    slow.reset();
}

// Sends nothing more until the client hangs up or the server stops, a byte every interval when
// interval is above 0; answers whether the client hung up.
bool TrickleUntilTheClientLeaves(int client, int intervalMs)
{
    // Counts polls of 20 ms, so an idle client is given up after about 30 seconds and the server's
    // thread is not held for good.
    for (int waited = 0; waited < 30000; waited += 20)
    {
        // POLLRDHUP wakes the poll when the client closes its sending side, even if it sent
        // nothing before.
        pollfd wait{client, POLLIN | POLLRDHUP, 0};
        if (poll(&wait, 1, 20) > 0)
        {
            char byte;
            // Zero is an orderly close and a negative result a broken connection; both count as
            // leaving. A byte that does arrive is read and ignored.
            if (recv(client, &byte, 1, MSG_DONTWAIT) <= 0)
                return true;
        }
        // With an interval of 200 a byte goes out at 0, 200, 400 and so on, since waited moves in
        // steps of 20. A failed send also means that the client is gone.
        if (intervalMs > 0 && waited % intervalMs == 0 && !LocalHttpServer::SendAll(client, "x"))
            return true;
    }
    return false;
}

// A server that stops answering, before its headers or in its body, or that answers a byte at a
// time, holds neither a thread nor a connection for good: the transfer ends with the timeout once it
// moved too little for the low-speed time. An answer at a normal pace is not touched.
TEST(HttpTransfer, AStalledOrTricklingTransferEndsWithTheTimeout)
{
    std::atomic<int> clientsLeft{0};
    LocalHttpServer server(
        [&clientsLeft](const RecordedHttpRequest& request, int client) {
            // Minus 1 marks a path that this handler does not serve, 0 a connection that falls
            // silent, and a higher value the pause between single bytes in milliseconds.
            int interval = -1;
            if (request.path == "/silent")
                interval = 0;
            else if (request.path == "/stalled-body")
            {
                // Promises 1000 bytes and sends 3, so the client has a valid start and keeps
                // waiting for the rest.
                LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nabc");
                interval = 0;
            }
            else if (request.path == "/byte-a-tick")
            {
                LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n");
                interval = 200;
            }
            if (interval < 0)
                return false;
            if (TrickleUntilTheClientLeaves(client, interval))
                clientsLeft++;
            return true;
        },
        60.0);
    // One byte every 200 ms is about 5 a second, far below 64, so the trickle counts as too slow
    // just like silence. A low-speed time of 1 second lets each path end well within the 10
    // seconds waited below.
    SetHttpLowSpeedLimitForTests(64, 1);
    for (const char* path : {"/silent", "/stalled-body", "/byte-a-tick", "/hello"})
    {
        SCOPED_TRACE(path);
        HttpRequestDescription request;
        request.url = server.URL(path);
        auto listener = std::make_shared<RecordingListener>();
        std::unique_ptr<HttpTransfer> transfer = HttpTransfer::Start(request, listener);
        ASSERT_NE(nullptr, transfer);
        ASSERT_TRUE(WaitFor([&] { return listener->finished.load(); }, 10.0)) << "the transfer ends by itself";
        if (std::string(path) == "/hello")
            EXPECT_EQ("", listener->error);
        else
            EXPECT_EQ("Timeout was reached", listener->error);
        transfer.reset();
        EXPECT_EQ(0u, GetHttpTransferThreadCount()) << "no thread is left";
    }
    SetHttpLowSpeedLimitForTests(0, 0);
    // Three and not four: /hello is answered by the server itself and does not reach the counter.
    EXPECT_TRUE(WaitFor([&] { return clientsLeft.load() == 3; }, 5.0)) << "every connection was closed";
}

// A transfer that has ended, well or not, or was cancelled, holds no connection while its owner
// keeps it (a script lets its request go only when the garbage collector comes by): the server sees
// the client leave although it keeps its end open, as a keep-alive answer allows.
TEST(HttpTransfer, AnEndedTransferClosesItsConnectionBeforeItIsReleased)
{
    std::atomic<int> clientsLeft{0};
    LocalHttpServer server(
        [&clientsLeft](const RecordedHttpRequest& request, int client) {
            if (request.path == "/kept-open")
                LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
            else if (request.path == "/refused")
                LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\nabc");
            else
                return false;
            if (TrickleUntilTheClientLeaves(client, 0))
                clientsLeft++;
            return true;
        },
        60.0);
    struct RefusingListener : RecordingListener
    {
        bool OnData(const std::uint8_t*, size_t) override { return false; }
    };
    // Holds every transfer to the end of the test, so a connection seen to close cannot have been
    // closed by a destructor.
    std::vector<std::unique_ptr<HttpTransfer>> kept;
    int expectedLeft = 0;
    for (const char* path : {"/kept-open", "/refused"})
    {
        SCOPED_TRACE(path);
        HttpRequestDescription request;
        request.url = server.URL(path);
        std::shared_ptr<RecordingListener> listener =
            std::string(path) == "/refused" ? std::make_shared<RefusingListener>() : std::make_shared<RecordingListener>();
        kept.push_back(HttpTransfer::Start(request, listener));
        ASSERT_NE(nullptr, kept.back());
        ASSERT_TRUE(WaitFor([&] { return listener->finished.load(); }));
        // Compares two truths: the refused path must have an error and the other must have none.
        EXPECT_EQ(std::string(path) == "/refused", !listener->error.empty()) << listener->error;
        EXPECT_TRUE(WaitFor([&] { return clientsLeft.load() == expectedLeft + 1; }, 5.0))
            << "the connection is still open while the transfer is kept";
        // Takes the real count and not the expected one, so that one path that fails to close does
        // not make the next fail as well.
        expectedLeft = clientsLeft.load();
    }
    HttpRequestDescription slowRequest;
    slowRequest.url = server.URL("/slow");
    auto slowListener = std::make_shared<RecordingListener>();
    kept.push_back(HttpTransfer::Start(slowRequest, slowListener));
    ASSERT_NE(nullptr, kept.back());
    ASSERT_TRUE(WaitFor([&] { return slowListener->received.load() > 0; }));
    // The cancelled transfer stays in the vector, so the cancel alone has to close the connection.
    kept.back()->Cancel();
    EXPECT_TRUE(WaitFor([&] { return server.SlowClientLeft(); }, 5.0)) << "a cancelled transfer kept its connection";
}

// A response's header lines are outside data too: more than a response can need end the transfer
// with the error that says so; as many as a response may have are kept whole.
TEST(HttpTransfer, MoreHeaderLinesThanAResponseCanNeedEndTheTransfer)
{
    // A line is 10 + 990 + 2 = 1002 bytes, so 60 lines make 60,120 bytes and 70 lines make 70,140.
    // The limit must lie between the two totals for both cases to hold.
    const std::string line = "X-Filler: " + std::string(990, 'h') + "\r\n"; // 1 KB a line
    LocalHttpServer server([&line](const RecordedHttpRequest& request, int client) {
        int lines = 0;
        if (request.path == "/60-lines")
            lines = 60;
        else if (request.path == "/70-lines")
            lines = 70;
        else
            return false;
        std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n";
        for (int i = 0; i < lines; i++)
            head += line;
        LocalHttpServer::SendAll(client, head + "\r\nok");
        return true;
    });
    struct Case
    {
        const char* path;
        const char* error;
    };
    for (const Case& c : {Case{"/60-lines", ""}, Case{"/70-lines", kHttpHeadersTooLargeError}})
    {
        SCOPED_TRACE(c.path);
        HttpRequestDescription request;
        request.url = server.URL(c.path);
        auto listener = std::make_shared<RecordingListener>();
        std::unique_ptr<HttpTransfer> transfer = HttpTransfer::Start(request, listener);
        ASSERT_NE(nullptr, transfer);
        ASSERT_TRUE(WaitFor([&] { return listener->finished.load(); }));
        EXPECT_EQ(c.error, listener->error);
        if (*c.error == 0)
        {
            EXPECT_EQ("ok", listener->body);
            // Shows that no filler line was lost: 59 of them with the other header lines would
            // stay below 60,000 bytes.
            EXPECT_GT(listener->headers.size(), 60u * 1000u);
            EXPECT_LE(listener->headers.size(), kHttpMaxResponseHeaderBytes);
        }
    }
}

TEST(HttpTransfer, SynchronousGetAndItsFailure)
{
    LocalHttpServer server;
    HttpRequestDescription request;
    request.url = server.URL("/hello");
    std::vector<std::uint8_t> body;
    std::string error;
    // Returns when the transfer is over, so the body can be read straight away without a listener
    // or a wait.
    ASSERT_TRUE(HttpGetSynchronously(request, body, error)) << error;
    EXPECT_EQ("Hello, world", std::string(body.begin(), body.end()));
    request.url = "ftp://127.0.0.1/";
    // The same refusal as for Start, reported through the return value and the error text.
    EXPECT_FALSE(HttpGetSynchronously(request, body, error));
    EXPECT_EQ("Unsupported protocol", error);
}
} // namespace
