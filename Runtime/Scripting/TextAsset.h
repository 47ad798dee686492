// TextAsset: an asset holding a text or any byte string; the base class of the text-backed assets
// (MonoScript, shaders).
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

#include <string>

class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TextAsset)
public:
    TextAsset(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode) {}

    // Stores the content. Unless rawBytes, content that is not valid UTF-8 (up to its first zero
    // byte) keeps only its bytes up to 126, so scripts read its 7-bit text instead of an empty string.
    // Always succeeds.
    virtual bool SetScript(const std::string& script, bool rawBytes);
    virtual bool SetScript(const std::string& script) { return SetScript(script, false); }
    virtual void SetScriptDontDirty(const std::string& script) { m_Script = script; }
    virtual const std::string& GetScript() const { return m_Script; }
    // The class a script asset names; a plain text names none.
    virtual std::string GetScriptClassName() const { return std::string(); }

    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& pathName) { m_PathName = pathName; }

protected:
    std::string m_PathName;
    std::string m_Script;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kHideInEditorMask);
    transfer.Align();
    transfer.Transfer(m_PathName, "m_PathName", kHideInEditorMask);
    transfer.Align();
}
