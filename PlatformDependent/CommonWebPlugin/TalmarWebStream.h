// TalmarWebStream: reads a streamed bundle while it downloads. The download's bytes are fed in
// pieces on the main thread; a decompression thread recognises the header, decompresses the LZMA
// payload and checks it; for a cached download a disk-cache thread then stores the files; the
// main-thread step finally opens the files with the persistent manager.
#pragma once

#include "PlatformDependent/CommonWebPlugin/LzmaDecoder.h"
#include "PlatformDependent/CommonWebPlugin/StreamedBundleFormat.h"
#include "Runtime/Threads/Thread.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class TalmarWebStream;

// Opens the files of a bundle with the persistent manager, all or none (a name already open, or a
// file that is no serialized file, opens nothing). Finds the bundle's AssetBundle object (class 142).
bool OpenBundleFilesWithPersistentManager(std::vector<StreamedBundleInputFile>&& files, std::vector<std::string>& opened,
                                          int& assetBundleInstanceID, std::string& error);

// Stores the files of a cached download (installed by the caching manager). Runs on the stream's
// disk-cache thread; a failure only means the bundle is not cached.
typedef bool (*WebStreamCacheWriter)(const std::string& url, int version, const TalmarWebStream& stream);
void SetWebStreamCacheWriter(WebStreamCacheWriter writer);

class TalmarWebStream
{
public:
    enum State
    {
        kWaitingForHeader = 0,
        kDecompressing = 1,
        kDecompressed = 2, // the payload checked out; the main-thread step has not run yet
        kComplete = 3,     // the files are open with the persistent manager
        kFailed = 4,
    };

    // cacheURL: the URL of a download made through the cache (null otherwise); the files are then
    // stored in the download cache under the URL and version.
    TalmarWebStream(const char* cacheURL, int version);
    // Stops the threads and leaves the list of open streams. Files already opened stay open.
    ~TalmarWebStream();
    TalmarWebStream(const TalmarWebStream&) = delete;
    TalmarWebStream& operator=(const TalmarWebStream&) = delete;

    // Starts the decompression thread and enters the stream into the list of open streams.
    void Start();
    // Main thread: the next bytes of the download; downloadComplete with (or after) the last ones.
    void FeedDownloadData(const std::uint8_t* data, size_t size, bool downloadComplete);

    bool IsHeaderReady() const { return m_HeaderReady.load(std::memory_order_acquire); }
    // The whole file's size from the header, 0 until the header is read.
    std::uint32_t GetCompleteFileSize() const { return m_CompleteFileSize.load(std::memory_order_acquire); }
    State GetState() const { return m_State.load(std::memory_order_acquire); }
    bool IsComplete() const { return GetState() == kComplete; }
    bool IsFailed() const { return GetState() == kFailed; }
    bool IsFinished() const { return IsComplete() || IsFailed(); }
    std::string GetError() const;
    // Share of the payload decompressed so far, 0 to 1.
    float GetProgress() const;

    // Main-thread step: once the payload is decompressed (and cached), opens every file with the
    // persistent manager. True when the stream is complete.
    bool UpdateMainThread();
    // Asks the decompression thread to end after the bytes already fed, and waits for it (and for a
    // disk-cache write under way).
    void StopFeedThread();
    void SetThreadPriority(int priority);
    int GetThreadPriority() const { return m_Priority.load(); }

    // Under the stream-list mutex: the main-thread step of every open stream (once per frame).
    static void UpdateAllStreams();
    static int GetOpenStreamCount();

    // After decompression (state kDecompressed or later; nothing before).
    const StreamedBundleHeader& GetHeader() const { return m_Header; }
    const std::vector<std::uint8_t>& GetUncompressedData() const { return m_Uncompressed; }
    // The names of the files opened by the main-thread step, in directory order.
    const std::vector<std::string>& GetOpenedFileNames() const { return m_OpenedFiles; }
    // Instance ID of the bundle's AssetBundle object (class 142), 0 when none was found.
    int GetAssetBundleInstanceID() const { return m_AssetBundleInstanceID; }
    const std::string& GetCacheURL() const { return m_CacheURL; }
    bool IsCached() const { return m_Cached; }
    int GetVersion() const { return m_Version; }

private:
    static void* DecompressionThreadEntry(void* self);
    static void* CacheThreadEntry(void* self);
    void DecompressionLoop();
    // Consumes bytes on the decompression thread; false once the stream failed.
    bool ProcessBytes(const std::uint8_t* data, size_t size);
    bool FinishPayload();
    void Fail(const std::string& reason);
    bool OpenFilesWithPersistentManager();

    std::string m_CacheURL;
    bool m_Cached;
    int m_Version;
    std::atomic<int> m_Priority{kNormalPriority}; // set on the main thread, read when the cache thread starts
    bool m_Started = false;

    // The chunk list, shared by the feeding main thread and the decompression thread.
    mutable std::mutex m_ChunkMutex;
    std::condition_variable m_ChunkAdded;
    std::vector<std::uint8_t> m_PendingBytes;
    bool m_DownloadComplete = false;
    bool m_StopRequested = false;

    // Owned by the decompression thread until the state leaves kDecompressing.
    std::vector<std::uint8_t> m_HeaderBytes;
    StreamedBundleHeader m_Header;
    std::vector<std::uint8_t> m_Uncompressed;
    size_t m_UncompressedPos = 0;
    std::uint64_t m_CompressedReceived = 0;
    std::unique_ptr<LzmaDecoder> m_Decoder;
    bool m_PayloadEnded = false;

    std::atomic<State> m_State{kWaitingForHeader};
    std::atomic<bool> m_HeaderReady{false};
    std::atomic<std::uint32_t> m_CompleteFileSize{0};
    std::atomic<size_t> m_ProgressBytes{0};
    std::atomic<bool> m_CacheWriteDone{false};
    bool m_FailureReported = false;
    bool m_CacheWriteStarted = false; // main thread only
    std::atomic<bool> m_Abort{false};
    mutable std::mutex m_ErrorMutex;
    std::string m_Error;

    std::vector<std::string> m_OpenedFiles;
    int m_AssetBundleInstanceID = 0;

    Thread m_Thread;
    Thread m_CacheThread;
};
