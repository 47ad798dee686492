// SHA-1 digests through libcrypto's one-shot EVP interface.
#include "Platform/Crypto/SHA1.h"

#include <openssl/evp.h>

#include <cstring>

// Hashes a block of bytes in one call and, on request, spells the digest as text. The string forms
// end in the raw one, whose failure they turn into an empty string.
bool ComputeSHA1Hash(const void* data, size_t size, std::uint8_t out[kSHA1DigestSize])
{
    unsigned int length = 0;
    if (EVP_Digest(data, size, out, &length, EVP_sha1(), nullptr) != 1 || length != kSHA1DigestSize)
    {
        std::memset(out, 0, kSHA1DigestSize);
        return false;
    }
    return true;
}

std::string ComputeSHA1HashString(const void* data, size_t size)
{
    std::uint8_t digest[kSHA1DigestSize];
    // Empty input is no failure: it still gives 40 digits.
    if (!ComputeSHA1Hash(data, size, digest))
        return std::string();
    static const char kDigits[] = "0123456789abcdef";
    std::string text(kSHA1DigestSize * 2, '0');
    for (int i = 0; i < kSHA1DigestSize; ++i)
    {
        // High half first: 0xA7 becomes "a7".
        text[i * 2] = kDigits[digest[i] >> 4];
        text[i * 2 + 1] = kDigits[digest[i] & 15];
    }
    return text;
}

std::string ComputeSHA1HashString(const std::string& text)
{
    // The stored size is used, so embedded zero bytes are hashed too.
    return ComputeSHA1HashString(text.data(), text.size());
}
