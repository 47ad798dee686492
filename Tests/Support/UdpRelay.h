// Test helper: a UDP relay on the loopback between clients and one server port, dropping, delaying
// and reordering datagrams from a seeded generator. Each client gets an upstream socket of its own,
// so the server sees one address per client; a hook may change datagrams on their way to the
// server (somebody in the middle). Its thread stops with the relay, and after a minute
// at the latest.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

class UdpRelay
{
public:
    struct Conditions
    {
        unsigned seed = 1;
        double loss = 0.2;        // chance that a datagram is dropped
        unsigned minDelayMs = 1;  // one-way delay, drawn evenly
        unsigned maxDelayMs = 20;
        double reordering = 0.2;  // chance that a datagram is held back by up to extraDelayMs more
        unsigned extraDelayMs = 60;
        // Called on the relay's thread for every datagram bound for the server; it may change the
        // bytes (true when it did, counted in GetChanged).
        std::function<bool(std::vector<std::uint8_t>&)> changeToServer;
    };

    UdpRelay(std::uint16_t serverPort, const Conditions& conditions) : m_ServerPort(serverPort), m_Conditions(conditions), m_Random(conditions.seed)
    {
        m_Listen = OpenSocket(0);
        sockaddr_in bound = {};
        socklen_t length = sizeof(bound);
        if (m_Listen >= 0 && getsockname(m_Listen, reinterpret_cast<sockaddr*>(&bound), &length) == 0)
            m_Port = ntohs(bound.sin_port);
        m_Thread = std::thread([this] { Run(); });
    }
    ~UdpRelay()
    {
        m_Stop = true;
        m_Thread.join();
        for (auto& [client, socket] : m_Upstream)
            close(socket);
        if (m_Listen >= 0)
            close(m_Listen);
    }
    UdpRelay(const UdpRelay&) = delete;
    UdpRelay& operator=(const UdpRelay&) = delete;

    // The port clients send to (0 when the relay could not open one).
    std::uint16_t GetPort() const { return m_Port; }
    size_t GetDropped() const { return m_Dropped; }
    // From now on nothing is dropped (delays and reordering go on).
    void StopLoss() { m_LossStopped = true; }
    size_t GetForwarded() const { return m_Forwarded; }
    size_t GetChanged() const { return m_Changed; }

private:
    typedef std::chrono::steady_clock Clock;
    struct Datagram
    {
        Clock::time_point due;
        int socket;
        sockaddr_in to;
        std::vector<std::uint8_t> bytes;
    };

    static int OpenSocket(std::uint16_t port)
    {
        const int fd = socket(AF_INET, SOCK_DGRAM, 0);
        if (fd < 0)
            return -1;
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(port);
        if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        {
            close(fd);
            return -1;
        }
        return fd;
    }
    static std::uint64_t Key(const sockaddr_in& address)
    {
        return (std::uint64_t(ntohl(address.sin_addr.s_addr)) << 16) | ntohs(address.sin_port);
    }

    void Queue(int fromSocket, const sockaddr_in& to, const std::uint8_t* data, size_t size)
    {
        if (std::uniform_real_distribution<double>(0, 1)(m_Random) < m_Conditions.loss && !m_LossStopped)
        {
            ++m_Dropped;
            return;
        }
        unsigned delay = std::uniform_int_distribution<unsigned>(m_Conditions.minDelayMs, m_Conditions.maxDelayMs)(m_Random);
        if (std::uniform_real_distribution<double>(0, 1)(m_Random) < m_Conditions.reordering)
            delay += std::uniform_int_distribution<unsigned>(0, m_Conditions.extraDelayMs)(m_Random);
        std::vector<std::uint8_t> bytes(data, data + size);
        if (ntohs(to.sin_port) == m_ServerPort && m_Conditions.changeToServer && m_Conditions.changeToServer(bytes))
            ++m_Changed;
        m_Queue.push_back({Clock::now() + std::chrono::milliseconds(delay), fromSocket, to, std::move(bytes)});
    }

    void Run()
    {
        const Clock::time_point end = Clock::now() + std::chrono::minutes(1);
        std::uint8_t buffer[65536];
        sockaddr_in server = {};
        server.sin_family = AF_INET;
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        server.sin_port = htons(m_ServerPort);
        while (!m_Stop && Clock::now() < end && m_Listen >= 0)
        {
            std::vector<pollfd> fds{{m_Listen, POLLIN, 0}};
            std::vector<sockaddr_in> owners{sockaddr_in()};
            for (auto& [key, socket] : m_Upstream)
            {
                fds.push_back({socket, POLLIN, 0});
                owners.push_back(m_Clients[key]);
            }
            poll(fds.data(), fds.size(), 1);
            for (size_t i = 0; i < fds.size(); ++i)
            {
                if ((fds[i].revents & POLLIN) == 0)
                    continue;
                sockaddr_in from = {};
                socklen_t length = sizeof(from);
                const ssize_t got = recvfrom(fds[i].fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &length);
                if (got <= 0)
                    continue;
                if (i == 0)
                {
                    // From a client: onward to the server through the client's own upstream socket.
                    const std::uint64_t key = Key(from);
                    if (m_Upstream.count(key) == 0)
                    {
                        m_Upstream[key] = OpenSocket(0);
                        m_Clients[key] = from;
                    }
                    if (m_Upstream[key] >= 0)
                        Queue(m_Upstream[key], server, buffer, static_cast<size_t>(got));
                }
                else
                    Queue(m_Listen, owners[i], buffer, static_cast<size_t>(got)); // from the server back to its client
            }
            const Clock::time_point now = Clock::now();
            for (auto it = m_Queue.begin(); it != m_Queue.end();)
            {
                if (it->due > now)
                {
                    ++it;
                    continue;
                }
                sendto(it->socket, it->bytes.data(), it->bytes.size(), 0, reinterpret_cast<const sockaddr*>(&it->to), sizeof(it->to));
                ++m_Forwarded;
                it = m_Queue.erase(it);
            }
        }
    }

    std::uint16_t m_ServerPort;
    Conditions m_Conditions;
    std::mt19937 m_Random;
    std::atomic<bool> m_LossStopped{false};
    int m_Listen = -1;
    std::uint16_t m_Port = 0;
    std::map<std::uint64_t, int> m_Upstream;
    std::map<std::uint64_t, sockaddr_in> m_Clients;
    std::vector<Datagram> m_Queue;
    std::atomic<bool> m_Stop{false};
    std::atomic<size_t> m_Dropped{0};
    std::atomic<size_t> m_Forwarded{0};
    std::atomic<size_t> m_Changed{0};
    std::thread m_Thread;
};
