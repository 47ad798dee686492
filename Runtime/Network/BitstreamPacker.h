// BitstreamPacker: writes or reads one value at a time over a bit stream, optionally delta-coded
// against the state recorded for the previous packet, recording the new state as it goes.
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BitStream;

class BitstreamPacker
{
public:
    // The longest string that travels whole, in bytes (the string coding's limit is one more).
    enum { kMaxStringBytes = 4095, kStringLimit = 4096 };

    // With delta coding: every value is compared with the previous state (null or short: zeros
    // beyond its end) and the new state is recorded into record, which is emptied first.
    BitstreamPacker(BitStream& stream, std::vector<std::uint8_t>* record, const std::uint8_t* previousState,
                    size_t previousSize, bool reading);
    // Without delta coding: every value is written or read whole.
    BitstreamPacker(BitStream& stream, bool reading);

    bool IsReading() const { return m_Reading; }
    bool IsWriting() const { return !m_Reading; }
    // Some value written in this packet differs from the previous state.
    bool Differs() const { return m_Differs; }
    // False once a read from the stream failed (every later read then fails too, so the values after
    // a cut keep their previous values), or once a view ID that no wire form holds was to be
    // written (the packet must then not be sent).
    bool HasNoErrors() const { return m_NoErrors; }
    bool HasDeltaCoding() const { return m_Record != nullptr; }
    BitStream& GetStream() { return m_Stream; }
    // Bits the stream holds beyond the read offset: callers bound lengths from outside by it.
    size_t GetUnreadBits() const;

    // In write mode the value is written; in read mode it is replaced by what was read (with delta
    // coding a value that could not be read takes its previous value; without, it is left as it was).
    void Serialize(bool& value);
    void Serialize(char& value);
    void Serialize(short& value);
    void Serialize(int& value);
    // A float counts as unchanged while it lies strictly closer than maxDelta to the previous value;
    // the previous value is then recorded, so a slow drift adds up until it is sent.
    void Serialize(float& value, float maxDelta);
    void Serialize(Vector3f& value, float maxDelta);
    void Serialize(Quaternionf& value, float maxDelta);
    void Serialize(NetworkViewID& value);
    // At most kMaxStringBytes bytes (cut at a whole UTF-8 character) up to the first zero byte.
    void Serialize(std::string& value);
    // A byte block of the caller's length, coded whole and never recorded (the length travels on
    // its own). Reading a block longer than the stream holds fails and leaves the block as it was.
    void Serialize(char* block, int length);

private:
    // Writes or reads the value itself on the stream, without the changed bit.
    template <class T> bool WriteOrReadNumber(T& value);
    bool WriteOrReadWhole(NetworkViewID& value);
    bool WriteOrReadWhole(std::string& value);
    // The delta step of every kind but bool: equal tells whether the new value counts as unchanged.
    template <class T, class Equal> void SerializeDelta(T& value, Equal equal);

    // Previous state, read at the cursor (zeros past its end), and the record.
    template <class T> T ReadPrevious();
    std::string ReadPreviousString();
    template <class T> void Record(const T& value);
    void RecordString(const std::string& value);

    BitStream& m_Stream;
    const std::uint8_t* m_Previous = nullptr;
    size_t m_PreviousSize = 0;
    size_t m_ReadCursor = 0;
    std::vector<std::uint8_t>* m_Record = nullptr;
    bool m_Differs = false;
    bool m_Reading = false;
    bool m_NoErrors = true;
};
