// SoundByteSource: memory, file-range and user-callback sources of encoded sound bytes.
#include "Platform/Sound/Decoders/SoundByteSource.h"

#include <algorithm>
#include <cstring>

// Serves encoded bytes from shared memory, from a range of a file or from user callbacks, each
// with its own position that Read advances and Seek moves. Memory and file sources clamp reads to
// their length. The callback source keeps a sliding buffer that Prefetch fills and Read only
// copies from, so Prefetch has to run between reads for new bytes to arrive.
MemoryByteSource::MemoryByteSource(std::shared_ptr<const std::vector<uint8_t>> bytes) : m_Bytes(std::move(bytes))
{
}

int64_t MemoryByteSource::Read(void* buffer, int64_t size)
{
    // Near the end the read is cut short: 10 bytes asked for at position 95 of 100 give 5, and at
    // 100 give 0.
    const int64_t count = std::max<int64_t>(0, std::min(size, Size() - m_Position));
    if (count > 0)
        std::memcpy(buffer, m_Bytes->data() + m_Position, static_cast<size_t>(count));
    m_Position += count;
    return count;
}

bool MemoryByteSource::Seek(int64_t position)
{
    // The end itself is a valid position; reads there give 0 bytes.
    if (position < 0 || position > Size())
        return false;
    m_Position = position;
    return true;
}

FileByteSource::~FileByteSource()
{
    if (m_File)
        std::fclose(m_File);
}

// Opens length bytes from offset as a source whose position 0 is that offset; a length of 0 means
// up to the end of the file. On failure it returns null with the reason in result.
std::unique_ptr<FileByteSource> FileByteSource::Open(const std::string& path, uint32_t offset, uint32_t length,
                                                     FMOD_RESULT& result)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
    {
        result = FMOD_ERR_FILE_NOTFOUND;
        return nullptr;
    }
    std::unique_ptr<FileByteSource> source(new FileByteSource()); // private constructor
    // Handed over before the checks, so that the destructor closes the file on each early return
    // below.
    source->m_File = file;
    if (std::fseek(file, 0, SEEK_END) != 0)
    {
        result = FMOD_ERR_FILE_BAD;
        return nullptr;
    }
    const int64_t fileSize = std::ftell(file);
    // Added in 64 bits, as offset + length could wrap in 32. In a file of 1000 bytes, offset 200
    // with length 900 is refused, while length 0 leaves a range of 800.
    if (fileSize < 0 || offset > fileSize || (length != 0 && static_cast<int64_t>(offset) + length > fileSize))
    {
        result = FMOD_ERR_FILE_BAD;
        return nullptr;
    }
    source->m_Offset = offset;
    source->m_Length = length != 0 ? length : fileSize - offset;
    // The size check left the file pointer at the end; Read relies on it standing at m_Offset +
    // m_Position.
    if (std::fseek(file, static_cast<long>(offset), SEEK_SET) != 0)
    {
        result = FMOD_ERR_FILE_BAD;
        return nullptr;
    }
    result = FMOD_OK;
    return source;
}

int64_t FileByteSource::Read(void* buffer, int64_t size)
{
    const int64_t wanted = std::max<int64_t>(0, std::min(size, m_Length - m_Position));
    if (wanted == 0)
        return 0;
    const size_t got = std::fread(buffer, 1, static_cast<size_t>(wanted), m_File);
    // Advances by what fread delivered, which keeps the position in step with the file pointer on
    // a short read.
    m_Position += static_cast<int64_t>(got);
    return static_cast<int64_t>(got);
}

bool FileByteSource::Seek(int64_t position)
{
    if (position < 0 || position > m_Length)
        return false;
    if (std::fseek(m_File, static_cast<long>(m_Offset + position), SEEK_SET) != 0)
        return false;
    // Changed only once fseek succeeded, so a refused seek keeps the old position.
    m_Position = position;
    return true;
}

UserByteSource::~UserByteSource()
{
    if (m_Close)
        m_Close(m_Handle, m_UserData);
}

std::unique_ptr<UserByteSource> UserByteSource::Open(const char* name, const FMOD_CREATESOUNDEXINFO& exinfo,
                                                     size_t windowBytes, FMOD_RESULT& result)
{
    if (!exinfo.useropen || !exinfo.userread)
    {
        result = FMOD_ERR_INVALID_PARAM;
        return nullptr;
    }
    unsigned int fileSize = 0;
    void* handle = nullptr;
    void* userData = exinfo.userdata;
    // The callback gets the address of userData and may replace it; the later callbacks receive
    // the resulting value. When it fails, no source exists yet and userclose is not called.
    result = exinfo.useropen(name, 0, &fileSize, &handle, &userData);
    if (result != FMOD_OK)
        return nullptr;
    std::unique_ptr<UserByteSource> source(new UserByteSource()); // private constructor
    source->m_Close = exinfo.userclose;
    source->m_Read = exinfo.userread;
    source->m_Seek = exinfo.userseek;
    source->m_Handle = handle;
    source->m_UserData = userData;
    // A reported size of 0 is taken as unknown and kept as -1.
    source->m_FileSize = fileSize != 0 ? static_cast<int64_t>(fileSize) : -1;
    source->m_Window = std::max<size_t>(windowBytes, 4096);
    result = source->Prefetch();
    // Not ready yet is no failure here: the source opens with what has arrived. Other errors
    // destroy the source, which calls userclose.
    if (result != FMOD_OK && result != FMOD_ERR_NOTREADY)
        return nullptr;
    result = FMOD_OK;
    return source;
}

// Drops old bytes, then reads chunks until a full window lies ahead, the callback has nothing for
// now, or the data ends. After an end or error it calls nothing and returns m_Error, until a Seek
// through the callback resets both.
FMOD_RESULT UserByteSource::Prefetch()
{
    if (m_End)
        return m_Error;
    // Let go of what lies more than one window behind the position.
    const int64_t keepFrom = m_Position - static_cast<int64_t>(m_Window);
    // With a window of 4096 and the position at 10000, bytes before 5904 go; the rest serve short
    // seeks back without the callback.
    if (keepFrom > m_BufferStart)
    {
        const size_t drop = static_cast<size_t>(keepFrom - m_BufferStart);
        m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(std::min(drop, m_Buffer.size())));
        m_BufferStart = keepFrom;
    }
    while (!m_End && BufferedAhead() < static_cast<int64_t>(m_Window))
    {
        const size_t chunk = 16384;
        const size_t old = m_Buffer.size();
        m_Buffer.resize(old + chunk);
        unsigned int got = 0;
        const FMOD_RESULT r = m_Read(m_Handle, m_Buffer.data() + old, chunk, &got, m_UserData);
        got = std::min<unsigned int>(got, chunk);
        // Trimmed before the result is looked at, so bytes delivered along with an end or error
        // are kept.
        m_Buffer.resize(old + got);
        if (r == FMOD_ERR_NOTREADY)
            return FMOD_ERR_NOTREADY;
        if (r == FMOD_ERR_FILE_EOF)
        {
            m_End = true;
            return FMOD_OK;
        }
        if (r != FMOD_OK)
        {
            m_End = true;
            m_Error = r;
            return r;
        }
        if (got == 0)
            return FMOD_ERR_NOTREADY; // nothing now, though not the end: ask again later
    }
    return FMOD_OK;
}

int64_t UserByteSource::Read(void* buffer, int64_t size)
{
    if (m_Position < m_BufferStart)
        return 0;
    const int64_t available = std::max<int64_t>(0, BufferedAhead());
    const int64_t count = std::max<int64_t>(0, std::min(size, available));
    if (count > 0)
        std::memcpy(buffer, m_Buffer.data() + (m_Position - m_BufferStart), static_cast<size_t>(count));
    m_Position += count;
    // Tells a shortage that may pass from the real end, as both give a short count.
    m_NotReady = count < size && !m_End;
    return count;
}

bool UserByteSource::Seek(int64_t position)
{
    if (position < 0)
        return false;
    const int64_t bufferEnd = m_BufferStart + static_cast<int64_t>(m_Buffer.size());
    // Inclusive of the buffer's end, where the next prefetched byte will land.
    if (position >= m_BufferStart && position <= bufferEnd)
    {
        m_Position = position;
        return true;
    }
    // Ahead of the bytes that arrived, within the file: the position waits there while the bytes
    // in between arrive (a codec looking past the audio data for more chunks reads nothing there).
    if (position > bufferEnd && (m_FileSize < 0 || position <= m_FileSize) && !m_End)
    {
        m_Position = position;
        return true;
    }
    if (!m_Seek || (m_FileSize >= 0 && position > m_FileSize))
        return false;
    if (m_Seek(m_Handle, static_cast<unsigned int>(position), m_UserData) != FMOD_OK)
        return false;
    // The buffered bytes belong to the old place. Clearing the end and the error as well lets
    // Prefetch read on from the new position.
    m_Buffer.clear();
    m_BufferStart = m_Position = position;
    m_End = false;
    m_Error = FMOD_OK;
    return true;
}
