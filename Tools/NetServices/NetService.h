// NetService: the common frame of the outside services (master server, NAT facilitator, relay
// proxy, connection tester): a peer of the networking kit on a port, serviced by Update, with the
// service itself attached as a plug-in so that it sees the kit's plug-in requests.
#pragma once

#include "Platform/Net/NetPlugin.h"

#include <memory>
#include <string>
#include <vector>

struct NetPacket;

class NetService : public NetPlugin
{
public:
    NetService();
    ~NetService() override;

    // Opens the port (0: any free port); false when it cannot be had.
    bool Start(unsigned short port, unsigned short maxConnections = 64);
    void Stop();
    unsigned short GetPort() const;
    NetPeer& GetServicePeer() { return *m_ServicePeer; }
    // Services the peer and hands every packet to HandlePacket.
    void Update() override;
    // What the service printed (each line also goes to standard output when echoing).
    const std::vector<std::string>& GetLog() const { return m_Log; }
    void SetEcho(bool echo) { m_Echo = echo; }

protected:
    virtual void HandlePacket(const NetPacket&) {}
    virtual void Tick() {}
    void Log(const std::string& line);
    bool SendBytes(const std::vector<std::uint8_t>& bytes, const PeerAddress& target);

private:
    std::unique_ptr<NetPeer> m_ServicePeer;
    std::vector<std::string> m_Log;
    bool m_Echo = false;
    bool m_InUpdate = false;
};
