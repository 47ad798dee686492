// Classes the serialized-file fuzzer reads: strings, numbers, maps, vectors of references and a
// resource-image array, so that every path of the reader is reachable from the seed files.
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <map>
#include <string>
#include <vector>

enum
{
    CLASS_FuzzAsset = 197,
    CLASS_FuzzHolder = 198,
};

class FuzzAsset : public Object
{
    REGISTER_DERIVED_CLASS(FuzzAsset, Object)
    DECLARE_OBJECT_SERIALIZE(FuzzAsset)
public:
    FuzzAsset(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    std::string m_Name;
    SInt32 m_Value = 0;
    bool m_Flag = false;
    std::map<std::string, std::vector<float>> m_Table;
    dynamic_array<UInt16> m_Samples; // in the resource image
};

class FuzzHolder : public Object
{
    REGISTER_DERIVED_CLASS(FuzzHolder, Object)
    DECLARE_OBJECT_SERIALIZE(FuzzHolder)
public:
    FuzzHolder(BaseAllocator* allocator, ObjectCreationMode mode) : Object(allocator, mode) {}
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    PPtr<FuzzAsset> m_Asset;
    std::vector<PPtr<Object>> m_Refs;
    std::vector<std::string> m_Labels;
};

void RegisterFuzzClasses();
// Writes the seed files (two files referring to each other) into the folder.
bool WriteSerializedFileSeeds(const std::string& folder);
// Reads one input as a serialized file, loads every object, follows the references, and frees all.
void ReadSerializedFileInput(const UInt8* data, size_t size);
