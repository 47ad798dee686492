// Archives made by minizip's writer.
#include "fuzz/StandInFiles/StandInFilesFuzzArchives.h"

#include "fuzz/FuzzScratchFolder.h"

#include <minizip/zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>

// Packs the entries into a zip file in the scratch folder, reads it back as bytes and deletes it.
// Every call uses the same file name there, so two calls sharing that folder must not overlap.
std::vector<std::uint8_t> MakeStandInFuzzArchive(const std::vector<StandInFuzzEntry>& entries)
{
    const std::string path = FuzzScratchFolder() + "/made.zip";
    zipFile archive = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    if (archive == nullptr)
        std::abort();
    for (const StandInFuzzEntry& entry : entries)
    {
        // Method 0 with level 0 stores the contents unpacked. The final 1 asks for zip64 fields,
        // which an entry of 4 GiB or more needs.
        zipOpenNewFileInZip64(archive, entry.name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr,
                              entry.stored ? 0 : Z_DEFLATED, entry.stored ? 0 : Z_BEST_COMPRESSION, 1);
        // In pieces: a contents larger than an unsigned count is written whole.
        for (size_t at = 0; at < entry.contents.size(); at += 1u << 24)
            zipWriteInFileInZip(archive, entry.contents.data() + at,
                                static_cast<unsigned>(std::min<size_t>(1u << 24, entry.contents.size() - at)));
        zipCloseFileInZip(archive);
    }
    // Closing writes the central directory, so the file is a complete archive only after this.
    zipClose(archive, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}
