// HMAC-SHA256 and HKDF-SHA256 over libcrypto.
#include "Platform/Crypto/HMACSHA256.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Computes keyed digests and derives keys from them. The derivation runs entirely on the HMAC
// function: one call condenses salt and secret into an intermediate key, then one call per 32-byte
// block stretches that key to the wanted length. Both report failure by returning false with a
// zeroed output.
bool ComputeHMACSHA256(const void* key, size_t keySize, const void* data, size_t size, std::uint8_t out[kHMACSHA256Size])
{
    static const unsigned char kNoKey = 0;
    unsigned int length = 0;
    // An empty key is passed as a valid pointer with length 0, so the library does not see a null
    // key.
    const unsigned char* result = HMAC(EVP_sha256(), keySize ? key : &kNoKey, static_cast<int>(keySize),
                                       static_cast<const unsigned char*>(data), size, out, &length);
    if (result == nullptr || length != kHMACSHA256Size)
    {
        std::memset(out, 0, kHMACSHA256Size);
        return false;
    }
    return true;
}

bool ComputeHKDFSHA256(const void* salt, size_t saltSize, const void* secret, size_t secretSize, const void* info, size_t infoSize,
                       std::uint8_t* out, size_t outSize)
{
    // Cleared first so that the early returns leave zeros; out must therefore not overlap the
    // inputs.
    std::memset(out, 0, outSize);
    // The block counter is a single byte starting at 1, which limits the output to 255 blocks, or
    // 8160 bytes.
    if (outSize > 255 * size_t(kHMACSHA256Size))
        return false;
    std::uint8_t pseudoRandomKey[kHMACSHA256Size];
    // The salt serves as the HMAC key and the secret as the data.
    if (!ComputeHMACSHA256(salt, saltSize, secret, secretSize, pseudoRandomKey))
        return false;
    // T(i) = HMAC(PRK, T(i-1) | info | i), concatenated until outSize bytes are had.
    std::vector<std::uint8_t> block;
    std::uint8_t previous[kHMACSHA256Size];
    size_t previousSize = 0;
    bool ok = true;
    for (size_t done = 0, counter = 1; ok && done < outSize; ++counter)
    {
        // previousSize is 0 in the first round, so the still unset buffer is not read.
        block.assign(previous, previous + previousSize);
        block.insert(block.end(), static_cast<const std::uint8_t*>(info), static_cast<const std::uint8_t*>(info) + infoSize);
        block.push_back(static_cast<std::uint8_t>(counter));
        ok = ComputeHMACSHA256(pseudoRandomKey, sizeof(pseudoRandomKey), block.data(), block.size(), previous);
        previousSize = kHMACSHA256Size;
        // The last block may be cut: for 50 bytes the rounds take 32 and then 18.
        const size_t take = std::min<size_t>(outSize - done, kHMACSHA256Size);
        std::memcpy(out + done, previous, take);
        done += take;
    }
    OPENSSL_cleanse(pseudoRandomKey, sizeof(pseudoRandomKey));
    OPENSSL_cleanse(previous, sizeof(previous));
    // Blocks written before a failure are removed too.
    if (!ok)
        std::memset(out, 0, outSize);
    return ok;
}

bool ConstantTimeEqual(const void* a, const void* b, size_t size)
{
    // An ordinary memcmp may stop at the first difference and so reveal its position through
    // timing.
    return CRYPTO_memcmp(a, b, size) == 0;
}
