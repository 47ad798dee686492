// CurveKey: the address of one animated property across the clips of one animation (transform
// path, class, attribute, script), with its cached hash and the index of its bound target; and
// the hash itself.
#pragma once

#include <cstdint>

class Object;

// The ELF string hash of the bytes of `text`, each taken as a signed byte.
std::uint32_t ElfHash(const char* text);
// ElfHash(path) ^ ElfHash(attribute) ^ classID, with 0 and 1 (the key set's empty and deleted
// markers) replaced by 2.
std::uint32_t ComputeCurveKeyHash(const char* path, const char* attribute, int classID);

struct CurveKey
{
    const char* path = "";      // borrowed from the clip's curve record; empty: the root
    int classID = -1;
    const char* attribute = ""; // borrowed
    Object* script = nullptr;   // a MonoScript, for class 114 only
    std::uint32_t hash = 0;
    int boundIndex = -1;        // the position of its BoundTarget in the bound list

    CurveKey() = default;
    // The key with its hash computed.
    CurveKey(const char* path, int classID, const char* attribute, Object* script);
    // The key with a hash already known (the clip's cached one).
    CurveKey(const char* path, int classID, const char* attribute, Object* script, std::uint32_t hash);

    // Same hash, class and script, and byte-wise equal path and attribute.
    bool operator==(const CurveKey& other) const;
    bool operator!=(const CurveKey& other) const { return !(*this == other); }
};

// The hash of a curve record, computed once and cached in the record's hash word (0: not yet).
std::uint32_t CachedCurveKeyHash(std::uint32_t& cache, const char* path, const char* attribute, int classID);
