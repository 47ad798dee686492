// SerializedFile: the engine's file of serialized objects (layout in docs/serialized-file-format.md).
// SerializedFileWriter assembles one; SerializedFile checks and indexes one held in memory.
#pragma once

#include "Runtime/Serialize/FileIdentifierMapper.h"
#include "Runtime/Serialize/TypeTree.h"

#include <map>
#include <string>
#include <vector>

enum
{
    kSerializedFileFormatVersion = 2,
    kSerializedFileHeaderSize = 64,
    kSerializedFileDataAlignment = 8,
};
extern const char kSerializedFileSignature[8]; // "TALMARSF"

struct SerializedObjectInfo
{
    SInt32 localIdentifierInFile; // the path ID
    SInt32 classID;
    UInt64 byteStart; // relative to the data section
    UInt32 byteSize;
    UInt32 typeIndex; // the object's entry of the type table
};

// One entry of a file's type table: a class's stored layout. Classes whose layout depends on the
// object (script behaviours) have one entry per layout, told apart by the script identity; every
// other class has one entry with an empty identity.
struct SerializedType
{
    int classID = 0;
    std::string scriptIdentity;
    TypeTree tree;
};

class SerializedFileWriter
{
public:
    // The type tree stored for a class; answers its entry. Without a script identity a class has one
    // entry (the last tree given wins). With one, each (class, identity) pair has its own entry and
    // must always come with the same tree: -1 when a differing tree is given for a pair.
    int AddType(int classID, const TypeTree& tree, const std::string& scriptIdentity = std::string());
    // An external file; answers its file ID (1-based; the same path gives the same ID).
    int AddExternal(const std::string& pathName);
    // One object's stream. Path IDs must be unique and non-zero; objects are stored in path-ID order.
    // typeIndex is an answer of AddType; -1 names the class's entry without script identity.
    bool AddObject(SInt32 localIdentifierInFile, int classID, const std::vector<UInt8>& data, int typeIndex = -1);
    // Bulk array data referenced by "ri_offset" fields.
    std::vector<UInt8>& GetResourceImage() { return m_ResourceImage; }
    // The complete file.
    void Finish(std::vector<UInt8>& out) const;
    const std::vector<std::string>& GetExternals() const { return m_Externals; }

private:
    struct PendingObject
    {
        int classID;
        int typeIndex;
        std::vector<UInt8> data;
    };
    std::vector<SerializedType> m_Types; // in the order added; sorted by (class, identity) when stored
    std::map<SInt32, PendingObject> m_Objects;
    std::vector<std::string> m_Externals;
    std::vector<UInt8> m_ResourceImage;
};

class SerializedFile
{
public:
    // Takes the file's bytes and checks them: signature, version, every count, offset and length,
    // the checksum, unique path IDs and in-range object byte ranges. On failure logs
    // "The file '<name>' is corrupted: <reason>" (unless quiet) and holds nothing.
    bool ReadFromMemory(std::vector<UInt8>&& bytes, const std::string& nameForMessages, bool quiet = false);
    // Reads the file at `path` and checks it as above; logs when it cannot be read.
    bool ReadFromFile(const std::string& path, const std::string& nameForMessages);

    bool IsValid() const { return m_Valid; }
    const std::string& GetName() const { return m_Name; }
    const std::string& GetError() const { return m_Error; }
    const std::vector<SerializedObjectInfo>& GetObjects() const { return m_Objects; }
    const SerializedObjectInfo* FindObject(SInt32 localIdentifierInFile) const;
    // The stored type tree of a class (its entry without script identity, else its first entry),
    // or null when the file holds none for it.
    const TypeTree* GetTypeTree(int classID) const;
    // The type table, ordered by class ID, then script identity.
    const std::vector<SerializedType>& GetTypes() const { return m_Types; }
    // The type entry an object names; inside the table by construction.
    const SerializedType& GetTypeOfObject(const SerializedObjectInfo& info) const { return m_Types[info.typeIndex]; }
    const std::vector<std::string>& GetExternals() const { return m_Externals; }
    // The object's bytes; inside the file by construction.
    const UInt8* GetObjectData(const SerializedObjectInfo& info) const { return m_Bytes.data() + m_DataOffset + info.byteStart; }
    const ResourceImage& GetResourceImage() const { return m_ResourceImage; }
    size_t GetFileSize() const { return m_Bytes.size(); }

private:
    bool Fail(const std::string& reason, bool quiet);

    std::vector<UInt8> m_Bytes;
    std::string m_Name;
    std::string m_Error;
    bool m_Valid = false;
    UInt64 m_DataOffset = 0;
    std::vector<SerializedObjectInfo> m_Objects; // sorted by path ID
    std::vector<SerializedType> m_Types;
    std::vector<std::string> m_Externals;
    ResourceImage m_ResourceImage;
};

// CRC-32 (the zlib polynomial) of a byte range.
UInt32 SerializedFileChecksum(const UInt8* data, size_t size);
