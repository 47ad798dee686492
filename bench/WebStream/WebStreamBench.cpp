// Decompression speed of streamed bundles: the web stream (fed in 64 KiB pieces, decoding on its
// thread) and the whole-bundle reader, next to "xz --format=lzma -d" decoding the same LZMA payload
// in the same run. Each reports the decompressed bytes per second.
#include "bench/Support/BenchmarkRun.h"

#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Times three ways of decompressing one generated bundle. The first benchmark to run builds a
// shared fixture: data is made and packed into a bundle in memory, and the part after the bundle's
// header goes to a temporary file. The two in-process benchmarks read the bundle from memory,
// while the xz one starts a process on that file. All three rates use the uncompressed size from
// the bundle's header, so they can be compared.
extern char** environ;

namespace
{
const size_t kDataSize = 16 * 1024 * 1024;

// Asset-like data: runs of structured records with some noise, about 4:1 under LZMA.
std::vector<std::uint8_t> MakeData()
{
    // The fixed seed gives the same bytes on every run, so results stay comparable between runs.
    std::mt19937 rng(12345);
    std::vector<std::uint8_t> data;
    data.reserve(kDataSize);
    while (data.size() < kDataSize)
    {
        float v[3] = {(float)(rng() % 1000) * 0.01f, (float)(rng() % 7), 1.0f};
        const std::uint8_t* p = reinterpret_cast<const std::uint8_t*>(v);
        data.insert(data.end(), p, p + sizeof(v));
        // About one 12-byte record in 16 gets 8 random bytes after it, which also shifts the
        // records that follow off a fixed stride.
        if (rng() % 16 == 0)
            for (int i = 0; i < 8; ++i)
                data.push_back((std::uint8_t)rng());
    }
    // The last pass can overshoot by up to 19 bytes (20 added when one was missing), so the excess
    // is cut.
    data.resize(kDataSize);
    return data;
}

struct Fixture
{
    std::vector<std::uint8_t> bundle;
    std::string payloadPath;
    std::uint32_t uncompressed = 0;
    Fixture()
    {
        std::vector<StreamedBundleInputFile> files = {{"BuildPlayer-Bench", MakeData()}};
        std::string error;
        if (!BuildStreamedBundle(files, bundle, &error, 6))
        {
            std::fprintf(stderr, "cannot build the bundle: %s\n", error.c_str());
            std::abort();
        }
        StreamedBundleHeader h;
        ParseStreamedBundleHeader(bundle.data(), bundle.size(), h, nullptr);
        uncompressed = h.uncompressedSize;
        // mkstemp writes the real name over the X's, so this has to be a writable array.
        char path[] = "/tmp/talmar-bench-XXXXXX";
        int fd = mkstemp(path);
        if (fd < 0 || write(fd, bundle.data() + h.headerSize, bundle.size() - h.headerSize) < 0)
            std::abort();
        close(fd);
        payloadPath = path;
    }
    ~Fixture() { unlink(payloadPath.c_str()); }
};

// Each benchmark calls this before its timed loop, so building the fixture is not measured. Being
// static, it is destroyed at normal exit, which removes the temporary file.
Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_TalmarWebStream(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state)
    {
        TalmarWebStream stream(nullptr, 0);
        stream.Start();
        // The last argument marks the final piece. A bundle of 100,000 bytes goes in as 65,536
        // bytes (false) and then 34,464 bytes (true).
        for (size_t at = 0; at < f.bundle.size(); at += 64 * 1024)
            stream.FeedDownloadData(f.bundle.data() + at, std::min<size_t>(64 * 1024, f.bundle.size() - at),
                                    at + 64 * 1024 >= f.bundle.size());
        while (stream.GetState() < TalmarWebStream::kDecompressed)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (stream.GetState() != TalmarWebStream::kDecompressed)
            state.SkipWithError(stream.GetError().c_str());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * f.uncompressed);
}
// Decoding happens on the stream's own thread while this one sleeps, so CPU time of this thread
// would miss the work.
BENCHMARK(BM_TalmarWebStream)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExtractStreamedBundle(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state)
    {
        std::vector<StreamedBundleInputFile> files;
        if (!ExtractStreamedBundle(f.bundle.data(), f.bundle.size(), files, nullptr))
            state.SkipWithError("extraction failed");
        benchmark::DoNotOptimize(files.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * f.uncompressed);
}
BENCHMARK(BM_ExtractStreamedBundle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference: the xz tool decoding the same payload to /dev/null (process start included).
void BM_XzLzmaDecompress(benchmark::State& state)
{
    Fixture& f = GetFixture();
    for (auto _ : state)
    {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        // With -c xz writes to standard output and keeps its input file, which the next iteration
        // needs again.
        const char* argv[] = {"xz", "--format=lzma", "-d", "-c", f.payloadPath.c_str(), nullptr};
        pid_t pid = 0;
        int rc = posix_spawnp(&pid, "xz", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The order matters: pid is only valid to wait for when the spawn returned 0, and status
        // only after waitpid succeeded.
        if (rc != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            state.SkipWithError("xz --format=lzma -d failed (is xz-utils installed?)");
            break;
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * f.uncompressed);
}
BENCHMARK(BM_XzLzmaDecompress)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

TALMAR_BENCHMARK_MAIN()
