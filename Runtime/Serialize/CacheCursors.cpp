// Block cursors under the binary transfers.
#include "Runtime/Serialize/CacheCursors.h"

#include <algorithm>

// Moves bytes through block-sized pieces. The write cursor gathers them in m_Block and appends the
// used part to the output on Flush, so the output lacks the newest bytes until a flush or the
// cursor's destruction. The read cursor has no buffer: it copies straight from the source and only
// moves the window end m_BlockEnd along. The inline Write and Read in the header handle what fits
// the current block and hand the rest to the spanning loops here.
CacheWriteCursor::CacheWriteCursor(std::vector<UInt8>& output, size_t blockSize)
    : m_Output(output), m_Block(blockSize > 0 ? blockSize : 1), m_Flushed(output.size())
{
    m_Cursor = m_Block.data();
    m_BlockEnd = m_Block.data() + m_Block.size();
    m_Flushed = 0;
}

void CacheWriteCursor::Flush()
{
    size_t used = (size_t)(m_Cursor - m_Block.data());
    m_Output.insert(m_Output.end(), m_Block.data(), m_Block.data() + used);
    m_Flushed += used;
    m_Cursor = m_Block.data();
}

void CacheWriteCursor::WriteSpanning(const void* data, size_t size)
{
    const UInt8* bytes = static_cast<const UInt8*>(data);
    while (size > 0)
    {
        size_t room = (size_t)(m_BlockEnd - m_Cursor);
        // A full block is flushed only when more bytes follow. With blocks of 4 and 3 bytes
        // buffered, writing 6 copies 1, 4 and 1, flushing twice.
        if (room == 0)
        {
            Flush();
            room = m_Block.size();
        }
        size_t part = std::min(room, size);
        std::memcpy(m_Cursor, bytes, part);
        m_Cursor += part;
        bytes += part;
        size -= part;
    }
}

CacheReadCursor::CacheReadCursor(const UInt8* begin, const UInt8* end, size_t blockSize)
    : m_Begin(begin), m_End(end < begin ? begin : end), m_Cursor(begin), m_BlockSize(blockSize > 0 ? blockSize : 1),
      m_Failed(false)
{
    // The first block, without the division of SetBlockAt.
    m_BlockEnd = m_Begin + std::min(m_BlockSize, (size_t)(m_End - m_Begin));
}

void CacheReadCursor::SetBlockAt(const UInt8* position)
{
    if (position >= m_End)
    {
        m_BlockEnd = m_End; // at the end (the last block's end), found without a division
        return;
    }
    size_t offset = (size_t)(position - m_Begin);
    // A position on a boundary belongs to the block after it: with blocks of 4096, offset 4096
    // gives 8192, which a total of 5000 then cuts to 5000.
    size_t blockEnd = (offset / m_BlockSize + 1) * m_BlockSize;
    size_t total = (size_t)(m_End - m_Begin);
    m_BlockEnd = m_Begin + std::min(blockEnd, total);
}

bool CacheReadCursor::ReadSpanning(void* data, size_t size)
{
    UInt8* out = static_cast<UInt8*>(data);
    while (size > 0)
    {
        if (m_Cursor == m_BlockEnd)
        {
            if (m_Cursor == m_End)
            {
                std::memset(out, 0, size);
                m_Failed = true;
                return false;
            }
            SetBlockAt(m_Cursor);
        }
        size_t part = std::min((size_t)(m_BlockEnd - m_Cursor), size);
        std::memcpy(out, m_Cursor, part);
        m_Cursor += part;
        out += part;
        size -= part;
    }
    if (m_Cursor == m_BlockEnd && m_Cursor != m_End)
        SetBlockAt(m_Cursor);
    return true;
}

bool CacheReadCursor::Skip(size_t size)
{
    // Checked before moving, so m_Cursor is not pushed past m_End.
    if (size > GetRemaining())
    {
        m_Cursor = m_End;
        m_BlockEnd = m_End;
        m_Failed = true;
        return false;
    }
    m_Cursor += size;
    // Short of the block's end the cursor is still in the same block.
    if (m_Cursor >= m_BlockEnd)
        SetBlockAt(m_Cursor);
    return true;
}
