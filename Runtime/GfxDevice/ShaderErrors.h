// ShaderErrors: the error list a shader shares with its parser and its GPU programs, ordered by line
// and then by message; one entry per line and text.
#pragma once

#include <set>
#include <string>

class ShaderErrors
{
public:
    struct ShaderError
    {
        std::string message;
        int line;      // -1: about the whole shader
        bool warning;
        bool keep;     // survives ClearTransient
        bool operator<(const ShaderError& o) const
        {
            return line != o.line ? line < o.line : message < o.message;
        }
    };
    typedef std::set<ShaderError> ErrorSet;

    // Adds the entry unless one with the same line and text exists.
    void AddError(const std::string& message, int line, bool warning, bool keep = false);
    // True when some entry is not a warning.
    bool HasErrors() const;
    // Removes every entry whose keep flag is clear.
    void ClearTransient();
    void Clear() { m_Errors.clear(); }

    const ErrorSet& GetErrors() const { return m_Errors; }
    bool IsEmpty() const { return m_Errors.empty(); }

private:
    ErrorSet m_Errors;
};
