// A tiny HTTP/1.1 server for tests: listens on 127.0.0.1 only (a port the system picks), answers a
// fixed set of paths (a test may put its own routes first), records what it received, and stops by
// itself when destroyed or after its time limit.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RecordedHttpRequest
{
    std::string method;
    std::string path;
    std::string headers; // raw header lines
    std::string body;
};

class LocalHttpServer
{
public:
    // Bytes served by "/big" (with Content-Length) and "/nolength" (without).
    static constexpr size_t kBigSize = 100000;
    static std::string BigBody()
    {
        std::string body(kBigSize, '\0');
        for (size_t i = 0; i < kBigSize; ++i)
            body[i] = static_cast<char>('a' + (i * 7) % 26);
        return body;
    }

    // A test's own routes: answers the request on the client socket (or closes it unanswered by
    // sending nothing) and returns true, or returns false to leave it to the fixed paths.
    typedef std::function<bool(const RecordedHttpRequest& request, int client)> Routes;

    explicit LocalHttpServer(double lifetimeSeconds = 30.0) : LocalHttpServer(Routes(), lifetimeSeconds) {}
    explicit LocalHttpServer(Routes routes, double lifetimeSeconds = 30.0)
        : m_Routes(std::move(routes)), m_Deadline(Clock::now() + ToDuration(lifetimeSeconds))
    {
        m_Listener = socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        if (bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_Listener, 8) != 0)
            return;
        socklen_t length = sizeof(address);
        getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~LocalHttpServer()
    {
        m_Stop = true;
        if (m_Thread.joinable())
            m_Thread.join();
        if (m_Listener >= 0)
            close(m_Listener);
    }

    int GetPort() const { return m_Port; }
    std::string URL(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_Port) + path; }
    std::vector<RecordedHttpRequest> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Requests;
    }
    // "/slow": the client went away while the server was still sending.
    bool SlowClientLeft() const { return m_SlowClientLeft; }
    bool SlowStarted() const { return m_SlowStarted; }

    static bool SendAll(int client, const std::string& data)
    {
        size_t sent = 0;
        while (sent < data.size())
        {
            const ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    static std::string Response(const char* status, const std::string& body, const std::string& extra = "")
    {
        return std::string("HTTP/1.1 ") + status + "\r\nContent-Length: " + std::to_string(body.size()) +
               "\r\nContent-Type: text/plain\r\nConnection: close\r\n" + extra + "\r\n" + body;
    }

private:
    typedef std::chrono::steady_clock Clock;
    static Clock::duration ToDuration(double seconds)
    {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    }
    bool ShouldStop() const { return m_Stop || Clock::now() > m_Deadline; }

    void Serve()
    {
        while (!ShouldStop())
        {
            pollfd wait{m_Listener, POLLIN, 0};
            if (poll(&wait, 1, 50) <= 0)
                continue;
            const int client = accept(m_Listener, nullptr, nullptr);
            if (client < 0)
                continue;
            Handle(client);
            close(client);
        }
    }

    bool ReadRequest(int client, RecordedHttpRequest& request)
    {
        std::string data;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        while (headerEnd == std::string::npos)
        {
            pollfd wait{client, POLLIN, 0};
            if (ShouldStop() || poll(&wait, 1, 50) < 0)
                return false;
            if (!(wait.revents & POLLIN))
                continue;
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            data.append(buffer, static_cast<size_t>(got));
            headerEnd = data.find("\r\n\r\n");
        }
        const std::string head = data.substr(0, headerEnd);
        const size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t space1 = requestLine.find(' '), space2 = requestLine.rfind(' ');
        request.method = requestLine.substr(0, space1);
        request.path = requestLine.substr(space1 + 1, space2 - space1 - 1);
        request.headers = lineEnd == std::string::npos ? "" : head.substr(lineEnd + 2);
        size_t contentLength = 0;
        const std::string lower = ToLower(request.headers);
        const size_t at = lower.find("content-length:");
        if (at != std::string::npos)
            contentLength = std::stoul(lower.substr(at + 15));
        request.body = data.substr(headerEnd + 4);
        while (request.body.size() < contentLength)
        {
            pollfd wait{client, POLLIN, 0};
            if (ShouldStop() || poll(&wait, 1, 50) < 0)
                return false;
            if (!(wait.revents & POLLIN))
                continue;
            const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0)
                return false;
            request.body.append(buffer, static_cast<size_t>(got));
        }
        return true;
    }

    static std::string ToLower(std::string text)
    {
        for (char& c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }

    void Handle(int client)
    {
        RecordedHttpRequest request;
        if (!ReadRequest(client, request))
            return;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Requests.push_back(request);
        }
        if (m_Routes && m_Routes(request, client))
            return;
        const std::string& path = request.path;
        if (path == "/hello")
            SendAll(client, Response("200 OK", "Hello, world", "X-Test: yes\r\n"));
        else if (path == "/big")
            SendAll(client, Response("200 OK", BigBody()));
        else if (path == "/nolength")
            SendAll(client, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + BigBody());
        else if (path == "/post")
            SendAll(client, Response("200 OK", request.body));
        else if (path == "/redirect")
            SendAll(client, Response("302 Found", "", "Location: /hello\r\n"));
        else if (path == "/auth")
        {
            // "tester:s3cret" in base64.
            if (request.headers.find("Authorization: Basic dGVzdGVyOnMzY3JldA==") != std::string::npos)
                SendAll(client, Response("200 OK", "secret page"));
            else
                SendAll(client, Response("401 Unauthorized", "no", "WWW-Authenticate: Basic realm=\"test\"\r\n"));
        }
        else if (path == "/slow")
        {
            // Announces a large body, then trickles until the client leaves or the server stops.
            if (!SendAll(client, "HTTP/1.1 200 OK\r\nContent-Length: 10000000\r\nConnection: close\r\n\r\n"))
                return;
            const std::string piece(1000, 'x');
            while (!ShouldStop())
            {
                if (!SendAll(client, piece))
                {
                    m_SlowClientLeft = true;
                    return;
                }
                m_SlowStarted = true;
                pollfd wait{client, POLLIN | POLLRDHUP, 0};
                if (poll(&wait, 1, 20) > 0 && (wait.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLIN)))
                {
                    char byte;
                    if (recv(client, &byte, 1, MSG_DONTWAIT) <= 0)
                    {
                        m_SlowClientLeft = true;
                        return;
                    }
                }
            }
        }
        else
            SendAll(client, Response("404 Not Found", "Not here"));
    }

    Routes m_Routes;
    int m_Listener = -1;
    int m_Port = 0;
    Clock::time_point m_Deadline;
    std::atomic<bool> m_Stop{false};
    std::atomic<bool> m_SlowClientLeft{false};
    std::atomic<bool> m_SlowStarted{false};
    mutable std::mutex m_Mutex;
    std::vector<RecordedHttpRequest> m_Requests;
    std::thread m_Thread;
};
