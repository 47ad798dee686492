// Importers: plug-ins of the data builder that turn a source file into field values.
#pragma once

#include "Tools/DataBuilder/ValueCodec.h"

#include <string>
#include <vector>

namespace DataBuilder
{
// What an importer gets: the object being made and where its output goes.
struct ImportContext
{
    std::string sourcePath;   // the source file, resolved against the description's folder
    std::string className;    // the class of the object being made
    std::string objectID;     // its symbolic id
    std::string outputFolder; // the Data folder being written (for files beside the serialized ones)
};

// Fills `fields` (a JSON object in the description's field form) from the source file. The
// described fields are applied over them afterwards. False with a message on failure.
typedef bool (*ImportFunction)(const ImportContext& context, Json& fields, std::string& error);

struct Importer
{
    std::string name;                     // the "importer" value in a description
    std::vector<std::string> classNames;  // the classes it fills
    ImportFunction function = nullptr;    // null: a hook whose implementation lands later
    std::string pendingReason;            // for hooks: what is still missing
};

// Adds or replaces the importer of that name.
void RegisterImporter(const Importer& importer);
const Importer* FindImporter(const std::string& name);
const std::vector<Importer>& GetImporters();

// Registers the importers of this build once: "text" and the hooks for textures, audio, shaders,
// meshes and C# sources.
void RegisterBuiltinImporters();
} // namespace DataBuilder
