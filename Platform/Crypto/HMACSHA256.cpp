// HMAC-SHA256 over libcrypto.
#include "Platform/Crypto/HMACSHA256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstring>

bool ComputeHMACSHA256(const void* key, size_t keySize, const void* data, size_t size, std::uint8_t out[kHMACSHA256Size])
{
    static const unsigned char kNoKey = 0;
    unsigned int length = 0;
    const unsigned char* result = HMAC(EVP_sha256(), keySize ? key : &kNoKey, static_cast<int>(keySize),
                                       static_cast<const unsigned char*>(data), size, out, &length);
    if (result == nullptr || length != kHMACSHA256Size)
    {
        std::memset(out, 0, kHMACSHA256Size);
        return false;
    }
    return true;
}

bool ConstantTimeEqual(const void* a, const void* b, size_t size)
{
    return CRYPTO_memcmp(a, b, size) == 0;
}
