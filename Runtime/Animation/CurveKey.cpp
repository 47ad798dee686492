// CurveKey: the ELF hash of curve addresses and key equality.
#include "Runtime/Animation/CurveKey.h"

#include <cstring>

// After each byte the top four bits are folded into bits 4-7 and cleared, so the result stays
// below 2^28 and the next shift loses nothing. "ab" gives 97 * 16 + 98 = 1650; an empty string
// gives 0.
std::uint32_t ElfHash(const char* text)
{
    std::uint32_t h = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        // Each byte as a signed char: bytes above 127 subtract, as the stored hashes expect.
        h = (h << 4) + (std::uint32_t)(std::int32_t)(signed char)*p;
        const std::uint32_t g = h & 0xF0000000u;
        h = (h ^ g) ^ (g >> 24);
    }
    return h;
}

std::uint32_t ComputeCurveKeyHash(const char* path, const char* attribute, int classID)
{
    // Exclusive-or ignores order, so swapping path and attribute gives the same hash; key equality
    // must still compare the strings.
    const std::uint32_t h = ElfHash(path) ^ ElfHash(attribute) ^ (std::uint32_t)classID;
    return h < 2 ? 2 : h;
}

std::uint32_t CachedCurveKeyHash(std::uint32_t& cache, const char* path, const char* attribute, int classID)
{
    // Zero can mean "not yet computed" because a computed hash is at least 2. A caller that
    // changes the path, attribute or class must reset the cache to 0.
    if (cache == 0)
        cache = ComputeCurveKeyHash(path, attribute, classID);
    return cache;
}

CurveKey::CurveKey(const char* path_, int classID_, const char* attribute_, Object* script_)
    : CurveKey(path_, classID_, attribute_, script_, ComputeCurveKeyHash(path_, attribute_, classID_))
{
}

CurveKey::CurveKey(const char* path_, int classID_, const char* attribute_, Object* script_, std::uint32_t hash_)
    : path(path_), classID(classID_), attribute(attribute_), script(script_), hash(hash_)
{
}

bool CurveKey::operator==(const CurveKey& other) const
{
    // The cheap comparisons come first, so the strings are read only when the hashes agree.
    return hash == other.hash && classID == other.classID && script == other.script &&
           std::strcmp(path, other.path) == 0 && std::strcmp(attribute, other.attribute) == 0;
}
