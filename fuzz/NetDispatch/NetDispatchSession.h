// A server and one connected client on the in-process network, with a view on each side, for the
// dispatch fuzz target: bytes sent from one to the other as a message or a handshake message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class FakeNetwork;
class NetworkManager;
class NetDispatchView;

class NetDispatchSession
{
public:
    NetDispatchSession();
    ~NetDispatchSession();
    bool IsReady() const { return m_Ready; }
    // The bytes from the client to the server (toClient false) or back, on the message channel or
    // the handshake's; then both managers take their packets.
    void Deliver(bool toClient, bool controlChannel, const std::uint8_t* data, size_t size);

private:
    void Update(int frames);

    std::unique_ptr<FakeNetwork> m_Network;
    NetworkManager* m_Server = nullptr;
    NetworkManager* m_Client = nullptr;
    std::unique_ptr<NetDispatchView> m_ServerView;
    std::unique_ptr<NetDispatchView> m_ClientView;
    bool m_Ready = false;
};
