// The network utility: this machine's IPv4 interface addresses, whether an address is public, the
// local address used for outside traffic, the Internet checksum, the ICMP echo that runs a script's
// ping on the ping thread, and the two helpers that raise a networking script message on every
// active game object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PingTime;
struct MessageIdentifier;

// The interface address list: up to 10 dotted IPv4 texts in 16-byte fields padded with zero bytes.
enum
{
    kMaxLocalIPs = 10,
    kLocalIPFieldSize = 16,
};
typedef char LocalIPs[kMaxLocalIPs][kLocalIPFieldSize];

// Fills the list (zeroed first) from the interfaces that are up and have an IPv4 address, in the
// system's order, leaving out 127.0.0.1; the number of addresses.
int GetLocalIPs(LocalIPs& buffer);
// address in network byte order. False for the loopback block 127/8 and for the private blocks
// 10/8, 169.254/16, 172.16/12 and 192.168/16, their first and last addresses included.
bool IsPublicAddress(std::uint32_t address);
// True when one of the interface addresses is public.
bool HavePublicAddress();
// The address outgoing traffic leaves from (learnt from a UDP socket connected, without sending, to
// the probe address of the settings); the first interface address, or "0.0.0.0", when that fails.
std::string GetLocalIP();
// RFC 1071: the one's complement of the one's-complement sum of the 16-bit words as they lie in memory.
std::uint16_t InternetChecksum(const void* data, size_t length);
// The 64-byte ICMP echo request a ping sends.
void BuildPingPacket(std::uint8_t packet[64]);
// The ping thread's entry: sends one echo to the record's address and waits up to a second for the
// answer. Every way it ends marks the record done; the time stays -1 unless an answer came.
// Releases the worker's reference.
void* PingWorker(void* record);

// Tests replace the interface list (null restores the system's).
void SetLocalIPsForTests(const std::vector<std::string>* addresses);

// Raise a networking script message on every active game object.
void NetworkMessageToEveryone(const MessageIdentifier& message, int argument);
void NetworkMessageToEveryone(const MessageIdentifier& message);
