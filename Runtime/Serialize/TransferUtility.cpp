// BuildTypeTreeOf, CopySerializedObject and the in-memory object streams.
#include "Runtime/Serialize/TransferUtility.h"

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

// Each helper builds one transfer kind and passes it to the object's VirtualRedirectTransfer, so
// the class's own field list does the work. A copy is a write into a temporary buffer and a read
// back from it, which is why both objects must be of the same class.
void BuildTypeTreeOf(Object& object, TypeTree& tree, int options)
{
    tree.Clear();
    tree.m_Name = "Base";
    tree.m_Type = object.GetClassName();
    const Object::RTTI* rtti = Object::FindRTTI(object.GetClassID());
    TypeTreeTransfer transfer(tree, options, &object, rtti != nullptr ? (size_t)rtti->size : 0);
    object.VirtualRedirectTransfer(transfer);
    tree.RenumberIndices();
}

void WriteObjectToVector(Object& object, std::vector<UInt8>& out, int flags)
{
    out.clear();
    BinaryWriteTransfer transfer(out, flags);
    object.VirtualRedirectTransfer(transfer);
    transfer.Flush();
}

bool ReadObjectFromVector(Object& object, const std::vector<UInt8>& data, int flags)
{
    BinaryReadTransfer transfer(data.data(), data.data() + data.size(), flags);
    object.VirtualRedirectTransfer(transfer);
    // Bytes left over count as failure too, so a stream longer than the object's fields is
    // refused, though by then the fields have been read.
    return !transfer.HasError() && transfer.GetRemaining() == 0;
}

bool CopySerializedObject(Object& source, Object& target)
{
    if (source.GetClassID() != target.GetClassID())
    {
        ErrorString("CopySerializedObject: the source is a " + source.GetClassName() + " and the target a " +
                    target.GetClassName());
        return false;
    }
    std::vector<UInt8> buffer;
    WriteObjectToVector(source, buffer);
    bool ok = ReadObjectFromVector(target, buffer);
    // Both calls run whatever ok holds; the result reports the read alone.
    target.CheckConsistency();
    target.AwakeAfterLoad(kDefaultAwakeFromLoad);
    return ok;
}
