// Importers: plug-ins of the data builder that turn a source file into field values.
#pragma once

#include "Tools/DataBuilder/ValueCodec.h"

#include <string>
#include <utility>
#include <vector>

namespace DataBuilder
{
// What an importer gets: the object being made and where its output goes.
struct ImportContext
{
    std::string sourcePath;   // the source file, resolved against the description's folder
    std::string className;    // the class of the object being made
    std::string objectID;     // its symbolic id
    std::string fileName;     // the serialized file it belongs to
    std::string outputFolder; // the Data folder being written (for files beside the serialized ones)
    std::vector<std::string> references; // assemblies given with -r (for the C# compiler)
    Json settings = Json::object();      // the importer's own keys of "import"
    std::string descriptionFolder;       // the description's folder ("" or ending in '/'), for files settings name
    std::string descriptionPath;         // the description file
    std::vector<std::string> importRoots; // folder trees besides the description's that imports may read
};

// A file a setting names, resolved against the description's folder; false (with the message) when
// it lies outside the folder trees imports may read.
bool ResolveSettingFile(const ImportContext& context, const std::string& name, std::string& path, std::string& error);

// One object an importer made, with its final fields (the described fields applied).
struct ImportedObject
{
    ImportContext context;
    Json fields;
};

// Fills `fields` (a JSON object in the description's field form) from the source file. The
// described fields are applied over them afterwards. False with a message on failure.
typedef bool (*ImportFunction)(const ImportContext& context, Json& fields, std::string& error);

// Fields for other objects of the same file, by their ids: what one import fills besides its own
// object (a font fills its atlas texture and its material).
typedef std::vector<std::pair<std::string, Json>> CompanionFields;

// An import that fills its own object and the companions its settings name. The builder runs it
// before any object is filled; each companion's described fields apply over what it is given here.
typedef bool (*CompanionImportFunction)(const ImportContext& context, Json& fields, CompanionFields& companions,
                                        std::string& error);

// Runs once after every object is made, with all objects of this importer (for work that spans
// objects, such as compiling the sources of one assembly together). False with a message.
typedef bool (*FinishFunction)(const std::vector<ImportedObject>& objects, std::string& error);

struct Importer
{
    std::string name;                     // the "importer" value in a description
    std::vector<std::string> classNames;  // the classes it fills
    ImportFunction function = nullptr;    // null: a hook whose implementation lands later
    std::string pendingReason;            // for hooks: what is still missing
    FinishFunction finish = nullptr;      // optional
    std::vector<std::string> settingKeys; // the keys of "import" besides "importer" and "path" it takes
    CompanionImportFunction companionFunction = nullptr; // set in place of `function` by such imports
    std::vector<std::string> companionClassNames;        // the classes its companions may be
};

// Adds or replaces the importer of that name.
void RegisterImporter(const Importer& importer);
const Importer* FindImporter(const std::string& name);
const std::vector<Importer>& GetImporters();

// Whether C# text declares the type of that name: a class, struct, interface, enum or delegate
// (a script file is named like the type it holds).
bool DeclaresScriptType(const std::string& text, const std::string& name);

// Whether C# text declares a part of the class, struct or interface of that name (`partial class
// <name>`): the text of a file that adds to a script's class.
bool DeclaresPartialType(const std::string& text, const std::string& name);

// Registers the importers of this build once: "text", "csharp" (C# sources compiled with mcs into
// Data/Managed, one MonoScript per class, its "parts" compiled with it) and the hooks for textures, audio, shaders and meshes.
void RegisterBuiltinImporters();
} // namespace DataBuilder
