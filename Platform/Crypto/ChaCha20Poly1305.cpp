// ChaCha20-Poly1305 sealing and opening over libcrypto's EVP cipher interface.
#include "Platform/Crypto/ChaCha20Poly1305.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstring>

// Seals and opens messages with one key, held as a member and wiped on destruction. A single
// libcrypto context is allocated with the object and set up afresh with key and nonce by each Seal
// or Open. Although both are const, they change that shared context, so calls on one object must
// not overlap. If the allocation failed, both return false.
struct ChaCha20Poly1305::Context
{
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    ~Context() { EVP_CIPHER_CTX_free(context); }
};

ChaCha20Poly1305::ChaCha20Poly1305(const std::uint8_t key[kChaCha20Poly1305KeySize]) : m_Context(std::make_unique<Context>())
{
    std::memcpy(m_Key, key, kChaCha20Poly1305KeySize);
}

ChaCha20Poly1305::~ChaCha20Poly1305()
{
    // OPENSSL_cleanse is used because a plain memset just before the object dies may be optimised
    // away.
    OPENSSL_cleanse(m_Key, sizeof(m_Key));
}

bool ChaCha20Poly1305::Seal(const std::uint8_t nonce[kChaCha20Poly1305NonceSize], const std::uint8_t* associated,
                            size_t associatedSize, const std::uint8_t* plain, size_t plainSize, std::vector<std::uint8_t>& out) const
{
    EVP_CIPHER_CTX* context = m_Context->context;
    // The EVP calls take lengths as int, so larger sizes are refused before the casts.
    if (context == nullptr || plainSize > INT_MAX || associatedSize > INT_MAX)
        return false;
    const size_t start = out.size();
    // With 12 bytes already in out and 100 plain bytes, out grows to 128: text at 12 to 111, tag
    // at 112 to 127. Growing may move the storage, so no input may point into out.
    out.resize(start + plainSize + kChaCha20Poly1305TagSize);
    int length = 0, finalLength = 0;
    // Associated data goes first, with a null output, and is only authenticated. It also sets
    // length, which is why the final step uses length only when there was plain text. The tag can
    // be read only after the final step.
    const bool sealed =
        EVP_EncryptInit_ex(context, EVP_chacha20_poly1305(), nullptr, m_Key, nonce) > 0 &&
        (associatedSize == 0 || EVP_EncryptUpdate(context, nullptr, &length, associated, static_cast<int>(associatedSize)) > 0) &&
        (plainSize == 0 || EVP_EncryptUpdate(context, out.data() + start, &length, plain, static_cast<int>(plainSize)) > 0) &&
        EVP_EncryptFinal_ex(context, out.data() + start + (plainSize ? length : 0), &finalLength) > 0 &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_GET_TAG, kChaCha20Poly1305TagSize, out.data() + start + plainSize) > 0;
    if (!sealed)
        out.resize(start);
    return sealed;
}

bool ChaCha20Poly1305::Open(const std::uint8_t nonce[kChaCha20Poly1305NonceSize], const std::uint8_t* associated,
                            size_t associatedSize, const std::uint8_t* sealed, size_t sealedSize, std::vector<std::uint8_t>& out) const
{
    out.clear();
    EVP_CIPHER_CTX* context = m_Context->context;
    if (context == nullptr || sealedSize < kChaCha20Poly1305TagSize || sealedSize > INT_MAX || associatedSize > INT_MAX)
        return false;
    const size_t plainSize = sealedSize - kChaCha20Poly1305TagSize;
    std::uint8_t tag[kChaCha20Poly1305TagSize];
    // The tag is the last 16 bytes: 116 sealed bytes hold 100 of text.
    std::memcpy(tag, sealed + plainSize, kChaCha20Poly1305TagSize);
    out.resize(plainSize);
    int length = 0, finalLength = 0;
    // Gives the final step a valid pointer when the plain text is empty and out.data() may be
    // null.
    std::uint8_t spare[16];
    // The tag must be set before the final step, which does the comparison.
    const bool opened =
        EVP_DecryptInit_ex(context, EVP_chacha20_poly1305(), nullptr, m_Key, nonce) > 0 &&
        (associatedSize == 0 || EVP_DecryptUpdate(context, nullptr, &length, associated, static_cast<int>(associatedSize)) > 0) &&
        (plainSize == 0 || EVP_DecryptUpdate(context, out.data(), &length, sealed, static_cast<int>(plainSize)) > 0) &&
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_AEAD_SET_TAG, kChaCha20Poly1305TagSize, tag) > 0 &&
        EVP_DecryptFinal_ex(context, plainSize ? out.data() + length : spare, &finalLength) > 0;
    if (!opened)
    {
        // Decrypted bytes reach out before the tag is checked, and clear alone would leave them in
        // the vector's storage.
        OPENSSL_cleanse(out.data(), out.size());
        out.clear();
    }
    return opened;
}
