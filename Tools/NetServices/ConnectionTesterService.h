// ConnectionTesterService: the connection tester. For the public address test (253) it connects
// back from its own port to the asker's address at the port named, and answers 254 when that
// fails. For the NAT type detection it sends a probe from a second port and tells the asker that
// port: a probe that gets through means any sender reaches the asker (type 1); otherwise the port
// the asker's datagram to the second port came from tells a mapping kept for every destination
// (type 3) from one made per destination (type 4).
#pragma once

#include "Platform/Net/NetTransport.h"
#include "Tools/NetServices/NetService.h"

#include <memory>

class ConnectionTesterService : public NetService
{
public:
    static constexpr unsigned short kDefaultPort = 10737;

    ConnectionTesterService();
    ~ConnectionTesterService() override;
    bool StartTester(unsigned short port);
    // Tests answer a NAT type of their choice (0: detect).
    void SetAnsweredNatType(int type) { m_AnsweredNatType = type; }
    // Tests make the tester keep silent.
    void SetSilent(bool silent) { m_Silent = silent; }

    bool OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes) override;

protected:
    void HandlePacket(const NetPacket& packet) override;
    void Tick() override;

private:
    struct Detection
    {
        PeerAddress client;
        std::uint32_t token = 0;
        NetTime start = 0;
        bool probeSeen = false;
        int echoPort = -1;
    };
    struct ConnectBack
    {
        PeerAddress client;
        PeerAddress target;
    };
    void Answer(const Detection& detection, int type);

    std::unique_ptr<NetTransport> m_ProbeTransport;
    std::vector<Detection> m_Detections;
    std::vector<ConnectBack> m_ConnectBacks;
    int m_AnsweredNatType = 0;
    bool m_Silent = false;
    std::uint32_t m_NextToken = 0x5a17;
};
