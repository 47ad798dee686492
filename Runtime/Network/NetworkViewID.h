// NetworkViewID: the identity of one network view across the peers of a game (a scene ID from the
// level data or an allocated ID from a batch), its text form and its 16- or 32-bit wire coding.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <string>

class BitStream;

class NetworkViewID
{
public:
    DECLARE_SERIALIZE_NO_PPTR(NetworkViewID)

    enum Type
    {
        kAllocatedID = 0,
        kSceneID = 1,
    };
    // Bits of the two forms that exist on the wire.
    enum
    {
        kShortFormBits = 16,
        kLongFormBits = 32,
    };
    // Numbers up to these limits fit a form; anything beyond has no wire form at all.
    static constexpr UInt32 kAllocatedLimit = 1u << 29; // allocated numbers below 2^29
    static constexpr UInt32 kSceneNumberLimit = 1u << 14;
    static constexpr UInt32 kScenePrefixLimit = 1u << 15;

    // The unassigned ID (an allocated ID with number 0).
    NetworkViewID() = default;
    static NetworkViewID GetUnassigned() { return NetworkViewID(); }
    static NetworkViewID SceneID(UInt32 number) { return NetworkViewID(0, number, kSceneID); }
    static NetworkViewID AllocatedID(UInt32 number) { return NetworkViewID(0, number, kAllocatedID); }

    bool IsSceneID() const { return m_Type == kSceneID; }
    bool IsUnassigned() const { return *this == NetworkViewID(); }
    UInt32 GetIndex() const { return m_ID; }
    UInt32 GetLevelPrefix() const { return m_LevelPrefix; }
    void SetLevelPrefix(UInt32 prefix) { m_LevelPrefix = prefix; }

    // The bits Write puts on the stream: 16 or 32, or 0 when no form holds the ID.
    int GetWireBits() const;
    // Writes the shortest form that holds the ID. An ID that no form holds writes nothing and
    // answers false: the message it belongs to must not be sent, as the receiver would misread
    // everything after it.
    bool Write(BitStream& stream) const;
    // Reads one ID; false when the stream is too short (the ID is then the unassigned ID). The
    // reserved 64-bit form reads as number 0 of the type it names, after its three prefix bits.
    bool Read(BitStream& stream);

    // "SceneID: <number> Level Prefix: <prefix>" or "AllocatedID: <number>".
    std::string ToString() const;

    friend bool operator==(const NetworkViewID& a, const NetworkViewID& b)
    {
        return a.m_LevelPrefix == b.m_LevelPrefix && a.m_ID == b.m_ID && a.m_Type == b.m_Type;
    }
    friend bool operator!=(const NetworkViewID& a, const NetworkViewID& b) { return !(a == b); }

    // The 12-byte record shared with the managed NetworkViewID, in this order.
    UInt32 m_LevelPrefix = 0; // not stored in files: set when the view is loaded into a level
    UInt32 m_ID = 0;
    UInt32 m_Type = kAllocatedID;

private:
    NetworkViewID(UInt32 prefix, UInt32 number, UInt32 type) : m_LevelPrefix(prefix), m_ID(number), m_Type(type) {}
};

template <class TransferFunction> void NetworkViewID::Transfer(TransferFunction& transfer)
{
    // Stored under the type name the view's files carry.
    transfer.TransferWithTypeString(m_ID, "m_ID", "UInt32");
    transfer.TransferWithTypeString(m_Type, "m_Type", "UInt32");
}
