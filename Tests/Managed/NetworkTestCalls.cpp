// Internal calls of the managed test host for the networking tests: the native records' layouts,
// and a script behaviour's state body run through the engine's packer.
#include "Tests/Managed/NetworkTestCalls.h"

#include "Platform/Net/BitStream.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/ObservedStateSerialization.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{
struct FieldOffset
{
    const char* record;
    const char* field;
    int offset;
};
const FieldOffset kOffsets[] = {
    {"NetworkPlayer", "index", 0}, // a player is its 32-bit ID
    {"NetworkViewID", "m_LevelPrefix", (int)offsetof(NetworkViewID, m_LevelPrefix)},
    {"NetworkViewID", "m_ID", (int)offsetof(NetworkViewID, m_ID)},
    {"NetworkViewID", "m_Type", (int)offsetof(NetworkViewID, m_Type)},
    {"NetworkMessageInfo", "m_TimeStamp", (int)offsetof(NetworkMessageInfo, timestamp)},
    {"NetworkMessageInfo", "m_Sender", (int)offsetof(NetworkMessageInfo, sender)},
    {"NetworkMessageInfo", "m_ViewID", (int)offsetof(NetworkMessageInfo, viewID)},
    {"BitStream", "m_Ptr", 0}, // the handle is the stream's only field
};

int Network_SizeOf(MonoString* recordName)
{
    const std::string record = ManagedStringToStdString(recordName);
    if (record == "NetworkPlayer")
        return (int)sizeof(int);
    if (record == "NetworkViewID")
        return (int)sizeof(NetworkViewID);
    if (record == "NetworkMessageInfo")
        return (int)sizeof(NetworkMessageInfo);
    if (record == "BitStream")
        return (int)sizeof(BitstreamPacker*);
    return -1;
}

int Network_OffsetOf(MonoString* recordName, MonoString* fieldName)
{
    const std::string record = ManagedStringToStdString(recordName), field = ManagedStringToStdString(fieldName);
    for (const FieldOffset& entry : kOffsets)
        if (record == entry.record && field == entry.field)
            return entry.offset;
    return -1;
}

std::int64_t Network_SerializeState(MonoObject* wrapper)
{
    auto* behaviour = static_cast<MonoBehaviour*>(GetCachedNativePointerChecked(wrapper));
    if (behaviour == nullptr)
        return 0;
    BitStream stream;
    BitstreamPacker packer(stream, false);
    NetworkMessageInfo info;
    info.viewID = NetworkViewID::AllocatedID(5);
    SerializeObservedState(packer, *behaviour, info);
    return (std::int64_t)(intptr_t)&packer;
}
} // namespace

void AddNetworkTestInternalCalls()
{
    AddInternalCall("TalmarTests.NetworkNative::SizeOf", (const void*)&Network_SizeOf);
    AddInternalCall("TalmarTests.NetworkNative::OffsetOf", (const void*)&Network_OffsetOf);
    AddInternalCall("TalmarTests.NetworkNative::SerializeState", (const void*)&Network_SerializeState);
}
