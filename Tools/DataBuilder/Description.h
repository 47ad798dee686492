// The parsed form of a data description: files, their objects and the described fields.
#pragma once

#include "Tools/DataBuilder/ValueCodec.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DataBuilder
{
struct DescribedObject
{
    std::string id;
    std::string className;
    int64_t pathID = 0; // 0 until assigned
    bool hasImport = false;
    std::string importer;
    std::string importPath; // resolved against the description's folder
    Json importSettings = Json::object(); // the other keys of "import", for the importer
    Json fields = Json::object();
    // Objects made by a template copy resolve a plain "id" reference in their copies first: the
    // prefixes ("<copy id>/") from the innermost copy out, then the file's own ids.
    std::vector<std::string> scopes;
    // Made by a "scriptFolder" entry: the build lists it in the MonoManager's m_Scripts.
    bool listInScriptManager = false;
};

struct DescribedFile
{
    std::string sourcePath; // the description file
    std::string file;       // the path name the engine addresses the file by
    std::string output;     // relative to the output folder
    std::vector<DescribedObject> objects;
    // A description written { "addTo": <file>, "objects": [...] }: its objects join the description
    // of that file in the same build (a test adds its probes to a shared scene so).
    bool addsToFile = false;
    // Path IDs 1..reservedPathIDs are not handed out automatically (mainData keeps them for the
    // global managers).
    int64_t reservedPathIDs = 0;
};

// One error of the whole tool: where and what. Printed as
// "<file>: object '<id>' (<class>): field '<field>': <message>" with the parts that are known.
struct BuildError
{
    std::string file;
    std::string object;
    std::string className;
    std::string field;
    std::string message;

    std::string ToString() const;
};

// Parses one description. False with the error filled in.
bool ParseDescription(const std::string& text, const std::string& sourcePath, DescribedFile& out, BuildError& error);
bool LoadDescription(const std::string& sourcePath, DescribedFile& out, BuildError& error);

// Moves the objects of every "addTo" description into the description of its file; false when no
// description of the set makes that file or an id is used twice.
bool MergeAdditions(std::vector<DescribedFile>& files, BuildError& error);

// Checks the set: distinct file names and outputs, unique ids and path IDs; gives path IDs to the
// objects without one (the next free numbers after the largest given, in order).
bool CheckAndNumber(std::vector<DescribedFile>& files, BuildError& error);

// A relative path without "..", empty or absolute parts (files leave the output folder only so).
bool IsSafeRelativePath(const std::string& path);
} // namespace DataBuilder
