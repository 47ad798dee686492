// The data builder's view of one type-tree node: enough to walk serialized bytes field by field.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder
{
// Meta flag of a node that is followed by alignment to 4 bytes (same value as the engine's
// kAlignBytesFlag; kept here so the codec does not depend on the transfer headers).
enum { kFieldAlignBytesFlag = 1 << 14 };

struct FieldType
{
    std::string name;
    std::string type;
    int byteSize = -1;
    bool isArray = false;
    int metaFlag = 0;
    int version = 1;
    std::vector<FieldType> children;

    // Raw byte blocks ("TypelessData") are always padded to 4 after their bytes, without a flag.
    bool AlignsAfter() const { return (metaFlag & kFieldAlignBytesFlag) != 0 || type == "TypelessData"; }
};

// What a node holds, as far as the JSON form is concerned.
enum class FieldKind
{
    kBool,
    kSigned,
    kUnsigned,
    kFloat,
    kDouble,
    kString,    // "string": an array of chars, written as a JSON string
    kReference, // "PPtr<...>": m_FileID and m_PathID
    kArray,     // an array node: "size" then the "data" elements
    kContainer, // a node whose one child is an array node (vector, map, set ...): written as that array
    kRecord,    // any other node with children: a JSON object
    kUnsupported,
};

FieldKind ClassifyField(const FieldType& type);
// The byte size of a primitive leaf (bool, integers, floats); 0 for other kinds.
int PrimitiveSize(const FieldType& type);
// The fewest bytes a value of this type occupies (arrays count as their size field).
size_t MinimumByteSize(const FieldType& type);
} // namespace DataBuilder
