// TypeTreeTransfer: node bookkeeping for the type-tree transfer kind.
#include "Runtime/Serialize/TypeTreeTransfer.h"

// Builds the tree while a class's Transfer runs, with m_Stack holding the path from the root to
// the node being described. A push adds a child to the top node and a pop folds its byte size into
// the parent, so the two must pair up.
TypeTreeTransfer::TypeTreeTransfer(TypeTree& root, int flags, const void* objectBase, size_t objectSize)
    : m_Flags(flags), m_ObjectBase(static_cast<const char*>(objectBase)), m_ObjectSize(objectSize)
{
    m_Stack.push_back(&root);
}

void TypeTreeTransfer::PushNode(const char* name, const char* typeName, const void* dataAddress, TransferMetaFlags flags)
{
    TypeTree& node = m_Stack.back()->AddChild();
    node.m_Name = name;
    node.m_Type = typeName;
    node.m_MetaFlag = flags;
    const char* address = static_cast<const char*>(dataAddress);
    // An address 12 bytes past the object's base gets offset 12. One outside the object but inside
    // the copied range is mapped to the same place in m_Direct.
    if (m_ObjectBase != nullptr && address != nullptr && address >= m_ObjectBase && address < m_ObjectBase + m_ObjectSize)
        node.m_ByteOffset = (int)(address - m_ObjectBase);
    else if (m_DirectCopy != nullptr && address != nullptr && address >= m_DirectCopy &&
             address < m_DirectCopy + m_DirectCopySize)
        node.m_DirectPtr = m_Direct + (address - m_DirectCopy);
    // The pointer stays valid because the parent gains its next child only after this node is
    // popped.
    m_Stack.push_back(&node);
}

void TypeTreeTransfer::PopNode()
{
    // The root is never popped.
    if (m_Stack.size() < 2)
        return;
    TypeTree& node = *m_Stack.back();
    m_Stack.pop_back();
    TypeTree& parent = *m_Stack.back();
    // Two 4-byte children make 8; one variable child turns the parent to -1, and it stays so.
    if (node.m_ByteSize == -1 || parent.m_ByteSize == -1)
        parent.m_ByteSize = -1;
    else
        parent.m_ByteSize += node.m_ByteSize;
}

void TypeTreeTransfer::PushArrayNode(const char* name, TransferMetaFlags flags)
{
    PushNode(name, "Array", nullptr, flags);
    m_Stack.back()->m_IsArray = 1;
    SInt32 size = 0;
    TransferWithTypeString(size, "size", "int");
}

void TypeTreeTransfer::PopArrayNode()
{
    // Replaces the sum of "size" and one element, so that the enclosing nodes become variable too.
    m_Stack.back()->m_ByteSize = -1;
    PopNode();
}

void TypeTreeTransfer::Align()
{
    TypeTree& current = *m_Stack.back();
    if (current.m_Children.empty())
        return;
    // Marks the last finished child, so Align must follow that field's transfer.
    current.m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    current.m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

bool TypeTreeTransfer::TransferPPtrInstanceID(SInt32&)
{
    SInt32 fileID = 0, pathID = 0;
    TransferWithTypeString(fileID, "m_FileID", "SInt32", kHideInEditorMask);
    TransferWithTypeString(pathID, "m_PathID", "SInt32", kHideInEditorMask);
    return false;
}

void TypeTreeTransfer::TransferTypelessData(unsigned, void*, const char* name, TransferMetaFlags flags)
{
    PushNode(name, "TypelessData", nullptr, flags);
    m_Stack.back()->m_IsArray = 1;
    SInt32 size = 0;
    TransferWithTypeString(size, "size", "int");
    UInt8 element = 0;
    Transfer(element, "data");
    m_Stack.back()->m_ByteSize = -1;
    PopNode();
}
