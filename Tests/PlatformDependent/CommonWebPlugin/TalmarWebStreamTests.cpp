// The web stream: fed in random pieces, header and complete size, decompression on its thread,
// failures of damaged downloads, and the main-thread step that opens the files.
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/PlatformDependent/CommonWebPlugin/BundleFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
// Waits (bounded) until the decompression thread has finished its part.
TalmarWebStream::State WaitForDecompression(const TalmarWebStream& stream)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The comparison relies on the order of the State values: kDecompressed or a later one ends
    // the wait. On timeout the current state is returned, so the caller's check fails instead of
    // the test hanging.
    while (stream.GetState() < TalmarWebStream::kDecompressed && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return stream.GetState();
}

void FeedInRandomPieces(TalmarWebStream& stream, const std::vector<std::uint8_t>& bytes, unsigned seed, bool complete = true)
{
    std::mt19937 rng(seed);
    size_t at = 0;
    while (at < bytes.size())
    {
        // About one piece in four may be up to 40000 bytes, the others up to 300, so cuts can fall
        // inside the header as well as the payload. The min keeps the last piece within the
        // vector.
        size_t piece = std::min<size_t>(bytes.size() - at, 1 + rng() % (rng() % 4 == 0 ? 40000 : 300));
        stream.FeedDownloadData(bytes.data() + at, piece, false);
        at += piece;
    }
    // The end is signalled by a separate empty call after the last data.
    if (complete)
        stream.FeedDownloadData(nullptr, 0, true);
}

std::vector<std::uint8_t> SerializedFileBytes(int payloadSeed)
{
    SerializedFileWriter writer;
    TypeTree tree;
    tree.m_Name = "Base";
    tree.m_Type = "TextAsset";
    writer.AddType(49, tree);
    writer.AddObject(1, 49, MakeFileBytes(400, (unsigned)payloadSeed));
    writer.AddObject(2, 49, MakeFileBytes(4000, (unsigned)payloadSeed + 1));
    std::vector<std::uint8_t> out;
    writer.Finish(out);
    return out;
}
} // namespace

TEST(TalmarWebStream, RandomPiecesDecompressToTheFilesAndGiveTheCompleteSize)
{
    std::vector<StreamedBundleInputFile> files = MakeBundleFiles();
    std::vector<std::uint8_t> bundle = MakeBundle(files);
    for (unsigned seed : {1u, 2u, 3u})
    {
        TalmarWebStream stream(nullptr, 0);
        stream.Start();
        EXPECT_EQ(stream.GetCompleteFileSize(), 0u);
        FeedInRandomPieces(stream, bundle, seed);
        // Wait before reading the buffer below, which another thread fills; ASSERT leaves the test
        // if it didn't get there.
        ASSERT_EQ(WaitForDecompression(stream), TalmarWebStream::kDecompressed) << stream.GetError();
        EXPECT_EQ(stream.GetCompleteFileSize(), bundle.size());
        EXPECT_FLOAT_EQ(stream.GetProgress(), 1.0f);
        const StreamedBundleHeader& h = stream.GetHeader();
        ASSERT_EQ(h.files.size(), files.size());
        for (size_t i = 0; i < files.size(); ++i)
        {
            // Files are slices of one buffer. The empty file starts at 370000, the end of the
            // data, and gives an empty range.
            const std::uint8_t* begin = stream.GetUncompressedData().data() + h.files[i].offset;
            EXPECT_EQ(std::vector<std::uint8_t>(begin, begin + h.files[i].size), files[i].data) << files[i].name;
        }
    }
}

TEST(TalmarWebStream, CompleteSizeIsKnownOnceTheHeaderArrived)
{
    std::vector<std::uint8_t> bundle = MakeBundle(MakeBundleFiles());
    StreamedBundleHeader h;
    ASSERT_EQ(ParseStreamedBundleHeader(bundle.data(), bundle.size(), h, nullptr), kBundleHeaderReady);
    TalmarWebStream stream(nullptr, 0);
    stream.Start();
    stream.FeedDownloadData(bundle.data(), h.headerSize - 1, false);
    // Gives the thread time to announce a header too early. A slow machine can't break the two
    // checks after it, as they expect nothing to have happened.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(stream.IsHeaderReady());
    EXPECT_EQ(stream.GetCompleteFileSize(), 0u);
    // This single byte completes the header, so the size has to become known without any payload.
    stream.FeedDownloadData(bundle.data() + h.headerSize - 1, 1, false);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!stream.IsHeaderReady() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(stream.GetCompleteFileSize(), bundle.size());
    EXPECT_FALSE(stream.IsFinished());
}

TEST(TalmarWebStream, DamagedDownloadsFailWithAReason)
{
    std::vector<std::uint8_t> good = MakeBundle(MakeBundleFiles());
    StreamedBundleHeader h;
    ASSERT_EQ(ParseStreamedBundleHeader(good.data(), good.size(), h, nullptr), kBundleHeaderReady);
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    // Twenty bytes hold the ten-byte signature but end before the file count at byte 24.
    cases.push_back({"truncated header", std::vector<std::uint8_t>(good.begin(), good.begin() + 20)});
    cases.push_back({"truncated payload", std::vector<std::uint8_t>(good.begin(), good.end() - 100)});
    std::vector<std::uint8_t> corrupt = good;
    // XOR with a non-zero value changes all 60 bytes whatever they were; starting 200 bytes past
    // the header leaves the header itself valid.
    for (size_t i = h.headerSize + 200; i < h.headerSize + 260; ++i)
        corrupt[i] ^= 0x5A;
    cases.push_back({"corrupt LZMA data", corrupt});
    std::vector<std::uint8_t> badCrc = good;
    // Flipping the lowest bit guarantees a different checksum while the payload stays as it was.
    PutU32(badCrc, 28, h.uncompressedCRC32 ^ 1);
    cases.push_back({"checksum mismatch", badCrc});
    std::vector<std::uint8_t> longer = good;
    longer.push_back(0);
    cases.push_back({"longer than the header says", longer});
    // A smaller declared size: the files shrink with it, the payload still decodes to more.
    std::vector<StreamedBundleInputFile> files = MakeBundleFiles();
    std::vector<std::uint8_t> overlong = good;
    // The header must stay consistent, or it would be refused before decoding starts: total
    // 369999, second file 299999, last offset 70000 + 299999 = 369999.
    PutU32(overlong, 20, h.uncompressedSize - 1);
    size_t lastSizeField = h.headerSize - 4;
    PutU32(overlong, lastSizeField, 0); // the last file ("empty") has size 0; shrink the one before
    // Skip the first entry (4 + 17 + 8 bytes), then the second's length, name and offset (4 + 30 +
    // 4): 67 bytes past the fixed part.
    size_t secondSizeField = kStreamedBundleFixedHeaderSize + 4 + files[0].name.size() + 8 + 4 + files[1].name.size() + 4;
    PutU32(overlong, secondSizeField, (std::uint32_t)files[1].data.size() - 1);
    // The last file's offset sits just before its size and has to follow the shrunken file.
    PutU32(overlong, lastSizeField - 4, h.uncompressedSize - 1);
    cases.push_back({"decodes to more than declared", overlong});

    for (const Case& c : cases)
    {
        TalmarWebStream stream(nullptr, 0);
        stream.Start();
        FeedInRandomPieces(stream, c.bytes, 5);
        EXPECT_EQ(WaitForDecompression(stream), TalmarWebStream::kFailed) << c.what;
        EXPECT_FALSE(stream.GetError().empty()) << c.what;
        // Capturing starts after the wait for the failure, so the count of one below covers both
        // UpdateMainThread calls.
        LogCapture log;
        EXPECT_FALSE(stream.UpdateMainThread()) << c.what;
        EXPECT_TRUE(log.Contains("Failed to load the streamed bundle")) << c.what;
        EXPECT_FALSE(stream.UpdateMainThread());
        EXPECT_EQ(log.Count(), 1u) << "a failure is reported once";
    }
}

TEST(TalmarWebStream, StoppingBeforeTheEndFailsAndClosingMidwayIsSafe)
{
    std::vector<std::uint8_t> bundle = MakeBundle(MakeBundleFiles());
    {
        TalmarWebStream stream(nullptr, 0);
        stream.Start();
        stream.FeedDownloadData(bundle.data(), bundle.size() / 2, false);
        stream.StopFeedThread();
        // Checked without waiting, so the failure has to be set by the time StopFeedThread
        // returns.
        EXPECT_TRUE(stream.IsFailed());
    }
    {
        TalmarWebStream stream(nullptr, 0);
        stream.Start();
        // One, not two: the stream of the block above must have left the count when it was
        // destroyed.
        EXPECT_EQ(TalmarWebStream::GetOpenStreamCount(), 1);
        // The download stays unfinished, so the destructor has to end the work without the rest of
        // the data.
        stream.FeedDownloadData(bundle.data(), bundle.size() / 3, false);
    } // destroyed while decompressing
    EXPECT_EQ(TalmarWebStream::GetOpenStreamCount(), 0);
}

TEST(TalmarWebStream, MainThreadStepOpensTheFilesWithThePersistentManager)
{
    // Declared before the streams, so it is destroyed after them.
    PathNamePersistentManager manager(0, 2);
    std::vector<StreamedBundleInputFile> files = {{"BuildPlayer-Yard", SerializedFileBytes(1)},
                                                  {"BuildPlayer-Yard.sharedAssets", SerializedFileBytes(7)}};
    std::vector<std::uint8_t> bundle = MakeBundle(files);
    TalmarWebStream stream(nullptr, 0);
    stream.Start();
    FeedInRandomPieces(stream, bundle, 11);
    ASSERT_EQ(WaitForDecompression(stream), TalmarWebStream::kDecompressed) << stream.GetError();
    // Decompression alone opens nothing; the files appear after the main-thread step.
    EXPECT_FALSE(manager.IsExternalStreamLoaded("BuildPlayer-Yard"));
    TalmarWebStream::UpdateAllStreams();
    EXPECT_TRUE(stream.IsComplete()) << stream.GetError();
    EXPECT_TRUE(manager.IsExternalStreamLoaded("BuildPlayer-Yard"));
    EXPECT_TRUE(manager.IsExternalStreamLoaded("BuildPlayer-Yard.sharedAssets"));
    EXPECT_EQ(stream.GetOpenedFileNames().size(), 2u);

    // A second bundle with the same file names is refused and opens nothing of its own.
    TalmarWebStream second(nullptr, 0);
    second.Start();
    FeedInRandomPieces(second, bundle, 12);
    // The second bundle is intact and decompresses; the name clash comes up in the main-thread
    // step.
    ASSERT_EQ(WaitForDecompression(second), TalmarWebStream::kDecompressed);
    LogCapture log;
    EXPECT_FALSE(second.UpdateMainThread());
    EXPECT_TRUE(second.IsFailed());
    // Cleaning up after the refusal must leave the first stream's files open.
    EXPECT_TRUE(manager.IsExternalStreamLoaded("BuildPlayer-Yard"));
}

TEST(TalmarWebStream, FileThatIsNotASerializedFileFailsTheBundleAndIsNotLeftOpen)
{
    PathNamePersistentManager manager(0, 2);
    // The valid file comes first, so if it is opened before the second one fails, it has to be
    // closed again.
    std::vector<std::uint8_t> bundle = MakeBundle({{"good", SerializedFileBytes(3)}, {"bad", MakeFileBytes(100, 4)}});
    TalmarWebStream stream(nullptr, 0);
    stream.Start();
    FeedInRandomPieces(stream, bundle, 13);
    // The bundle itself is well formed, so decompression succeeds; the bad contents come to light
    // when the files are opened.
    ASSERT_EQ(WaitForDecompression(stream), TalmarWebStream::kDecompressed);
    LogCapture log;
    EXPECT_FALSE(stream.UpdateMainThread());
    EXPECT_TRUE(stream.IsFailed());
    EXPECT_FALSE(manager.IsExternalStreamLoaded("good"));
    EXPECT_FALSE(manager.IsExternalStreamLoaded("bad"));
}
