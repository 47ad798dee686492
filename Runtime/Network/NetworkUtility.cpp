// The network utility over POSIX: interface addresses, public or private, the local address, the
// Internet checksum and the ICMP ping worker.
#include "Runtime/Network/NetworkUtility.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Network/NetworkSettings.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace
{
// Answers questions about this machine's IPv4 addresses and times one ICMP echo per run of
// PingWorker. HavePublicAddress and the fallback of GetLocalIP go through GetLocalIPs, so a list
// set by SetLocalIPsForTests changes them too; the pointer kept here is borrowed, and that list
// must outlive its use. PingWorker takes its packet from BuildPingPacket, which relies on
// InternetChecksum, and leaves through FinishPing whichever way it ends.
const std::vector<std::string>* gTestLocalIPs = nullptr;

// The system's error print: the text and the reason the last call failed, on standard error.
void SystemErrorPrint(const char* text)
{
    // Reads errno, so it has to run before a close or another system call can overwrite the
    // reason.
    std::fprintf(stderr, "%s: %s\n", text, std::strerror(errno));
}

bool InBlock(std::uint32_t address, std::uint32_t first, std::uint32_t last)
{
    return address >= first && address <= last;
}

int PingMilliseconds()
{
    // Only the difference of two readings has a meaning; a monotonic clock keeps it right when the
    // wall clock is set during a ping.
    return static_cast<int>(GetMonotonicTimeSeconds() * 1000.0);
}

// How a ping ends: the time when there is one, done in every case, then the worker's reference goes.
void FinishPing(PingTime& record, int time)
{
    record.SetTime(time);
    record.SetIsDone(true);
    // The release comes last, because the record may be gone once the worker's reference is given
    // up.
    record.Release();
}
} // namespace

void SetLocalIPsForTests(const std::vector<std::string>* addresses)
{
    gTestLocalIPs = addresses;
}

int GetLocalIPs(LocalIPs& buffer)
{
    std::memset(buffer, 0, sizeof(buffer));
    int count = 0;
    if (gTestLocalIPs != nullptr)
    {
        for (const std::string& address : *gTestLocalIPs)
        {
            if (count == kMaxLocalIPs)
                break;
            // A text of 16 or more characters would leave no closing zero byte in its field, so it
            // is skipped. Shorter ones need no terminator of their own, as the buffer was zeroed
            // above.
            if (address == "127.0.0.1" || address.size() >= kLocalIPFieldSize)
                continue;
            std::memcpy(buffer[count++], address.data(), address.size());
        }
        return count;
    }
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        SystemErrorPrint("Error getting interface addresses");
        return 0;
    }
    for (ifaddrs* entry = list; entry != nullptr && count < kMaxLocalIPs; entry = entry->ifa_next)
    {
        if (entry->ifa_addr == nullptr || (entry->ifa_flags & IFF_UP) == 0 || entry->ifa_addr->sa_family != AF_INET)
            continue;
        // The count grows only for an address that is kept, so the slot of a skipped entry is used
        // again by the next one.
        char* field = buffer[count];
        const in_addr& address = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr)->sin_addr;
        if (inet_ntop(AF_INET, &address, field, kLocalIPFieldSize) == nullptr)
        {
            PrintConsole("%s: inet_ntop failed!\n", entry->ifa_name);
            std::memset(field, 0, kLocalIPFieldSize);
            continue;
        }
        if (std::strcmp(field, "127.0.0.1") == 0)
        {
            // Cleared so that a shorter address written here next has only zero bytes behind it.
            std::memset(field, 0, kLocalIPFieldSize);
            continue;
        }
        ++count;
    }
    freeifaddrs(list);
    return count;
}

bool IsPublicAddress(std::uint32_t networkOrderAddress)
{
    const std::uint32_t address = ntohl(networkOrderAddress);
    return !(InBlock(address, 0x0A000000u, 0x0AFFFFFFu) ||  // 10/8
             InBlock(address, 0x7F000000u, 0x7FFFFFFFu) ||  // 127/8, loopback
             InBlock(address, 0xA9FE0000u, 0xA9FEFFFFu) ||  // 169.254/16, link-local
             InBlock(address, 0xAC100000u, 0xAC1FFFFFu) ||  // 172.16/12
             InBlock(address, 0xC0A80000u, 0xC0A8FFFFu));   // 192.168/16
}

bool HavePublicAddress()
{
    LocalIPs addresses;
    const int count = GetLocalIPs(addresses);
    // One public address is enough: the connection test then checks whether it is reachable.
    for (int i = 0; i < count; ++i)
    {
        in_addr parsed;
        if (inet_pton(AF_INET, addresses[i], &parsed) == 1 && IsPublicAddress(parsed.s_addr))
            return true;
    }
    return false;
}

std::string GetLocalIP()
{
    std::string result = "0.0.0.0";
    const int socketDescriptor = socket(AF_INET, SOCK_DGRAM, 0);
    if (socketDescriptor < 0)
    {
        SystemErrorPrint("GetLocalIP: Error setting socket");
        return result;
    }
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    target.sin_port = htons(80);
    bool ok = inet_pton(AF_INET, NetworkSettings::GetLocalIPProbeAddress().c_str(), &target.sin_addr) == 1;
    // Connecting a datagram socket only makes the system choose a route and with it a source
    // address, which getsockname then reads back.
    if (!ok || connect(socketDescriptor, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
    {
        SystemErrorPrint("GetLocalIP: Error during connect");
        ok = false;
    }
    sockaddr_in own = {};
    socklen_t ownSize = sizeof(own);
    if (ok && getsockname(socketDescriptor, reinterpret_cast<sockaddr*>(&own), &ownSize) != 0)
    {
        SystemErrorPrint("GetLocalIP: Error using getsockname");
        ok = false;
    }
    // Each earlier failure clears ok, so they all meet in the fallback below and the socket is
    // closed in one place.
    char text[INET_ADDRSTRLEN] = {};
    if (ok && inet_ntop(AF_INET, &own.sin_addr, text, sizeof(text)) != nullptr)
        result = text;
    else
    {
        LocalIPs addresses;
        if (GetLocalIPs(addresses) > 0)
            result = addresses[0];
    }
    close(socketDescriptor);
    return result;
}

std::uint16_t InternetChecksum(const void* data, size_t length)
{
    const std::uint8_t* bytes = static_cast<const std::uint8_t*>(data);
    std::uint32_t sum = 0;
    for (; length > 1; length -= 2, bytes += 2)
    {
        std::uint16_t word;
        std::memcpy(&word, bytes, 2);
        sum += word;
    }
    if (length == 1)
        sum += *bytes; // the last byte alone, as it lies in memory on this little-endian machine
    // Two folds are needed, since the first can carry again: a sum of 0x1FFFF folds to 0x10000,
    // the second fold makes that 0x10001, and the cast keeps 0x0001 before the complement gives
    // 0xFFFE.
    sum = (sum >> 16) + (sum & 0xFFFF);
    sum += sum >> 16;
    return static_cast<std::uint16_t>(~sum);
}

void BuildPingPacket(std::uint8_t packet[64])
{
    std::memset(packet, 0, 64);
    packet[0] = 8; // echo request
    packet[1] = 0;
    // The filler covers bytes 8 to 62, and byte 63 stays zero. Bytes 2 and 3 must still be zero
    // when the sum is taken, since they hold the checksum itself. Here the words add up to
    // 0x951A8, which folds to 0x51B1, and the complement 0xAE4E is stored low byte first.
    std::memset(packet + 8, 'X', 55);
    const std::uint16_t checksum = InternetChecksum(packet, 64);
    std::memcpy(packet + 2, &checksum, 2);
}

void* PingWorker(void* userData)
{
    PingTime& record = *static_cast<PingTime*>(userData);
    // The record is put into its unfinished state before anything can fail, so that an earlier
    // result does not show through.
    record.SetTime(-1);
    record.SetIsDone(false);
    const std::string ip = record.GetIP();
    if (ip.empty())
    {
        ErrorString("No IP present in PingTime structure.");
        FinishPing(record, -1);
        return nullptr;
    }
    // A datagram ICMP socket sends echoes without the privileges a raw socket asks for, where the
    // system permits it.
    const int socketDescriptor = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (socketDescriptor < 0)
    {
        SystemErrorPrint("Ping: Error creating socket");
        FinishPing(record, -1);
        return nullptr;
    }
    // Without this limit, recv would block the ping thread for as long as no answer comes.
    timeval timeout = {1, 0};
    if (setsockopt(socketDescriptor, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) != 0)
    {
        SystemErrorPrint("Ping: Error setting socket options");
        close(socketDescriptor);
        FinishPing(record, -1);
        return nullptr;
    }
    sockaddr_in target = {};
    target.sin_family = AF_INET;
    // Connecting fixes the peer, so that send and recv below need no address.
    if (inet_pton(AF_INET, ip.c_str(), &target.sin_addr) != 1 ||
        connect(socketDescriptor, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0)
    {
        SystemErrorPrint("Ping: Error during connect");
        close(socketDescriptor);
        FinishPing(record, -1);
        return nullptr;
    }
    std::uint8_t packet[64];
    BuildPingPacket(packet);
    // The clock starts after the packet is built, so that only the sending and the wait are timed.
    const int start = PingMilliseconds();
    if (send(socketDescriptor, packet, sizeof(packet), 0) != static_cast<ssize_t>(sizeof(packet)))
    {
        SystemErrorPrint("Ping: Error sending ICMP packet");
        close(socketDescriptor);
        FinishPing(record, -1);
        return nullptr;
    }
    std::uint8_t answer[64];
    const ssize_t received = recv(socketDescriptor, answer, sizeof(answer), 0);
    // Stays -1 for a timeout, an error or an empty datagram. The content of an answer is not
    // examined, only its arrival.
    int time = -1;
    if (received < 0)
        SystemErrorPrint("Ping: Error receiving ICMP packet response. Possibly a timeout.");
    else if (received == 0)
        PrintConsole("Ping: Nothing to receive\n");
    else
        time = PingMilliseconds() - start; // any datagram on this socket is the answer
    if (close(socketDescriptor) != 0)
        SystemErrorPrint("Ping: Error closing socket");
    FinishPing(record, time);
    return nullptr;
}

void NetworkMessageToEveryone(const MessageIdentifier& message, int argument)
{
    SendMessageToEveryone(message, MessageData::Int(argument));
}

void NetworkMessageToEveryone(const MessageIdentifier& message)
{
    SendMessageToEveryone(message, MessageData());
}
