// The builder's seam to the engine's serialized-file writer and reader.
#pragma once

#include "Tools/DataBuilder/FieldType.h"

#include <cstdint>
#include <string>
#include <vector>

class Object;

namespace DataBuilder
{
// Starts the scripting runtime in the builder (once per process), for descriptions that hold
// scripts or script components: binding a behaviour to its script asks the runtime for the
// script's class. The runtime searches the folder of the first reference assembly. False when the
// runtime cannot start.
bool StartBuilderScriptingRuntime(const std::vector<std::string>& references);

// One file to write: the engine objects with their path IDs, in order.
struct BuiltFile
{
    std::string pathName;   // how the engine addresses the file ("mainData", "sharedassets0.assets")
    std::string outputPath; // where it is written
    struct Entry
    {
        Object* object;
        int32_t pathID;
        // When set: while the engine writes the object as `writtenAfterRead`, `storedInstead` is
        // stored in its place (fields its stored form keeps as described).
        const std::vector<uint8_t>* writtenAfterRead = nullptr;
        const std::vector<uint8_t>* storedInstead = nullptr;
    };
    std::vector<Entry> objects;
};

// Where an instance ID lives: (file path name, path ID); false for objects outside every file.
class InstanceLocator
{
public:
    virtual ~InstanceLocator() = default;
    virtual bool Locate(int instanceID, std::string& file, int32_t& pathID) const = 0;
};

// Writes every file through the engine's serialized-file writer. References become file-local
// pairs: path ID within the same file, an external-file entry otherwise.
bool WriteSerializedFiles(const std::vector<BuiltFile>& files, const InstanceLocator& locator, std::string& error);

// One serialized file as the dumper sees it: the stored bytes and type tree of each object.
struct StoredObject
{
    int64_t pathID = 0;
    int classID = -1;
    std::string className;
    std::vector<uint8_t> bytes;
    FieldType type;
};
struct StoredFile
{
    std::vector<StoredObject> objects;   // in file order
    std::vector<std::string> externals;  // path names; file ID i refers to externals[i - 1]
};
// Reads a serialized file's tables and object bytes, without creating any object. Every count and
// range is checked by the engine's reader; false with a message for a bad file.
bool ReadStoredFile(const std::string& path, StoredFile& out, std::string& error);
} // namespace DataBuilder
