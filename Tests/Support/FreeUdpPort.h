// Test helper: a UDP port on 127.0.0.1 for a test's server.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace FreeUdpPortDetail
{
// Binds a UDP socket to the port on 127.0.0.1 (0: one of the system's choosing) and answers the
// port it got, 0 when it got none; the socket is closed again.
inline unsigned short BindAndRelease(unsigned short wanted)
{
    const int socketHandle = socket(AF_INET, SOCK_DGRAM, 0);
    if (socketHandle < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(wanted);
    socklen_t length = sizeof(address);
    unsigned short port = 0;
    if (bind(socketHandle, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
        getsockname(socketHandle, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(socketHandle);
    return port;
}
} // namespace FreeUdpPortDetail

// A UDP port on 127.0.0.1 that nothing holds now (0 when none could be had), for a program the test
// starts to open. The port is free only until then: it is drawn below the range the system hands
// out for sockets bound to port 0 (every client socket of the tests running beside this one), so
// that none of those can take it meanwhile, and at random, so that two tests drawing at once
// hardly ever meet. A port derived from the process ID could fall on one the system had given a
// peer of a test running beside this one. Where the system's range leaves no room below it, the
// port is one of the system's choosing.
inline unsigned short FreeUdpPort()
{
    unsigned low = 32768;
    std::ifstream range("/proc/sys/net/ipv4/ip_local_port_range");
    range >> low;
    const unsigned kSpan = 12000;
    if (low >= 1024 + kSpan && low <= 65535)
    {
        std::mt19937 random(std::random_device{}() ^ static_cast<unsigned>(getpid()));
        std::uniform_int_distribution<unsigned> draw(low - kSpan, low - 1);
        for (int attempt = 0; attempt < 64; ++attempt)
            if (const unsigned short port = FreeUdpPortDetail::BindAndRelease(static_cast<unsigned short>(draw(random))))
                return port;
    }
    return FreeUdpPortDetail::BindAndRelease(0);
}
