// The shader error list.
#include "Runtime/GfxDevice/ShaderErrors.h"

// Keeps messages in a sorted set, where a repeated line and text is dropped and the first entry
// keeps its flags.
void ShaderErrors::AddError(const std::string& message, int line, bool warning, bool keep)
{
    m_Errors.insert(ShaderError{message, line, warning, keep});
}

bool ShaderErrors::HasErrors() const
{
    for (const ShaderError& error : m_Errors)
        if (!error.warning)
            return true;
    return false;
}

void ShaderErrors::ClearTransient()
{
    // Erasing returns the following element, so the iterator stays valid.
    for (auto it = m_Errors.begin(); it != m_Errors.end();)
        it = it->keep ? std::next(it) : m_Errors.erase(it);
}
