// TextAsset: an asset holding a text or any byte string.
#include "Runtime/Scripting/TextAsset.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <cstring>

IMPLEMENT_CLASS(TextAsset)
IMPLEMENT_OBJECT_SERIALIZE(TextAsset)

namespace
{
// Whether the text up to its first zero byte is well-formed UTF-8 (what the scripting runtime
// accepts when it makes a string).
bool IsValidUTF8UpToNul(const std::string& text)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text.c_str());
    while (*p != 0)
    {
        unsigned c = *p;
        int follow = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (follow < 0 || (follow == 1 && c < 0xC2) || (follow == 3 && c > 0xF4))
            return false;
        unsigned code = follow == 0 ? c : follow == 1 ? (c & 0x1F) : follow == 2 ? (c & 0x0F) : (c & 0x07);
        for (int i = 1; i <= follow; i++)
        {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            code = (code << 6) | (p[i] & 0x3F);
        }
        if ((follow == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) || (follow == 3 && (code < 0x10000 || code > 0x10FFFF)))
            return false;
        p += follow + 1;
    }
    return true;
}
} // namespace

bool TextAsset::SetScript(const std::string& script, bool rawBytes)
{
    m_Script = script;
    if (rawBytes || IsValidUTF8UpToNul(script))
        return true;
    std::string kept;
    kept.reserve(script.size());
    for (char c : script)
        if ((unsigned char)c <= 126)
            kept.push_back(c);
    m_Script = kept;
    return true;
}
