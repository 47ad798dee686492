// The player's download request against a local server on 127.0.0.1 and against file URLs.
#include "PlatformDependent/iPhonePlayer/iPhoneWWW.h"
#include "Platform/Http/HttpTransfer.h"
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Support/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// One reference held for the test; released at the end of the scope.
struct Request
{
    explicit Request(WWW* request) : www(request)
    {
        if (www)
            www->Retain();
    }
    Request(const std::string& url, const std::string& post = std::string(), const WWWHeaders& headers = WWWHeaders())
        : Request(CreateIPhoneWWW(url.c_str(), post.empty() ? nullptr : post.data(), static_cast<int>(post.size()),
                                  headers, false, 0))
    {
    }
    ~Request()
    {
        if (www)
            www->Release();
    }
    iPhoneWWW* operator->() const { return static_cast<iPhoneWWW*>(www); }
    std::string Bytes() const { return std::string(reinterpret_cast<const char*>(www->GetData()), www->GetSize()); }
    // Polls as the coroutine wait does, once a millisecond.
    bool WaitDone(double seconds = 10.0, std::vector<float>* progress = nullptr)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!www->IsDone())
        {
            if (progress)
                progress->push_back(www->GetProgress());
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    WWW* www;
};

std::string ErrorOf(WWW* www)
{
    const char* error = www->GetError();
    return error ? error : "(none)";
}

// "/endless" answers 200 with a body of 'e' that goes on until the client hangs up, which sets
// clientLeft; other paths are left to the server's own.
LocalHttpServer::Routes EndlessBody(std::atomic<bool>& clientLeft)
{
    return [&clientLeft](const RecordedHttpRequest& request, int client) {
        if (request.path != "/endless")
            return false;
        LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        const std::string chunk(65536, 'e');
        while (LocalHttpServer::SendAll(client, chunk))
        {
        }
        clientLeft = true;
        return true;
    };
}

int UnusedLocalPort()
{
    LocalHttpServer probe(0.1);
    return probe.GetPort(); // closed again when the probe goes
}

TEST(iPhoneWWW, GetDeliversBytesHeadersAndProgress)
{
    LocalHttpServer server;
    Request hello(server.URL("/hello"));
    ASSERT_TRUE(hello.WaitDone());
    EXPECT_EQ("(none)", ErrorOf(hello.www));
    EXPECT_EQ("Hello, world", hello.Bytes());
    EXPECT_FLOAT_EQ(1.0F, hello->GetProgress());
    EXPECT_FLOAT_EQ(1.0F, hello->GetUploadProgress());
    EXPECT_EQ(0.0, hello->GetETA());
    EXPECT_TRUE(hello->IsDownloadingDone());
    EXPECT_EQ(server.URL("/hello"), hello->GetUrl());
    const std::string headers = hello->GetResponseHeaders();
    EXPECT_EQ(0u, headers.find("HTTP/1.1 200 OK"));
    EXPECT_NE(std::string::npos, headers.find("X-Test: yes"));
    EXPECT_EQ(kWWWTypePlain, hello->GetType());
}

TEST(iPhoneWWW, KnownLengthSizesTheBufferAtOnceAndUnknownLengthKeepsProgressAtZero)
{
    LocalHttpServer server;
    Request big(server.URL("/big"));
    ASSERT_TRUE(big.WaitDone());
    EXPECT_EQ(LocalHttpServer::BigBody(), big.Bytes());
    EXPECT_EQ(LocalHttpServer::kBigSize, big->GetAllocatedSize());

    std::vector<float> progress;
    Request unknown(server.URL("/nolength"));
    ASSERT_TRUE(unknown.WaitDone(10.0, &progress));
    EXPECT_EQ(LocalHttpServer::BigBody(), unknown.Bytes());
    for (float p : progress)
        EXPECT_EQ(0.0F, p);
    EXPECT_EQ(0.0F, unknown->GetProgress());
    EXPECT_GE(unknown->GetAllocatedSize(), LocalHttpServer::kBigSize);
}

TEST(iPhoneWWW, FormPostArrivesIntactAndAnEmptyPostIsAGet)
{
    LocalHttpServer server;
    const std::string form = std::string("name=Ann%20Lee&score=42&blob=\0\x01\xfe", 33);
    WWWHeaders headers;
    headers["Content-Type"] = "application/x-www-form-urlencoded";
    headers["X-Custom"] = "v";
    Request post(server.URL("/post"), form, headers);
    ASSERT_TRUE(post.WaitDone());
    EXPECT_EQ(form, post.Bytes());
    ASSERT_EQ(1u, server.Requests().size());
    RecordedHttpRequest sent = server.Requests()[0];
    EXPECT_EQ("POST", sent.method);
    EXPECT_EQ(form, sent.body);
    EXPECT_NE(std::string::npos, sent.headers.find("Content-Type: application/x-www-form-urlencoded"));
    EXPECT_NE(std::string::npos, sent.headers.find("X-Custom: v"));
    EXPECT_NE(std::string::npos, sent.headers.find("Content-Length: 33"));

    Request empty(CreateIPhoneWWW(server.URL("/post").c_str(), "", 0, headers, false, 0));
    ASSERT_TRUE(empty.WaitDone());
    ASSERT_EQ(2u, server.Requests().size());
    sent = server.Requests()[1];
    EXPECT_EQ("GET", sent.method);
    EXPECT_EQ(std::string::npos, sent.headers.find("X-Custom"));
}

TEST(iPhoneWWW, RefusedConnectionAndNotFound)
{
    Request refused("http://127.0.0.1:" + std::to_string(UnusedLocalPort()) + "/x");
    ASSERT_TRUE(refused.WaitDone());
    EXPECT_EQ("Couldn't connect to server", ErrorOf(refused.www));
    EXPECT_EQ(0u, refused->GetSize());

    // The status is not an error here: the page arrives, the status line is in the headers.
    LocalHttpServer server;
    Request missing(server.URL("/nothing-here"));
    ASSERT_TRUE(missing.WaitDone());
    EXPECT_EQ("(none)", ErrorOf(missing.www));
    EXPECT_EQ("Not here", missing.Bytes());
    EXPECT_EQ(0u, missing->GetResponseHeaders().find("HTTP/1.1 404 Not Found"));

    Request scheme("ftp://127.0.0.1/file");
    ASSERT_TRUE(scheme.WaitDone());
    EXPECT_EQ("Unsupported protocol", ErrorOf(scheme.www));
}

TEST(iPhoneWWW, CredentialsAnswerTheChallengeAndStayOutOfTheURLAndTheLog)
{
    LocalHttpServer server;
    LogCapture log;
    const std::string url = "http://tester:s3cret@127.0.0.1:" + std::to_string(server.GetPort()) + "/auth";
    Request auth(url);
    ASSERT_TRUE(auth.WaitDone());
    EXPECT_EQ("secret page", auth.Bytes());
    EXPECT_EQ(server.URL("/auth"), auth->GetUrl());
    const std::vector<RecordedHttpRequest> sent = server.Requests();
    ASSERT_EQ(2u, sent.size()); // asked without, then answered the challenge
    EXPECT_EQ(std::string::npos, sent[0].headers.find("Authorization"));
    EXPECT_NE(std::string::npos, sent[1].headers.find("Authorization: Basic"));
    for (const std::string& message : log.Messages())
        EXPECT_EQ(std::string::npos, message.find("s3cret")) << message;
}

TEST(iPhoneWWW, CredentialsAreTakenOnlyFromTheAuthority)
{
    struct Case
    {
        const char* url;
        const char* withoutCredentials;
        bool has;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"http://u:p@host/x", "http://host/x", true, "u", "p"},
        {"http://u@host/", "http://host/", true, "u", ""},
        {"http://u:p:q@host:81", "http://host:81", true, "u", "p:q"},
        {"http://host/score?mail=a@b.org/x", "http://host/score?mail=a@b.org/x", false, "", ""},
        {"http://host/x#top@b", "http://host/x#top@b", false, "", ""},
        {"http://host/path/a@b", "http://host/path/a@b", false, "", ""},
        {"u:p@host/x", "host/x", true, "u", "p"},
    };
    for (const Case& c : cases)
    {
        std::string user, password;
        EXPECT_EQ(c.withoutCredentials, RemoveURLCredentials(c.url)) << c.url;
        EXPECT_EQ(c.has, ParseURLUserAndPassword(c.url, user, password)) << c.url;
        EXPECT_EQ(c.user, user) << c.url;
        EXPECT_EQ(c.password, password) << c.url;
    }
    std::string user, password;
    ASSERT_TRUE(ParseURLUserAndPassword("http://" + std::string(300, 'a') + ":" + std::string(300, 'b') + "@h/",
                                        user, password));
    EXPECT_EQ(255u, user.size());
    EXPECT_EQ(255u, password.size());
}

TEST(iPhoneWWW, RedirectIsFollowed)
{
    LocalHttpServer server;
    Request moved(server.URL("/redirect"));
    ASSERT_TRUE(moved.WaitDone());
    EXPECT_EQ("Hello, world", moved.Bytes());
    EXPECT_EQ(0u, moved->GetResponseHeaders().find("HTTP/1.1 200 OK"));
}

TEST(iPhoneWWW, FileURLs)
{
    char folder[] = "/tmp/talmar-www-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string path = std::string(folder) + "/data.bin";
    const std::string content = std::string("file\0bytes\n", 11) + std::string(5000, 'z');
    std::ofstream(path, std::ios::binary) << content;

    Request file("file://" + path);
    ASSERT_TRUE(file.WaitDone());
    EXPECT_EQ("(none)", ErrorOf(file.www));
    EXPECT_EQ(content, file.Bytes());
    EXPECT_FLOAT_EQ(1.0F, file->GetProgress());

    Request missing("file://" + std::string(folder) + "/missing.bin");
    ASSERT_TRUE(missing.WaitDone());
    EXPECT_NE("(none)", ErrorOf(missing.www));
    std::remove(path.c_str());
    rmdir(folder);
}

TEST(iPhoneWWW, CancelMidDownloadStopsTheTransferAndReleaseFreesIt)
{
    LocalHttpServer server;
    {
        Request slow(server.URL("/slow"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (slow->GetSize() == 0 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(slow->GetSize(), 0u);
        EXPECT_GT(slow->GetProgress(), 0.0F);
        EXPECT_LT(slow->GetProgress(), 1.0F);
        slow->Cancel();
        const size_t size = slow->GetSize();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(size, slow->GetSize()); // nothing more is delivered
        EXPECT_FALSE(slow->IsDone());
        EXPECT_EQ("(none)", ErrorOf(slow.www));
    } // the last reference goes while the transfer is cancelled: the request and its thread go
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.SlowClientLeft() && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(server.SlowClientLeft());

    // Releasing a running request without a cancel stops it too.
    LocalHttpServer second;
    {
        Request slow(second.URL("/slow"));
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!second.SlowStarted() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!second.SlowClientLeft() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(second.SlowClientLeft());
}

// At quit the player's step ends every download still running and waits for its thread, also for
// requests nobody releases (a script's WWW the runtime never collects): none is left running into
// the engine's clean-up or the process's exit. A finished request keeps its data.
TEST(iPhoneWWW, QuitStepEndsTheDownloadsNobodyReleased)
{
    LocalHttpServer server;
    // Both still held when the player quits; released only after the quit step.
    Request finishedView(server.URL("/hello"));
    ASSERT_TRUE(finishedView.WaitDone()); // the server answers one request at a time
    Request runningView(server.URL("/slow"));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (runningView->GetSize() == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GT(runningView->GetSize(), 0u);
    ASSERT_EQ(2u, GetHttpTransferThreadCount()) << "a finished transfer's thread is waited for at quit too";

    ResetPlayerServices();
    InstallPlatformServices();
    CallPlayerStep(GetPlayerServices().platform.stopDownloads);
    EXPECT_EQ(0u, GetHttpTransferThreadCount());
    const size_t size = runningView->GetSize();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(size, runningView->GetSize()) << "nothing is delivered after the quit";
    EXPECT_FALSE(runningView->IsDone());
    EXPECT_EQ("Hello, world", finishedView.Bytes());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.SlowClientLeft() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(server.SlowClientLeft()) << "the connection is closed at quit";
    ResetPlayerServices();
    SetWWWFactory(nullptr);
}

TEST(iPhoneWWW, CancelAfterTheEndKeepsTheData)
{
    LocalHttpServer server;
    Request hello(server.URL("/hello"));
    ASSERT_TRUE(hello.WaitDone());
    hello->Cancel();
    EXPECT_TRUE(hello->IsDone());
    EXPECT_EQ("Hello, world", hello.Bytes());
}

// A download that outgrows what its buffer may hold ends with the error, its buffer freed (a script
// reads no bytes, not a cut-off prefix), and its transfer stops: the body that never ends (a server's
// endless answer) as well as one that is only too large.
TEST(iPhoneWWW, ADownloadThatOutgrowsItsBufferEndsWithOutOfMemoryAndTheBufferFreed)
{
    std::atomic<bool> endlessClientLeft{false};
    LocalHttpServer server(EndlessBody(endlessClientLeft));
    for (const char* path : {"/big", "/endless"})
    {
        SCOPED_TRACE(path);
        LogCapture log;
        SetWWWBufferLimitForTests(50000);
        Request big(server.URL(path));
        const bool done = big.WaitDone();
        SetWWWBufferLimitForTests(kWWWMaxDownloadSize);
        ASSERT_TRUE(done);
        EXPECT_EQ("WWW: out of memory", ErrorOf(big.www));
        EXPECT_EQ(0u, big->GetSize());
        EXPECT_EQ(nullptr, big->GetData());
        EXPECT_EQ(0u, big->GetAllocatedSize());
        ASSERT_TRUE(log.Contains("WWW: out of memory"));
        EXPECT_EQ("PlatformDependent/iPhonePlayer/iPhoneWWW", log.Entries()[0].file);
        EXPECT_EQ(118, log.Entries()[0].line);
    }
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!endlessClientLeft && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(endlessClientLeft) << "the endless transfer was stopped";
}

// A hostile server announces a length and then hangs up. The length is kept whole (no cut to 32
// bits): one above what a download may hold (2 GiB, or a quarter of the machine's memory) ends the
// request at once with the error and no buffer; one below it is not used to size the buffer up front
// beyond 256 MiB, and the request ends with the transfer's error and the bytes it got.
TEST(iPhoneWWW, AnnouncedLengthsAreKeptWholeAndNeitherRefusedNorSizedBeyondTheLimits)
{
    struct Case
    {
        const char* path;
        std::uint64_t announced;
        size_t sent;
        bool refused;
    };
    // What a download may hold here is what a script's array can take, or a quarter of the memory.
    const std::uint64_t limit = GetWWWDownloadLimit();
    ASSERT_LE(limit, kWWWMaxDownloadSize);
    ASSERT_GT(limit, std::uint64_t(kWWWMaxUpFrontBuffer)) << "a machine of more than 1 GiB";
    const Case cases[] = {
        {"/over-4-GiB", 0x100000000ull + 10000, 96000, true}, // its low 32 bits are 10000
        {"/5-GiB", 5ull << 30, 50000, true},
        {"/just-over-the-limit", limit + 1, 1000, true},
        {"/below-the-limit", limit - 1, 1000, false}, // below the limit, above the up-front cap
    };
    LocalHttpServer server([&cases](const RecordedHttpRequest& request, int client) {
        for (const Case& c : cases)
        {
            if (request.path != c.path)
                continue;
            LocalHttpServer::SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(c.announced) +
                                                 "\r\nConnection: close\r\n\r\n" + std::string(c.sent, 'h'));
            return true; // and the connection closes
        }
        return false;
    });
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        Request hostile(server.URL(c.path));
        ASSERT_TRUE(hostile.WaitDone());
        EXPECT_EQ(c.announced, hostile->GetEstimatedDownloadSize());
        if (c.refused)
        {
            EXPECT_EQ("WWW: out of memory", ErrorOf(hostile.www));
            EXPECT_EQ(0u, hostile->GetSize());
            EXPECT_EQ(nullptr, hostile->GetData());
            EXPECT_EQ(0.0F, hostile->GetProgress());
            continue;
        }
        EXPECT_NE("(none)", ErrorOf(hostile.www)); // the body was cut short
        EXPECT_EQ(c.sent, hostile->GetSize());
        EXPECT_FLOAT_EQ(static_cast<float>(static_cast<double>(c.sent) / static_cast<double>(c.announced)),
                        hostile->GetProgress());
        EXPECT_LT(hostile->GetAllocatedSize(), 1u << 20);
    }
}

// A request's own size limit: a body announced or grown beyond it ends the request with the limit's
// error, no data and no log line, whenever the limit was set (before the answer, or once the body had
// arrived); a body within it is kept whole. The endless body's transfer stops too.
TEST(iPhoneWWW, ARequestsSizeLimitEndsABodyBeyondItWithoutDataOrLogLine)
{
    std::atomic<bool> endlessClientLeft{false};
    LocalHttpServer server(EndlessBody(endlessClientLeft));
    struct Case
    {
        const char* path;
        std::uint64_t limit;
        bool setLate; // once the download has finished, or (the endless one) is under way
        bool refused;
    };
    const std::uint64_t big = LocalHttpServer::kBigSize;
    const Case cases[] = {
        {"/big", big - 1, false, true},      // announced beyond it
        {"/nolength", big - 1, false, true}, // grows beyond it
        {"/endless", 50000, false, true},
        {"/endless", 50000, true, true},
        {"/big", big - 1, true, true},
        {"/nolength", big, false, false},
        {"/big", big, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit) + (c.setLate ? " set late" : ""));
        LogCapture log;
        Request request(server.URL(c.path));
        if (!c.setLate)
            request->SetSizeLimit(c.limit);
        else if (std::string(c.path) == "/endless")
        {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (request->GetAllocatedSize() <= c.limit && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            request->SetSizeLimit(c.limit);
        }
        else
        {
            ASSERT_TRUE(request.WaitDone());
            request->SetSizeLimit(c.limit);
        }
        ASSERT_TRUE(request.WaitDone());
        if (c.refused)
        {
            EXPECT_EQ(GetSizeLimitError(c.limit), ErrorOf(request.www));
            EXPECT_EQ(0u, request->GetSize());
            EXPECT_EQ(nullptr, request->GetData());
            EXPECT_EQ(0u, request->GetAllocatedSize());
        }
        else
        {
            EXPECT_EQ("(none)", ErrorOf(request.www));
            EXPECT_EQ(LocalHttpServer::BigBody(), request.Bytes());
        }
        EXPECT_TRUE(log.Entries().empty()) << log.Entries()[0].message;
        if (std::string(c.path) == "/endless")
        {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!endlessClientLeft && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            EXPECT_TRUE(endlessClientLeft) << "the endless transfer was stopped";
            endlessClientLeft = false;
        }
    }
}

// The child's part of the test below: exits 0 when every special file URL failed at once, a regular
// file beside them downloaded, and the quit's cancel returned with no transfer thread left. The
// folder goes with the child: in the thread-safe death test style the child runs the test from its
// start and makes a folder of its own, which the parent never sees.
[[noreturn]] void EndChild(const std::string& folder, const std::string& pipe, int code)
{
    std::remove(pipe.c_str());
    std::remove((folder + "/plain.txt").c_str());
    rmdir(folder.c_str());
    std::_Exit(code);
}

[[noreturn]] void FileURLsOfSpecialFilesInAChild(const std::string& folder, const std::string& pipe)
{
    alarm(20);
    LocalHttpServer server;
    Request slow(server.URL("/slow")); // an open transfer that has not ended
    const std::vector<std::string> urls = {"file://" + pipe, "file://localhost" + pipe, "file:///dev/zero",
                                           "file://" + folder, "file://" + folder + "/%70ipe"};
    for (const std::string& url : urls)
    {
        Request special(url);
        const bool done = special->IsDone();
        const std::string error = ErrorOf(special.www);
        const bool refused = error.find("not a regular file") != std::string::npos || error.find("a folder") != std::string::npos;
        if (!done || !refused)
        {
            std::fprintf(stderr, "%s: %s\n", url.c_str(), error.c_str());
            EndChild(folder, pipe, 2);
        }
    }
    Request plain("file://" + folder + "/plain.txt");
    if (!plain.WaitDone() || plain.Bytes() != "plain")
        EndChild(folder, pipe, 3);
    CancelAllHttpTransfers();
    if (GetHttpTransferThreadCount() != 0)
        EndChild(folder, pipe, 4);
    EndChild(folder, pipe, 0);
}

// A file URL naming what is not a regular file ends as an error at once, before any transfer thread
// starts: a named pipe (whose open would wait for a writer forever), a device that never ends, a
// folder. A regular file beside them downloads. The body runs in a child process with a time limit:
// were the pipe's transfer waited for, Release and the quit's cancel would never return and the
// alarm would end the child.
TEST(iPhoneWWWDeathTest, FileURLsOfPipesDevicesAndFoldersFailAtOnceAndReleaseAndQuitNeverWait)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    char folder[] = "/tmp/talmar-www-fifo-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folder));
    const std::string pipe = std::string(folder) + "/pipe";
    ASSERT_EQ(0, mkfifo(pipe.c_str(), 0600));
    std::ofstream(std::string(folder) + "/plain.txt") << "plain";
    EXPECT_EXIT(FileURLsOfSpecialFilesInAChild(folder, pipe), ::testing::ExitedWithCode(0), "");
    std::remove(pipe.c_str());
    std::remove((std::string(folder) + "/plain.txt").c_str());
    rmdir(folder);
}

TEST(iPhoneWWW, TheEngineFactoryMakesPlayerRequests)
{
    LocalHttpServer server;
    RegisterIPhoneWWW();
    Request made(CreateWWW(server.URL("/hello").c_str(), nullptr, -1, WWWHeaders()));
    SetWWWFactory(nullptr);
    ASSERT_NE(nullptr, dynamic_cast<iPhoneWWW*>(made.www));
    ASSERT_TRUE(made.WaitDone());
    EXPECT_EQ("Hello, world", made.Bytes());
}
} // namespace
