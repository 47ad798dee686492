// Fuzz entry for the data builder's description reader: any text gives a description or one error
// with a message, never a crash. What parses is checked and numbered, and each object's fields are
// merged over the zero values of a fixed type tree holding every field kind, encoded, decoded and
// encoded again, which must give the same bytes.
#include "Tools/DataBuilder/Description.h"

#include <cstdint>
#include <cstdlib>
#include <map>

using namespace DataBuilder;

namespace
{
FieldType Leaf(const char* name, const char* type)
{
    FieldType t;
    t.name = name;
    t.type = type;
    return t;
}

FieldType Node(const char* name, const char* type, std::vector<FieldType> children, int metaFlag = 0)
{
    FieldType t = Leaf(name, type);
    t.children = std::move(children);
    t.metaFlag = metaFlag;
    return t;
}

FieldType ArrayOf(FieldType element)
{
    FieldType array = Node("Array", "Array", {Leaf("size", "int"), std::move(element)}, kFieldAlignBytesFlag);
    array.children[1].name = "data";
    array.isArray = true;
    return array;
}

FieldType String(const char* name) { return Node(name, "string", {ArrayOf(Leaf("data", "char"))}); }
FieldType Reference(const char* name) { return Node(name, "PPtr<Object>", {Leaf("m_FileID", "int"), Leaf("m_PathID", "SInt32")}); }

// A class with a field of each kind the codec knows.
const FieldType& ThingType()
{
    static const FieldType thing = Node("Base", "Thing", {
        String("m_Name"),
        Node("m_Flag", "bool", {}, kFieldAlignBytesFlag),
        Leaf("m_Layer", "UInt32"),
        Leaf("m_Big", "UInt64"),
        Leaf("m_Small", "SInt8"),
        Leaf("m_Weight", "float"),
        Leaf("m_Nan", "double"),
        String("m_Raw"),
        Node("m_Bytes", "vector", {ArrayOf(Leaf("data", "UInt8"))}),
        Node("m_Numbers", "vector", {ArrayOf(Leaf("data", "SInt32"))}),
        Node("m_Position", "Vector3f", {Leaf("x", "float"), Leaf("y", "float"), Leaf("z", "float")}),
        Node("m_Parts", "vector", {ArrayOf(Node("data", "Part", {String("m_Name"), Leaf("m_Weight", "float")}))}),
        Node("m_Map", "map", {ArrayOf(Node("data", "pair", {String("first"), Leaf("second", "int")}))}),
        Reference("m_Self"),
        Reference("m_Other"),
        Reference("m_External"),
        Reference("m_None"),
    });
    return thing;
}

// References within the one described file by id or path ID; any other file is file ID 1.
class FileReferences : public ReferenceCodec
{
public:
    explicit FileReferences(const DescribedFile& file) : m_File(file)
    {
        for (const DescribedObject& o : file.objects)
        {
            m_PathIDs[o.id] = o.pathID;
            m_IDs[o.pathID] = o.id;
        }
    }
    Json DecodeReference(int32_t fileID, int32_t pathID) override
    {
        if (fileID == 0 && pathID == 0)
            return nullptr;
        if (fileID == 0 && m_IDs.count(pathID))
            return m_IDs[pathID];
        return Json::object({{"file", fileID == 0 ? m_File.file : std::string("other")}, {"pathID", pathID}});
    }
    bool EncodeReference(const Json& value, int32_t& fileID, int32_t& pathID, std::string& error) override
    {
        fileID = pathID = 0;
        if (value.is_null())
            return true;
        if (value.is_string() && m_PathIDs.count(value.get<std::string>()))
        {
            pathID = static_cast<int32_t>(m_PathIDs[value.get<std::string>()]);
            return true;
        }
        if (value.is_object() && value.size() == 2 && value.contains("file") && value["file"].is_string() &&
            value.contains("pathID") && value["pathID"].is_number_integer())
        {
            fileID = value["file"].get<std::string>() == m_File.file ? 0 : 1;
            pathID = static_cast<int32_t>(value["pathID"].get<int64_t>());
            return true;
        }
        error = "not a reference";
        return false;
    }

private:
    const DescribedFile& m_File;
    std::map<std::string, int64_t> m_PathIDs;
    std::map<int64_t, std::string> m_IDs;
};

void Check(const DescribedFile& file)
{
    FileReferences refs(file);
    size_t count = 0;
    for (const DescribedObject& object : file.objects)
    {
        if (++count > 64)
            break; // enough to see every kind; keeps each input fast
        Json fields = ZeroValue(ThingType());
        CodecError error;
        if (!MergeObject(ThingType(), fields, object.fields, error))
        {
            if (error.message.empty())
                std::abort(); // a refusal always says why
            continue;
        }
        std::vector<uint8_t> bytes;
        if (!EncodeObject(ThingType(), fields, refs, bytes, error))
        {
            if (error.message.empty())
                std::abort();
            continue;
        }
        Json decoded;
        std::vector<uint8_t> again;
        if (!DecodeObject(ThingType(), bytes, refs, decoded, error) || !EncodeObject(ThingType(), decoded, refs, again, error) ||
            again != bytes)
            std::abort(); // what was written reads back and writes the same bytes
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<DescribedFile> files(1);
    BuildError error;
    if (!ParseDescription(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json", files[0], error))
    {
        if (error.message.empty() || error.ToString().empty())
            std::abort();
        return 0;
    }
    if (!CheckAndNumber(files, error))
    {
        if (error.message.empty())
            std::abort();
        return 0;
    }
    for (const DescribedObject& object : files[0].objects)
        if (object.pathID <= 0 || object.pathID > INT32_MAX)
            std::abort(); // every object is numbered, inside the file's range
    Check(files[0]);
    return 0;
}
