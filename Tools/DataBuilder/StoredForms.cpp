// The classes whose stored form differs from their description: animation clips with compressed
// rotation curves, and compressed meshes, whose packed record is kept as described.
#include "Tools/DataBuilder/StoredForms.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/CompressedAnimationCurve.h"
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <vector>

namespace DataBuilder
{
namespace
{
// Compressed and plain rotation curves hold no references.
class NoReferences : public ReferenceCodec
{
public:
    Json DecodeReference(int32_t, int32_t) override { return nullptr; }
    bool EncodeReference(const Json&, int32_t&, int32_t&, std::string& error) override
    {
        error = "no reference expected here";
        return false;
    }
};

bool IsSet(const Json& fields, const char* name)
{
    if (!fields.is_object() || !fields.contains(name))
        return false;
    const Json& v = fields[name];
    return v.is_boolean() ? v.get<bool>() : (v.is_number_integer() && v.get<int64_t>() != 0);
}

// The element node of the vector field `name` of a record, or null.
const FieldType* ElementType(const FieldType& root, const std::string& name)
{
    for (const FieldType& field : root.children)
        if (field.name == name && field.children.size() == 1 && field.children[0].isArray &&
            field.children[0].children.size() == 2)
            return &field.children[0].children[1];
    return nullptr;
}

// A compressed clip is read with the flag clear, so that the engine takes its rotation curves in
// plain form; the flag is set again once it is read, and the clip's writer compresses them.
bool ClipToReadable(Json& fields, CodecError& error)
{
    if (!IsSet(fields, "m_Compressed"))
        return true;
    if (fields.contains("m_CompressedRotationCurves") && !fields["m_CompressedRotationCurves"].empty())
    {
        error.field = "m_CompressedRotationCurves";
        error.message = "a compressed clip is described with its rotation curves in plain form (m_RotationCurves); "
                        "the builder compresses them";
        return false;
    }
    fields["m_Compressed"] = false;
    return true;
}

void ClipAfterRead(Object& object, const Json& describedFields)
{
    if (IsSet(describedFields, "m_Compressed"))
        static_cast<AnimationClip&>(object).SetCompressed(true);
}

// A stored compressed clip is described with its rotation curves unpacked (as the player holds them).
bool ClipToDescription(const FieldType& root, Json& fields, CodecError& error)
{
    if (!IsSet(fields, "m_Compressed"))
        return true;
    const FieldType* compressedType = ElementType(root, "m_CompressedRotationCurves");
    const FieldType* plainType = ElementType(root, "m_RotationCurves");
    if (compressedType == nullptr || plainType == nullptr || !fields["m_CompressedRotationCurves"].is_array())
    {
        error.field = "m_CompressedRotationCurves";
        error.message = "the stored type tree has no compressed rotation curves";
        return false;
    }
    NoReferences refs;
    Json plain = Json::array();
    const Json& records = fields["m_CompressedRotationCurves"];
    for (size_t i = 0; i < records.size(); ++i)
    {
        const std::string field = "m_CompressedRotationCurves[" + std::to_string(i) + "]";
        std::vector<uint8_t> bytes;
        FieldPath path;
        CompressedAnimationCurve record;
        if (EncodeValue(*compressedType, records[i], refs, bytes, path, error))
        {
            BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
            reader.Transfer(record, "data");
            if (reader.HasError() || reader.GetRemaining() != 0)
            {
                error.message = "the stored record does not match the compressed rotation curve's form";
                error.field = field;
                return false;
            }
        }
        else
        {
            error.field = field + (error.field.empty() ? "" : "." + error.field);
            return false;
        }
        QuaternionCurve curve;
        if (!record.DecompressQuatCurve(curve))
        {
            error.field = field;
            error.message = "the compressed rotation curve is damaged (its packed times, values and slopes disagree "
                            "or are cut short)";
            return false;
        }
        std::vector<uint8_t> plainBytes;
        BinaryWriteTransfer writer(plainBytes);
        writer.Transfer(curve, "data");
        writer.Flush();
        size_t offset = 0;
        Json value;
        if (!DecodeValue(*plainType, plainBytes.data(), plainBytes.size(), offset, refs, value, error) ||
            offset != plainBytes.size())
        {
            error.field = field;
            if (error.message.empty())
                error.message = "the unpacked rotation curve does not match the stored type tree";
            return false;
        }
        plain.push_back(std::move(value));
    }
    fields["m_RotationCurves"] = std::move(plain);
    fields["m_CompressedRotationCurves"] = Json::array();
    return true;
}

// A compressed mesh stores its packed record as described. The engine unpacks the record when it
// reads the mesh and packs the arrays again when it writes it, and that is not exact: a value
// quantised to the top of its range may unpack one step below it, so packing again gives another
// range and other bytes, and every dump and build would drift. A record the engine's reader would
// empty as damaged is refused here, as the player would refuse the mesh.
bool MeshKeptFields(const FieldType& root, const Json& fields, std::vector<std::string>& kept,
                    CodecError& error)
{
    if (!IsSet(fields, "m_MeshCompression"))
        return true;
    const FieldType* recordType = nullptr;
    for (const FieldType& field : root.children)
        if (field.name == "m_CompressedMesh")
            recordType = &field;
    if (recordType == nullptr || !fields.contains("m_CompressedMesh"))
    {
        error.field = "m_CompressedMesh";
        error.message = "the type tree has no compressed mesh record";
        return false;
    }
    NoReferences refs;
    std::vector<uint8_t> bytes;
    FieldPath path;
    if (!EncodeValue(*recordType, fields["m_CompressedMesh"], refs, bytes, path, error))
    {
        error.field = "m_CompressedMesh" + (error.field.empty() ? "" : "." + error.field);
        return false;
    }
    CompressedMesh record;
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    reader.Transfer(record, "m_CompressedMesh");
    std::string problem = reader.HasError() || reader.GetRemaining() != 0
                              ? std::string("the record does not match the compressed mesh's form")
                              : record.ClearDamagedVectors();
    if (!problem.empty())
    {
        error.field = "m_CompressedMesh";
        error.message = "the compressed mesh cannot be read: " + problem;
        return false;
    }
    kept.push_back("m_CompressedMesh");
    return true;
}

const StoredForm kStoredForms[] = {
    {"AnimationClip", &ClipToReadable, &ClipAfterRead, &ClipToDescription, nullptr},
    {"Mesh", nullptr, nullptr, nullptr, &MeshKeptFields},
};
} // namespace

const StoredForm* FindStoredForm(const std::string& className)
{
    for (const StoredForm& form : kStoredForms)
        if (form.className == className)
            return &form;
    return nullptr;
}
} // namespace DataBuilder
