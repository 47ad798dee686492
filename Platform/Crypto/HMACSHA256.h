// HMAC-SHA256 over libcrypto, the key derivation built on it (HKDF), and a comparison of digests that takes the same time whatever they hold.
#pragma once

#include <cstddef>
#include <cstdint>

enum { kHMACSHA256Size = 32 };

// The 32-byte authentication code of the data under the key (which may be empty). False only when
// the crypto library fails (out is zeroed then).
bool ComputeHMACSHA256(const void* key, size_t keySize, const void* data, size_t size, std::uint8_t out[kHMACSHA256Size]);
// outSize bytes (at most 255 x 32) of key material from a secret, in the extract-and-expand form
// of RFC 5869: a salt (may be empty) and an info text that tells apart the keys drawn from one
// secret. False when the crypto library fails or outSize is too large (out is zeroed then).
bool ComputeHKDFSHA256(const void* salt, size_t saltSize, const void* secret, size_t secretSize, const void* info, size_t infoSize,
                       std::uint8_t* out, size_t outSize);
// Whether the two blocks are equal, in a time that does not depend on where they differ.
bool ConstantTimeEqual(const void* a, const void* b, size_t size);
