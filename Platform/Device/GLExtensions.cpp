// The extension test: one read of the driver's extension string, then a whole-word search.
#include "Platform/Device/GLExtensions.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <string>

namespace
{
// A copy of the driver's string: the driver's own pointer dies with its context, and tests and the
// shell's fallback make more than one context in a process.
std::string gExtensions;
bool gExtensionsRead = false;
} // namespace

bool HasGLExtensionInString(const char* extensions, const char* name)
{
    if (!extensions || !name || !*name || std::strchr(name, ' '))
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(extensions, name); at; at = std::strstr(at + 1, name))
    {
        const bool startsWord = at == extensions || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}

bool HasGLExtension(const char* name)
{
    if (!gExtensionsRead)
    {
        // No string (no current context) is not remembered: the next call asks again.
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (!extensions)
            return false;
        gExtensions = extensions;
        gExtensionsRead = true;
    }
    return HasGLExtensionInString(gExtensions.c_str(), name);
}

void ForgetGLExtensionString()
{
    gExtensions.clear();
    gExtensionsRead = false;
}
