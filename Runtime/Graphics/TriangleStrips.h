// Triangle strips: counting a strip's real triangles, unrolling a strip into a triangle list and
// building one strip from a list. A strip of n indices holds the triangles (s[i], s[i+1], s[i+2]) for
// i = 0 .. n - 3; one with two equal corners only links strips; every odd one has its first two
// corners swapped to keep a common winding.
#pragma once

#include <cstdint>
#include <vector>

// The triangles whose three corners differ (0 for fewer than 3 indices).
int CountTrianglesInStrip(const uint16_t* strip, int indexCount);
int CountTrianglesInStrip(const uint32_t* strip, int indexCount);
// Appends the strip's real triangles to `out` (which is not cleared), odd ones with their first two
// corners swapped.
void Destripify(const uint16_t* strip, int indexCount, std::vector<uint32_t>& out);
void Destripify(const uint32_t* strip, int indexCount, std::vector<uint32_t>& out);
// Builds one strip from the triangle list (indexCount / 3 triangles; a remainder is ignored) with the
// mesh subsystem's strip builder. 1 when it made exactly one strip, which then replaces `out`; 0
// otherwise, leaving `out` alone.
int Stripify(const uint32_t* indices, int indexCount, std::vector<uint32_t>& out);
