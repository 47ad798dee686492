// FastPropertyName: a shader property name interned as a 32-bit ID. Names of built-in parameters get
// their table index tagged 0x40000000 (vector), 0x80000000 (matrix) or 0xC0000000 (texture); every other
// name gets the next free plain ID, counting from 0.
#pragma once

#include <cstdint>

enum
{
    kBuiltinPropertyVectorTag = 0x40000000,
    kBuiltinPropertyMatrixTag = static_cast<int>(0x80000000u),
    kBuiltinPropertyTextureTag = static_cast<int>(0xC0000000u),
    kBuiltinPropertyTagMask = static_cast<int>(0xC0000000u),
};

struct FastPropertyName
{
    int index = -1; // -1: not initialised

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Interns the name (a name seen before keeps its ID). Safe from any thread.
    void Init(const char* name);
    // The name of the ID: "<noninit>" for -1, a built-in through its table.
    const char* GetName() const;

    bool IsBuiltin() const { return index != -1 && (index & kBuiltinPropertyTagMask) != 0; }
    bool IsBuiltinVector() const { return index != -1 && (index & kBuiltinPropertyTagMask) == kBuiltinPropertyVectorTag; }
    bool IsBuiltinMatrix() const { return index != -1 && (index & kBuiltinPropertyTagMask) == kBuiltinPropertyMatrixTag; }
    bool IsBuiltinTexture() const
    {
        return index != -1 && (index & kBuiltinPropertyTagMask) == kBuiltinPropertyTextureTag;
    }
    // The table index of a built-in.
    int BuiltinIndex() const { return index & ~kBuiltinPropertyTagMask; }

    bool operator==(const FastPropertyName& o) const { return index == o.index; }
    bool operator!=(const FastPropertyName& o) const { return index != o.index; }
    bool operator<(const FastPropertyName& o) const { return index < o.index; }

    // Forgets every interned name; plain IDs count from 0 again.
    static void Cleanup();
};
