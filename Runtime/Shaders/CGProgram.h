// CGProgram: a text asset of compiled program text, with two further strings; it is stored exactly
// as a text asset and has no behaviour of its own.
#pragma once

#include "Runtime/Scripting/TextAsset.h"

#include <string>

class CGProgram : public TextAsset
{
    REGISTER_DERIVED_CLASS(CGProgram, TextAsset)
public:
    CGProgram(BaseAllocator* allocator, ObjectCreationMode mode) : TextAsset(allocator, mode) {}

    // The second string.
    std::string GetScriptClassName() const override { return m_ClassName; }

private:
    std::string m_ProgramName; // both empty
    std::string m_ClassName;
};
