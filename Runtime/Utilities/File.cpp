// Files and folders over POSIX calls.
#include "Runtime/Utilities/File.h"

#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Resolves paths against one shared base folder and wraps POSIX descriptors in File. The
// path-level functions go through PathToAbsolutePath first, whereas File::Open takes its path as
// given. The base folder is a function-local static, empty until SetApplicationBaseFolder runs, so
// relative paths depend on that call coming first. Whole-file reads and writes are built on File,
// whose destructor closes the descriptor on every early return.
std::string& ApplicationFolder()
{
    static std::string folder;
    return folder;
}
} // namespace

void SetApplicationBaseFolder(const std::string& path)
{
    ApplicationFolder() = path;
}

const std::string& GetApplicationFolder()
{
    return ApplicationFolder();
}

const std::string& GetProjectFolder()
{
    return ApplicationFolder();
}

std::string PathToAbsolutePath(const std::string& path)
{
    if (!path.empty() && path[0] == '/')
        return path;
    return AppendPathName(GetApplicationFolder(), path);
}

bool IsFileCreated(const std::string& path)
{
    struct stat st;
    // stat follows symbolic links, so a link to a regular file counts as one.
    return ::stat(PathToAbsolutePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsDirectoryCreated(const std::string& path)
{
    struct stat st;
    return ::stat(PathToAbsolutePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool ReadStringFromFile(std::string* outData, const std::string& path)
{
    outData->clear();
    File file;
    if (!file.Open(PathToAbsolutePath(path), kReadPermission))
        return false;
    // The length is taken once: bytes appended later are not read, and a file that shrinks
    // meanwhile ends in a zero read and fails. An empty file skips the loop and succeeds.
    long long length = file.GetFileLength();
    if (length < 0)
        return false;
    outData->resize(static_cast<size_t>(length));
    size_t done = 0;
    while (done < outData->size())
    {
        long n = file.Read(&(*outData)[done], outData->size() - done);
        if (n <= 0)
        {
            outData->clear();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteBytesToFile(const void* data, size_t size, const std::string& path)
{
    std::string absolute = PathToAbsolutePath(path);
    File file;
    // Opening truncates, so the old contents are gone even if the write then fails.
    if (!file.Open(absolute, kWritePermission))
    {
        ErrorString("Failed to open file at path: " + absolute);
        return false;
    }
    bool written = file.Write(data, size);
    if (!written)
        ErrorString("Writing to file " + absolute);
    // Closed by hand because the destructor drops the result, and some file systems report a
    // failed write only at close.
    bool closed = file.Close();
    return written && closed;
}

bool CreateDirectoryRecursive(const std::string& path)
{
    std::string absolute = PathToAbsolutePath(path);
    if (absolute.empty())
        return false;
    // The error_code overload does not throw on file system errors. Its own result is false for a
    // folder that already existed, so the answer comes from looking at the disk afterwards.
    std::error_code error;
    std::filesystem::create_directories(absolute, error);
    return IsDirectoryCreated(absolute);
}

bool DeleteFileOrDirectory(const std::string& path)
{
    std::string absolute = PathToAbsolutePath(path);
    std::error_code error;
    std::filesystem::remove_all(absolute, error);
    struct stat st;
    // lstat looks at the link itself, so a dangling link left at the path still counts as present.
    return ::lstat(absolute.c_str(), &st) != 0;
}

File::~File()
{
    Close();
}

bool File::Open(const std::string& path, FilePermission permission)
{
    // Releases the descriptor of an earlier Open, which would leak when m_FD is overwritten.
    Close();
    int flags = O_RDONLY;
    switch (permission)
    {
    case kReadPermission: flags = O_RDONLY; break;
    case kWritePermission: flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case kReadWritePermission: flags = O_RDWR | O_CREAT; break;
    // With O_APPEND each write goes to the end of the file, whatever Seek set.
    case kAppendPermission: flags = O_WRONLY | O_CREAT | O_APPEND; break;
    }
    // A signal can interrupt open, hence the retry. O_CLOEXEC keeps the descriptor from programs
    // started through exec.
    do
        m_FD = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    while (m_FD < 0 && errno == EINTR);
    if (m_FD < 0)
        return false;
    // Opening a folder for reading succeeds on POSIX; it is not a file.
    struct stat st;
    if (::fstat(m_FD, &st) != 0 || S_ISDIR(st.st_mode))
    {
        Close();
        return false;
    }
    return true;
}

bool File::Close()
{
    if (m_FD < 0)
        return true;
    int result = ::close(m_FD);
    // Forgotten even when close fails: the number may already belong to another open file, so a
    // second close could hit that one.
    m_FD = -1;
    return result == 0;
}

long File::Read(void* buffer, size_t size)
{
    if (m_FD < 0)
        return -1;
    ssize_t n;
    do
        n = ::read(m_FD, buffer, size);
    while (n < 0 && errno == EINTR);
    return static_cast<long>(n);
}

bool File::Write(const void* buffer, size_t size)
{
    if (m_FD < 0)
        return false;
    const char* p = static_cast<const char*>(buffer);
    while (size > 0)
    {
        ssize_t n = ::write(m_FD, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        // A zero count is a failure too; otherwise the loop could spin without progress.
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool File::Seek(long long position)
{
    return m_FD >= 0 && ::lseek(m_FD, static_cast<off_t>(position), SEEK_SET) == static_cast<off_t>(position);
}

long long File::GetFileLength() const
{
    struct stat st;
    if (m_FD < 0 || ::fstat(m_FD, &st) != 0)
        return -1;
    return static_cast<long long>(st.st_size);
}
