// The documents folder under the XDG data folder.
#include "Platform/Device/DocumentsPath.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cstdlib>

// Resolves the folder once, on the first call, and gives later callers the same string, so
// environment changes after that have no effect.
const std::string& GetDocumentsPath()
{
    static const std::string path = [] {
        const char* over = std::getenv("TALMAR_DOCUMENTS");
        std::string folder;
        // An empty variable counts as unset. The override is used whole, without talmar/Documents
        // appended.
        if (over && *over)
            folder = over;
        else
        {
            const char* data = std::getenv("XDG_DATA_HOME");
            const char* home = std::getenv("HOME");
            std::string base = (data && *data) ? std::string(data)
                                               : AppendPathName(home && *home ? home : "/tmp", ".local/share");
            folder = AppendPathName(base, "talmar/Documents");
        }
        CreateDirectoryRecursive(folder);
        return folder;
    }();
    return path;
}
