// TypeTree nodes: building, searching, comparing, listing and the compact stored form.
#include "Runtime/Serialize/TypeTree.h"

#include <cstring>

// Keeps field nodes in nested vectors and walks them by recursion, a node before its children.
// That one order gives the indices, the text listing and the stored bytes, so WriteTypeTree and
// TreeReader::Node must agree on it field by field. Offsets, direct pointers and indices are not
// stored: after a read the first two hold the defaults set here and the indices are numbered
// afresh.
TypeTree::TypeTree()
    : m_ByteSize(0), m_Index(-1), m_IsArray(0), m_Version(1), m_MetaFlag(0), m_ByteOffset(-1), m_DirectPtr(nullptr)
{
}

TypeTree::~TypeTree() = default;

TypeTree& TypeTree::AddChild()
{
    // Growing the vector may move the earlier children, so a reference from a previous call must
    // not be used after this one.
    m_Children.emplace_back();
    return m_Children.back();
}

void TypeTree::Clear() { *this = TypeTree(); }

static void Renumber(TypeTree& node, int& next)
{
    // A root with children A and B, where A has one child, gets root 0, A 1, A's child 2 and B 3;
    // next ends at 4, the node count.
    node.m_Index = next++;
    for (TypeTree& child : node.m_Children)
        Renumber(child, next);
}

int TypeTree::RenumberIndices()
{
    int next = 0;
    Renumber(*this, next);
    return next;
}

int TypeTree::CountNodes() const
{
    int count = 1;
    for (const TypeTree& child : m_Children)
        count += child.CountNodes();
    return count;
}

const TypeTree* FindTypeTreeNodeByPath(const TypeTree& tree, const std::string& path)
{
    const TypeTree* current = &tree;
    size_t start = 0;
    // For "m_Center.x" the first round takes "m_Center" and sets start to 9, the second takes "x"
    // and returns. start may equal the length, so an empty path or a trailing dot looks for a
    // child with an empty name.
    while (start <= path.size())
    {
        size_t dot = path.find('.', start);
        std::string name = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        const TypeTree* found = nullptr;
        for (const TypeTree& child : current->m_Children)
        {
            if (child.m_Name == name)
            {
                found = &child;
                break;
            }
        }
        if (found == nullptr)
            return nullptr;
        current = found;
        if (dot == std::string::npos)
            return current;
        start = dot + 1;
    }
    return nullptr;
}

bool IsStreamedLayoutEqual(const TypeTree& a, const TypeTree& b)
{
    // Equal child counts are settled here, which lets the loop below index both vectors with the
    // same i.
    if (a.m_Name != b.m_Name || a.m_Type != b.m_Type || a.m_ByteSize != b.m_ByteSize || a.m_IsArray != b.m_IsArray ||
        a.m_Version != b.m_Version || a.m_MetaFlag != b.m_MetaFlag || a.m_Children.size() != b.m_Children.size())
        return false;
    for (size_t i = 0; i < a.m_Children.size(); i++)
        if (!IsStreamedLayoutEqual(a.m_Children[i], b.m_Children[i]))
            return false;
    return true;
}

static void AppendNode(const TypeTree& node, int depth, std::string& out)
{
    out.append((size_t)depth * 2, ' ');
    out += node.m_Type + " " + node.m_Name + " // ByteSize{" + std::to_string(node.m_ByteSize) + "}, Version{" +
           std::to_string(node.m_Version) + "}, IsArray{" + std::to_string(node.m_IsArray) + "}, MetaFlag{" +
           std::to_string(node.m_MetaFlag) + "}\n";
    for (const TypeTree& child : node.m_Children)
        AppendNode(child, depth + 1, out);
}

std::string TypeTreeToString(const TypeTree& tree)
{
    std::string out;
    AppendNode(tree, 0, out);
    return out;
}

// Stored form, per node depth first: name and type (UInt16 length + bytes each), SInt32 byte size,
// SInt32 version, UInt8 array flag, SInt32 meta flags, UInt32 child count.
static void PutU16(std::vector<UInt8>& out, UInt16 v) { out.insert(out.end(), (UInt8*)&v, (UInt8*)&v + 2); }
// Appends the value's bytes as they lie in memory; TreeReader::Get copies them back the same way.
static void PutU32(std::vector<UInt8>& out, UInt32 v) { out.insert(out.end(), (UInt8*)&v, (UInt8*)&v + 4); }
static void PutString(std::vector<UInt8>& out, const std::string& s)
{
    // The stored length has 16 bits, so a longer string is cut to 65535 bytes and the length still
    // matches what follows it.
    size_t length = s.size() > 0xFFFF ? 0xFFFF : s.size();
    PutU16(out, (UInt16)length);
    out.insert(out.end(), s.begin(), s.begin() + (std::ptrdiff_t)length);
}

void WriteTypeTree(const TypeTree& tree, std::vector<UInt8>& out)
{
    PutString(out, tree.m_Name);
    PutString(out, tree.m_Type);
    PutU32(out, (UInt32)tree.m_ByteSize);
    PutU32(out, (UInt32)tree.m_Version);
    // Any non-zero flag is stored as 1, because the reader refuses values above 1.
    out.push_back((UInt8)(tree.m_IsArray != 0));
    PutU32(out, (UInt32)tree.m_MetaFlag);
    PutU32(out, (UInt32)tree.m_Children.size());
    for (const TypeTree& child : tree.m_Children)
        WriteTypeTree(child, out);
}

namespace
{
const int kMaxTypeTreeDepth = 64;
// The smallest possible node, with both strings empty, takes 21 bytes.
const size_t kMinStoredNodeBytes = 2 + 2 + 4 + 4 + 1 + 4 + 4;

struct TreeReader
{
    const UInt8* cursor;
    const UInt8* end;

    bool Get(void* out, size_t size)
    {
        // Comparing with the bytes left avoids forming a pointer beyond end.
        if ((size_t)(end - cursor) < size)
            return false;
        std::memcpy(out, cursor, size);
        cursor += size;
        return true;
    }
    bool GetString(std::string& s)
    {
        UInt16 length = 0;
        if (!Get(&length, 2) || (size_t)(end - cursor) < length)
            return false;
        s.assign(reinterpret_cast<const char*>(cursor), length);
        cursor += length;
        return true;
    }
    bool Node(TypeTree& node, int depth)
    {
        // Bounds the recursion on stored data; the root is depth 0, so 65 levels pass.
        if (depth > kMaxTypeTreeDepth)
            return false;
        UInt8 isArray = 0;
        UInt32 childCount = 0;
        SInt32 byteSize = 0, version = 0, metaFlag = 0;
        if (!GetString(node.m_Name) || !GetString(node.m_Type) || !Get(&byteSize, 4) || !Get(&version, 4) ||
            !Get(&isArray, 1) || !Get(&metaFlag, 4) || !Get(&childCount, 4))
            return false;
        if (isArray > 1 || byteSize < -1)
            return false;
        // Checked before the resize, so a huge count cannot cause a huge allocation: with 100
        // bytes left at most 4 children fit, and a count of 5 fails.
        if (childCount > (size_t)(end - cursor) / kMinStoredNodeBytes)
            return false;
        node.m_ByteSize = byteSize;
        node.m_Version = version;
        node.m_IsArray = isArray;
        node.m_MetaFlag = metaFlag;
        node.m_Children.resize(childCount);
        for (TypeTree& child : node.m_Children)
            if (!Node(child, depth + 1))
                return false;
        return true;
    }
};
} // namespace

bool ReadTypeTree(TypeTree& tree, const UInt8** cursor, const UInt8* end)
{
    TreeReader reader{*cursor, end};
    tree.Clear();
    if (!reader.Node(tree, 0))
    {
        // Drops the half-built tree. The caller's *cursor has not moved, since the reader advances
        // its own copy.
        tree.Clear();
        return false;
    }
    tree.RenumberIndices();
    *cursor = reader.cursor;
    return true;
}
