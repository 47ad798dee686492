// ChaCha20Poly1305: the AEAD cipher over libcrypto under one 32-byte key: sealing adds a 16-byte
// tag; opening refuses anything whose tag does not match its bytes, nonce and associated data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

enum
{
    kChaCha20Poly1305KeySize = 32,
    kChaCha20Poly1305NonceSize = 12,
    kChaCha20Poly1305TagSize = 16,
};

class ChaCha20Poly1305
{
public:
    explicit ChaCha20Poly1305(const std::uint8_t key[kChaCha20Poly1305KeySize]);
    ~ChaCha20Poly1305();
    ChaCha20Poly1305(const ChaCha20Poly1305&) = delete;
    ChaCha20Poly1305& operator=(const ChaCha20Poly1305&) = delete;

    // Appends the sealed text (as long as the plain one) and the tag to out. A nonce must never be
    // used twice under one key. False when the crypto library fails (out is left as it was).
    bool Seal(const std::uint8_t nonce[kChaCha20Poly1305NonceSize], const std::uint8_t* associated, size_t associatedSize,
              const std::uint8_t* plain, size_t plainSize, std::vector<std::uint8_t>& out) const;
    // Replaces out with the plain text of sealed text and tag; false (out emptied) when the tag does
    // not match or the input is shorter than a tag.
    bool Open(const std::uint8_t nonce[kChaCha20Poly1305NonceSize], const std::uint8_t* associated, size_t associatedSize,
              const std::uint8_t* sealed, size_t sealedSize, std::vector<std::uint8_t>& out) const;

private:
    struct Context;
    std::unique_ptr<Context> m_Context;
    std::uint8_t m_Key[kChaCha20Poly1305KeySize];
};
