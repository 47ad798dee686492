// Fuzz entry for streamed bundles: the whole-bundle reader and the web stream fed in pieces must
// never crash, and must agree: a bundle one accepts the other accepts with the same files.
#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::vector<StreamedBundleInputFile> files;
    std::string error;
    bool extracted = ExtractStreamedBundle(data, size, files, &error);
    if (!extracted && error.empty())
        std::abort(); // a failure always says why

    // The piece size comes from the data itself, so that the fuzzer explores the splits too.
    size_t piece = size > 0 ? 1 + data[size / 2] % 97 : 1;
    TalmarWebStream stream(nullptr, 0);
    stream.Start();
    for (size_t at = 0; at < size; at += piece)
        stream.FeedDownloadData(data + at, std::min(piece, size - at), false);
    stream.FeedDownloadData(nullptr, 0, true);
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (stream.GetState() < TalmarWebStream::kDecompressed && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    stream.StopFeedThread();

    bool streamed = stream.GetState() == TalmarWebStream::kDecompressed;
    if (streamed != extracted)
        std::abort();
    if (!streamed && stream.GetError().empty())
        std::abort();
    if (streamed)
    {
        const StreamedBundleHeader& h = stream.GetHeader();
        const std::vector<std::uint8_t>& bytes = stream.GetUncompressedData();
        if (h.files.size() != files.size() || bytes.size() != h.uncompressedSize)
            std::abort();
        for (size_t i = 0; i < files.size(); ++i)
            if (files[i].name != h.files[i].name ||
                !std::equal(files[i].data.begin(), files[i].data.end(), bytes.begin() + h.files[i].offset))
                std::abort();
    }
    return 0;
}
