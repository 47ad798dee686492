// HMAC-SHA256 over libcrypto, and a comparison of digests that takes the same time whatever they hold.
#pragma once

#include <cstddef>
#include <cstdint>

enum { kHMACSHA256Size = 32 };

// The 32-byte authentication code of the data under the key (which may be empty). False only when
// the crypto library fails (out is zeroed then).
bool ComputeHMACSHA256(const void* key, size_t keySize, const void* data, size_t size, std::uint8_t out[kHMACSHA256Size]);
// Whether the two blocks are equal, in a time that does not depend on where they differ.
bool ConstantTimeEqual(const void* a, const void* b, size_t size);
