// The plug-in stand-ins' readers of files in the data folders: PNG headers and zip archives.
#include "XCode/Classes/PluginStandIns/StandInFiles.h"

#include "Runtime/Utilities/LogAssert.h"

#include <minizip/unzip.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// Puts the readers' common prefix before a message and logs it. It changes no result, so each
// caller still has to return false or clear its own flag.
void Refuse(const std::string& what)
{
    LogString("plug-in stand-ins: " + what);
}

// Opens path for reading when it is a regular file (never waiting on a pipe); -1 otherwise, with
// why saying what it is.
int OpenRegularFile(const std::string& path, std::uint64_t& size, std::string& why)
{
    // O_NONBLOCK lets the open of a FIFO with no writer return at once, O_NOCTTY keeps a terminal
    // from becoming the controlling one, and O_CLOEXEC keeps the descriptor out of programs
    // started by exec.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
    {
        // errno is turned into text at once, before another call can overwrite it.
        why = std::strerror(errno);
        return -1;
    }
    struct stat info;
    // The test asks the open descriptor, not the path, so it describes the very file that was
    // opened. size is left unset on this way out.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
    {
        why = "it is not a regular file";
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}

// Writes the archive's current entry to target, so the caller must have moved the archive to that
// entry first. extracted is the running total over all entries, not this one's size. On failure,
// what was already written stays on disk.
bool ExtractEntry(unzFile archive, const std::string& name, const fs::path& target, std::uint64_t& extracted)
{
    std::error_code error;
    // A trailing slash marks a folder entry. create_directories answers false for a folder that
    // already exists, so is_directory is asked before calling that a failure.
    if (!name.empty() && name.back() == '/')
        return fs::create_directories(target, error) || fs::is_directory(target, error);
    // An archive may hold "a/b.txt" without an entry for "a/". An error here is not tested,
    // because the ofstream below then fails to open.
    fs::create_directories(target.parent_path(), error);
    // The entry is opened before the output, so one that cannot be read does not truncate a file
    // already at target.
    if (unzOpenCurrentFile(archive) != UNZ_OK)
        return false;
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    char buffer[16384];
    int read = 0;
    // out is tested first: a file that did not open, or a failed write, stops the reading. A
    // result of 0 is the entry's end and a negative one an error.
    while (out && (read = unzReadCurrentFile(archive, buffer, sizeof(buffer))) > 0)
    {
        // The declared sizes were checked; what the entry really holds is counted as well.
        extracted += static_cast<std::uint64_t>(read);
        // The limit is 268435456 bytes, exactly 16384 full buffers of 16384 bytes; one byte more
        // stops here. The chunk is counted but not written, and extracted stays above the limit,
        // which is how the caller picks its message.
        if (extracted > kMaxStandInExtractedBytes)
        {
            read = -1;
            break;
        }
        out.write(buffer, read);
    }
    // minizip reports a CRC mismatch on closing an entry read to its end, so this result is part
    // of the verdict.
    const bool closed = unzCloseCurrentFile(archive) == UNZ_OK;
    // read alone is not enough: it is still 0 when the output never opened, which the state of out
    // reveals.
    return read == 0 && closed && static_cast<bool>(out);
}

// The entry's place under the destination; false for a name that climbs out or is absolute.
bool EntryTarget(const std::string& destination, const std::string& name, fs::path& target)
{
    // An absolute name must go before the join below, since path's operator/ would drop the
    // destination and keep the name.
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos)
        return false;
    // Normalising resolves ".." in the text alone: with destination "/data/out", "a/../b.txt"
    // becomes "/data/out/b.txt" and "../out2/x" becomes "/data/out2/x".
    target = (fs::path(destination) / name).lexically_normal();
    const std::string base = fs::path(destination).lexically_normal().string() + "/";
    // The slash ending base keeps "/data/out2/x" from passing as part of "/data/out". The length
    // test refuses a name such as ".", which gives the destination itself.
    return target.string().compare(0, base.size(), base) == 0 && target.string().size() > base.size();
}
} // namespace

bool PngHeaderSize(const unsigned char* data, size_t size, std::uint32_t& width, std::uint32_t& height)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes cover the signature (8), the chunk's length (4), its type (4), the width (4) and
    // the height (4). The size is tested first so that neither comparison reads past the data.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return false;
    // PNG numbers are big-endian: the bytes 00 00 01 E0 give 480. The casts keep a first byte of
    // 0x80 or more from being shifted into the sign bit of an int.
    width = (std::uint32_t(data[16]) << 24) | (std::uint32_t(data[17]) << 16) | (std::uint32_t(data[18]) << 8) | data[19];
    height = (std::uint32_t(data[20]) << 24) | (std::uint32_t(data[21]) << 16) | (std::uint32_t(data[22]) << 8) | data[23];
    // width and height are already overwritten when this answers false, so a caller must not use
    // them then.
    return width > 0 && height > 0 && width <= 0x7fffffff && height <= 0x7fffffff;
}

bool PngFileSize(const std::string& path, std::uint32_t& width, std::uint32_t& height)
{
    std::uint64_t size = 0;
    std::string why;
    const int fd = OpenRegularFile(path, size, why);
    if (fd < 0)
        return false;
    unsigned char header[24];
    size_t got = 0;
    // read may deliver fewer bytes than asked for, so the loop goes on until the header is full,
    // retrying after a signal. The end of the file or an error leaves got short.
    while (got < sizeof(header))
    {
        const ssize_t n = ::read(fd, header + got, sizeof(header) - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // got is passed, not the buffer's size: a file of 10 bytes is refused by the length test and
    // the unset rest of header is not looked at.
    return PngHeaderSize(header, got, width, height);
}

bool ExtractStandInArchive(const std::string& archivePath, const std::string& destination)
{
    std::uint64_t size = 0;
    std::string why;
    const int fd = OpenRegularFile(archivePath, size, why);
    if (fd < 0)
    {
        Refuse("the archive " + archivePath + " is refused (" + why + ")");
        return false;
    }
    ::close(fd);
    // The limit itself is allowed: 67108864 bytes pass, one more is refused.
    if (size > kMaxStandInArchiveBytes)
    {
        Refuse("the archive " + archivePath + " is refused (" + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxStandInArchiveBytes) + " an archive may hold)");
        return false;
    }
    unzFile archive = unzOpen64(archivePath.c_str());
    if (!archive)
    {
        Refuse(archivePath + " is not an archive");
        return false;
    }
    bool ok = true;
    std::uint64_t entries = 0, declared = 0, extracted = 0;
    // Every name and size is checked before anything is written.
    for (int pass = 0; pass < 2 && ok; ++pass)
    {
        int step = unzGoToFirstFile(archive);
        for (; ok && step == UNZ_OK; step = unzGoToNextFile(archive))
        {
            char field[4096];
            unz_file_info64 info;
            fs::path target;
            if (unzGetCurrentFileInfo64(archive, &info, field, sizeof(field), nullptr, 0, nullptr, 0) != UNZ_OK)
            {
                Refuse("an entry of the archive " + archivePath + " does not read; the archive is refused");
                ok = false;
                break;
            }
            // The field is cut (and left unterminated) when the name is longer than it.
            const size_t stored = std::min<size_t>(info.size_filename, sizeof(field));
            // Built from a length, not up to a terminator, so a NUL inside the name survives to be
            // found below. A name of 4095 bytes is the longest accepted.
            const std::string name(field, stored);
            if (info.size_filename >= sizeof(field) || name.find('\0') != std::string::npos)
            {
                Refuse("an entry of the archive " + archivePath + " has a name of " + std::to_string(info.size_filename) +
                       " bytes that is too long or holds a NUL; the archive is refused");
                ok = false;
            }
            else if (!EntryTarget(destination, name, target))
            {
                Refuse("archive entry " + name + " of " + archivePath + " would land outside " + destination +
                       "; the archive is refused");
                ok = false;
            }
            else if (pass == 0 && (++entries > kMaxStandInArchiveEntries ||
                                   (declared += info.uncompressed_size) > kMaxStandInExtractedBytes ||
                                   info.uncompressed_size > kMaxStandInExtractedBytes))
            {
                Refuse("the archive " + archivePath + " is refused at its entry " + name + " (more than " +
                       std::to_string(kMaxStandInArchiveEntries) + " entries or " +
                       std::to_string(kMaxStandInExtractedBytes) + " bytes)");
                ok = false;
            }
            else if (pass == 1 && !ExtractEntry(archive, name, target, extracted))
            {
                Refuse("archive entry " + name + " of " + archivePath + " could not be extracted" +
                       (extracted > kMaxStandInExtractedBytes ? " (it holds more than it declares)" : ""));
                ok = false;
            }
        }
        // With ok still true the walk ended on something other than UNZ_OK; any code but the end
        // of the list means the directory could not be followed.
        if (ok && step != UNZ_END_OF_LIST_OF_FILE)
        {
            Refuse("the archive " + archivePath + " is damaged; it is refused");
            ok = false;
        }
    }
    // Refusals inside the loops clear ok instead of returning, so that they too come through here
    // and the archive is closed.
    unzClose(archive);
    return ok;
}
