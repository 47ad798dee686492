// ConnectionSeal: per-direction keys from the key exchange, counters, sealing and the replay window.
#include "Platform/Net/ConnectionSeal.h"

#include "Platform/Crypto/ChaCha20Poly1305.h"
#include "Platform/Crypto/HMACSHA256.h"
#include "Platform/Crypto/X25519KeyPair.h"

#include <cstring>
#include <limits>

namespace
{
// Derives one key per direction from a key exchange, then seals and opens messages with a counter
// per channel. Seal takes the channel's next counter, builds the nonce from it and puts it in
// front of the sealed bytes. Open reads that counter back, checks it against the channel's window,
// rebuilds the same nonce and records the counter once the message has opened.
const char kKeyLabel[] = "Talmar connection seal v1";
}

std::unique_ptr<ConnectionSeal> ConnectionSeal::FromKeyExchange(Side side, const X25519KeyPair& own, const std::uint8_t* otherPublic,
                                                                const std::uint8_t* handshakeNonce, size_t nonceSize)
{
    std::uint8_t secret[kX25519KeySize];
    if (!own.IsValid() || !own.DeriveSharedSecret(otherPublic, secret))
        return nullptr;
    // The info names both public keys, the server's first, so both sides draw the same keys and a
    // key changed on the way gives different ones.
    const std::uint8_t* serverPublic = side == kServerSide ? own.GetPublicKey() : otherPublic;
    const std::uint8_t* clientPublic = side == kServerSide ? otherPublic : own.GetPublicKey();
    // The label goes in without its terminating zero. Both sides must build these bytes
    // identically, or their keys will differ.
    std::vector<std::uint8_t> info(kKeyLabel, kKeyLabel + sizeof(kKeyLabel) - 1);
    info.insert(info.end(), serverPublic, serverPublic + kX25519KeySize);
    info.insert(info.end(), clientPublic, clientPublic + kX25519KeySize);
    std::uint8_t keys[2 * kKeySize]; // client to server, then server to client
    const bool drawn = ComputeHKDFSHA256(handshakeNonce, nonceSize, secret, sizeof(secret), info.data(), info.size(), keys, sizeof(keys));
    std::memset(secret, 0, sizeof(secret));
    if (!drawn)
        return nullptr;
    const std::uint8_t* toServer = keys;
    const std::uint8_t* toClient = keys + kKeySize;
    // The constructor takes the sending key first, so the two sides pass the same pair in opposite
    // order and one side's sending key is the other's receiving key.
    auto seal = side == kServerSide ? std::make_unique<ConnectionSeal>(toClient, toServer) : std::make_unique<ConnectionSeal>(toServer, toClient);
    std::memset(keys, 0, sizeof(keys));
    return seal;
}

ConnectionSeal::ConnectionSeal(const std::uint8_t sendKey[kKeySize], const std::uint8_t receiveKey[kKeySize])
    : m_Send(std::make_unique<ChaCha20Poly1305>(sendKey)), m_Receive(std::make_unique<ChaCha20Poly1305>(receiveKey))
{
}

ConnectionSeal::~ConnectionSeal() = default;

// Byte 0 is the channel, bytes 1 to 3 stay zero and bytes 4 to 11 hold the counter, big-endian:
// channel 2 with counter 258 ends in 01 02. The channels share a key and each count from 1, so
// without the channel byte their nonces would repeat.
void ConnectionSeal::Nonce(int channel, std::uint64_t counter, std::uint8_t out[12])
{
    std::memset(out, 0, 12);
    out[0] = static_cast<std::uint8_t>(channel);
    for (int i = 0; i < 8; ++i)
        out[4 + i] = static_cast<std::uint8_t>(counter >> (56 - 8 * i));
}

bool ConnectionSeal::Seal(int channel, const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& out)
{
    out.clear();
    // A counter at its maximum is refused, since wrapping round would use old nonces again.
    if (channel < 0 || channel >= kChannelCount || m_SendCounter[channel] == std::numeric_limits<std::uint64_t>::max())
        return false;
    // Incremented before use, so the first message carries 1 and 0 can mean that nothing was
    // opened. A failed seal still spends its number.
    const std::uint64_t counter = ++m_SendCounter[channel];
    std::uint8_t nonce[12];
    Nonce(channel, counter, nonce);
    out.reserve(size + kOverhead);
    // The counter travels unencrypted because the receiver needs it to rebuild the nonce; a
    // changed one gives another nonce, and the tag no longer fits.
    for (int i = 0; i < kCounterSize; ++i)
        out.push_back(static_cast<std::uint8_t>(counter >> (56 - 8 * i)));
    if (!m_Send->Seal(nonce, nullptr, 0, data, size, out))
    {
        out.clear();
        return false;
    }
    return true;
}

bool ConnectionSeal::Open(int channel, const std::uint8_t* data, size_t size, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (channel < 0 || channel >= kChannelCount || data == nullptr || size < kOverhead)
        return false;
    std::uint64_t counter = 0;
    for (int i = 0; i < kCounterSize; ++i)
        counter = (counter << 8) | data[i];
    Window& window = m_Windows[channel];
    if (counter == 0)
        return false;
    if (counter <= window.newest)
    {
        const std::uint64_t behind = window.newest - counter;
        // With newest at 100, counter 37 is 63 behind and may still open once, while 36 is
        // refused.
        if (behind >= kWindow || (window.seen >> behind) & 1)
            return false;
    }
    std::uint8_t nonce[12];
    Nonce(channel, counter, nonce);
    if (!m_Receive->Open(nonce, nullptr, 0, data + kCounterSize, size - kCounterSize, out))
        return false;
    // Only a message that opened moves the window: forged counters cannot push genuine ones out.
    if (counter > window.newest)
    {
        const std::uint64_t ahead = counter - window.newest;
        // Shifting a 64-bit value by 64 or more is undefined, so a jump that large clears the
        // history instead. Going from 100 to 103 moves the bit for 100 to bit 3, and bit 0 then
        // marks 103.
        window.seen = ahead >= kWindow ? 0 : window.seen << ahead;
        window.seen |= 1;
        window.newest = counter;
    }
    else
        window.seen |= std::uint64_t(1) << (window.newest - counter);
    return true;
}
