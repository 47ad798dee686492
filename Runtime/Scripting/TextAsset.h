// TextAsset: an asset holding a text; the base class of MonoScript.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

#include <string>

class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TextAsset)
public:
    TextAsset(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

    virtual void SetScriptDontDirty(const std::string& script) { m_Script = script; }
    virtual const std::string& GetScript() const { return m_Script; }
    // The class a script asset names; a plain text names none.
    virtual std::string GetScriptClassName() const { return std::string(); }

protected:
    std::string m_Script;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
    transfer.Align();
}
