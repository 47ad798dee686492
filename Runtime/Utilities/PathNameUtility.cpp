// Path-name helpers.
#include "Runtime/Utilities/PathNameUtility.h"

// Joins, splits and checks path names purely as text, without touching the file system. The
// splitting functions search backwards for the last slash or dot, and both extension functions
// share ExtensionDot, so they agree on what counts as an extension. Results are new strings and
// the arguments stay unchanged.
std::string AppendPathName(const std::string& pathName, const std::string& append)
{
    if (pathName.empty())
        return append;
    if (append.empty())
        return pathName;

    // For "a//" and "/b" the slashes on both sides are skipped and one is put back, giving "a/b".
    // A first part of only "/" shrinks to nothing here, yet the result "/b" stays absolute.
    size_t end = pathName.size();
    while (end > 0 && pathName[end - 1] == '/')
        --end;
    size_t begin = 0;
    while (begin < append.size() && append[begin] == '/')
        ++begin;

    std::string result;
    result.reserve(end + 1 + (append.size() - begin));
    result.append(pathName, 0, end);
    result += '/';
    result.append(append, begin, std::string::npos);
    return result;
}

std::string DeleteLastPathNameComponent(const std::string& pathName)
{
    size_t slash = pathName.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // "a/b" gives "a", "a/" also gives "a", and "/a" gives the empty string.
    return pathName.substr(0, slash);
}

std::string GetLastPathNameComponent(const std::string& pathName)
{
    size_t slash = pathName.rfind('/');
    if (slash == std::string::npos)
        return pathName;
    return pathName.substr(slash + 1);
}

namespace
{
// Position of the extension's dot, or npos when the last component has none.
size_t ExtensionDot(const std::string& pathName)
{
    size_t dot = pathName.rfind('.');
    if (dot == std::string::npos)
        return std::string::npos;
    size_t slash = pathName.rfind('/');
    // In "a.b/c" the dot at 1 lies before the slash at 3, so it belongs to a folder and is no
    // extension.
    if (slash != std::string::npos && slash > dot)
        return std::string::npos;
    return dot;
}
} // namespace

std::string GetPathNameExtension(const std::string& pathName)
{
    size_t dot = ExtensionDot(pathName);
    if (dot == std::string::npos)
        return std::string();
    return pathName.substr(dot + 1);
}

std::string DeletePathNameExtension(const std::string& pathName)
{
    size_t dot = ExtensionDot(pathName);
    if (dot == std::string::npos)
        return pathName;
    // A trailing dot goes too: "a." has an empty extension and becomes "a".
    return pathName.substr(0, dot);
}

std::string AppendPathNameExtension(const std::string& pathName, const std::string& extension)
{
    if (extension.empty())
        return pathName;
    return pathName + "." + extension;
}

bool IsPlainRelativePathName(const std::string& pathName)
{
    // The length 2 is given explicitly because the string would otherwise end at the NUL and only
    // the backslash would be searched for.
    if (pathName.empty() || pathName.find_first_of(std::string("\\\0", 2)) != std::string::npos)
        return false;
    size_t start = 0;
    for (;;)
    {
        size_t end = pathName.find('/', start);
        size_t length = (end == std::string::npos ? pathName.size() : end) - start;
        // A zero length catches a leading slash, a doubled one and a trailing one: in "a/" the
        // last component starts at 2, the end of the text. "a/../b" fails at its second component,
        // while "..a" passes.
        if (length == 0 || (length == 1 && pathName[start] == '.') ||
            (length == 2 && pathName.compare(start, 2, "..") == 0))
            return false;
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}
