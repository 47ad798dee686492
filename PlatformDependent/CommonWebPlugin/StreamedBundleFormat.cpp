// Reading and writing the streamed-bundle header; writing whole bundles.
#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"

#include "PlatformDependent/CommonWebPlugin/LzmaDecoder.h"
#include "Runtime/Utilities/File.h"

#include <lzma.h>

#include <algorithm>
#include <cstring>

// Packs named files into one compressed bundle and takes such a bundle apart again. Building
// gathers the directory and the joined file data side by side, compresses the data, then fills in
// the sizes and the checksum that were unknown at the start. Extracting parses the header first,
// and only a header that passes its checks leads to decoding; the files are cut out once length
// and checksum agree. Parser and builder share the name rules, limits and field positions, so a
// layout change on one side needs the same change on the other.
const char kStreamedBundleSignature[kStreamedBundleSignatureSize] = {'T', 'a', 'l', 'm', 'a', 'r', 'W', 'e', 'b', '\0'};

// Low byte first, whatever the host's byte order or the alignment of p: the bytes 1, 2, 0, 0 give
// 1 + 2 * 256 = 513.
static std::uint32_t ReadU32(const std::uint8_t* p)
{
    return (std::uint32_t)p[0] | ((std::uint32_t)p[1] << 8) | ((std::uint32_t)p[2] << 16) | ((std::uint32_t)p[3] << 24);
}

// Overwrites four bytes that must already exist; it does not grow the vector.
static void PutU32(std::vector<std::uint8_t>& out, size_t at, std::uint32_t v)
{
    out[at] = (std::uint8_t)v;
    out[at + 1] = (std::uint8_t)(v >> 8);
    out[at + 2] = (std::uint8_t)(v >> 16);
    out[at + 3] = (std::uint8_t)(v >> 24);
}

static void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    out.resize(out.size() + 4);
    PutU32(out, out.size() - 4, v);
}

// Compares only as many bytes as there are, so "Tal" needs more data while "Tax" is already
// invalid. With size 0 the data pointer is not read.
StreamedBundleHeaderResult TestStreamedBundleSignature(const void* data, size_t size)
{
    size_t n = size < (size_t)kStreamedBundleSignatureSize ? size : (size_t)kStreamedBundleSignatureSize;
    if (n > 0 && std::memcmp(data, kStreamedBundleSignature, n) != 0)
        return kBundleHeaderInvalid;
    return n == (size_t)kStreamedBundleSignatureSize ? kBundleHeaderReady : kBundleHeaderNeedMoreData;
}

// The loop reads unsigned char so that bytes from 128 up, as in UTF-8 names, pass; as negative
// signed values they would fall under the test for control characters.
bool IsValidStreamedBundleFileName(const std::string& name)
{
    if (name.empty() || name.size() > kStreamedBundleMaxNameLength || name == "." || name == "..")
        return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\')
            return false;
    return true;
}

static StreamedBundleHeaderResult Invalid(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return kBundleHeaderInvalid;
}

// Keeps no state: a caller receiving a download passes the whole prefix again from its first byte.
// out is written only when the result is Ready, and error only when it is Invalid.
StreamedBundleHeaderResult ParseStreamedBundleHeader(const void* data, size_t size, StreamedBundleHeader& out,
                                                     std::string* error)
{
    const std::uint8_t* p = static_cast<const std::uint8_t*>(data);
    StreamedBundleHeaderResult signature = TestStreamedBundleSignature(data, size);
    if (signature == kBundleHeaderInvalid)
        return Invalid(error, "not a streamed bundle (signature \"TalmarWeb\" missing)");
    if (size < (size_t)kStreamedBundleFixedHeaderSize)
        return kBundleHeaderNeedMoreData;

    StreamedBundleHeader h;
    h.formatVersion = (std::uint32_t)p[10] | ((std::uint32_t)p[11] << 8);
    h.headerSize = ReadU32(p + 12);
    h.completeFileSize = ReadU32(p + 16);
    h.uncompressedSize = ReadU32(p + 20);
    std::uint32_t fileCount = ReadU32(p + 24);
    h.uncompressedCRC32 = ReadU32(p + 28);

    // The fixed fields are judged before the directory has arrived, so a bad header is refused
    // after 32 bytes instead of after a long wait.
    if (h.formatVersion != kStreamedBundleFormatVersion)
        return Invalid(error, "unsupported streamed bundle format version " + std::to_string(h.formatVersion));
    // The lower bound keeps the subtraction in the directory check below from wrapping, and the
    // upper bound keeps headerSize + 13 from overflowing.
    if (h.headerSize < (std::uint32_t)kStreamedBundleFixedHeaderSize || h.headerSize > (std::uint32_t)kStreamedBundleMaxHeaderSize)
        return Invalid(error, "bad header size");
    // The payload holds at least the 13-byte ".lzma" container header.
    if (h.completeFileSize < h.headerSize + 13u || h.completeFileSize < h.headerSize)
        return Invalid(error, "bad complete file size");
    if (h.uncompressedSize > kStreamedBundleMaxUncompressedSize)
        return Invalid(error, "decompressed size too large");
    if (fileCount > (std::uint32_t)kStreamedBundleMaxFileCount)
        return Invalid(error, "too many files");
    // Every directory record takes at least 12 bytes.
    if ((std::uint64_t)fileCount * 12u > h.headerSize - (std::uint32_t)kStreamedBundleFixedHeaderSize)
        return Invalid(error, "directory does not fit the header");
    if (size < h.headerSize)
        return kBundleHeaderNeedMoreData;

    size_t at = kStreamedBundleFixedHeaderSize;
    const size_t end = h.headerSize;
    std::uint64_t expectedOffset = 0;
    h.files.reserve(fileCount);
    for (std::uint32_t i = 0; i < fileCount; ++i)
    {
        // at never passes end, because each step forward is checked first; otherwise this unsigned
        // difference would wrap to a huge value.
        if (end - at < 4)
            return Invalid(error, "directory truncated");
        std::uint32_t nameLength = ReadU32(p + at);
        at += 4;
        // The 8 covers the offset and size after the name. With 20 bytes left a name of 12 just
        // fits and one of 13 is refused.
        if (nameLength > (std::uint32_t)kStreamedBundleMaxNameLength || end - at < (size_t)nameLength + 8)
            return Invalid(error, "directory truncated");
        StreamedBundleEntry e;
        e.name.assign(reinterpret_cast<const char*>(p + at), nameLength);
        at += nameLength;
        e.offset = ReadU32(p + at);
        e.size = ReadU32(p + at + 4);
        at += 8;
        if (!IsValidStreamedBundleFileName(e.name))
            return Invalid(error, "bad file name in the directory");
        for (const StreamedBundleEntry& other : h.files)
            if (other.name == e.name)
                return Invalid(error, "file name appears twice: " + e.name);
        // Files lie back to back in directory order.
        if (e.offset != expectedOffset || (std::uint64_t)e.offset + e.size > h.uncompressedSize)
            return Invalid(error, "file outside the decompressed data: " + e.name);
        // Files of 100 and 50 bytes must have offsets 0 and 100, which leaves 150 here to match
        // uncompressedSize after the loop. An empty file does not move the offset, and a bundle
        // without files must declare size 0.
        expectedOffset = (std::uint64_t)e.offset + e.size;
        h.files.push_back(std::move(e));
    }
    if (expectedOffset != h.uncompressedSize)
        return Invalid(error, "decompressed size does not match the files");
    if (at != end)
        return Invalid(error, "unexpected bytes after the directory");
    out = std::move(h);
    return kBundleHeaderReady;
}

// files is emptied at once and filled only after the last check, so a failed call leaves it empty.
bool ExtractStreamedBundle(const void* data, size_t size, std::vector<StreamedBundleInputFile>& files, std::string* error)
{
    files.clear();
    auto fail = [error](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    StreamedBundleHeader h;
    std::string headerError;
    StreamedBundleHeaderResult result = ParseStreamedBundleHeader(data, size, h, &headerError);
    // The data is the whole bundle, so a header that needs more bytes is an error here.
    if (result == kBundleHeaderNeedMoreData)
        return fail("the bundle ends inside its header");
    if (result == kBundleHeaderInvalid)
        return fail("invalid streamed bundle header: " + headerError);
    if (size < h.completeFileSize)
        return fail("the bundle is shorter than its header says");
    if (size > h.completeFileSize)
        return fail("the bundle is longer than its header says");
    const std::uint8_t* payload = static_cast<const std::uint8_t*>(data) + h.headerSize;
    size_t payloadSize = h.completeFileSize - h.headerSize;
    // The buffer grows with the data actually decoded, so a header that only claims a large size
    // costs nothing; one byte beyond the declared size shows data that decodes to more.
    std::vector<std::uint8_t> out;
    const size_t limit = (size_t)h.uncompressedSize + 1;
    LzmaDecoder decoder;
    size_t used = 0, outPos = 0;
    LzmaDecoder::Result r = LzmaDecoder::kOK;
    while (true)
    {
        // For a declared size of 200000 the buffer can go through 65536, 131072 and 200001 bytes.
        // outPos is at most the declared size when the loop comes round, so resizing never cuts
        // off decoded bytes.
        out.resize(std::min(limit, std::max<size_t>(outPos * 2, 64 * 1024)));
        size_t usedNow = 0;
        r = decoder.Decode(payload + used, payloadSize - used, &usedNow, out.data(), out.size(), &outPos);
        used += usedNow;
        if (r == LzmaDecoder::kError)
            return fail("corrupt compressed data: " + decoder.GetError());
        if (outPos > h.uncompressedSize)
            return fail("the compressed data decodes to more than the bundle's header says");
        // A full output buffer alone does not end the loop, since the next round enlarges it. A
        // call that takes no input although output room is left does, as another round could not
        // get further.
        if (r == LzmaDecoder::kStreamEnd || used == payloadSize || (usedNow == 0 && outPos < out.size()))
            break;
    }
    if (r != LzmaDecoder::kStreamEnd || outPos != h.uncompressedSize)
        return fail("the compressed data ends early");
    if (used != payloadSize)
        return fail("bytes after the end of the compressed data");
    // The checksum covers the declared size, not out.size(): a bundle of 10 decoded bytes has a
    // buffer of 11.
    if (lzma_crc32(out.data(), h.uncompressedSize, 0) != h.uncompressedCRC32)
        return fail("checksum mismatch in the decompressed data");
    // The parser has shown that every offset plus size lies within uncompressedSize, so these
    // ranges need no further check.
    for (const StreamedBundleEntry& e : h.files)
        files.push_back({e.name, std::vector<std::uint8_t>(out.begin() + e.offset, out.begin() + e.offset + e.size)});
    return true;
}

// out is replaced only on success; when a check or the compression fails it keeps its old content.
bool BuildStreamedBundle(const std::vector<StreamedBundleInputFile>& files, std::vector<std::uint8_t>& out,
                         std::string* error, int lzmaPreset)
{
    auto fail = [error](const std::string& reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (files.size() > (size_t)kStreamedBundleMaxFileCount)
        return fail("too many files");
    std::vector<std::uint8_t> payload;
    std::vector<std::uint8_t> header(kStreamedBundleFixedHeaderSize, 0);
    std::memcpy(header.data(), kStreamedBundleSignature, kStreamedBundleSignatureSize);
    // The version takes two bytes; the high one at index 11 stays zero from the fill above.
    header[10] = kStreamedBundleFormatVersion;
    for (size_t i = 0; i < files.size(); ++i)
    {
        const StreamedBundleInputFile& f = files[i];
        if (!IsValidStreamedBundleFileName(f.name))
            return fail("bad file name: \"" + f.name + "\"");
        for (size_t j = 0; j < i; ++j)
            if (files[j].name == f.name)
                return fail("file name appears twice: " + f.name);
        if (payload.size() + f.data.size() > kStreamedBundleMaxUncompressedSize)
            return fail("bundle too large");
        AppendU32(header, (std::uint32_t)f.name.size());
        header.insert(header.end(), f.name.begin(), f.name.end());
        // The payload size before this file's data is appended is the file's offset, so this must
        // come before the insert below.
        AppendU32(header, (std::uint32_t)payload.size());
        AppendU32(header, (std::uint32_t)f.data.size());
        payload.insert(payload.end(), f.data.begin(), f.data.end());
    }
    if (header.size() > (size_t)kStreamedBundleMaxHeaderSize)
        return fail("directory too large");
    std::vector<std::uint8_t> compressed;
    if (!CompressLzmaAlone(payload.data(), payload.size(), lzmaPreset, compressed, error))
        return false;
    std::uint64_t complete = (std::uint64_t)header.size() + compressed.size();
    if (complete > 0xFFFFFFFFu)
        return fail("bundle too large");
    // These positions are the ones the parser reads. The header has its final length by now, so
    // headerSize includes the directory.
    PutU32(header, 12, (std::uint32_t)header.size());
    PutU32(header, 16, (std::uint32_t)complete);
    PutU32(header, 20, (std::uint32_t)payload.size());
    PutU32(header, 24, (std::uint32_t)files.size());
    // Taken over the uncompressed bytes, as extraction checks it after decoding.
    PutU32(header, 28, lzma_crc32(payload.data(), payload.size(), 0));
    out = std::move(header);
    out.insert(out.end(), compressed.begin(), compressed.end());
    return true;
}

// The bundle is built in memory first, so input that is refused leaves outPath untouched.
bool WriteStreamedBundle(const std::vector<StreamedBundleInputFile>& files, const std::string& outPath,
                         std::string* error, int lzmaPreset)
{
    std::vector<std::uint8_t> bytes;
    if (!BuildStreamedBundle(files, bytes, error, lzmaPreset))
        return false;
    if (!WriteBytesToFile(bytes.data(), bytes.size(), outPath))
    {
        if (error)
            *error = "cannot write " + outPath;
        return false;
    }
    return true;
}
