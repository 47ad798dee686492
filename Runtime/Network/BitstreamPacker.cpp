// BitstreamPacker: the value codings with and without delta coding, and the recorded state.
#include "Runtime/Network/BitstreamPacker.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/StringCompressor.h"

#include <cmath>
#include <cstring>
#include <type_traits>

// Moves single values between the caller and a bit stream, in the direction fixed at construction,
// so writer and reader must make the same calls in the same order. With a record, the old value is
// taken from the previous state at m_ReadCursor, compared, and the resulting value is appended to
// the record, which can serve as the previous state of the next packet. Without a record, values
// travel whole. Once m_NoErrors is false, later reads fail without touching the stream.
BitstreamPacker::BitstreamPacker(BitStream& stream, std::vector<std::uint8_t>* record, const std::uint8_t* previousState,
                                 size_t previousSize, bool reading)
    : m_Stream(stream), m_Previous(previousState), m_PreviousSize(previousState != nullptr ? previousSize : 0),
      m_Record(record), m_Reading(reading)
{
    // The record is emptied here and filled while the previous state is still being read, so the
    // two must not share a buffer.
    if (m_Record != nullptr)
        m_Record->clear();
}

BitstreamPacker::BitstreamPacker(BitStream& stream, bool reading) : m_Stream(stream), m_Reading(reading)
{
}

size_t BitstreamPacker::GetUnreadBits() const
{
    return m_Stream.GetNumberOfUnreadBits();
}

// ---- Previous state and record (host byte order, no padding) ----

template <class T> T BitstreamPacker::ReadPrevious()
{
    T value{};
    // The first test keeps the unsigned subtraction from wrapping once the cursor is past the end.
    // With 6 bytes recorded and the cursor at 4, the 2 bytes left are too few for a 4-byte int, so
    // it stays zero.
    if (m_ReadCursor <= m_PreviousSize && m_PreviousSize - m_ReadCursor >= sizeof(T))
        std::memcpy(&value, m_Previous + m_ReadCursor, sizeof(T));
    // The cursor moves even when nothing was copied, so that the values after this one do not pick
    // up its leftover bytes.
    m_ReadCursor += sizeof(T);
    return value;
}

std::string BitstreamPacker::ReadPreviousString()
{
    std::uint32_t length = 0;
    if (m_ReadCursor > m_PreviousSize || m_PreviousSize - m_ReadCursor < sizeof(length))
    {
        m_ReadCursor += sizeof(length);
        return std::string();
    }
    std::memcpy(&length, m_Previous + m_ReadCursor, sizeof(length));
    // A length that runs past the recorded state leaves the cursor where it is.
    if (m_PreviousSize - m_ReadCursor - sizeof(length) < length)
        return std::string();
    const char* bytes = reinterpret_cast<const char*>(m_Previous + m_ReadCursor + sizeof(length));
    m_ReadCursor += sizeof(length) + length;
    return std::string(bytes, length);
}

// Values are copied as raw bytes here and in ReadPrevious, so T must be trivially copyable.
template <class T> void BitstreamPacker::Record(const T& value)
{
    const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(&value);
    m_Record->insert(m_Record->end(), bytes, bytes + sizeof(T));
}

void BitstreamPacker::RecordString(const std::string& value)
{
    // The length goes first as 4 bytes, so "abc" takes 7 bytes, and ReadPreviousString moves the
    // cursor by the same 7.
    Record(static_cast<std::uint32_t>(value.size()));
    m_Record->insert(m_Record->end(), value.begin(), value.end());
}

// ---- Whole values on the stream. Reads go through a copy so that a failed read changes nothing. ----

template <class T> bool BitstreamPacker::WriteOrReadNumber(T& value)
{
    if (!m_Reading)
    {
        m_Stream.Write(value);
        return true;
    }
    T read{};
    if (!m_NoErrors || !m_Stream.Read(read))
        return false;
    value = read;
    return true;
}

bool BitstreamPacker::WriteOrReadWhole(NetworkViewID& value)
{
    if (!m_Reading)
        return value.Write(m_Stream);
    NetworkViewID read;
    if (!m_NoErrors || !read.Read(m_Stream))
        return false;
    value = read;
    return true;
}

bool BitstreamPacker::WriteOrReadWhole(std::string& value)
{
    if (!m_Reading)
        return StringCompressor::EncodeString(value.c_str(), kStringLimit, m_Stream);
    std::string read;
    if (!m_NoErrors || !StringCompressor::DecodeString(read, kStringLimit, m_Stream))
        return false;
    value.swap(read);
    return true;
}

// Handles a value of fixed size: an int that stays 5 costs a single 0 bit, one that goes from 5 to
// 7 a 1 bit and the value. Writer and reader have to end with the same recorded value, because the
// next packet is compared with it.
template <class T, class Equal> void BitstreamPacker::SerializeDelta(T& value, Equal unchanged)
{
    auto whole = [this](T& v) {
        if constexpr (std::is_same_v<T, NetworkViewID>)
            return WriteOrReadWhole(v);
        else
            return WriteOrReadNumber(v);
    };
    // No changed bit travels in this branch, so both ends must agree on whether delta coding is
    // used.
    if (m_Record == nullptr)
    {
        if (!whole(value))
            m_NoErrors = false;
        if (!m_Reading)
            m_Differs = true;
        return;
    }
    // Fetched even when the stream has failed already, because this is what moves the cursor on to
    // the next value.
    const T previous = ReadPrevious<T>();
    if (!m_Reading)
    {
        if (unchanged(previous, value))
        {
            m_Stream.Write0();
            // Records the old value, which is what the reader keeps. With a maxDelta of 0.1 and
            // 1.0 recorded, 1.05 is not sent and 1.0 stays; a later 1.12 is measured against 1.0
            // and is sent.
            Record(previous);
            return;
        }
        m_Stream.Write1();
        if (!whole(value))
            m_NoErrors = false;
        Record(value);
        m_Differs = true;
        return;
    }
    bool changed = false;
    T result = previous;
    if (!m_NoErrors || !m_Stream.Read(changed))
        m_NoErrors = false;
    else if (changed && !whole(result))
    {
        m_NoErrors = false;
        result = previous;
    }
    // A failed read also adds an entry, so that the record keeps the layout that later reads at
    // the cursor expect.
    value = result;
    Record(value);
}

// ---- The kinds ----

void BitstreamPacker::Serialize(bool& value)
{
    if (m_Record == nullptr)
    {
        if (!m_Reading)
        {
            m_Stream.Write(value);
            m_Differs = true;
        }
        else if (!m_NoErrors || !m_Stream.Read(value))
            m_NoErrors = false;
        return;
    }
    // With delta coding the value bit itself always travels: there is no changed bit.
    const bool previous = ReadPrevious<std::uint8_t>() != 0;
    if (!m_Reading)
    {
        // A changed bit would take as much room as the value itself.
        m_Stream.Write(value);
        if (value != previous)
            m_Differs = true;
    }
    else
    {
        bool read = previous;
        if (!m_NoErrors || !m_Stream.Read(read))
        {
            m_NoErrors = false;
            read = previous;
        }
        value = read;
    }
    Record(static_cast<std::uint8_t>(value ? 1 : 0));
}

void BitstreamPacker::Serialize(char& value)
{
    SerializeDelta(value, [](char a, char b) { return a == b; });
}

void BitstreamPacker::Serialize(short& value)
{
    SerializeDelta(value, [](short a, short b) { return a == b; });
}

void BitstreamPacker::Serialize(int& value)
{
    SerializeDelta(value, [](int a, int b) { return a == b; });
}

void BitstreamPacker::Serialize(float& value, float maxDelta)
{
    // With a tolerance of 0 a float always counts as changed, and so does a NaN.
    SerializeDelta(value, [maxDelta](float previous, float now) { return std::fabs(now - previous) < maxDelta; });
}

void BitstreamPacker::Serialize(Vector3f& value, float maxDelta)
{
    // Each component has its own tolerance test and changed bit: with delta coding, a move along y
    // alone costs three changed bits and one float.
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
}

void BitstreamPacker::Serialize(Quaternionf& value, float maxDelta)
{
    // The components are coded independently, so a received rotation can mix new components with
    // previous ones.
    Serialize(value.x, maxDelta);
    Serialize(value.y, maxDelta);
    Serialize(value.z, maxDelta);
    Serialize(value.w, maxDelta);
}

void BitstreamPacker::Serialize(NetworkViewID& value)
{
    SerializeDelta(value, [](const NetworkViewID& a, const NetworkViewID& b) { return a == b; });
}

void BitstreamPacker::Serialize(std::string& value)
{
    if (m_Record == nullptr)
    {
        if (!WriteOrReadWhole(value))
        {
            // A text that fails is emptied, where a number would keep its old value.
            m_NoErrors = false;
            value.clear();
        }
        if (!m_Reading)
            m_Differs = true;
        return;
    }
    const std::string previous = ReadPreviousString();
    if (!m_Reading)
    {
        // Texts compare up to their first zero byte, which is also where the coding stops.
        const std::string now(value.c_str());
        if (now == previous)
        {
            m_Stream.Write0();
            RecordString(previous);
            return;
        }
        m_Stream.Write1();
        WriteOrReadWhole(value);
        // Recording the cut text keeps bytes behind a zero byte out of the next comparison.
        RecordString(now);
        m_Differs = true;
        return;
    }
    bool changed = false;
    std::string result = previous;
    if (!m_NoErrors || !m_Stream.Read(changed))
        m_NoErrors = false;
    else if (changed && !WriteOrReadWhole(result))
        result = previous; // a text that fails to decode keeps the previous one (and the flag)
    value.swap(result);
    RecordString(value);
}

void BitstreamPacker::Serialize(char* block, int length)
{
    // Tested while still signed: a negative length would turn into a huge size_t in the casts
    // below.
    if (length <= 0 || block == nullptr)
        return;
    if (!m_Reading)
    {
        m_Stream.Write(block, (size_t)length);
        // A block is never compared with anything, so writing one always counts as a difference.
        m_Differs = true;
        return;
    }
    if (!m_NoErrors || !m_Stream.Read(block, (size_t)length))
        m_NoErrors = false;
}
