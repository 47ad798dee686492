// TypeTree: the description of a class's serialized fields (one node per field) and the helpers
// that build, search, compare and store it.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <string>
#include <vector>

class Object;

class TypeTree
{
public:
    TypeTree();
    ~TypeTree(); // frees the node's strings, then every child depth first, in child order
    TypeTree(const TypeTree&) = default;
    TypeTree& operator=(const TypeTree&) = default;
    TypeTree(TypeTree&&) noexcept = default;
    TypeTree& operator=(TypeTree&&) noexcept = default;

    std::string m_Name;     // field name ("Base" for the root of a class)
    std::string m_Type;     // type name ("int", "vector", "PPtr<Material>", the class name, ...)
    int m_ByteSize;         // bytes in the stream, -1 when variable
    int m_Index;            // position in depth-first order from the root, -1 before numbering
    int m_IsArray;          // 1 for an "Array" node
    int m_Version;          // serialized version of the type (1 unless SetVersion was called)
    int m_MetaFlag;         // TransferMetaFlags of the field
    int m_ByteOffset;       // offset of the field inside the described object, -1 when outside
    void* m_DirectPtr;      // the field's address when it lies outside the object (script fields)
    std::vector<TypeTree> m_Children;

    TypeTree& AddChild();
    void Clear();
    // Numbers m_Index over the whole tree in depth-first order; returns the node count.
    int RenumberIndices();
    int CountNodes() const;
};

// Fills `tree` by running the object's type-tree transfer: a root "Base" of the object's class
// and one node per field. options are TransferInstructionFlags.
void BuildTypeTreeOf(Object& object, TypeTree& tree, int options = 0);

// The node at a "."-separated path of field names below the root ("m_Center.x"), or null.
const TypeTree* FindTypeTreeNodeByPath(const TypeTree& tree, const std::string& path);

// Same names, types, sizes, array flags, versions, meta flags and children (offsets and
// pointers are ignored): two trees describe the same stream layout.
bool IsStreamedLayoutEqual(const TypeTree& a, const TypeTree& b);

// Human-readable indented listing, one node a line (used by the dumper and in messages).
std::string TypeTreeToString(const TypeTree& tree);

// Compact binary form stored in serialized files (see docs/serialized-file-format.md).
void WriteTypeTree(const TypeTree& tree, std::vector<UInt8>& out);
// Reads a tree written by WriteTypeTree from [*cursor, end), advancing *cursor. Checks every
// count and length against the remaining bytes and limits the depth; false on malformed data.
bool ReadTypeTree(TypeTree& tree, const UInt8** cursor, const UInt8* end);
