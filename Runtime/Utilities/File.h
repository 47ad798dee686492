// Files and folders: the application base folder, whole-file reads and writes, folder creation.
#pragma once

#include <cstddef>
#include <string>

// The folder against which relative paths are resolved (set by the player at start-up).
void SetApplicationBaseFolder(const std::string& path);
const std::string& GetApplicationFolder();
// The same folder under the name the scripting host uses.
const std::string& GetProjectFolder();

// The path itself when absolute (begins with "/"), else joined to the application folder.
std::string PathToAbsolutePath(const std::string& path);

// The following make the path absolute first.
bool IsFileCreated(const std::string& path);      // a regular file exists there
bool IsDirectoryCreated(const std::string& path); // a folder exists there
// Reads the whole file into *outData; false (and *outData emptied) on an open or short-read failure.
bool ReadStringFromFile(std::string* outData, const std::string& path);
// Writes the bytes, replacing the file. Logs "Failed to open file at path: <path>" or
// "Writing to file <path>" on failure; true when everything was written.
bool WriteBytesToFile(const void* data, size_t size, const std::string& path);
// True when the folder exists or was created together with its missing parents.
bool CreateDirectoryRecursive(const std::string& path);
// Deletes a file, or a folder with everything in it; true when nothing is left at the path.
bool DeleteFileOrDirectory(const std::string& path);

enum FilePermission
{
    kReadPermission = 0,
    kWritePermission = 1,   // create or truncate
    kReadWritePermission = 2,
    kAppendPermission = 3,
};

// A plain file handle. Failures are reported by the return values, not logged.
class File
{
public:
    File() = default;
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool Open(const std::string& path, FilePermission permission);
    bool Close();
    bool IsOpen() const { return m_FD >= 0; }
    // Reads up to size bytes at the current position; the count read (0 at the end, -1 on error).
    long Read(void* buffer, size_t size);
    // Writes all bytes (retrying short writes); false when not everything was written.
    bool Write(const void* buffer, size_t size);
    bool Seek(long long position);
    long long GetFileLength() const;

private:
    int m_FD = -1;
};
