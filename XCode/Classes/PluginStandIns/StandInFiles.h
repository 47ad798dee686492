// The plug-in stand-ins' readers of files in the player's data folders: a PNG file's size from its
// header, and a zip archive extracted into a folder. Both take any file a script names (a download,
// a file another program left): anything but a regular file is refused without waiting on it, and
// an archive is bounded in size, entries and what it extracts to.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// The most an archive may be, hold and extract to.
const std::uint64_t kMaxStandInArchiveBytes = 64ull << 20;
const std::uint64_t kMaxStandInExtractedBytes = 256ull << 20;
const std::uint64_t kMaxStandInArchiveEntries = 4096;

// The width and height of a PNG from its first bytes (the signature and the header chunk); false
// for anything else, or a size of 0 or above 2^31 - 1.
bool PngHeaderSize(const unsigned char* data, size_t size, std::uint32_t& width, std::uint32_t& height);
// The same from the head of the file at path; false for anything but a regular file that is a PNG.
bool PngFileSize(const std::string& path, std::uint32_t& width, std::uint32_t& height);

// Extracts the zip archive into destination (made when missing). Every entry is checked before
// anything is written: an entry whose name is absolute, holds a backslash or a NUL, climbs out of
// the destination or does not fit its field refuses the archive, and so do more entries, a larger
// declared total or a larger archive than the limits above. Each refusal is logged once, naming the
// archive (and the entry); false then, and on any read or write failure.
bool ExtractStandInArchive(const std::string& archivePath, const std::string& destination);
