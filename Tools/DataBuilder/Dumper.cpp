// Turns a serialized file into its description: stored bytes + stored type tree -> JSON fields.
#include "Tools/DataBuilder/Dumper.h"

#include "Tools/DataBuilder/BuilderEngine.h"
#include "Tools/DataBuilder/StoredForms.h"

#include <filesystem>
#include <map>
#include <memory>

namespace DataBuilder
{
namespace
{
// References are not needed while picking names.
class IgnoreReferences : public ReferenceCodec
{
public:
    // The ids that references are written with come out of AssignIDs itself, so they cannot exist
    // yet while it decodes; null is enough to reach m_Name.
    Json DecodeReference(int32_t, int32_t) override { return nullptr; }
    bool EncodeReference(const Json&, int32_t&, int32_t&, std::string&) override { return false; }
};

// Ids for the objects of one file: the object's m_Name when it has a non-empty, unique one, else
// its class name; a name several objects share gets "_<pathID>" appended.
std::map<int64_t, std::string> AssignIDs(const StoredFile& file)
{
    // The first pass collects one candidate per object, in file order, and counts how often each
    // occurs; the second needs the full counts to tell shared names from unique ones.
    std::vector<std::string> candidates;
    std::map<std::string, int> uses;
    for (const StoredObject& object : file.objects)
    {
        std::string candidate = object.className;
        IgnoreReferences ignore;
        Json fields;
        CodecError error;
        // An object that cannot be decoded is no error here and keeps its class name; DumpFile
        // decodes its own objects again and reports the failure then.
        if (DecodeObject(object.type, object.bytes, ignore, fields, error) && fields.contains("m_Name") &&
            fields["m_Name"].is_string() && !fields["m_Name"].get<std::string>().empty())
            candidate = fields["m_Name"].get<std::string>();
        candidates.push_back(candidate);
        ++uses[candidate];
    }
    std::map<int64_t, std::string> ids;
    std::map<std::string, bool> taken;
    for (size_t i = 0; i < file.objects.size(); ++i)
    {
        std::string id = candidates[i];
        // Two objects named "Lamp" with path IDs 4 and 9 become "Lamp_4" and "Lamp_9"; neither
        // keeps the plain name.
        if (uses[id] > 1)
            id += "_" + std::to_string(file.objects[i].pathID);
        // A suffixed id can equal another object's own name: if path ID 12 is really called
        // "Lamp_4", it finds that id taken and becomes "Lamp_4_12". The id grows on each round, so
        // the loop ends.
        while (taken[id])
            id += "_" + std::to_string(file.objects[i].pathID);
        taken[id] = true;
        ids[file.objects[i].pathID] = id;
    }
    return ids;
}

// Drops a leading "library/" (8 characters) and leaves other names alone; rfind from position 0
// matches at the start only.
std::string DefaultOutputOf(const std::string& pathName)
{
    return pathName.rfind("library/", 0) == 0 ? pathName.substr(8) : pathName;
}

class FileReferences : public ReferenceCodec
{
public:
    // The file and the id map are kept by reference and must outlive this object; DumpFile
    // declares both before it.
    FileReferences(const StoredFile& file, const std::map<int64_t, std::string>& ids, const std::string& pathName,
                   const std::string& folder)
        : m_File(file), m_IDs(ids), m_PathName(pathName), m_Folder(folder)
    {
    }

    Json DecodeReference(int32_t fileID, int32_t pathID) override
    {
        if (fileID == 0 && pathID == 0)
            return nullptr;
        if (fileID == 0)
        {
            auto it = m_IDs.find(pathID);
            if (it != m_IDs.end())
                return it->second;
            // A path ID that no object of this file has is kept as a number, so the dangling
            // reference still shows in the description.
            return Json::object({{"file", m_PathName}, {"pathID", pathID}});
        }
        // File ID 0 is the file itself and externals count from 1: with two externals, 1 and 2 are
        // valid, and 3 is written as a "<bad file ID 3>" marker instead of stopping the dump.
        if (fileID < 0 || static_cast<size_t>(fileID) > m_File.externals.size())
            return Json::object({{"file", "<bad file ID " + std::to_string(fileID) + ">"}, {"pathID", pathID}});
        const std::string& external = m_File.externals[static_cast<size_t>(fileID) - 1];
        const std::map<int64_t, std::string>* ids = SiblingIDs(external);
        if (ids != nullptr)
        {
            auto it = ids->find(pathID);
            if (it != ids->end())
                return Json::object({{"file", external}, {"id", it->second}});
        }
        return Json::object({{"file", external}, {"pathID", pathID}});
    }
    bool EncodeReference(const Json&, int32_t&, int32_t&, std::string&) override { return false; }

private:
    // The ids of another file of the same folder, read once; null when it is not there.
    const std::map<int64_t, std::string>* SiblingIDs(const std::string& pathName)
    {
        // A null entry counts as an answer too, so a sibling that is absent or unreadable is tried
        // once and not again for each reference.
        auto it = m_Siblings.find(pathName);
        if (it != m_Siblings.end())
            return it->second.get();
        std::unique_ptr<std::map<int64_t, std::string>> ids;
        std::string output = DefaultOutputOf(pathName);
        if (IsSafeRelativePath(output))
        {
            std::string path = (std::filesystem::path(m_Folder) / output).string();
            StoredFile sibling;
            std::string error;
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec) && ReadStoredFile(path, sibling, error))
                ids = std::make_unique<std::map<int64_t, std::string>>(AssignIDs(sibling));
        }
        // The pointer is taken before the move empties ids. The map owns the id table through a
        // unique_ptr, so the table stays in place when more siblings are added.
        const std::map<int64_t, std::string>* result = ids.get();
        m_Siblings[pathName] = std::move(ids);
        return result;
    }

    const StoredFile& m_File;
    const std::map<int64_t, std::string>& m_IDs;
    std::string m_PathName;
    std::string m_Folder;
    std::map<std::string, std::unique_ptr<std::map<int64_t, std::string>>> m_Siblings;
};
} // namespace

// Ids are assigned to all objects first, because a reference may point to an object later in the
// file. On failure, error names the object, and out may already hold the objects described before
// it.
bool DumpFile(const std::string& path, const std::string& pathName, Json& out, BuildError& error)
{
    error = BuildError();
    std::filesystem::path fsPath(path);
    std::string name = pathName.empty() ? fsPath.filename().string() : pathName;
    // The built-in resources are addressed under the library folder everywhere.
    if (pathName.empty() && name == "talmar default resources")
        name = "library/talmar default resources";
    error.file = name;
    StoredFile file;
    std::string message;
    if (!ReadStoredFile(path, file, message))
    {
        error.message = message;
        return false;
    }
    std::map<int64_t, std::string> ids = AssignIDs(file);
    // A path without a folder part gives an empty folder, so siblings are then looked for in the
    // current directory.
    FileReferences refs(file, ids, name, fsPath.parent_path().string());

    out = Json::object();
    out["file"] = name;
    out["objects"] = Json::array();
    for (const StoredObject& object : file.objects)
    {
        Json fields;
        CodecError codec;
        const StoredForm* form = FindStoredForm(object.className);
        // The class's own conversion, where there is one, rewrites the decoded fields in place, so
        // it must run after DecodeObject has succeeded; both report through the same codec error.
        if (!DecodeObject(object.type, object.bytes, refs, fields, codec) ||
            (form != nullptr && form->toDescription != nullptr && !form->toDescription(object.type, fields, codec)))
        {
            error.object = ids[object.pathID];
            error.className = object.className;
            error.field = codec.field;
            error.message = codec.message;
            return false;
        }
        Json entry = Json::object();
        entry["id"] = ids[object.pathID];
        entry["class"] = object.className;
        entry["pathID"] = object.pathID;
        entry["fields"] = std::move(fields);
        out["objects"].push_back(std::move(entry));
    }
    return true;
}

std::string DescriptionToText(const Json& description)
{
    // Invalid UTF-8 never reaches here (the codec writes such strings as hex), so the strict
    // handler cannot throw.
    return description.dump(2) + "\n";
}
} // namespace DataBuilder
