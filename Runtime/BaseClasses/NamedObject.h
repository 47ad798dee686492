// NamedObject: the base of assets, adding the serialized name m_Name.
#pragma once

#include "Runtime/BaseClasses/EditorExtension.h"

#include <string>

class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_ABSTRACT_CLASS(NamedObject, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(NamedObject)
public:
    NamedObject(BaseAllocator* allocator, ObjectCreationMode mode) : EditorExtension(allocator, mode) {}

    // The characters of m_Name, valid until the name changes.
    const char* GetName() const override { return m_Name.c_str(); }
    void SetName(const char* name) override { m_Name = name != nullptr ? name : ""; }

protected:
    std::string m_Name;
};

// m_Name with meta flag 1, then alignment to 4.
template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
    transfer.Align();
}
