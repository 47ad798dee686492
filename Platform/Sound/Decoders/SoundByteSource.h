// SoundByteSource: the encoded bytes of a sound, from memory, a range of a file or the caller's file
// callbacks. Every read stays inside the source's range; a short read means the end, or for a user
// stream that the bytes have not arrived yet (NotReady).
#pragma once

#include "Platform/Sound/SoundTypes.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class SoundByteSource
{
public:
    virtual ~SoundByteSource() = default;

    // Copies up to size bytes from the current position; answers how many.
    virtual int64_t Read(void* buffer, int64_t size) = 0;
    // False when the position cannot be reached (beyond the known size, or the source cannot seek).
    virtual bool Seek(int64_t position) = 0;
    virtual int64_t Tell() const = 0;
    // The size in bytes, -1 while not known.
    virtual int64_t Size() const = 0;
    // True after a short read caused by bytes that have not arrived yet (the read may succeed later).
    virtual bool NotReady() const { return false; }
    // Pulls what the source can give now into its buffer (user streams; called outside the mixer).
    // Answers the error that ended the source, FMOD_OK otherwise.
    virtual FMOD_RESULT Prefetch() { return FMOD_OK; }
    // Bytes that lie ahead of the position in the buffer, and whether the source has no more.
    virtual int64_t BufferedAhead() const { return Size() < 0 ? 0 : Size() - Tell(); }
    virtual bool AtSourceEnd() const { return true; }
    // False while some bytes have not arrived (a codec should not search from the end then).
    virtual bool IsFullyAvailable() const { return true; }
};

// Bytes held by the source itself.
class MemoryByteSource : public SoundByteSource
{
public:
    explicit MemoryByteSource(std::shared_ptr<const std::vector<uint8_t>> bytes);
    int64_t Read(void* buffer, int64_t size) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return static_cast<int64_t>(m_Bytes->size()); }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_Bytes;
    int64_t m_Position = 0;
};

// A range of a file: [offset, offset + length), or to the end of the file when length is 0.
class FileByteSource : public SoundByteSource
{
public:
    ~FileByteSource() override;
    // Null with the error (not found, or a range outside the file) in result.
    static std::unique_ptr<FileByteSource> Open(const std::string& path, uint32_t offset, uint32_t length,
                                                FMOD_RESULT& result);
    int64_t Read(void* buffer, int64_t size) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return m_Length; }

private:
    FileByteSource() = default;
    FILE* m_File = nullptr;
    int64_t m_Offset = 0;
    int64_t m_Length = 0;
    int64_t m_Position = 0;
};

// The caller's open, read, seek and close callbacks. Bytes are pulled into a window by Prefetch (on
// the thread that updates the system) and decoders read from the window only: a read callback that
// answers FMOD_ERR_NOTREADY leaves the stream waiting, FMOD_ERR_FILE_EOF ends it.
class UserByteSource : public SoundByteSource
{
public:
    ~UserByteSource() override;
    // Runs the open callback; null with its error (FMOD_ERR_NOTREADY while nothing arrived) in result.
    static std::unique_ptr<UserByteSource> Open(const char* name, const FMOD_CREATESOUNDEXINFO& exinfo,
                                                size_t windowBytes, FMOD_RESULT& result);
    int64_t Read(void* buffer, int64_t size) override;
    bool Seek(int64_t position) override;
    int64_t Tell() const override { return m_Position; }
    int64_t Size() const override { return m_End ? m_BufferStart + static_cast<int64_t>(m_Buffer.size()) : m_FileSize; }
    bool NotReady() const override { return m_NotReady; }
    FMOD_RESULT Prefetch() override;
    int64_t BufferedAhead() const override
    {
        return m_BufferStart + static_cast<int64_t>(m_Buffer.size()) - m_Position;
    }
    bool AtSourceEnd() const override { return m_End; }
    bool IsFullyAvailable() const override { return m_End && m_BufferStart == 0; }

private:
    UserByteSource() = default;

    FMOD_FILE_CLOSECALLBACK m_Close = nullptr;
    FMOD_FILE_READCALLBACK m_Read = nullptr;
    FMOD_FILE_SEEKCALLBACK m_Seek = nullptr;
    void* m_Handle = nullptr;
    void* m_UserData = nullptr;
    int64_t m_FileSize = -1; // what the open callback said (-1: nothing)
    size_t m_Window = 0;     // bytes kept ahead of the position, and behind it for short seeks back
    std::vector<uint8_t> m_Buffer; // bytes [m_BufferStart, m_BufferStart + size) of the file
    int64_t m_BufferStart = 0;
    int64_t m_Position = 0;
    bool m_End = false;       // the read callback answered end of file (or failed)
    bool m_NotReady = false;
    FMOD_RESULT m_Error = FMOD_OK;
};
