// SerializedFile: writing and checked reading of the engine's serialized-file layout.
#include "Runtime/Serialize/SerializedFile.h"

#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogAssert.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

// The array has no terminating zero, so it is copied and compared with an explicit length of 8 and
// must not go to string functions.
const char kSerializedFileSignature[8] = {'T', 'A', 'L', 'M', 'A', 'R', 'S', 'F'};

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
// SerializedFileChecksum tests this macro, so on other platforms or compilers the whole sum goes
// through zlib with the same result.
#define TALMAR_CRC32_FOLDING 1

namespace
{
// CRC-32 of the zlib polynomial by carry-less multiplication: the bytes are folded 64 at a time
// into four 128-bit lanes, the lanes into one, and the one reduced to the 32-bit remainder
// (Barrett), several times faster than a table walk. `state` is the running remainder (the
// inverted CRC); `size` is a multiple of 16 and at least 64.
__attribute__((target("pclmul,sse2"))) inline __m128i Load16(const UInt8* p)
{
    // The load is the unaligned form, since the caller may pass a pointer of any alignment.
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
// The lane moved on by the distance the constants stand for, added to the next 16 bytes.
__attribute__((target("pclmul,sse2"))) inline __m128i Fold(__m128i lane, __m128i constants, __m128i next)
{
    // In bit-reflected order the low half of a lane holds the earlier bytes, which lie 64 bits
    // further from the end. That is why the two halves are multiplied by different constants
    // before both products are combined with the next bytes.
    const __m128i low = _mm_clmulepi64_si128(lane, constants, 0x00);
    const __m128i high = _mm_clmulepi64_si128(lane, constants, 0x11);
    return _mm_xor_si128(_mm_xor_si128(low, high), next);
}

// The target attribute lets this function use the carry-less multiply without building the whole
// program for it, so a caller must ask CanFoldCrc32 first. The first 64 bytes are taken without a
// test: with a smaller size the subtraction below would wrap around and the loop would run past
// the data.
__attribute__((target("pclmul,sse2"))) UInt32 FoldCrc32(UInt32 state, const UInt8* data, size_t size)
{
    // x^(4*128+32) and x^(4*128-32) mod P, bit-reflected (folding across four lanes).
    const __m128i foldBy4 = _mm_set_epi64x(0x1c6e41596LL, 0x154442bd4LL);
    // x^(128+32) and x^(128-32) mod P, bit-reflected (folding one lane into the next).
    const __m128i foldBy1 = _mm_set_epi64x(0x0ccaa009eLL, 0x1751997d0LL);
    const __m128i foldTo32 = _mm_set_epi64x(0, 0x163cd6124LL); // x^64 mod P, bit-reflected
    const __m128i barrett = _mm_set_epi64x(0x1f7011641LL, 0x1db710641LL); // mu and P, bit-reflected
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);
    // CRC is linear, so continuing from an earlier state amounts to XORing that state into the
    // first four bytes of the new data.
    __m128i x1 = _mm_xor_si128(Load16(data), _mm_cvtsi32_si128((int)state));
    __m128i x2 = Load16(data + 16);
    __m128i x3 = Load16(data + 32);
    __m128i x4 = Load16(data + 48);
    data += 64;
    size -= 64;
    // Each lane is folded with the block 64 bytes further on, so the four lanes do not depend on
    // each other inside the loop. With 192 bytes, 64 are loaded above and this loop runs twice.
    for (; size >= 64; data += 64, size -= 64)
    {
        x1 = Fold(x1, foldBy4, Load16(data));
        x2 = Fold(x2, foldBy4, Load16(data + 16));
        x3 = Fold(x3, foldBy4, Load16(data + 32));
        x4 = Fold(x4, foldBy4, Load16(data + 48));
    }
    // x1 holds the earliest bytes, so the lanes must be merged in the order x2, x3, x4. Another
    // order would give the remainder of rearranged data.
    x1 = Fold(x1, foldBy1, x2);
    x1 = Fold(x1, foldBy1, x3);
    x1 = Fold(x1, foldBy1, x4);
    // Takes the 16-byte blocks left after the 64-byte steps, at most three. With 96 bytes, 64 are
    // loaded at the start and two blocks are folded here.
    for (; size >= 16; data += 16, size -= 16)
        x1 = Fold(x1, foldBy1, Load16(data));

    // 128 bits to 64 (appending the 32 zero bits of the remainder), then to 32.
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(x1, foldBy1, 0x10), _mm_srli_si128(x1, 8));
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), foldTo32, 0x00), _mm_srli_si128(x1, 4));
    // Barrett reduction of the 64-bit value to its 32-bit remainder.
    __m128i t = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    t = _mm_clmulepi64_si128(_mm_and_si128(t, low32), barrett, 0x00);
    // The remainder ends up in bits 32 to 63, so a shift by four bytes brings it down to where the
    // 32-bit extract reads.
    return (UInt32)_mm_cvtsi128_si32(_mm_srli_si128(_mm_xor_si128(t, x1), 4));
}

bool CanFoldCrc32()
{
    // The processor is asked once, on the first call, and the static keeps the answer for later
    // calls.
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse2");
    return supported;
}
} // namespace
#endif

// Gives the ordinary zlib CRC-32 whichever path is taken, so files written on one machine verify
// on another. Empty data gives 0. Writer and reader both call it on everything after the header.
UInt32 SerializedFileChecksum(const UInt8* data, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
#ifdef TALMAR_CRC32_FOLDING
    if (size >= 64 && CanFoldCrc32())
    {
        // The bulk by folding; the last bytes (fewer than 16) by zlib, from the CRC so far.
        const size_t bulk = size & ~(size_t)15;
        // zlib passes the CRC around inverted, while the folding works on the plain remainder,
        // hence the inversion on the way in and out. The starting CRC of 0 thus becomes a state of
        // 0xFFFFFFFF. For 200 bytes, 192 are folded here and 8 are left for the loop below.
        crc = ~FoldCrc32(~(UInt32)crc, data, bulk);
        data += bulk;
        size -= bulk;
    }
#endif
    while (size > 0)
    {
        // zlib takes a uInt length, which can be narrower than size_t, so larger data is passed on
        // in pieces of at most 1 GiB with the CRC carried from one to the next.
        uInt part = (uInt)std::min<size_t>(size, 1u << 30);
        crc = crc32(crc, data, part);
        data += part;
        size -= part;
    }
    return (UInt32)crc;
}

namespace
{
// Header layout (64 bytes, little-endian):
//   0  char[8] signature       8  UInt32 format version   12 UInt32 header size (64)
//  16  UInt64 file size       24  UInt64 data offset      32 UInt64 resource image offset
//  40  UInt64 resource image size                          48 UInt32 type count
//  52  UInt32 object count    56  UInt32 external count   60 UInt32 CRC-32 of bytes [64, file size)
template <class T> void Put(std::vector<UInt8>& out, T v) { out.insert(out.end(), (UInt8*)&v, (UInt8*)&v + sizeof(T)); }
// Overwrites bytes that already exist. There is no bounds check, so the vector must already reach
// at + sizeof(T).
template <class T> void PutAt(std::vector<UInt8>& out, size_t at, T v) { std::memcpy(out.data() + at, &v, sizeof(T)); }
// Pads by the vector's own length, which equals the file offset because the output starts with the
// header. A length of 70 with alignment 16 grows to 80, and a length of 80 stays as it is.
void PadTo(std::vector<UInt8>& out, size_t alignment)
{
    while (out.size() % alignment != 0)
        out.push_back(0);
}

// A bounded view over bytes it does not own. The cursor must stay at or before the end, since the
// remaining size is computed as an unsigned difference. Code that moves the cursor by hand has to
// compare the length with Remaining() first.
struct Reader
{
    const UInt8* cursor;
    const UInt8* end;
    template <class T> bool Get(T& v)
    {
        // Comparing the remaining size avoids forming a pointer past the end. On failure neither
        // the cursor nor v changes.
        if ((size_t)(end - cursor) < sizeof(T))
            return false;
        // Entries have variable lengths, so a number may start at any address; memcpy avoids an
        // unaligned access.
        std::memcpy(&v, cursor, sizeof(T));
        cursor += sizeof(T);
        return true;
    }
    size_t Remaining() const { return (size_t)(end - cursor); }
};
} // namespace

// Keeps one entry per pair of class ID and script identity and returns its index in the order of
// adding, which stays valid because Finish sorts a separate list. A result of -1 means that the
// script already has a tree with another layout. Check for it before AddObject, where a negative
// index means "look the type up by class".
int SerializedFileWriter::AddType(int classID, const TypeTree& tree, const std::string& scriptIdentity)
{
    for (size_t i = 0; i < m_Types.size(); i++)
    {
        SerializedType& type = m_Types[i];
        if (type.classID != classID || type.scriptIdentity != scriptIdentity)
            continue;
        // Without a script identity the newer tree replaces the stored one, and this also applies
        // to objects already added with that index. With an identity the first tree stays, and a
        // second one is accepted if its streamed layout is equal.
        if (scriptIdentity.empty())
            type.tree = tree;
        else if (!IsStreamedLayoutEqual(type.tree, tree))
            return -1;
        return (int)i;
    }
    m_Types.push_back({classID, scriptIdentity, tree});
    return (int)m_Types.size() - 1;
}

// Returns a one-based number, so the first path gets 1 and 0 is never returned. Adding the same
// path again gives the number it already has.
int SerializedFileWriter::AddExternal(const std::string& pathName)
{
    for (size_t i = 0; i < m_Externals.size(); i++)
        if (m_Externals[i] == pathName)
            return (int)i + 1;
    m_Externals.push_back(pathName);
    return (int)m_Externals.size();
}

// Refuses a zero or repeated identifier, matching what the reader demands of the object table. A
// negative typeIndex is accepted and resolved in Finish, so the type entry may be added after the
// object.
bool SerializedFileWriter::AddObject(SInt32 localIdentifierInFile, int classID, const std::vector<UInt8>& data,
                                     int typeIndex)
{
    if (localIdentifierInFile == 0 || m_Objects.count(localIdentifierInFile) != 0)
        return false;
    // The reader makes the same comparison of class IDs, so a mismatch is stopped here rather than
    // when the file is loaded.
    if (typeIndex >= 0 && ((size_t)typeIndex >= m_Types.size() || m_Types[(size_t)typeIndex].classID != classID))
        return false;
    m_Objects[localIdentifierInFile] = {classID, typeIndex, data};
    return true;
}

// Writes the type, object and external tables, then the object data and the resource image, and
// fills in the header last. The writer itself is not changed, so more can be added and Finish
// called again; earlier content of the output is discarded.
void SerializedFileWriter::Finish(std::vector<UInt8>& out) const
{
    out.clear();
    // Reserves the header as zeros, because its sizes and offsets are known only once the rest has
    // been written.
    out.resize(kSerializedFileHeaderSize, 0);
    std::memcpy(out.data(), kSerializedFileSignature, 8);

    // Entries are stored in (class ID, script identity) order; objects name them by stored index.
    std::vector<size_t> order(m_Types.size());
    for (size_t i = 0; i < order.size(); i++)
        order[i] = i;
    // AddType lets no pair of class ID and identity occur twice, so this gives the strictly
    // increasing order that the reader checks.
    std::sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        const SerializedType& x = m_Types[a];
        const SerializedType& y = m_Types[b];
        return x.classID != y.classID ? x.classID < y.classID : x.scriptIdentity < y.scriptIdentity;
    });
    std::vector<UInt32> storedIndex(m_Types.size());
    for (size_t i = 0; i < order.size(); i++)
    {
        const SerializedType& type = m_Types[order[i]];
        // Maps the index given out by AddType to the position in the file. If class 5 is added
        // before class 3, order is {1, 0}, and an object that refers to index 0 is stored with
        // type index 1.
        storedIndex[order[i]] = (UInt32)i;
        std::vector<UInt8> tree;
        // The tree goes into a buffer of its own first, because its byte length has to be written
        // ahead of it.
        WriteTypeTree(type.tree, tree);
        Put<SInt32>(out, type.classID);
        Put<UInt32>(out, (UInt32)type.scriptIdentity.size());
        out.insert(out.end(), type.scriptIdentity.begin(), type.scriptIdentity.end());
        Put<UInt32>(out, (UInt32)tree.size());
        out.insert(out.end(), tree.begin(), tree.end());
    }
    UInt64 dataStart = 0;
    // Objects are written in the container's iteration order, which has to be ascending by
    // identifier: the reader refuses any other order and FindObject searches by halving.
    for (const auto& object : m_Objects)
    {
        // An object without a type entry gets an index outside the table (the reader refuses it).
        UInt32 typeIndex = 0xFFFFFFFFu;
        // A negative index selects the class's entry without a script identity. AddType keeps at
        // most one of those per class, so the loop needs no early exit.
        if (object.second.typeIndex >= 0)
            typeIndex = storedIndex[(size_t)object.second.typeIndex];
        else
            for (size_t i = 0; i < m_Types.size(); i++)
                if (m_Types[i].classID == object.second.classID && m_Types[i].scriptIdentity.empty())
                    typeIndex = storedIndex[i];
        Put<SInt32>(out, object.first);
        Put<SInt32>(out, object.second.classID);
        Put<UInt64>(out, dataStart);
        Put<UInt32>(out, (UInt32)object.second.data.size());
        Put<UInt32>(out, typeIndex);
        dataStart += object.second.data.size();
        // Rounds up to the alignment, which must be a power of two for the mask to work; with 8,
        // an end at 13 becomes 16. The result has to agree with the PadTo after each object below.
        // It does because the data section itself starts on an aligned offset, so relative and
        // absolute positions round alike.
        dataStart = (dataStart + kSerializedFileDataAlignment - 1) & ~(UInt64)(kSerializedFileDataAlignment - 1);
    }
    for (const std::string& external : m_Externals)
    {
        Put<UInt32>(out, (UInt32)external.size());
        out.insert(out.end(), external.begin(), external.end());
    }
    PadTo(out, kSerializedFileDataAlignment);
    UInt64 dataOffset = out.size();
    // Must visit the objects in the same order as the table loop above, since the start offsets
    // were computed there in advance.
    for (const auto& object : m_Objects)
    {
        out.insert(out.end(), object.second.data.begin(), object.second.data.end());
        PadTo(out, kSerializedFileDataAlignment);
    }
    PadTo(out, 16);
    // Without an image the offset is stored as 0, and the reader ignores it when the image size is
    // 0.
    UInt64 imageOffset = m_ResourceImage.empty() ? 0 : out.size();
    out.insert(out.end(), m_ResourceImage.begin(), m_ResourceImage.end());

    // The positions from here on are those of the header layout above, and ReadFromMemory reads
    // the fields in the same sequence. A change to one needs the same change in the others.
    PutAt<UInt32>(out, 8, kSerializedFileFormatVersion);
    PutAt<UInt32>(out, 12, kSerializedFileHeaderSize);
    PutAt<UInt64>(out, 16, (UInt64)out.size());
    PutAt<UInt64>(out, 24, dataOffset);
    PutAt<UInt64>(out, 32, imageOffset);
    PutAt<UInt64>(out, 40, (UInt64)m_ResourceImage.size());
    PutAt<UInt32>(out, 48, (UInt32)m_Types.size());
    PutAt<UInt32>(out, 52, (UInt32)m_Objects.size());
    PutAt<UInt32>(out, 56, (UInt32)m_Externals.size());
    // Needs the finished body. The header is not covered by the sum, so filling in its fields does
    // not affect it.
    PutAt<UInt32>(out, 60, SerializedFileChecksum(out.data() + kSerializedFileHeaderSize, out.size() - kSerializedFileHeaderSize));
}

// Common exit for a refused file: it drops everything parsed so far and returns false, so that
// callers can return its result directly. The quiet flag suppresses the log message, while m_Error
// is set either way.
bool SerializedFile::Fail(const std::string& reason, bool quiet)
{
    m_Error = reason;
    m_Valid = false;
    m_Bytes.clear();
    m_Objects.clear();
    m_Types.clear();
    m_Externals.clear();
    // The image points into m_Bytes, which has just been cleared, so it must not keep its old
    // address.
    m_ResourceImage = ResourceImage();
    if (!quiet)
        ErrorString("The file '" + m_Name + "' is corrupted: " + reason);
    return false;
}

bool SerializedFile::ReadFromFile(const std::string& path, const std::string& nameForMessages)
{
    std::string data;
    m_Name = nameForMessages;
    if (!ReadStringFromFile(&data, path))
    {
        m_Error = "could not be read";
        m_Valid = false;
        // Logged here rather than through Fail, whose message would call an unreadable file
        // corrupted.
        ErrorString("The file '" + nameForMessages + "' could not be read (" + path + ")");
        return false;
    }
    std::vector<UInt8> bytes(data.begin(), data.end());
    return ReadFromMemory(std::move(bytes), nameForMessages);
}

// Takes over the bytes and checks them from the outside in: header, ranges, checksum, then the
// three tables. Each check relies on the ones before it, so their order matters. m_Valid becomes
// true only after the last one.
bool SerializedFile::ReadFromMemory(std::vector<UInt8>&& bytes, const std::string& nameForMessages, bool quiet)
{
    m_Name = nameForMessages;
    m_Bytes = std::move(bytes);
    m_Valid = false;
    m_Objects.clear();
    m_Types.clear();
    m_Externals.clear();
    const size_t size = m_Bytes.size();
    if (size < kSerializedFileHeaderSize)
        return Fail("the file is shorter than its header", quiet);
    if (std::memcmp(m_Bytes.data(), kSerializedFileSignature, 8) != 0)
        return Fail("the signature is wrong (not a serialized file)", quiet);

    // The results of Get are not tested, because the 56 bytes between the signature and the end of
    // the header hold exactly these ten fields and the length was checked above.
    Reader header{m_Bytes.data() + 8, m_Bytes.data() + kSerializedFileHeaderSize};
    UInt32 version = 0, headerSize = 0, typeCount = 0, objectCount = 0, externalCount = 0, checksum = 0;
    UInt64 fileSize = 0, dataOffset = 0, imageOffset = 0, imageSize = 0;
    header.Get(version);
    header.Get(headerSize);
    header.Get(fileSize);
    header.Get(dataOffset);
    header.Get(imageOffset);
    header.Get(imageSize);
    header.Get(typeCount);
    header.Get(objectCount);
    header.Get(externalCount);
    header.Get(checksum);
    if (version != kSerializedFileFormatVersion)
        return Fail("unsupported format version " + std::to_string(version), quiet);
    if (headerSize != kSerializedFileHeaderSize)
        return Fail("the header size is wrong", quiet);
    if (fileSize != size)
        return Fail("the stored file size " + std::to_string(fileSize) + " differs from the actual size " +
                        std::to_string(size) + " (truncated?)",
                    quiet);
    // This offset becomes the end of the table reader below, so it has to be known to lie inside
    // the file before that reader is made.
    if (dataOffset < kSerializedFileHeaderSize || dataOffset > size || dataOffset % kSerializedFileDataAlignment != 0)
        return Fail("the data offset is out of range", quiet);
    // Written as a subtraction because imageOffset + imageSize could wrap around. With a size of
    // 1000, an offset of 900 and an image size of 2^64 - 100, the sum would be 800 and pass,
    // whereas here the image size is compared with 100.
    if (imageSize > 0 && (imageOffset < dataOffset || imageOffset > size || imageSize > size - imageOffset))
        return Fail("the resource image range is out of range", quiet);
    if (SerializedFileChecksum(m_Bytes.data() + kSerializedFileHeaderSize, size - kSerializedFileHeaderSize) != checksum)
        return Fail("the checksum does not match", quiet);

    // The tables may use only the bytes up to the data offset, so no entry can reach into the
    // object data.
    Reader tables{m_Bytes.data() + kSerializedFileHeaderSize, m_Bytes.data() + dataOffset};
    // Each type entry takes at least 12 bytes, each object 24, each external 4.
    if (typeCount > tables.Remaining() / 12)
        return Fail("the type count is too large", quiet);
    // The count was limited by the table bytes first, so a damaged count cannot demand a huge
    // allocation here.
    m_Types.reserve(typeCount);
    for (UInt32 i = 0; i < typeCount; i++)
    {
        SerializedType type;
        UInt32 identityLength = 0, length = 0;
        // The conditions run from left to right: Remaining() is taken after both numbers have been
        // read, so it counts just the bytes that can hold the identity.
        if (!tables.Get(type.classID) || !tables.Get(identityLength) || identityLength > tables.Remaining())
            return Fail("a type entry runs past the tables", quiet);
        type.scriptIdentity.assign(reinterpret_cast<const char*>(tables.cursor), identityLength);
        tables.cursor += identityLength;
        if (type.scriptIdentity.find('\0') != std::string::npos)
            return Fail("the script identity of a type entry holds a zero byte", quiet);
        if (!tables.Get(length) || length > tables.Remaining())
            return Fail("a type entry runs past the tables", quiet);
        const UInt8* cursor = tables.cursor;
        // The tree must use up exactly its stated length. One that ends early is refused as well
        // as one that runs over.
        if (!ReadTypeTree(type.tree, &cursor, tables.cursor + length) || cursor != tables.cursor + length)
            return Fail("the type tree of class " + std::to_string(type.classID) + " is malformed", quiet);
        // Entries are in strictly increasing (class ID, script identity) order, so comparing with
        // the previous one finds both a repeated entry and a table out of order.
        if (!m_Types.empty())
        {
            const SerializedType& previous = m_Types.back();
            if (previous.classID == type.classID && previous.scriptIdentity == type.scriptIdentity)
                return Fail("class " + std::to_string(type.classID) +
                                (type.scriptIdentity.empty() ? std::string() : " (script '" + type.scriptIdentity + "')") +
                                " has two type trees",
                            quiet);
            if (previous.classID > type.classID ||
                (previous.classID == type.classID && previous.scriptIdentity > type.scriptIdentity))
                return Fail("the type entries are not in class and script order", quiet);
        }
        m_Types.push_back(std::move(type));
        tables.cursor += length;
    }
    if (objectCount > tables.Remaining() / 24)
        return Fail("the object count is too large", quiet);
    // Object starts are relative to the data offset, and the data ends where the image begins or
    // at the end of the file. The range checks above keep this difference from going below zero.
    const UInt64 dataSize = (imageSize > 0 ? imageOffset : size) - dataOffset;
    // The count check above leaves room for every entry: they are taken without a check each.
    m_Objects.resize(objectCount);
    const UInt8* entry = tables.cursor;
    for (UInt32 i = 0; i < objectCount; i++, entry += 24)
    {
        SerializedObjectInfo& info = m_Objects[i];
        // The sizes are literal, so the fields of SerializedObjectInfo must keep their widths of
        // 4, 4, 8, 4 and 4 bytes, 24 in all. Copying also copes with entries that are unaligned
        // after the variable-length types.
        std::memcpy(&info.localIdentifierInFile, entry, 4);
        std::memcpy(&info.classID, entry + 4, 4);
        std::memcpy(&info.byteStart, entry + 8, 8);
        std::memcpy(&info.byteSize, entry + 16, 4);
        std::memcpy(&info.typeIndex, entry + 20, 4);
        // Subtracting after the first test avoids overflow. With 100 data bytes, an object at 96
        // with size 8 is refused because only 4 remain, while an empty object at 100 is accepted.
        if (info.byteStart > dataSize || info.byteSize > dataSize - info.byteStart)
            return Fail("object " + std::to_string(info.localIdentifierInFile) + " lies outside the data", quiet);
        if (info.byteStart % kSerializedFileDataAlignment != 0)
            return Fail("object " + std::to_string(info.localIdentifierInFile) + " is not aligned", quiet);
        // Strictly increasing identifiers rule out duplicates and are what the binary search in
        // FindObject depends on.
        if (info.localIdentifierInFile == 0 ||
            (i > 0 && m_Objects[i - 1].localIdentifierInFile >= info.localIdentifierInFile))
            return Fail("the object table is not ordered by unique path IDs", quiet);
        if (info.typeIndex >= m_Types.size() || m_Types[info.typeIndex].classID != info.classID)
            return Fail("object " + std::to_string(info.localIdentifierInFile) + " has a class without type tree", quiet);
    }
    // The loop above moved its own pointer, so the reader is brought up to date before the
    // externals are read.
    tables.cursor = entry;
    if (externalCount > tables.Remaining() / 4)
        return Fail("the external count is too large", quiet);
    for (UInt32 i = 0; i < externalCount; i++)
    {
        UInt32 length = 0;
        if (!tables.Get(length) || length > tables.Remaining())
            return Fail("an external entry runs past the tables", quiet);
        std::string path(reinterpret_cast<const char*>(tables.cursor), length);
        if (path.empty() || path.find('\0') != std::string::npos)
            return Fail("an external path is empty or holds a zero byte", quiet);
        m_Externals.push_back(std::move(path));
        tables.cursor += length;
    }
    m_DataOffset = dataOffset;
    m_ResourceImage.m_Path = m_Name;
    // Points into m_Bytes without copying, so the image lasts only as long as those bytes stay
    // unchanged.
    m_ResourceImage.m_Data = imageSize > 0 ? m_Bytes.data() + imageOffset : nullptr;
    m_ResourceImage.m_Size = (size_t)imageSize;
    m_Error.clear();
    m_Valid = true;
    return true;
}

// Binary search over the table sorted by identifier. Returns null when there is no such object,
// which includes any search after a failed parse, since Fail empties the table. The pointer refers
// into m_Objects and ends with the next read.
const SerializedObjectInfo* SerializedFile::FindObject(SInt32 localIdentifierInFile) const
{
    auto it = std::lower_bound(m_Objects.begin(), m_Objects.end(), localIdentifierInFile,
                               [](const SerializedObjectInfo& info, SInt32 id) { return info.localIdentifierInFile < id; });
    if (it == m_Objects.end() || it->localIdentifierInFile != localIdentifierInFile)
        return nullptr;
    return &*it;
}

// Prefers the entry without a script identity and otherwise falls back to the class's first entry,
// which is the one with the smallest identity because the table is sorted. Returns null for a
// class with no entry. To get the tree of one particular scripted object, use the object's
// typeIndex instead, as several entries can share a class ID.
const TypeTree* SerializedFile::GetTypeTree(int classID) const
{
    const TypeTree* first = nullptr;
    for (const SerializedType& type : m_Types)
    {
        if (type.classID != classID)
            continue;
        if (type.scriptIdentity.empty())
            return &type.tree;
        if (first == nullptr)
            first = &type.tree;
    }
    return first;
}
