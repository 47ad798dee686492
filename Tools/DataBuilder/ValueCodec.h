// Serialized bytes <-> JSON values, driven by a type tree, and the merge of described fields
// over the defaults.
#pragma once

#include "Tools/DataBuilder/FieldType.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder
{
using Json = nlohmann::ordered_json;

// How references (PPtr fields) turn into JSON and back. The builder and the dumper each supply one.
class ReferenceCodec
{
public:
    virtual ~ReferenceCodec() = default;
    virtual Json DecodeReference(int32_t fileID, int32_t pathID) = 0;
    // False with a message when the value names nothing that can be referenced.
    virtual bool EncodeReference(const Json& value, int32_t& fileID, int32_t& pathID, std::string& error) = 0;
    // False with a message when the encoded reference names an object that is not of the class the
    // field's type ("PPtr<Shader>") gives. The default knows no objects and accepts everything.
    virtual bool CheckReferenceClass(const std::string& className, int32_t fileID, int32_t pathID, std::string& error)
    {
        (void)className, (void)fileID, (void)pathID, (void)error;
        return true;
    }
};

// Where in an object a value sits: "m_Axes[2].gravity".
class FieldPath
{
public:
    void PushField(const std::string& name);
    void PushIndex(size_t index);
    void Pop();
    std::string ToString() const;

private:
    std::vector<std::string> m_Parts;
};

// A failure with the field it happened at.
struct CodecError
{
    std::string field;
    std::string message;
};

// Reads one value of `type` from bytes[offset..size) into `out`, advancing offset (alignment is
// relative to the start of the buffer). Every count is checked against the bytes left.
bool DecodeValue(const FieldType& type, const uint8_t* bytes, size_t size, size_t& offset, ReferenceCodec& refs,
                 Json& out, CodecError& error);
// Decodes a whole object: the root node's fields into a JSON object; all bytes must be used.
bool DecodeObject(const FieldType& root, const std::vector<uint8_t>& bytes, ReferenceCodec& refs, Json& out,
                  CodecError& error);

// Appends the bytes of `value` as `type`. Checks every value's JSON type and range.
bool EncodeValue(const FieldType& type, const Json& value, ReferenceCodec& refs, std::vector<uint8_t>& out,
                 FieldPath& path, CodecError& error);
bool EncodeObject(const FieldType& root, const Json& fields, ReferenceCodec& refs, std::vector<uint8_t>& out,
                  CodecError& error);

// The zero value of a type: 0, false, "", [], null reference, a record of zero fields.
Json ZeroValue(const FieldType& type);

// Applies described fields over `base` (the decoded defaults). Records merge field by field;
// arrays are replaced, each record element starting from ZeroValue. Unknown fields are errors.
bool MergeValue(const FieldType& type, Json& base, const Json& described, FieldPath& path, CodecError& error);
bool MergeObject(const FieldType& root, Json& base, const Json& described, CodecError& error);

// Helpers shared with the importers.
std::string EncodeBase64(const uint8_t* data, size_t size);
bool DecodeBase64(const std::string& text, std::vector<uint8_t>& out);
bool IsValidUTF8(const std::string& text);
} // namespace DataBuilder
