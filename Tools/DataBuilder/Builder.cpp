// The build: create each described object with the class factory and Reset, turn its default bytes
// into JSON through its type tree, apply imported and described fields, read the result back into
// the object with the engine's binary reader, and write the files. Script behaviours come last:
// once the scripts are compiled and their assemblies loaded, each is bound to its script, so that
// its type tree and default bytes hold the script's fields.
#include "Tools/DataBuilder/Builder.h"

#include "Tools/DataBuilder/BuilderEngine.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/StoredForms.h"
#include "Tools/DataBuilder/TextureImporter.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <memory>

#include <unistd.h>

namespace DataBuilder
{
FieldType FieldTypeFromTypeTree(const TypeTree& tree)
{
    FieldType out;
    out.name = tree.m_Name;
    out.type = tree.m_Type;
    out.byteSize = tree.m_ByteSize;
    out.isArray = tree.m_IsArray != 0;
    out.metaFlag = tree.m_MetaFlag;
    out.version = tree.m_Version;
    out.children.reserve(tree.m_Children.size());
    for (const TypeTree& child : tree.m_Children)
        out.children.push_back(FieldTypeFromTypeTree(child));
    return out;
}

std::vector<std::string> BuildableClassNames()
{
    InitializeBuilderEngine();
    std::vector<int> ids;
    Object::FindDerivedClassIDs(CLASS_Object, ids, true);
    std::vector<std::string> names;
    for (int id : ids)
        names.push_back(Object::GetClassNameOfID(id));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

namespace
{
const char kEngineAssemblyName[] = "TalmarEngine.dll";

// The folder of a description file ("" or ending in '/'): where its imports' settings name files.
std::string FolderOf(const DescribedFile& file)
{
    const size_t slash = file.sourcePath.find_last_of('/');
    return slash == std::string::npos ? std::string() : file.sourcePath.substr(0, slash + 1);
}

// Collects the errors the engine logs while the builder drives it, so that a failing read is
// reported as a build error naming the object. For script behaviours script warnings count too:
// a reference of the wrong class is refused with one.
class EngineErrorCollector
{
public:
    explicit EngineErrorCollector(bool scriptWarningsToo = false)
    {
        const int modes = kError | kAssert | kFatal | (scriptWarningsToo ? kScriptingWarning : 0);
        m_Handle = AddLogEntryHandler([this, modes](const LogEntry& entry) {
            if (entry.mode & modes)
            {
                if (m_First.empty())
                    m_First = entry.message;
                return false;
            }
            return true;
        });
    }
    ~EngineErrorCollector() { RemoveLogEntryHandler(m_Handle); }
    bool Take(std::string& message)
    {
        if (m_First.empty())
            return false;
        message = m_First;
        m_First.clear();
        return true;
    }

private:
    int m_Handle;
    std::string m_First;
};

struct BuiltObject
{
    DescribedObject* description = nullptr;
    size_t fileIndex = 0;
    Object* object = nullptr;
    int classID = CLASS_Undefined;
    // When its stored form keeps fields as described: the bytes the engine wrote right after reading
    // the object, and the bytes stored in their place as long as the engine still writes those.
    std::vector<UInt8> writtenAfterRead, storedInstead;
};

class Build;

// References while the builder works in memory: the binary transfers carry instance IDs there.
class MemoryReferences : public ReferenceCodec
{
public:
    MemoryReferences(Build& build, size_t fileIndex, const std::vector<std::string>* scopes = nullptr)
        : m_Build(build), m_FileIndex(fileIndex), m_Scopes(scopes)
    {
    }
    Json DecodeReference(int32_t fileID, int32_t pathID) override;
    bool EncodeReference(const Json& value, int32_t& fileID, int32_t& pathID, std::string& error) override;
    bool CheckReferenceClass(const std::string& className, int32_t fileID, int32_t pathID, std::string& error) override;

private:
    Build& m_Build;
    size_t m_FileIndex;
    const std::vector<std::string>* m_Scopes; // of an object a template copy made: its copies' prefixes
};

class Build : public InstanceLocator
{
public:
    Build(std::vector<DescribedFile>& files, const std::string& outputFolder, const BuildOptions& options)
        : m_Files(files), m_OutputFolder(outputFolder), m_Options(options)
    {
    }
    ~Build()
    {
        // Behaviours first: they hold instances of the script classes.
        for (auto& objects : m_Objects)
            for (BuiltObject& o : objects)
                if (o.classID == CLASS_MonoBehaviour && o.object != nullptr)
                {
                    DestroyObject(o.object);
                    o.object = nullptr;
                }
        for (auto& objects : m_Objects)
            for (BuiltObject& o : objects)
                if (o.object != nullptr)
                    DestroyObject(o.object);
        if (m_OwnScriptManager != nullptr)
            DestroyObject(m_OwnScriptManager);
    }

    bool Run(BuildError& error)
    {
        if (!PlaceGlobalManagers(error) || !CheckAndNumber(m_Files, error) || !ListFolderScripts(error) ||
            !ResolveTagAndLayerNames(error))
            return false;
        if (!CreateObjects(error) || !RunCompanionImports(error) || !CompleteCompiledScripts(error))
            return false;
        bool hasBehaviours = false;
        for (size_t f = 0; f < m_Files.size(); ++f)
            for (BuiltObject& object : m_Objects[f])
            {
                if (object.classID == CLASS_MonoBehaviour)
                    hasBehaviours = true;
                else if (!FillObject(object, error))
                    return false;
            }
        for (const auto& [name, objects] : m_Imported)
        {
            const Importer* importer = FindImporter(name);
            std::string message;
            if (importer != nullptr && importer->finish != nullptr && !importer->finish(objects, message))
            {
                error = BuildError();
                error.file = objects.empty() ? std::string() : objects[0].context.fileName;
                error.message = message;
                return false;
            }
        }
        if (!ListShadersInScriptMapper(error))
            return false;
        // The scripts are compiled now: behaviours get their script's fields.
        if (hasBehaviours || m_HasEngineScripts)
        {
            LoadScriptAssemblies();
            if (!CheckEngineScripts(error))
                return false;
            // Every behaviour is bound before any is filled: a field referring to another behaviour
            // holds that behaviour's script instance, which exists once it is bound.
            for (size_t f = 0; f < m_Files.size(); ++f)
                for (BuiltObject& object : m_Objects[f])
                    if (object.classID == CLASS_MonoBehaviour && !BindScript(object, error))
                        return false;
            for (size_t f = 0; f < m_Files.size(); ++f)
                for (BuiltObject& object : m_Objects[f])
                    if (object.classID == CLASS_MonoBehaviour && !FillObject(object, error))
                        return false;
        }
        std::vector<BuiltFile> built;
        for (size_t f = 0; f < m_Files.size(); ++f)
        {
            BuiltFile file;
            file.pathName = m_Files[f].file;
            file.outputPath = (std::filesystem::path(m_OutputFolder) / m_Files[f].output).string();
            for (BuiltObject& o : m_Objects[f])
            {
                BuiltFile::Entry entry{o.object, static_cast<int32_t>(o.description->pathID)};
                if (!o.writtenAfterRead.empty())
                {
                    entry.writtenAfterRead = &o.writtenAfterRead;
                    entry.storedInstead = &o.storedInstead;
                }
                file.objects.push_back(entry);
            }
            built.push_back(std::move(file));
        }
        std::string message;
        if (!WriteSerializedFiles(built, *this, message))
        {
            error = BuildError();
            error.message = message;
            return false;
        }
        return true;
    }

    // ---- What the reference codecs and the file writer ask. ----
    const BuiltObject* FindByInstanceID(int instanceID) const
    {
        auto it = m_ByInstanceID.find(instanceID);
        return it == m_ByInstanceID.end() ? nullptr : it->second;
    }
    const BuiltObject* FindByID(size_t fileIndex, const std::string& id) const
    {
        auto it = m_ByID.find({fileIndex, id});
        return it == m_ByID.end() ? nullptr : it->second;
    }
    const BuiltObject* FindByPathID(size_t fileIndex, int64_t pathID) const
    {
        auto it = m_ByPathID.find({fileIndex, pathID});
        return it == m_ByPathID.end() ? nullptr : it->second;
    }
    int FindFile(const std::string& name) const
    {
        for (size_t f = 0; f < m_Files.size(); ++f)
            if (m_Files[f].file == name)
                return static_cast<int>(f);
        return -1;
    }
    const std::string& FileName(size_t fileIndex) const { return m_Files[fileIndex].file; }

    // An object of a file outside this build: a stand-in instance ID the file writer maps back.
    int ExternalInstanceID(const std::string& file, int32_t pathID)
    {
        auto key = std::make_pair(file, pathID);
        auto it = m_ExternalIDs.find(key);
        if (it != m_ExternalIDs.end())
            return it->second;
        int id = kFirstExternalInstanceID + 2 * static_cast<int>(m_External.size());
        m_ExternalIDs.emplace(key, id);
        m_External.push_back(key);
        return id;
    }
    // The (file, path ID) of a stand-in instance ID; false for other IDs.
    bool FindExternal(int instanceID, std::string& file, int32_t& pathID) const
    {
        if (instanceID < kFirstExternalInstanceID || (instanceID - kFirstExternalInstanceID) % 2 != 0)
            return false;
        size_t index = static_cast<size_t>((instanceID - kFirstExternalInstanceID) / 2);
        if (index >= m_External.size())
            return false;
        file = m_External[index].first;
        pathID = m_External[index].second;
        return true;
    }
    // Where a built object or an external stand-in lives: (file name, path ID).
    bool Locate(int instanceID, std::string& file, int32_t& pathID) const override
    {
        if (const BuiltObject* o = FindByInstanceID(instanceID))
        {
            file = m_Files[o->fileIndex].file;
            pathID = static_cast<int32_t>(o->description->pathID);
            return true;
        }
        return FindExternal(instanceID, file, pathID);
    }

private:
    // Stand-in IDs lie far above what the run-time allocator (negative) and files hand out here.
    static constexpr int kFirstExternalInstanceID = 1 << 29;

    // Fallback, Dependency and UsePass find shaders by name through the script mapper: every shader
    // of the build is listed in the build's mapper (when it has one) under the name its text
    // declares, besides the entries the description gives. Two shaders of one name are refused.
    bool ListShadersInScriptMapper(BuildError& error)
    {
        ScriptMapper* mapper = nullptr;
        for (auto& objects : m_Objects)
            for (BuiltObject& o : objects)
                if (o.classID == CLASS_ScriptMapper)
                    mapper = static_cast<ScriptMapper*>(o.object);
        if (mapper == nullptr)
            return true;
        std::map<std::string, const BuiltObject*> listed;
        for (auto& objects : m_Objects)
            for (BuiltObject& o : objects)
            {
                if (o.classID != CLASS_Shader)
                    continue;
                // The stored name; a shader's own GetName answers its parsed name, empty here.
                const std::string name = static_cast<NamedObject*>(o.object)->NamedObject::GetName();
                if (name.empty())
                    continue;
                auto [it, added] = listed.emplace(name, &o);
                if (!added)
                    return Fail(error, m_Files[o.fileIndex], o, "m_Name",
                                "the shader name '" + name + "' is already used by object '" +
                                    it->second->description->id + "' in " + m_Files[it->second->fileIndex].file);
                if (!mapper->HasShader(name))
                    mapper->AddShader(name, o.object);
            }
        return true;
    }

    static bool Fail(BuildError& error, const DescribedFile& file, const BuiltObject& object,
                     const std::string& field, const std::string& message)
    {
        error = BuildError();
        error.file = file.file;
        error.object = object.description->id;
        error.className = object.description->className;
        error.field = field;
        error.message = message;
        return false;
    }

    // The scripts of "scriptFolder" entries join the script manager's m_Scripts (after the scripts
    // its description lists itself), so that the player knows every class of the folders.
    bool ListFolderScripts(BuildError& error)
    {
        DescribedObject* manager = nullptr;
        std::string managerFile;
        for (DescribedFile& file : m_Files)
            for (DescribedObject& object : file.objects)
                if (object.className == "MonoManager")
                {
                    manager = &object;
                    managerFile = file.file;
                }
        if (manager == nullptr)
            return true;
        Json& listed = manager->fields["m_Scripts"];
        if (listed.is_null())
            listed = Json::array();
        if (!listed.is_array())
        {
            error = BuildError();
            error.file = managerFile;
            error.object = manager->id;
            error.className = manager->className;
            error.field = "m_Scripts";
            error.message = "expected an array of script references";
            return false;
        }
        for (const DescribedFile& file : m_Files)
            for (const DescribedObject& object : file.objects)
            {
                if (!object.listInScriptManager)
                    continue;
                Json reference = file.file == managerFile ? Json(object.id)
                                                          : Json::object({{"file", file.file}, {"id", object.id}});
                if (std::find(listed.begin(), listed.end(), reference) == listed.end())
                    listed.push_back(reference);
            }
        return true;
    }

    // "m_Tag" and "m_Layer" may be written as names: a built-in tag or a tag of the build's
    // TagManager, a layer name of the TagManager (its built-in names unless it lists its own).
    bool ResolveTagAndLayerNames(BuildError& error)
    {
        std::map<std::string, int> tags = {{"Untagged", kUntagged},   {"Respawn", kRespawnTag},
                                           {"Finish", kFinishTag},    {"EditorOnly", kEditorOnlyTag},
                                           {"MainCamera", kMainCameraTag}, {"Player", kPlayerTag},
                                           {"GameController", kGameControllerTag}};
        std::vector<std::string> layers(kNumLayers);
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        for (const DescribedFile& file : m_Files)
            for (const DescribedObject& object : file.objects)
            {
                if (object.className != "TagManager")
                    continue;
                const Json userTags = object.fields.value("tags", Json::array());
                for (size_t i = 0; userTags.is_array() && i < userTags.size(); ++i)
                    if (userTags[i].is_string() && !userTags[i].get<std::string>().empty())
                        tags.emplace(userTags[i].get<std::string>(), kFirstUserTag + static_cast<int>(i));
                const Json names = object.fields.value("layers", Json());
                if (names.is_array())
                {
                    layers.assign(kNumLayers, std::string());
                    for (size_t i = 0; i < names.size() && i < layers.size(); ++i)
                        if (names[i].is_string())
                            layers[i] = names[i].get<std::string>();
                }
            }
        for (DescribedFile& file : m_Files)
            for (DescribedObject& object : file.objects)
            {
                auto fail = [&](const std::string& field, const std::string& message) {
                    error = BuildError();
                    error.file = file.file;
                    error.object = object.id;
                    error.className = object.className;
                    error.field = field;
                    error.message = message;
                    return false;
                };
                if (object.fields.contains("m_Tag") && object.fields["m_Tag"].is_string())
                {
                    const std::string name = object.fields["m_Tag"].get<std::string>();
                    auto it = tags.find(name);
                    if (it == tags.end())
                        return fail("m_Tag", "no tag '" + name + "': neither a built-in tag nor one of the TagManager's tags");
                    object.fields["m_Tag"] = it->second;
                }
                if (object.fields.contains("m_Layer") && object.fields["m_Layer"].is_string())
                {
                    const std::string name = object.fields["m_Layer"].get<std::string>();
                    auto it = name.empty() ? layers.end() : std::find(layers.begin(), layers.end(), name);
                    if (it == layers.end())
                        return fail("m_Layer", "no layer '" + name + "' among the TagManager's layers");
                    object.fields["m_Layer"] = static_cast<int>(it - layers.begin());
                }
            }
        return true;
    }

    // The player finds the global manager of context slot i in "mainData" at path ID i + 1: such
    // objects get that path ID, and another one given for them is an error.
    bool PlaceGlobalManagers(BuildError& error)
    {
        for (DescribedFile& file : m_Files)
        {
            if (file.file != "mainData")
                continue;
            file.reservedPathIDs = ManagerContext::kGlobalManagerCount;
            for (DescribedObject& object : file.objects)
            {
                int classID = Object::FindClassIDByName(object.className);
                bool isManager = false;
                for (int index = 0; classID >= 0 && index < ManagerContext::kGlobalManagerCount; ++index)
                    isManager = isManager || ManagerContext::GetManagerClassID(index) == classID;
                if (!isManager && object.pathID >= 1 && object.pathID <= file.reservedPathIDs)
                {
                    error = BuildError();
                    error.file = file.file;
                    error.object = object.id;
                    error.className = object.className;
                    error.message = "path IDs 1 to " + std::to_string(file.reservedPathIDs) +
                                    " of mainData belong to the global managers";
                    return false;
                }
                for (int index = 0; classID >= 0 && index < ManagerContext::kGlobalManagerCount; ++index)
                {
                    if (ManagerContext::GetManagerClassID(index) != classID)
                        continue;
                    if (object.pathID == 0)
                        object.pathID = index + 1;
                    else if (object.pathID != index + 1)
                    {
                        error = BuildError();
                        error.file = file.file;
                        error.object = object.id;
                        error.className = object.className;
                        error.message = "the player loads global manager #" + std::to_string(index) + " from path ID " +
                                        std::to_string(index + 1) + ", not " + std::to_string(object.pathID);
                        return false;
                    }
                }
            }
        }
        return true;
    }

    bool CreateObjects(BuildError& error)
    {
        m_Objects.resize(m_Files.size());
        for (size_t f = 0; f < m_Files.size(); ++f)
        {
            for (DescribedObject& description : m_Files[f].objects)
            {
                BuiltObject built;
                built.description = &description;
                built.fileIndex = f;
                m_Objects[f].push_back(built);
            }
            for (BuiltObject& built : m_Objects[f])
            {
                const DescribedObject& description = *built.description;
                built.classID = Object::FindClassIDByName(description.className);
                if (built.classID < 0)
                    return Fail(error, m_Files[f], built, "",
                                "unknown class '" + description.className + "' (talmar-databuilder classes lists them)");
                const Object::RTTI* rtti = Object::FindRTTI(built.classID);
                if (rtti == nullptr || rtti->isAbstract)
                    return Fail(error, m_Files[f], built, "",
                                "class '" + description.className + "' is abstract; name a concrete class");
                built.object = Object::Produce(built.classID);
                if (built.object == nullptr)
                    return Fail(error, m_Files[f], built, "", "the class factory made no object");
                built.object->Reset();
                m_ByID[{f, description.id}] = &built;
                m_ByPathID[{f, description.pathID}] = &built;
                m_ByInstanceID[built.object->GetInstanceID()] = &built;
            }
        }
        return true;
    }

    // Where an assembly the script manager names is found for the builder: the Managed folder
    // being written (scripts compiled by this build), else a -r assembly of that file name or one
    // beside a -r assembly. Empty when none.
    std::string FindAssembly(const std::string& name) const
    {
        std::error_code ec;
        std::filesystem::path built = std::filesystem::path(m_OutputFolder) / "Managed" / name;
        if (std::filesystem::is_regular_file(built, ec))
            return built.string();
        for (const std::string& reference : m_Options.references)
        {
            std::filesystem::path path(reference);
            if (path.filename() == name && std::filesystem::is_regular_file(path, ec))
                return path.string();
            std::filesystem::path beside = path.parent_path() / name;
            if (std::filesystem::is_regular_file(beside, ec))
                return beside.string();
        }
        return std::string();
    }

    // Loads the script assemblies the way the player does: through the script manager of this
    // build (mainData's MonoManager; a builder-only one when the build has none), from a staging
    // folder laid out like Data/ (Managed/<assembly>), since the engine assemblies are not copied
    // into the output here. Then every script of the build looks up its class. Problems are kept
    // for the message of the behaviour that needs the script.
    void LoadScriptAssemblies()
    {
        MonoManager* manager = GetMonoManagerPtr();
        if (manager == nullptr)
        {
            m_OwnScriptManager = dynamic_cast<MonoManager*>(Object::Produce(CLASS_MonoManager));
            manager = m_OwnScriptManager;
            if (manager == nullptr)
            {
                m_ScriptProblem = "no script manager could be made";
                return;
            }
            // As the player's list: the engine, a placeholder (entry 1 is never loaded), the first pass.
            std::vector<std::string> names = {"TalmarEngine.dll", "", "Assembly-CSharp-firstpass.dll"};
            if (!m_Options.references.empty())
                names[0] = std::filesystem::path(m_Options.references[0]).filename().string();
            for (auto& objects : m_Objects)
                for (BuiltObject& o : objects)
                    if (MonoScript* script = dynamic_cast<MonoScript*>(o.object))
                        if (std::find(names.begin(), names.end(), script->GetAssemblyName()) == names.end())
                            names.push_back(script->GetAssemblyName());
            manager->SetAssemblyNames(names);
        }
        static std::atomic<int> stagingCount{0};
        std::error_code ec;
        std::filesystem::path staging = std::filesystem::temp_directory_path(ec) /
                                        ("talmar-databuilder-" + std::to_string(getpid()) + "-" +
                                         std::to_string(stagingCount++));
        std::filesystem::create_directories(staging / "Managed", ec);
        std::string missing;
        for (const std::string& name : manager->GetAssemblyNames())
        {
            if (!IsSafeAssemblyFileName(name))
                continue;
            std::string source = FindAssembly(name);
            if (source.empty())
            {
                missing += (missing.empty() ? "" : ", ") + name;
                continue;
            }
            std::filesystem::copy_file(source, staging / "Managed" / name, ec);
            if (std::filesystem::is_regular_file(source + ".mdb", ec))
                std::filesystem::copy_file(source + ".mdb", staging / "Managed" / (name + ".mdb"), ec);
        }
        const std::string previousFolder = GetApplicationFolder();
        SetApplicationBaseFolder(staging.string());
        {
            // The player's load reports what a player lacks (GUI classes not built yet, live script
            // objects): the builder only needs the classes, so those messages are not shown.
            std::string firstError;
            int quiet = AddLogEntryHandler([&firstError](const LogEntry& entry) {
                if ((entry.mode & (kError | kAssert | kFatal)) && firstError.empty())
                    firstError = entry.message;
                return false;
            });
            manager->LoadAllAssemblies(manager->GetAvailableAssemblyMask());
            RemoveLogEntryHandler(quiet);
            if (manager->GetEngineImage() == nullptr && !firstError.empty())
                m_ScriptProblem = firstError;
        }
        SetApplicationBaseFolder(previousFolder);
        std::filesystem::remove_all(staging, ec);
        if (manager->GetEngineImage() == nullptr && m_ScriptProblem.empty())
            m_ScriptProblem = "the engine assembly '" +
                              (manager->GetAssemblyNames().empty() ? std::string("?") : manager->GetAssemblyNames()[0]) +
                              "' was not loaded (give it with -r)";
        else if (!missing.empty())
            m_ScriptProblem = "not found in Data/Managed or beside the -r assemblies: " + missing;
        for (auto& objects : m_Objects)
            for (BuiltObject& o : objects)
                if (MonoScript* script = dynamic_cast<MonoScript*>(o.object))
                    script->Rebuild();
    }

    // A MonoScript without a source names a class of an assembly compiled before the build: by
    // default one of the engine assembly, so { "m_ClassName": "Terrain" } is the engine's Terrain.
    // Its name defaults to the class name, as an imported script's does.
    bool CompleteCompiledScripts(BuildError& error)
    {
        for (size_t f = 0; f < m_Files.size(); ++f)
            for (BuiltObject& built : m_Objects[f])
            {
                if (built.classID != CLASS_MonoScript || built.description->hasImport)
                    continue;
                Json& fields = built.description->fields;
                const Json className = fields.value("m_ClassName", Json());
                if (!className.is_string() || className.get<std::string>().empty())
                    return Fail(error, m_Files[f], built, "m_ClassName",
                                "a script without a source names its class (for a class of the engine "
                                "assembly, such as \"Terrain\")");
                if (!fields.contains("m_AssemblyName"))
                    fields["m_AssemblyName"] = kEngineAssemblyName;
                const bool engine = fields["m_AssemblyName"] == kEngineAssemblyName;
                if (engine && !fields.contains("m_Namespace"))
                    fields["m_Namespace"] = "TalmarEngine";
                if (!fields.contains("m_Name"))
                    fields["m_Name"] = className;
                if (engine)
                {
                    m_HasEngineScripts = true;
                    m_EngineScripts.push_back(&built);
                }
            }
        return true;
    }

    // Once the assemblies are loaded: a script naming the engine assembly names one of its
    // behaviour or scriptable-object classes, whether or not a behaviour of this build uses it.
    bool CheckEngineScripts(BuildError& error)
    {
        for (BuiltObject* built : m_EngineScripts)
        {
            const MonoScript* script = dynamic_cast<const MonoScript*>(built->object);
            if (script == nullptr || script->GetScriptType() == kScriptMonoBehaviour ||
                script->GetScriptType() == kScriptScriptableObject)
                continue;
            std::string reason = script->GetScriptType() == kScriptNotDerived
                                     ? " is derived from neither MonoBehaviour nor ScriptableObject"
                                 : script->GetScriptType() == kScriptClassIsAbstract ? " is abstract"
                                                                                     : " is not in " + script->GetAssemblyName();
            if (!m_ScriptProblem.empty())
                reason += " (script assemblies: " + m_ScriptProblem + ")";
            return Fail(error, m_Files[built->fileIndex], *built, "m_ClassName",
                        "the class " + script->GetFullClassName() + reason);
        }
        return true;
    }

    // Binds a behaviour to the script its description names, before its fields are filled. A
    // script outside this build (or none) leaves the behaviour with its own fields only.
    bool BindScript(BuiltObject& built, BuildError& error)
    {
        const DescribedFile& file = m_Files[built.fileIndex];
        MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(built.object);
        const Json& fields = built.description->fields;
        if (behaviour == nullptr || !fields.is_object() || !fields.contains("m_Script"))
            return true;
        MemoryReferences refs(*this, built.fileIndex, &built.description->scopes);
        int32_t instanceID = 0, unused = 0;
        std::string message;
        if (!refs.EncodeReference(fields["m_Script"], instanceID, unused, message))
            return Fail(error, file, built, "m_Script", message);
        const BuiltObject* target = FindByInstanceID(instanceID);
        if (target == nullptr)
            return true;
        MonoScript* script = dynamic_cast<MonoScript*>(target->object);
        if (script == nullptr)
            return Fail(error, file, built, "m_Script",
                        "'" + target->description->id + "' is a " + target->description->className + ", not a MonoScript");
        behaviour->SetScript(PPtr<MonoScript>(script));
        if (behaviour->GetInstance() != nullptr)
            return true;
        std::string reason;
        switch (script->GetScriptType())
        {
        case kScriptClassNotFound:
            reason = "its class " + script->GetFullClassName() + " is not in " + script->GetAssemblyName();
            break;
        case kScriptNotDerived:
            reason = "its class " + script->GetFullClassName() + " is not derived from MonoBehaviour";
            break;
        case kScriptClassIsAbstract:
            reason = "its class " + script->GetFullClassName() + " is abstract";
            break;
        default:
            reason = "its class could not be instantiated";
            break;
        }
        if (!m_ScriptProblem.empty())
            reason += " (script assemblies: " + m_ScriptProblem + ")";
        return Fail(error, file, built, "m_Script", "the script '" + target->description->id + "' cannot be used: " + reason);
    }

    // Runs the import of a described object into `imported`. An import that fills companions runs
    // only through RunCompanionImports (companions non-null), which records what it gave them.
    bool Import(BuiltObject& built, Json& imported, CompanionFields* companions, BuildError& error)
    {
        const DescribedFile& file = m_Files[built.fileIndex];
        const DescribedObject& description = *built.description;
        const Importer* importer = FindImporter(description.importer);
        if (importer == nullptr)
            return Fail(error, file, built, "", "unknown importer '" + description.importer + "'");
        if (std::find(importer->classNames.begin(), importer->classNames.end(), description.className) ==
            importer->classNames.end())
            return Fail(error, file, built, "",
                        "the importer '" + importer->name + "' does not make " + description.className);
        if (importer->function == nullptr && importer->companionFunction == nullptr)
            return Fail(error, file, built, "",
                        "the importer '" + importer->name + "' is not available yet: " + importer->pendingReason);
        for (auto it = description.importSettings.begin(); it != description.importSettings.end(); ++it)
            if (std::find(importer->settingKeys.begin(), importer->settingKeys.end(), it.key()) ==
                importer->settingKeys.end())
                return Fail(error, file, built, "",
                            "the importer '" + importer->name + "' has no setting '" + it.key() + "'");
        ImportContext context{description.importPath,     description.className, description.id,
                              file.file,                  m_OutputFolder,        m_Options.references,
                              description.importSettings, FolderOf(file)};
        std::string message;
        const bool done = importer->companionFunction != nullptr
                              ? companions != nullptr &&
                                    importer->companionFunction(context, imported, *companions, message)
                              : importer->function(context, imported, message);
        if (!done)
            return Fail(error, file, built, "", "import failed: " + message);
        return true;
    }

    // The imports that fill companions run first, so that each companion, wherever it stands in its
    // file, gets its imported fields when it is filled. A companion is an object of the same file,
    // of a class the importer names, and the companion of one import only.
    bool RunCompanionImports(BuildError& error)
    {
        for (size_t f = 0; f < m_Files.size(); ++f)
            for (BuiltObject& built : m_Objects[f])
            {
                if (!built.description->hasImport)
                    continue;
                const Importer* importer = FindImporter(built.description->importer);
                if (importer == nullptr || importer->companionFunction == nullptr)
                    continue;
                Json imported = Json::object();
                CompanionFields companions;
                if (!Import(built, imported, &companions, error))
                    return false;
                m_EarlyImports[&built] = imported;
                for (auto& [id, fields] : companions)
                {
                    const BuiltObject* target = FindByID(f, id);
                    if (target == nullptr)
                        return Fail(error, m_Files[f], built, "",
                                    "the import fills '" + id + "', which is not an object of " + m_Files[f].file);
                    const std::vector<std::string>& classes = importer->companionClassNames;
                    if (std::find(classes.begin(), classes.end(), target->description->className) == classes.end())
                        return Fail(error, m_Files[f], built, "",
                                    "the import fills '" + id + "', a " + target->description->className +
                                        ", which the importer '" + importer->name + "' does not make");
                    if (target->description->hasImport || m_CompanionFields.count(target))
                        return Fail(error, m_Files[f], built, "",
                                    "the import fills '" + id + "', which another import fills already");
                    m_CompanionFields[target] = {built.description->id, fields};
                }
            }
        return true;
    }

    bool FillObject(BuiltObject& built, BuildError& error)
    {
        const DescribedFile& file = m_Files[built.fileIndex];
        const DescribedObject& description = *built.description;
        Object& object = *built.object;
        EngineErrorCollector engineErrors(built.classID == CLASS_MonoBehaviour);
        std::string engineMessage;

        TypeTree tree;
        BuildTypeTreeOf(object, tree);
        FieldType root = FieldTypeFromTypeTree(tree);

        std::vector<UInt8> defaults;
        {
            BinaryWriteTransfer writer(defaults);
            object.VirtualRedirectTransfer(writer);
            writer.Flush();
        }
        if (engineErrors.Take(engineMessage))
            return Fail(error, file, built, "", "writing the defaults failed: " + engineMessage);

        MemoryReferences refs(*this, built.fileIndex, &built.description->scopes);
        Json fields;
        CodecError codec;
        if (!DecodeObject(root, defaults, refs, fields, codec))
            return Fail(error, file, built, codec.field,
                        "the type tree does not describe the default bytes: " + codec.message);
        {
            // The walk must reproduce the engine's own bytes, or every later step is suspect.
            std::vector<UInt8> again;
            if (!EncodeObject(root, fields, refs, again, codec) || again != defaults)
                return Fail(error, file, built, codec.field,
                            "the type tree walk does not reproduce the default bytes of the class");
        }

        if (description.hasImport)
        {
            Json imported = Json::object();
            auto early = m_EarlyImports.find(&built);
            if (early != m_EarlyImports.end())
                imported = early->second;
            else if (!Import(built, imported, nullptr, error))
                return false;
            if (!MergeObject(root, fields, imported, codec))
                return Fail(error, file, built, codec.field, "the importer made a bad value: " + codec.message);
        }
        auto companion = m_CompanionFields.find(&built);
        if (companion != m_CompanionFields.end() && !MergeObject(root, fields, companion->second.second, codec))
            return Fail(error, file, built, codec.field,
                        "the import of '" + companion->second.first + "' made a bad value: " + codec.message);

        if (!MergeObject(root, fields, description.fields, codec))
        {
            // A behaviour knows script fields only when it is bound to a script of this build.
            MonoBehaviour* behaviour = dynamic_cast<MonoBehaviour*>(&object);
            if (behaviour != nullptr && behaviour->GetInstance() == nullptr && codec.message.rfind("unknown field", 0) == 0)
                codec.message += " (the behaviour has no script of this build bound, so it has no script fields)";
            return Fail(error, file, built, codec.field, codec.message);
        }
        if (description.hasImport)
            m_Imported[description.importer].push_back(
                {ImportContext{description.importPath, description.className, description.id, file.file,
                               m_OutputFolder, m_Options.references, description.importSettings, FolderOf(file)},
                 fields});
        // A class whose stored form differs from its description is read from its readable form.
        const StoredForm* form = FindStoredForm(description.className);
        Json readable;
        std::vector<std::string> kept;
        if (form != nullptr)
        {
            readable = fields;
            if (form->toReadable != nullptr && !form->toReadable(readable, codec))
                return Fail(error, file, built, codec.field, codec.message);
            if (form->keptFields != nullptr && !form->keptFields(root, fields, kept, codec))
                return Fail(error, file, built, codec.field, codec.message);
        }
        std::vector<UInt8> bytes;
        if (!EncodeObject(root, form != nullptr ? readable : fields, refs, bytes, codec))
            return Fail(error, file, built, codec.field, codec.message);

        BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
        object.VirtualRedirectTransfer(reader);
        if (reader.HasError())
            return Fail(error, file, built, "", "the engine could not read the fields: " + reader.GetErrorMessage());
        if (reader.GetRemaining() != 0)
            return Fail(error, file, built, "",
                        "the engine read " + std::to_string(bytes.size() - reader.GetRemaining()) + " of " +
                            std::to_string(bytes.size()) + " bytes");
        if (engineErrors.Take(engineMessage))
            return Fail(error, file, built, "", "the engine reported: " + engineMessage);
        if (form != nullptr && form->afterRead != nullptr)
            form->afterRead(object, fields);
        return kept.empty() || KeepFields(built, root, fields, kept, refs, error);
    }

    // The bytes to store for an object whose stored form keeps `kept` as described: the engine's
    // bytes written now, with those fields replaced by their described values.
    bool KeepFields(BuiltObject& built, const FieldType& root, const Json& fields,
                    const std::vector<std::string>& kept, MemoryReferences& refs, BuildError& error)
    {
        const DescribedFile& file = m_Files[built.fileIndex];
        std::vector<UInt8> written;
        {
            BinaryWriteTransfer writer(written, kReadWriteFromSerializedFile);
            built.object->VirtualRedirectTransfer(writer);
            writer.Flush();
        }
        Json stored;
        CodecError codec;
        if (!DecodeObject(root, written, refs, stored, codec))
            return Fail(error, file, built, codec.field,
                        "the type tree does not describe the written bytes: " + codec.message);
        for (const std::string& name : kept)
            stored[name] = fields[name];
        std::vector<UInt8> bytes;
        if (!EncodeObject(root, stored, refs, bytes, codec))
            return Fail(error, file, built, codec.field, codec.message);
        built.writtenAfterRead = std::move(written);
        built.storedInstead = std::move(bytes);
        return true;
    }

    std::vector<DescribedFile>& m_Files;
    std::string m_OutputFolder;
    BuildOptions m_Options;
    std::map<std::string, std::vector<ImportedObject>> m_Imported; // by importer, for their finish step
    bool m_HasEngineScripts = false;
    std::vector<BuiltObject*> m_EngineScripts; // scripts without a source naming the engine assembly
    std::map<const BuiltObject*, Json> m_EarlyImports; // the imports that fill companions, run first
    std::map<const BuiltObject*, std::pair<std::string, Json>> m_CompanionFields; // (importing id, fields)
    std::vector<std::vector<BuiltObject>> m_Objects;
    std::map<std::pair<size_t, std::string>, BuiltObject*> m_ByID;
    std::map<std::pair<size_t, int64_t>, BuiltObject*> m_ByPathID;
    std::map<int, BuiltObject*> m_ByInstanceID;
    std::map<std::pair<std::string, int32_t>, int> m_ExternalIDs;
    std::vector<std::pair<std::string, int32_t>> m_External;
    MonoManager* m_OwnScriptManager = nullptr; // when the build describes no script manager
    std::string m_ScriptProblem;                // why script assemblies could not all be loaded

    friend class MemoryReferences;
};

Json MemoryReferences::DecodeReference(int32_t fileID, int32_t pathID)
{
    (void)pathID; // always 0 in memory
    if (fileID == 0)
        return nullptr;
    if (const BuiltObject* o = m_Build.FindByInstanceID(fileID))
    {
        if (o->fileIndex == m_FileIndex)
            return o->description->id;
        return Json::object({{"file", m_Build.FileName(o->fileIndex)}, {"id", o->description->id}});
    }
    std::string file;
    int32_t externalPathID = 0;
    if (m_Build.FindExternal(fileID, file, externalPathID))
        return Json::object({{"file", file}, {"pathID", externalPathID}});
    // A default that points at an object outside the build (made by the class itself): kept as is.
    return Json::object({{"instanceID", fileID}});
}

bool MemoryReferences::EncodeReference(const Json& value, int32_t& fileID, int32_t& pathID, std::string& error)
{
    pathID = 0;
    fileID = 0;
    if (value.is_null())
        return true;
    if (value.is_string())
    {
        const std::string& id = value.get_ref<const std::string&>();
        const BuiltObject* o = nullptr;
        // Inside a template copy an id names the copy's own object first, then the file's.
        for (size_t i = 0; m_Scopes != nullptr && i < m_Scopes->size() && o == nullptr; ++i)
            o = m_Build.FindByID(m_FileIndex, (*m_Scopes)[i] + id);
        if (o == nullptr)
            o = m_Build.FindByID(m_FileIndex, id);
        if (o == nullptr)
        {
            error = "dangling reference: no object '" + id + "' in " + m_Build.FileName(m_FileIndex);
            return false;
        }
        fileID = o->object->GetInstanceID();
        return true;
    }
    if (value.is_object() && value.size() == 1 && value.contains("instanceID") && value["instanceID"].is_number_integer())
    {
        fileID = static_cast<int32_t>(value["instanceID"].get<int64_t>());
        return true;
    }
    bool byID = value.is_object() && value.size() == 2 && value.contains("file") && value["file"].is_string() &&
                value.contains("id") && value["id"].is_string();
    bool byPathID = value.is_object() && value.size() == 2 && value.contains("file") && value["file"].is_string() &&
                    value.contains("pathID") && value["pathID"].is_number_integer();
    if (!byID && !byPathID)
    {
        error = "expected a reference: null, \"id\", {\"file\": ..., \"id\": ...} or {\"file\": ..., \"pathID\": ...}";
        return false;
    }
    const std::string file = value["file"].get<std::string>();
    int fileIndex = m_Build.FindFile(file);
    if (byID)
    {
        const std::string id = value["id"].get<std::string>();
        if (fileIndex < 0)
        {
            error = "dangling reference: the file '" + file + "' is not part of this build (refer to its objects by \"pathID\")";
            return false;
        }
        const BuiltObject* o = m_Build.FindByID(static_cast<size_t>(fileIndex), id);
        if (o == nullptr)
        {
            error = "dangling reference: no object '" + id + "' in " + file;
            return false;
        }
        fileID = o->object->GetInstanceID();
        return true;
    }
    int64_t target = value["pathID"].get<int64_t>();
    if (target <= 0 || target > INT32_MAX)
    {
        error = "\"pathID\" must be a positive 32-bit integer";
        return false;
    }
    if (fileIndex >= 0)
    {
        const BuiltObject* o = m_Build.FindByPathID(static_cast<size_t>(fileIndex), target);
        if (o == nullptr)
        {
            error = "dangling reference: no object with pathID " + std::to_string(target) + " in " + file;
            return false;
        }
        fileID = o->object->GetInstanceID();
        return true;
    }
    fileID = m_Build.ExternalInstanceID(file, static_cast<int32_t>(target));
    return true;
}

// An object of this build must be of the field's class (a material's shader a Shader, its textures
// Textures): the engine would take a reference to anything else for none. Objects of files outside
// the build, and script classes ("PPtr<$...>"), are not checked here.
bool MemoryReferences::CheckReferenceClass(const std::string& className, int32_t fileID, int32_t pathID,
                                           std::string& error)
{
    (void)pathID; // always 0 in memory
    const BuiltObject* target = fileID != 0 ? m_Build.FindByInstanceID(fileID) : nullptr;
    const int classID = target != nullptr ? Object::FindClassIDByName(className) : -1;
    if (classID < 0 || target->object->IsDerivedFrom(classID))
        return true;
    error = "'" + target->description->id + "' is a " + target->description->className + ", not a " + className;
    return false;
}

} // namespace

bool BuildDescriptions(std::vector<DescribedFile>& files, const std::string& outputFolder, BuildError& error,
                       const BuildOptions& options)
{
    InitializeBuilderEngine();
    RegisterEngineImporters();
    bool scripted = false;
    for (const DescribedFile& file : files)
        for (const DescribedObject& object : file.objects)
            scripted = scripted || object.className == "MonoScript" || object.className == "MonoBehaviour";
    if (scripted && !StartBuilderScriptingRuntime(options.references))
    {
        error = BuildError();
        error.message = "the scripting runtime could not start (needed for the scripts and script components)";
        return false;
    }
    if (!MergeAdditions(files, error))
        return false;
    Build build(files, outputFolder, options);
    return build.Run(error);
}

bool BuildDescriptionFiles(const std::vector<std::string>& descriptionPaths, const std::string& outputFolder,
                           BuildError& error, const BuildOptions& options)
{
    std::vector<DescribedFile> files(descriptionPaths.size());
    for (size_t i = 0; i < descriptionPaths.size(); ++i)
        if (!LoadDescription(descriptionPaths[i], files[i], error))
            return false;
    return BuildDescriptions(files, outputFolder, error, options);
}
} // namespace DataBuilder
