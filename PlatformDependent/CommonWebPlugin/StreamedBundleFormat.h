// The streamed-bundle file (".talmar3d"): its header, the checks made on it, and the writer.
// The layout is described in docs/streamed-bundle-format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// "TalmarWeb" and its terminating zero byte open every streamed bundle.
extern const char kStreamedBundleSignature[];
enum
{
    kStreamedBundleSignatureSize = 10,
    kStreamedBundleFormatVersion = 1,
    kStreamedBundleFixedHeaderSize = 32,                 // signature to payload CRC; the directory follows
    kStreamedBundleMaxHeaderSize = 1 << 20,              // whole header, directory included
    kStreamedBundleMaxFileCount = 4096,
    kStreamedBundleMaxNameLength = 255,
};
// Decompressed payload limit: a header asking for more is refused before anything is allocated.
constexpr std::uint32_t kStreamedBundleMaxUncompressedSize = 1024u * 1024u * 1024u;

struct StreamedBundleEntry
{
    std::string name;
    std::uint32_t offset = 0; // into the decompressed payload
    std::uint32_t size = 0;
};

struct StreamedBundleHeader
{
    std::uint32_t formatVersion = 0;
    std::uint32_t headerSize = 0;       // payload starts here
    std::uint32_t completeFileSize = 0; // header plus compressed payload
    std::uint32_t uncompressedSize = 0;
    std::uint32_t uncompressedCRC32 = 0;
    std::vector<StreamedBundleEntry> files;
};

enum StreamedBundleHeaderResult
{
    kBundleHeaderNeedMoreData = 0, // every byte so far agrees; the header is not complete yet
    kBundleHeaderReady = 1,
    kBundleHeaderInvalid = 2,
};

// Whether the first bytes of a download can be (kBundleHeaderNeedMoreData), are (Ready) or cannot be
// (Invalid) the start of a streamed bundle; only the signature is looked at.
StreamedBundleHeaderResult TestStreamedBundleSignature(const void* data, size_t size);

// Reads and checks the header from the first bytes of a bundle. Invalid comes with a reason.
StreamedBundleHeaderResult ParseStreamedBundleHeader(const void* data, size_t size, StreamedBundleHeader& out,
                                                     std::string* error);

// A name a bundle may give one of its files: 1..255 bytes, no "/" or "\", no control characters,
// not "." or "..". Bundle names never become paths, but they name streams and cache records.
bool IsValidStreamedBundleFileName(const std::string& name);

// One file to put into a bundle.
struct StreamedBundleInputFile
{
    std::string name;
    std::vector<std::uint8_t> data;
};

// Decompresses a whole bundle held in memory and checks it (sizes, end of data, checksum); the files
// come out in directory order. False with a reason on any damage.
bool ExtractStreamedBundle(const void* data, size_t size, std::vector<StreamedBundleInputFile>& files, std::string* error);

// Builds a whole bundle in memory; LZMA preset 0..9. False with a message on a bad name or size.
bool BuildStreamedBundle(const std::vector<StreamedBundleInputFile>& files, std::vector<std::uint8_t>& out,
                         std::string* error, int lzmaPreset = 6);
// The same, written to a file (the data builder's entry point).
bool WriteStreamedBundle(const std::vector<StreamedBundleInputFile>& files, const std::string& outPath,
                         std::string* error, int lzmaPreset = 6);
