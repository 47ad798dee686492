// X25519KeyPair: a fresh X25519 key pair over libcrypto, and the shared secret it makes with the
// other side's public key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

enum { kX25519KeySize = 32 };

class X25519KeyPair
{
public:
    // A new random key pair; IsValid is false when the crypto library could not make one.
    X25519KeyPair();
    ~X25519KeyPair();
    X25519KeyPair(const X25519KeyPair&) = delete;
    X25519KeyPair& operator=(const X25519KeyPair&) = delete;

    bool IsValid() const { return m_Key != nullptr; }
    const std::uint8_t* GetPublicKey() const { return m_Public; }
    // The 32-byte secret shared with the owner of otherPublic. False for a key that makes no secret
    // (a low-order point gives all zeros) or when the crypto library fails; out is zeroed then.
    bool DeriveSharedSecret(const std::uint8_t otherPublic[kX25519KeySize], std::uint8_t out[kX25519KeySize]) const;

private:
    struct Key;
    std::unique_ptr<Key> m_Key;
    std::uint8_t m_Public[kX25519KeySize] = {};
};
