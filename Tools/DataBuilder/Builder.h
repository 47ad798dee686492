// The data builder: makes engine objects from descriptions and writes them as serialized files.
#pragma once

#include "Tools/DataBuilder/Description.h"

#include <string>
#include <vector>

class TypeTree;

namespace DataBuilder
{
// Registers the engine classes (once per process); the builder and dumper call it first.
void InitializeBuilderEngine();

struct BuildOptions
{
    std::vector<std::string> references; // assemblies the C# importer compiles against (-r)
    // Folder trees besides each description's own folder that its imports may read (--import-root).
    std::vector<std::string> importRoots;
};

// Builds every description into outputFolder (created when missing). References resolve across
// the whole set. Stops at the first error; no serialized file of the set is written then.
bool BuildDescriptions(std::vector<DescribedFile>& files, const std::string& outputFolder, BuildError& error,
                       const BuildOptions& options = BuildOptions());
bool BuildDescriptionFiles(const std::vector<std::string>& descriptionPaths, const std::string& outputFolder,
                           BuildError& error, const BuildOptions& options = BuildOptions());

// The builder's view of an engine type tree.
FieldType FieldTypeFromTypeTree(const TypeTree& tree);

// The names of the classes that can be built (registered and not abstract), sorted.
std::vector<std::string> BuildableClassNames();
} // namespace DataBuilder
