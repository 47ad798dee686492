// X25519 key pairs and their shared secrets over libcrypto's EVP interface.
#include "Platform/Crypto/X25519KeyPair.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <cstring>

// Generates a key pair on construction and derives shared secrets with it. The constructor cannot
// return a failure, so it leaves m_Key empty instead, and DeriveSharedSecret then returns false.
// The private key stays inside the libcrypto object that this struct owns and frees.
struct X25519KeyPair::Key
{
    EVP_PKEY* key = nullptr;
    ~Key() { EVP_PKEY_free(key); }
};

X25519KeyPair::X25519KeyPair()
{
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_id(EVP_PKEY_X25519, nullptr);
    EVP_PKEY* key = nullptr;
    if (context != nullptr && EVP_PKEY_keygen_init(context) > 0 && EVP_PKEY_keygen(context, &key) > 0)
    {
        // Passes the buffer's size in and receives the written size back.
        size_t length = kX25519KeySize;
        if (EVP_PKEY_get_raw_public_key(key, m_Public, &length) > 0 && length == kX25519KeySize)
        {
            m_Key = std::make_unique<Key>();
            m_Key->key = key;
            // Ownership has moved to m_Key; with the local pointer null, the shared cleanup below
            // frees the key only on failure.
            key = nullptr;
        }
    }
    EVP_PKEY_free(key);
    EVP_PKEY_CTX_free(context);
}

X25519KeyPair::~X25519KeyPair() = default;

bool X25519KeyPair::DeriveSharedSecret(const std::uint8_t otherPublic[kX25519KeySize], std::uint8_t out[kX25519KeySize]) const
{
    std::memset(out, 0, kX25519KeySize);
    if (!m_Key)
        return false;
    EVP_PKEY* other = EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, otherPublic, kX25519KeySize);
    // A peer key that could not be built leaves the context null, which stops the chain below at
    // its first test.
    EVP_PKEY_CTX* context = other != nullptr ? EVP_PKEY_CTX_new(m_Key->key, nullptr) : nullptr;
    size_t length = kX25519KeySize;
    bool derived = context != nullptr && EVP_PKEY_derive_init(context) > 0 && EVP_PKEY_derive_set_peer(context, other) > 0 &&
                   EVP_PKEY_derive(context, out, &length) > 0 && length == kX25519KeySize;
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(other);
    // libcrypto refuses an all-zero secret itself; the check stays for libraries that do not.
    static const std::uint8_t kZeros[kX25519KeySize] = {};
    // An all-zero result would not depend on the private key, so it counts as failure.
    if (derived && CRYPTO_memcmp(out, kZeros, kX25519KeySize) == 0)
        derived = false;
    // A failed derivation may have written part of the output.
    if (!derived)
        std::memset(out, 0, kX25519KeySize);
    return derived;
}
