// Fuzz entry of the stand-ins' data-folder readers. The first byte chooses: 0, the rest is the head
// of a PNG file, read from the bytes and from a file (both must agree, and a size is never 0 or
// above 2^31 - 1); 1, the rest is a zip archive, extracted into a fresh folder: nothing may land
// outside it, what it holds stays within the extraction limit, and a refusal is said once.
#include "XCode/Classes/PluginStandIns/StandInFiles.h"
#include "fuzz/FuzzScratchFolder.h"

#include "Runtime/Utilities/LogCapture.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace
{
void WriteBytes(const std::string& path, const std::uint8_t* data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out)
        std::abort();
}

void CheckPng(const std::uint8_t* data, size_t size)
{
    std::uint32_t width = 0, height = 0, fileWidth = 0, fileHeight = 0;
    const bool read = PngHeaderSize(data, size, width, height);
    if (read && (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu))
        std::abort();
    const std::string path = FuzzScratchFolder() + "/image.png";
    WriteBytes(path, data, size);
    if (PngFileSize(path, fileWidth, fileHeight) != read || (read && (fileWidth != width || fileHeight != height)))
        std::abort();
    std::error_code error;
    fs::remove(path, error);
}

void CheckArchive(const std::uint8_t* data, size_t size)
{
    const std::string archive = FuzzScratchFolder() + "/archive.zip";
    const fs::path destination = fs::path(FuzzScratchFolder()) / "out";
    WriteBytes(archive, data, size);
    LogCapture log;
    const bool extracted = ExtractStandInArchive(archive, destination.string());
    if (log.Count() != (extracted ? 0u : 1u))
        std::abort(); // a refusal is said once; an extraction says nothing
    // Only the archive and the destination are in the scratch folder, and the destination holds no
    // more than the limit.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(FuzzScratchFolder(), error))
        if (entry.path() != archive && entry.path() != destination)
            std::abort();
    std::uint64_t held = 0, entries = 0;
    for (fs::recursive_directory_iterator it(destination, error), end; !error && it != end; it.increment(error))
    {
        ++entries;
        if (it->is_symlink(error))
            std::abort();
        if (it->is_regular_file(error))
            held += it->file_size(error);
    }
    if (held > kMaxStandInExtractedBytes || entries > 2 * kMaxStandInArchiveEntries)
        std::abort();
    fs::remove_all(destination, error);
    fs::remove(archive, error);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    if (data[0] == 0)
        CheckPng(data + 1, size - 1);
    else
        CheckArchive(data + 1, size - 1);
    return 0;
}
