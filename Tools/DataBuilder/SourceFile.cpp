// Reads the builder's input files, regular files only and up to the size a serialized field holds.
#include "Tools/DataBuilder/SourceFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataBuilder
{
namespace
{
// Closes the descriptor when the read ends, whichever way.
class Descriptor
{
public:
    explicit Descriptor(int fd) : m_FD(fd) {}
    ~Descriptor()
    {
        if (m_FD >= 0)
            ::close(m_FD);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_FD; }

private:
    int m_FD;
};
} // namespace

bool ReadSourceFile(const std::string& path, const std::string& what, std::string& out, std::string& error)
{
    out.clear();
    const std::string named = what + " '" + path + "'";
    // Not blocking: opening a pipe would otherwise wait for a writer before it can be refused.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.Get() < 0)
    {
        error = "cannot open " + named + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat info;
    if (::fstat(file.Get(), &info) != 0)
    {
        error = "cannot read " + named + " (" + std::strerror(errno) + ")";
        return false;
    }
    if (S_ISDIR(info.st_mode))
    {
        error = named + " is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode))
    {
        error = named + " is not a regular file (a device, pipe or socket)";
        return false;
    }
    const std::string tooLarge = named + " is larger than " + std::to_string(kMaxSourceFileSize) + " bytes";
    if (static_cast<uint64_t>(info.st_size) > kMaxSourceFileSize)
    {
        error = tooLarge;
        return false;
    }
    out.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;)
    {
        const ssize_t n = ::read(file.Get(), buffer, sizeof(buffer));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
        {
            error = "cannot read " + named + " (" + std::strerror(errno) + ")";
            out.clear();
            return false;
        }
        if (n == 0)
            return true;
        // A file that grows while it is read is held to the same limit.
        if (out.size() + static_cast<size_t>(n) > kMaxSourceFileSize)
        {
            error = tooLarge;
            out.clear();
            return false;
        }
        out.append(buffer, static_cast<size_t>(n));
    }
}
namespace
{
// The path made absolute and resolved through every symbolic link of the part that exists.
std::filesystem::path Resolved(const std::filesystem::path& path)
{
    std::error_code failed;
    std::filesystem::path absolute = std::filesystem::absolute(path, failed);
    if (failed)
        return path.lexically_normal();
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, failed);
    return failed ? absolute.lexically_normal() : resolved;
}

bool IsWithin(const std::filesystem::path& root, const std::filesystem::path& path)
{
    auto r = root.begin(), p = path.begin();
    for (; r != root.end(); ++r, ++p)
    {
        // A trailing separator of the root is an empty last part.
        if (r->empty() && std::next(r) == root.end())
            return true;
        if (p == path.end() || *r != *p)
            return false;
    }
    return true;
}
} // namespace

bool IsImportSourceAllowed(const std::string& descriptionPath, const std::vector<std::string>& extraRoots,
                           const std::string& path, std::string& error)
{
    const std::filesystem::path description(descriptionPath);
    const std::filesystem::path folder = description.has_parent_path() ? description.parent_path() : ".";
    const std::filesystem::path source = Resolved(path);
    if (IsWithin(Resolved(folder), source))
        return true;
    for (const std::string& root : extraRoots)
        if (IsWithin(Resolved(root), source))
            return true;
    error = "the import source '" + path + "' lies outside the folder of the description '" + descriptionPath + "'";
    return false;
}
} // namespace DataBuilder
