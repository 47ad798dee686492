// The network utility: public and private addresses, the interface list, the echo packet and its
// checksum, and script pings run one at a time on the ping thread against 127.0.0.1.
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Network/NetworkServicesTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace
{
std::uint32_t Address(const char* text)
{
    in_addr parsed;
    inet_pton(AF_INET, text, &parsed);
    return parsed.s_addr;
}

// Whether this machine lets an unprivileged process open ICMP datagram sockets.
bool IcmpSocketsAllowed()
{
    const int descriptor = socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    if (descriptor < 0)
        return false;
    close(descriptor);
    return true;
}

} // namespace

TEST(NetworkUtilityTest, PrivateBlocksAndLoopbackAreNotPublicAndTheirEndsAreIncluded)
{
    const std::pair<const char*, bool> cases[] = {
        {"10.0.0.0", false},       {"10.0.0.1", false},       {"10.255.255.255", false}, {"11.0.0.0", true},
        {"172.15.255.255", true},  {"172.16.0.0", false},     {"172.31.255.255", false}, {"172.32.0.1", true},
        {"192.168.0.0", false},    {"192.168.255.255", false}, {"192.169.0.1", true},    {"169.254.0.0", false},
        {"169.254.255.255", false}, {"127.0.0.1", false},     {"127.0.0.2", false},      {"127.255.255.255", false},
        {"80.1.1.1", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsPublicAddress(Address(text)), expected) << text;
}

TEST(NetworkUtilityTest, OnePublicInterfaceAddressIsEnough)
{
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"80.1.1.1"}, true},
        {{"10.1.2.3"}, false},
        {{}, false},
        {{"10.1.2.3", "80.1.1.1"}, true},
        {{"127.0.0.1"}, false},
    };
    for (const auto& [list, expected] : cases)
    {
        LocalIPsScope scope(list);
        EXPECT_EQ(HavePublicAddress(), expected) << (list.empty() ? "none" : list.back());
    }
}

TEST(NetworkUtilityTest, TheInterfaceListLeavesOutLoopbackAndHoldsTenZeroPaddedFields)
{
    std::vector<std::string> many = {"127.0.0.1"};
    for (int i = 1; i <= 12; ++i)
        many.push_back("10.0.0." + std::to_string(i));
    LocalIPsScope scope(many);
    LocalIPs buffer;
    std::memset(buffer, 'z', sizeof(buffer));
    ASSERT_EQ(GetLocalIPs(buffer), 10);
    EXPECT_STREQ(buffer[0], "10.0.0.1");
    EXPECT_STREQ(buffer[9], "10.0.0.10");
    for (size_t i = std::strlen(buffer[9]); i < kLocalIPFieldSize; ++i)
        EXPECT_EQ(buffer[9][i], '\0');

    // The machine's own list never holds 127.0.0.1 either.
    SetLocalIPsForTests(nullptr);
    const int count = GetLocalIPs(buffer);
    for (int i = 0; i < count; ++i)
        EXPECT_STRNE(buffer[i], "127.0.0.1");
    EXPECT_NE(GetLocalIP(), "");
}

TEST(NetworkUtilityTest, TheChecksumFollowsRfc1071AndTheEchoPacketChecksToZero)
{
    // The example of RFC 1071: 00 01 f2 03 f4 f5 f6 f7 sums to ddf2, checksum 220d in network order.
    const std::uint8_t example[8] = {0x00, 0x01, 0xf2, 0x03, 0xf4, 0xf5, 0xf6, 0xf7};
    const std::uint16_t checksum = InternetChecksum(example, sizeof(example));
    std::uint8_t stored[2];
    std::memcpy(stored, &checksum, 2);
    EXPECT_EQ(stored[0], 0x22);
    EXPECT_EQ(stored[1], 0x0d);
    const std::uint8_t odd[1] = {0x01};
    EXPECT_EQ(InternetChecksum(odd, 1), 0xfffe);

    std::uint8_t packet[64];
    BuildPingPacket(packet);
    EXPECT_EQ(packet[0], 8);
    EXPECT_EQ(packet[1], 0);
    for (int i = 4; i < 8; ++i)
        EXPECT_EQ(packet[i], 0) << i;
    for (int i = 8; i < 63; ++i)
        EXPECT_EQ(packet[i], 'X') << i;
    EXPECT_EQ(packet[63], 0);
    EXPECT_EQ(InternetChecksum(packet, 64), 0); // a correct checksum makes the whole sum check to zero
}

TEST(NetworkUtilityTest, ARecordLivesUntilBothReferencesAreReleased)
{
    PingTime* record = PingTime::Create("127.0.0.1");
    record->Retain();
    record->Release();
    EXPECT_EQ(record->GetIP(), "127.0.0.1");
    EXPECT_EQ(record->GetTime(), -1);
    EXPECT_FALSE(record->GetIsDone());
    record->Release(); // the last: gone (the sanitizer build sees a leak or a double free otherwise)
}

TEST_F(NetworkServicesTest, PingsRunOneAtATimeAndEveryOneEndsDone)
{
    NetworkManager& manager = MakeManager("pinger");
    LogCapture log;
    // Three pings in one frame: the first starts, the others wait in the queue in request order.
    // The worker may end a ping (at once where ICMP sockets are refused, within microseconds on
    // the loopback) and take the next before the queue is looked at; the order is checked while
    // they run.
    PingTime* loopback = PingTime::Create("127.0.0.1");
    PingTime* silent = PingTime::Create("192.0.2.1"); // TEST-NET-1: nobody answers
    PingTime* empty = PingTime::Create("");
    manager.PingAsync(loopback);
    manager.PingAsync(silent);
    manager.PingAsync(empty);
    EXPECT_LE(manager.GetQueuedPingCount(), 2u);
    bool orderKept = true;
    ASSERT_TRUE(WaitFor([&] {
        // A queued ping starts only after the one before it finished.
        if (manager.GetQueuedPingCount() < 2 && !loopback->GetIsDone())
            orderKept = false;
        if (manager.GetQueuedPingCount() < 1 && !silent->GetIsDone())
            orderKept = false;
        return empty->GetIsDone() && !manager.IsPingThreadRunning();
    }));
    EXPECT_TRUE(orderKept);
    EXPECT_TRUE(log.Contains("No IP present in PingTime structure."));
    EXPECT_EQ(empty->GetTime(), -1);
    EXPECT_TRUE(silent->GetIsDone());
    EXPECT_EQ(silent->GetTime(), -1);
    EXPECT_TRUE(loopback->GetIsDone());
    if (IcmpSocketsAllowed())
        EXPECT_GE(loopback->GetTime(), 0);
    else
        EXPECT_EQ(loopback->GetTime(), -1); // the worker ended at its socket, done all the same
    for (PingTime* record : {loopback, silent, empty})
        record->Release();
    if (!IcmpSocketsAllowed())
        GTEST_SKIP() << "ICMP datagram sockets are not allowed here (net.ipv4.ping_group_range): no ping was answered";
}
