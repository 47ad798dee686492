// The streamed-bundle reader: chunk list, decompression thread, disk-cache thread, main-thread step.
#include "PlatformDependent/CommonWebPlugin/TalmarWebStream.h"

#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LogAssert.h"

#include <lzma.h>

#include <algorithm>

namespace
{
// The list of open streams and its mutex.
Mutex& StreamListMutex()
{
    // Built on first use, so a stream opened from another file's static initialiser still finds a
    // constructed mutex.
    static Mutex mutex;
    return mutex;
}
std::vector<TalmarWebStream*>& StreamList()
{
    static std::vector<TalmarWebStream*> list;
    return list;
}
// Atomic because the main-thread step and the disk-cache thread both read it, while the installer
// may run on another thread. Null means that no cached download is stored, and the bundle opens
// without that step.
std::atomic<WebStreamCacheWriter> gCacheWriter{nullptr};

// Decompressed output is written in slices so that progress shows while a large payload decodes.
const size_t kDecodeSlice = 256 * 1024;
} // namespace

void SetWebStreamCacheWriter(WebStreamCacheWriter writer)
{
    gCacheWriter.store(writer, std::memory_order_release);
}

// A null URL and an empty one differ: only null makes the stream uncached, although both leave
// m_CacheURL empty. Test m_Cached, not the text.
TalmarWebStream::TalmarWebStream(const char* cacheURL, int version)
    : m_CacheURL(cacheURL ? cacheURL : ""), m_Cached(cacheURL != nullptr), m_Version(version)
{
}

TalmarWebStream::~TalmarWebStream()
{
    // Set before the joins below, so a decode under way gives up after its current slice instead
    // of working through all the bytes already fed.
    m_Abort.store(true, std::memory_order_relaxed);
    {
        // The stream leaves the list before anything is torn down. UpdateAllStreams holds the same
        // mutex during its steps, so once this block is passed it can no longer step this stream.
        Mutex::AutoLock lock(StreamListMutex());
        std::vector<TalmarWebStream*>& list = StreamList();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // Both threads use this object's members through a raw pointer, so they have to end before the
    // members are destroyed.
    StopFeedThread();
    m_CacheThread.WaitForExit(false);
}

void TalmarWebStream::Start()
{
    // A second call does nothing; otherwise the stream would stand in the list twice and its
    // thread would be run twice.
    if (m_Started)
        return;
    m_Started = true;
    {
        Mutex::AutoLock lock(StreamListMutex());
        // Listed before the thread runs, so that even a failed thread start reaches
        // UpdateMainThread, which reports it.
        StreamList().push_back(this);
    }
    if (!m_Thread.Run(&TalmarWebStream::DecompressionThreadEntry, this, 0, m_Priority))
        Fail("cannot start the decompression thread");
}

void TalmarWebStream::FeedDownloadData(const std::uint8_t* data, size_t size, bool downloadComplete)
{
    {
        // Covers only the append and the flag. The decompression thread takes the bytes away under
        // the same mutex and decodes them without it, so feeding does not wait for the decoder.
        std::lock_guard<std::mutex> lock(m_ChunkMutex);
        if (m_DownloadComplete)
            return; // nothing may follow the end of the download
        // An empty piece is valid: a call with size 0 and downloadComplete true ends a download
        // whose last bytes were fed earlier.
        if (size > 0)
            m_PendingBytes.insert(m_PendingBytes.end(), data, data + size);
        m_DownloadComplete = downloadComplete;
    }
    m_ChunkAdded.notify_one();
}

std::string TalmarWebStream::GetError() const
{
    std::lock_guard<std::mutex> lock(m_ErrorMutex);
    return m_Error;
}

float TalmarWebStream::GetProgress() const
{
    State state = GetState();
    if (state == kDecompressed || state == kComplete)
        return 1.0f;
    // m_Header is written by the decompression thread, so it may be read here only after
    // IsHeaderReady() has answered true. Without a header, or with a declared size of 0, the
    // answer is 0 and the division is skipped. With 512 KiB out of 2 MiB decoded, the result is
    // 0.25.
    std::uint32_t total = IsHeaderReady() ? m_Header.uncompressedSize : 0;
    if (total == 0)
        return 0.0f;
    return std::min(1.0f, (float)m_ProgressBytes.load(std::memory_order_relaxed) / (float)total);
}

void TalmarWebStream::Fail(const std::string& reason)
{
    {
        std::lock_guard<std::mutex> lock(m_ErrorMutex);
        // The first reason is kept, so a later failure can't hide the cause. The text is stored
        // before the state changes, so whoever sees kFailed also finds the message.
        if (m_Error.empty())
            m_Error = reason;
    }
    m_State.store(kFailed, std::memory_order_release);
}

void TalmarWebStream::StopFeedThread()
{
    {
        // The flag is set under the mutex that the waiting thread holds while it tests its
        // condition. Set without it, the flag could change between that test and the sleep, and
        // the wake-up would be lost.
        std::lock_guard<std::mutex> lock(m_ChunkMutex);
        m_StopRequested = true;
    }
    m_ChunkAdded.notify_one();
    m_Thread.WaitForExit(true);
    m_CacheThread.WaitForExit(false);
}

void TalmarWebStream::SetThreadPriority(int priority)
{
    // Stored as well as applied, because the disk-cache thread may not run yet; UpdateMainThread
    // passes the stored value when it starts that thread.
    m_Priority = priority;
    m_Thread.SetPriority(priority);
    m_CacheThread.SetPriority(priority);
}

void* TalmarWebStream::DecompressionThreadEntry(void* self)
{
    static_cast<TalmarWebStream*>(self)->DecompressionLoop();
    return nullptr;
}

// Each round takes everything fed so far in one go and decodes it outside the lock. The loop ends
// with kDecompressed after a checked payload, or returns early with kFailed already set by Fail.
void TalmarWebStream::DecompressionLoop()
{
    std::vector<std::uint8_t> bytes;
    while (GetState() < kDecompressed)
    {
        bool complete, stop;
        {
            std::unique_lock<std::mutex> lock(m_ChunkMutex);
            m_ChunkAdded.wait(lock, [this] { return !m_PendingBytes.empty() || m_DownloadComplete || m_StopRequested; });
            bytes.clear();
            // The swap takes the bytes without copying them and leaves the emptied buffer behind
            // for the next pieces.
            bytes.swap(m_PendingBytes);
            // Read under the same lock as the bytes. Since FeedDownloadData refuses data after the
            // end, complete here means that these bytes are the last ones.
            complete = m_DownloadComplete;
            stop = m_StopRequested;
        }
        if (!bytes.empty() && !ProcessBytes(bytes.data(), bytes.size()))
            return;
        // Tested before stop: when the whole download has been fed, a stop request still lets the
        // bundle finish. Only a stop with data outstanding is a failure.
        if (complete)
        {
            if (!FinishPayload())
                return;
            break;
        }
        if (stop)
        {
            Fail("the download was stopped before the whole bundle arrived");
            return;
        }
    }

    // The disk-cache thread, when there is one, is started by the main-thread step.
    m_State.store(kDecompressed, std::memory_order_release);
}

void* TalmarWebStream::CacheThreadEntry(void* selfPointer)
{
    // The writer gets the stream itself and reads the header and the decompressed data from it.
    // Both stay unchanged meanwhile, because UpdateMainThread neither opens the files nor frees
    // the data before m_CacheWriteDone is set.
    TalmarWebStream* self = static_cast<TalmarWebStream*>(selfPointer);
    WebStreamCacheWriter writer = gCacheWriter.load(std::memory_order_acquire);
    if (writer != nullptr)
        writer(self->m_CacheURL, self->m_Version, *self);
    // Set whatever the writer answered, because a bundle that couldn't be cached must still open.
    // Without it UpdateMainThread would wait in kDecompressed for ever.
    self->m_CacheWriteDone.store(true, std::memory_order_release);
    return nullptr;
}

// Pieces may be cut anywhere, so the state between calls lives in members: first the header bytes
// gathered so far, then the decoder and its output position. When the header completes, the
// function calls itself once with the payload bytes that came along.
bool TalmarWebStream::ProcessBytes(const std::uint8_t* data, size_t size)
{
    if (!IsHeaderReady())
    {
        // Keep no more than the header can be before it is known to be one.
        size_t take = std::min(size, (size_t)kStreamedBundleMaxHeaderSize + 1 - std::min(m_HeaderBytes.size(), (size_t)kStreamedBundleMaxHeaderSize));
        m_HeaderBytes.insert(m_HeaderBytes.end(), data, data + take);
        std::string error;
        StreamedBundleHeaderResult result = ParseStreamedBundleHeader(m_HeaderBytes.data(), m_HeaderBytes.size(), m_Header, &error);
        if (result == kBundleHeaderInvalid)
        {
            Fail("invalid streamed bundle header: " + error);
            return false;
        }
        if (result == kBundleHeaderNeedMoreData)
        {
            // The parser wants more although the cap on held bytes has left part of this piece
            // out, so no header of permitted size can follow.
            if (take < size)
            {
                Fail("invalid streamed bundle header: header too large");
                return false;
            }
            return true;
        }
        // The header is complete: what follows it in the buffer is payload.
        std::vector<std::uint8_t> rest(m_HeaderBytes.begin() + m_Header.headerSize, m_HeaderBytes.end());
        // The payload's start is what was held beyond the header plus what was never taken. With
        // 60 bytes held, a 100-byte header and a new piece of 1000 bytes, rest gets 960 bytes.
        rest.insert(rest.end(), data + take, data + size);
        m_HeaderBytes.clear();
        m_HeaderBytes.shrink_to_fit();
        m_Uncompressed.clear(); // grows with the decoded data, never just because the header says so
        m_Decoder = std::make_unique<LzmaDecoder>();
        m_CompleteFileSize.store(m_Header.completeFileSize, std::memory_order_release);
        // Stored after m_Header is complete. This release store pairs with the acquire in
        // IsHeaderReady(), which is what lets GetProgress read the header from another thread.
        m_HeaderReady.store(true, std::memory_order_release);
        m_State.store(kDecompressing, std::memory_order_release);
        return rest.empty() ? true : ProcessBytes(rest.data(), rest.size());
    }

    std::uint64_t payloadSize = (std::uint64_t)m_Header.completeFileSize - m_Header.headerSize;
    // Checked for the whole piece before any of it is decoded. As a surplus is refused here,
    // FinishPayload only has to test for too few bytes.
    if (m_CompressedReceived + size > payloadSize)
    {
        Fail("the download is longer than the bundle's header says");
        return false;
    }
    m_CompressedReceived += size;
    while (size > 0)
    {
        if (m_PayloadEnded)
        {
            Fail("bytes after the end of the compressed data");
            return false;
        }
        size_t used = 0;
        const size_t posBefore = m_UncompressedPos;
        LzmaDecoder::Result result;
        if (m_UncompressedPos == m_Header.uncompressedSize)
        {
            // Every declared byte is out; what is left may only be the end marker. A spare byte of
            // output shows a payload that decodes to more than declared.
            std::uint8_t spare;
            size_t sparePos = 0;
            result = m_Decoder->Decode(data, size, &used, &spare, 1, &sparePos);
            if (sparePos != 0)
            {
                Fail("the compressed data decodes to more than the bundle's header says");
                return false;
            }
        }
        else
        {
            // The slice end is a position in the whole buffer, not a length. For a 600 KiB payload
            // with full slices it is 256, 512 and then 600 KiB. If the input runs out at 100 KiB,
            // the next call aims at 356 KiB, and the buffer grows only when it is shorter than
            // that.
            size_t sliceEnd = std::min((size_t)m_Header.uncompressedSize, m_UncompressedPos + kDecodeSlice);
            if (m_Uncompressed.size() < sliceEnd)
                m_Uncompressed.resize(sliceEnd);
            result = m_Decoder->Decode(data, size, &used, m_Uncompressed.data(), sliceEnd, &m_UncompressedPos);
            if (result == LzmaDecoder::kOutputFull)
                result = LzmaDecoder::kOK; // the slice is full; the next round goes on
        }
        m_ProgressBytes.store(m_UncompressedPos, std::memory_order_relaxed);
        if (result == LzmaDecoder::kError)
        {
            Fail("corrupt compressed data: " + m_Decoder->GetError());
            return false;
        }
        // Bytes left over after the end marker are caught at the top of the next round. A round
        // that neither ends the stream, uses input nor gives output would repeat for ever, so it
        // counts as corruption.
        if (result == LzmaDecoder::kStreamEnd)
            m_PayloadEnded = true;
        else if (used == 0 && m_UncompressedPos == posBefore)
        {
            Fail("corrupt compressed data: the decoder made no progress");
            return false;
        }
        data += used;
        size -= used;
        if (m_Abort.load(std::memory_order_relaxed))
        {
            Fail("the stream was closed");
            return false;
        }
    }
    return true;
}

// Runs once the last bytes are decoded. The tests go from the general to the specific, so the
// error names the earliest thing missing: header, compressed bytes, end of the stream, then
// checksum.
bool TalmarWebStream::FinishPayload()
{
    if (!IsHeaderReady())
    {
        Fail("the download ended inside the bundle's header");
        return false;
    }
    std::uint64_t payloadSize = (std::uint64_t)m_Header.completeFileSize - m_Header.headerSize;
    if (m_CompressedReceived < payloadSize)
    {
        Fail("the download ended before the whole bundle arrived");
        return false;
    }
    // A full-length download is not enough: the decoder must also have seen the end of its stream
    // and have filled exactly the declared size.
    if (!m_PayloadEnded || m_UncompressedPos != m_Header.uncompressedSize || m_Uncompressed.size() != m_UncompressedPos)
    {
        Fail("the compressed data ends early");
        return false;
    }
    if (lzma_crc32(m_Uncompressed.data(), m_Uncompressed.size(), 0) != m_Header.uncompressedCRC32)
    {
        Fail("checksum mismatch in the decompressed data");
        return false;
    }
    m_Decoder.reset();
    return true;
}

bool OpenBundleFilesWithPersistentManager(std::vector<StreamedBundleInputFile>&& files, std::vector<std::string>& opened,
                                          int& assetBundleInstanceID, std::string& error)
{
    opened.clear();
    assetBundleInstanceID = 0;
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
    {
        error = "no persistent manager to open the bundle's files";
        return false;
    }
    // Every name is checked before any file is opened, so a clash in the last file leaves the
    // manager untouched.
    for (const StreamedBundleInputFile& f : files)
    {
        if (!IsValidStreamedBundleFileName(f.name))
        {
            error = "bad file name in the bundle";
            return false;
        }
        if (manager->IsExternalStreamLoaded(f.name))
        {
            error = "The file '" + f.name + "' of this bundle is already loaded from another bundle.";
            return false;
        }
        if (manager->IsFileOpen(f.name))
        {
            error = "The file '" + f.name + "' of this bundle has the name of a data file that is already open.";
            return false;
        }
    }
    for (StreamedBundleInputFile& f : files)
    {
        if (assetBundleInstanceID == 0)
        {
            SerializedFile file;
            // Parsing consumes its buffer, and the original is still needed for LoadExternalStream
            // below, so a copy is parsed. Once an AssetBundle object is found, later files skip
            // this cost.
            std::vector<std::uint8_t> copy(f.data);
            if (file.ReadFromMemory(std::move(copy), f.name, true))
                for (const SerializedObjectInfo& info : file.GetObjects())
                    if (info.classID == CLASS_AssetBundle)
                    {
                        assetBundleInstanceID = manager->LocalIdentifierToInstanceID(f.name, info.localIdentifierInFile);
                        break;
                    }
        }
        if (!manager->LoadExternalStream(f.name, std::move(f.data)))
        {
            // Undoes the failed file itself, which is not yet in opened, and then the ones before
            // it, so that none of the bundle stays loaded.
            manager->UnloadStream(f.name);
            for (const std::string& name : opened)
                manager->UnloadStream(name);
            opened.clear();
            assetBundleInstanceID = 0;
            error = "The file '" + f.name + "' of this bundle could not be opened.";
            return false;
        }
        opened.push_back(f.name);
    }
    return true;
}

bool TalmarWebStream::OpenFilesWithPersistentManager()
{
    std::vector<StreamedBundleInputFile> files;
    files.reserve(m_Header.files.size());
    for (const StreamedBundleEntry& e : m_Header.files)
    {
        // Entry offsets count from the start of the decompressed data. Each file gets its own
        // copy, because the manager takes over the buffers one by one.
        const std::uint8_t* begin = m_Uncompressed.data() + e.offset;
        files.push_back({e.name, std::vector<std::uint8_t>(begin, begin + e.size)});
    }
    std::string error;
    if (!OpenBundleFilesWithPersistentManager(std::move(files), m_OpenedFiles, m_AssetBundleInstanceID, error))
    {
        Fail(error);
        return false;
    }
    return true;
}

bool TalmarWebStream::UpdateMainThread()
{
    State state = GetState();
    if (state == kDecompressed && !m_CacheWriteStarted)
    {
        // Started and joined on the main thread only, so the thread object has one user.
        m_CacheWriteStarted = true;
        // When there is nothing to store, no writer, or no thread to be had, the write counts as
        // done at once, and the files are opened in this same call.
        if (!m_Cached || gCacheWriter.load(std::memory_order_acquire) == nullptr ||
            !m_CacheThread.Run(&TalmarWebStream::CacheThreadEntry, this, 0, m_Priority.load()))
            m_CacheWriteDone.store(true, std::memory_order_release);
    }
    if (state == kDecompressed && m_CacheWriteDone.load(std::memory_order_acquire))
    {
        // The done flag is set just before the thread returns; the join makes sure it has really
        // left this object before the data is freed.
        m_CacheThread.WaitForExit(false);
        if (OpenFilesWithPersistentManager())
        {
            m_State.store(kComplete, std::memory_order_release);
            // The persistent manager holds the files now.
            m_Uncompressed.clear();
            m_Uncompressed.shrink_to_fit();
        }
        // Read again so that a failure to open the files is reported in this call and a success is
        // returned from it.
        state = GetState();
    }
    if (state == kFailed && !m_FailureReported)
    {
        m_FailureReported = true;
        std::string where = m_CacheURL.empty() ? std::string() : " (" + m_CacheURL + ")";
        ErrorString("Failed to load the streamed bundle" + where + ": " + GetError());
    }
    return state == kComplete;
}

void TalmarWebStream::UpdateAllStreams()
{
    Mutex::AutoLock lock(StreamListMutex());
    // Iterates over a copy, because a stream destroyed during a step erases itself from the real
    // list. The search below compares pointers only, so a destroyed stream is never dereferenced.
    // That destructor locks the mutex again on this thread, so the mutex has to allow re-entry.
    std::vector<TalmarWebStream*> snapshot = StreamList();
    for (TalmarWebStream* stream : snapshot)
    {
        // A step may end another stream (a callback releasing its request).
        std::vector<TalmarWebStream*>& list = StreamList();
        if (std::find(list.begin(), list.end(), stream) != list.end())
            stream->UpdateMainThread();
    }
}

int TalmarWebStream::GetOpenStreamCount()
{
    Mutex::AutoLock lock(StreamListMutex());
    return (int)StreamList().size();
}
