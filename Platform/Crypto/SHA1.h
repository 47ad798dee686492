// SHA-1 digests, used to name the folders and files of the download cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

enum { kSHA1DigestSize = 20 };

// The 20-byte digest of the bytes. False only when the crypto library fails (out is zeroed then).
bool ComputeSHA1Hash(const void* data, size_t size, std::uint8_t out[kSHA1DigestSize]);
// The digest as 40 lower-case hexadecimal digits (empty when the crypto library fails).
std::string ComputeSHA1HashString(const void* data, size_t size);
std::string ComputeSHA1HashString(const std::string& text);
