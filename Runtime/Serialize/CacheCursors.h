// Block cursors under the binary transfers: values are copied within the current block, and a
// value that crosses the block's end goes through the spanning path.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <cstddef>
#include <cstring>
#include <vector>

// Appends to a byte vector through a block buffer of fixed size.
class CacheWriteCursor
{
public:
    explicit CacheWriteCursor(std::vector<UInt8>& output, size_t blockSize = 4096);
    ~CacheWriteCursor() { Flush(); }
    CacheWriteCursor(const CacheWriteCursor&) = delete;
    CacheWriteCursor& operator=(const CacheWriteCursor&) = delete;

    void Write(const void* data, size_t size)
    {
        if (m_Cursor + size <= m_BlockEnd)
        {
            std::memcpy(m_Cursor, data, size);
            m_Cursor += size;
        }
        else
            WriteSpanning(data, size);
    }
    void WriteSpanning(const void* data, size_t size);
    // Bytes written since the cursor was made.
    size_t GetPosition() const { return m_Flushed + (size_t)(m_Cursor - m_Block.data()); }
    // Moves the buffered block into the output.
    void Flush();

private:
    std::vector<UInt8>& m_Output;
    std::vector<UInt8> m_Block;
    UInt8* m_Cursor;
    UInt8* m_BlockEnd;
    size_t m_Flushed;
};

// Reads a byte range [begin, end) in windows of a fixed block size. A read that runs past `end`
// copies what there is, zero-fills the rest and marks the cursor as failed.
class CacheReadCursor
{
public:
    CacheReadCursor(const UInt8* begin, const UInt8* end, size_t blockSize = 4096);

    bool Read(void* data, size_t size)
    {
        if ((size_t)(m_BlockEnd - m_Cursor) >= size)
        {
            std::memcpy(data, m_Cursor, size);
            m_Cursor += size;
            return true;
        }
        return ReadSpanning(data, size);
    }
    bool ReadSpanning(void* data, size_t size);
    // Moves forward by size bytes (false, and at the end, when fewer remain).
    bool Skip(size_t size);
    size_t GetPosition() const { return (size_t)(m_Cursor - m_Begin); }
    size_t GetRemaining() const { return (size_t)(m_End - m_Cursor); }
    const UInt8* GetCurrent() const { return m_Cursor; }
    bool HasFailed() const { return m_Failed; }

private:
    void SetBlockAt(const UInt8* position);

    const UInt8* m_Begin;
    const UInt8* m_End;
    const UInt8* m_Cursor;
    const UInt8* m_BlockEnd;
    size_t m_BlockSize;
    bool m_Failed;
};
