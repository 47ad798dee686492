// ConnectionSeal: the seal of one connection's messages once the handshake has exchanged X25519
// keys: ChaCha20-Poly1305 under a key per direction, a message counter per channel in the nonce
// (so no nonce is used twice under a key), and a window of counters already opened per channel,
// so a replayed message is refused like a forged one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ChaCha20Poly1305;
class X25519KeyPair;

class ConnectionSeal
{
public:
    enum
    {
        kKeySize = 32,
        kCounterSize = 8,
        kTagSize = 16,
        // What sealing adds to a message: the counter in front, the tag behind.
        kOverhead = kCounterSize + kTagSize,
        kChannelCount = 3,
        // How far behind the newest counter of a channel a message may still arrive.
        kWindow = 64,
    };
    enum Side
    {
        kClientSide,
        kServerSide,
    };

    // The seal both sides of a handshake arrive at: the X25519 secret of this side's key pair and
    // the other's public key, drawn out with HKDF-SHA256 (salted with the handshake's nonce, bound
    // to both public keys) into one key for each direction. Null when the other key makes no
    // secret or the crypto library fails.
    static std::unique_ptr<ConnectionSeal> FromKeyExchange(Side side, const X25519KeyPair& own, const std::uint8_t* otherPublic,
                                                           const std::uint8_t* handshakeNonce, size_t nonceSize);
    ConnectionSeal(const std::uint8_t sendKey[kKeySize], const std::uint8_t receiveKey[kKeySize]);
    ~ConnectionSeal();
    ConnectionSeal(const ConnectionSeal&) = delete;
    ConnectionSeal& operator=(const ConnectionSeal&) = delete;

    // The message sealed for the channel (kOverhead bytes longer). False when the channel is not
    // one of the connection's, its counter is spent, or the crypto library fails.
    bool Seal(int channel, const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& out);
    // The plain message of sealed bytes that arrived on the channel. False (out emptied) for bytes
    // that were changed, sealed under another key or for another channel, are too short, or carry
    // a counter already opened or fallen behind the window.
    bool Open(int channel, const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& out);

private:
    struct Window
    {
        std::uint64_t newest = 0; // 0: nothing opened yet (counters start at 1)
        std::uint64_t seen = 0;   // bit i: newest - i was opened
    };
    static void Nonce(int channel, std::uint64_t counter, std::uint8_t out[12]);

    std::unique_ptr<ChaCha20Poly1305> m_Send;
    std::unique_ptr<ChaCha20Poly1305> m_Receive;
    std::uint64_t m_SendCounter[kChannelCount] = {};
    Window m_Windows[kChannelCount];
};
