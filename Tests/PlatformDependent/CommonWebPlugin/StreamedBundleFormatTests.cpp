// The streamed-bundle header: recognition from the first bytes, the checks on every field, names.
#include "PlatformDependent/CommonWebPlugin/LzmaDecoder.h"
#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "Tests/PlatformDependent/CommonWebPlugin/BundleFixtures.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(StreamedBundleFormat, SignatureIsRecognisedFromTheFirstBytes)
{
    std::vector<std::uint8_t> bundle = MakeBundle(MakeBundleFiles());
    ASSERT_FALSE(bundle.empty());
    EXPECT_EQ(TestStreamedBundleSignature(bundle.data(), 0), kBundleHeaderNeedMoreData);
    EXPECT_EQ(TestStreamedBundleSignature(bundle.data(), 4), kBundleHeaderNeedMoreData);
    EXPECT_EQ(TestStreamedBundleSignature(bundle.data(), 10), kBundleHeaderReady);
    // The sixth byte already differs ('x' for 'r'), so the refusal must not wait for all ten
    // signature bytes.
    EXPECT_EQ(TestStreamedBundleSignature("Talmax", 6), kBundleHeaderInvalid);
    EXPECT_EQ(TestStreamedBundleSignature("<html>", 6), kBundleHeaderInvalid);
    // "TalmarWeb" without its zero byte is not the signature.
    EXPECT_EQ(TestStreamedBundleSignature("TalmarWebX", 10), kBundleHeaderInvalid);
}

TEST(StreamedBundleFormat, HeaderRoundTripsAndNeedsItsWholeDirectory)
{
    std::vector<StreamedBundleInputFile> files = MakeBundleFiles();
    std::vector<std::uint8_t> bundle = MakeBundle(files);
    StreamedBundleHeader h;
    std::string error;
    ASSERT_EQ(ParseStreamedBundleHeader(bundle.data(), bundle.size(), h, &error), kBundleHeaderReady) << error;
    EXPECT_EQ(h.completeFileSize, bundle.size());
    ASSERT_EQ(h.files.size(), files.size());
    // Files must lie back to back in list order, so the running sum gives offsets 0, 70000 and
    // 370000 and ends as the total, 370000.
    std::uint32_t offset = 0;
    for (size_t i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ(h.files[i].name, files[i].name);
        EXPECT_EQ(h.files[i].offset, offset);
        EXPECT_EQ(h.files[i].size, files[i].data.size());
        offset += (std::uint32_t)files[i].data.size();
    }
    EXPECT_EQ(h.uncompressedSize, offset);
    // Any prefix shorter than the header asks for more, never fails.
    for (size_t n : {size_t(0), size_t(9), size_t(31), size_t(32), size_t(h.headerSize - 1)})
        EXPECT_EQ(ParseStreamedBundleHeader(bundle.data(), n, h, &error), kBundleHeaderNeedMoreData) << n;
}

TEST(StreamedBundleFormat, DamagedHeaderFieldsAreRefused)
{
    std::vector<std::uint8_t> good = MakeBundle(MakeBundleFiles());
    StreamedBundleHeader h;
    ASSERT_EQ(ParseStreamedBundleHeader(good.data(), good.size(), h, nullptr), kBundleHeaderReady);
    // A directory entry is a four-byte name length, the name, a four-byte offset and a four-byte
    // size, so the first name starts four bytes after the fixed part.
    const size_t firstName = kStreamedBundleFixedHeaderSize + 4;
    struct Case
    {
        const char* what;
        size_t at;
        std::uint32_t value;
        bool byte;
    };
    // Each row spoils one field of a good header. With the 17-character first name, its offset
    // field is at firstName + 17 and its size at firstName + 21. These positions are computed
    // before the loop parses into h again.
    const Case cases[] = {
        {"format version", 10, 7, true},
        {"header size below the fixed part", 12, 8, false},
        {"header size above the limit", 12, 0x7FFFFFFF, false},
        {"complete size inside the header", 16, 40, false},
        {"huge decompressed size", 20, 0xFFFFFFF0u, false},
        {"decompressed size not matching the files", 20, h.uncompressedSize + 1, false},
        {"too many files", 24, 100000, false},
        {"more files than the directory holds", 24, 4000, false},
        {"name length past the header", kStreamedBundleFixedHeaderSize, 0x00FFFFFF, false},
        {"slash in a name", firstName + 5, '/', true},
        {"control character in a name", firstName, '\n', true},
        {"file offset not back to back", firstName + h.files[0].name.size(), 4, false},
        {"file size past the data", firstName + h.files[0].name.size() + 4, 0x7FFFFFFF, false},
    };
    for (const Case& c : cases)
    {
        // A fresh copy per row keeps damage from adding up, so a refusal comes from this row's
        // change alone.
        std::vector<std::uint8_t> bad = good;
        if (c.byte)
            bad[c.at] = (std::uint8_t)c.value;
        else
            PutU32(bad, c.at, c.value);
        // Declared inside the loop so that text left by an earlier row can't satisfy the check
        // below.
        std::string error;
        EXPECT_EQ(ParseStreamedBundleHeader(bad.data(), bad.size(), h, &error), kBundleHeaderInvalid) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(StreamedBundleFormat, FileNamesThatCouldEscapeAFolderAreRefused)
{
    for (const char* name : {"", ".", "..", "a/b", "..\\x", "/etc/passwd", "line\nbreak"})
    {
        EXPECT_FALSE(IsValidStreamedBundleFileName(name)) << name;
        std::string error;
        std::vector<std::uint8_t> out;
        // The builder has to apply the name rule too, so a bad name already fails when the bundle
        // is made.
        EXPECT_FALSE(BuildStreamedBundle({{name, {1, 2, 3}}}, out, &error)) << name;
    }
    EXPECT_FALSE(IsValidStreamedBundleFileName(std::string(256, 'a')));
    // "..a" passes: two leading dots are accepted as long as they aren't the whole name.
    for (const char* name : {"BuildPlayer-Level 1", "BuildPlayer-x.sharedAssets", "..a", "CAB-1f"})
        EXPECT_TRUE(IsValidStreamedBundleFileName(name)) << name;
    std::vector<std::uint8_t> out;
    // The name is valid on its own; the repeat is what gets refused. The null error pointer must
    // be accepted here.
    EXPECT_FALSE(BuildStreamedBundle({{"twice", {}}, {"twice", {}}}, out, nullptr));
}

TEST(LzmaDecoder, DecodesWhatTheEncoderWroteAcrossSmallPieces)
{
    std::vector<std::uint8_t> data = MakeFileBytes(50000, 9);
    std::vector<std::uint8_t> packed;
    ASSERT_TRUE(CompressLzmaAlone(data.data(), data.size(), 1, packed, nullptr));
    LzmaDecoder decoder;
    // One byte more than the data: the decoder reads the end marker only with room to spare.
    std::vector<std::uint8_t> out(data.size() + 1);
    // outPos carries over from call to call, as the whole output buffer is passed each time, while
    // used counts one call's input.
    size_t outPos = 0, at = 0;
    LzmaDecoder::Result r = LzmaDecoder::kOK;
    while (at < packed.size() && r == LzmaDecoder::kOK)
    {
        // Seven-byte pieces cut the stream at arbitrary points, so the decoder has to keep its
        // state between calls.
        size_t piece = std::min<size_t>(7, packed.size() - at), used = 0;
        r = decoder.Decode(packed.data() + at, piece, &used, out.data(), out.size(), &outPos);
        // Advance by what was read, not by the piece length, so unread bytes are offered again in
        // the next call.
        at += used;
    }
    EXPECT_EQ(r, LzmaDecoder::kStreamEnd);
    EXPECT_EQ(outPos, data.size());
    // Drop the spare byte, 50001 back to 50000, or the vectors would differ in length.
    out.pop_back();
    EXPECT_EQ(out, data);
}

TEST(LzmaDecoder, GarbageFailsWithAMessage)
{
    std::vector<std::uint8_t> garbage(200, 0xFF);
    LzmaDecoder decoder;
    std::vector<std::uint8_t> out(1000);
    size_t used = 0, outPos = 0;
    // The whole input goes in with one call, which has to answer kError itself; asking for more
    // input would fail the test.
    EXPECT_EQ(decoder.Decode(garbage.data(), garbage.size(), &used, out.data(), out.size(), &outPos), LzmaDecoder::kError);
    EXPECT_FALSE(decoder.GetError().empty());
}
