// The engine's internal remote procedures: their names and the payloads they carry inside the
// networking kit's call message. Writers and readers follow the rules of NetworkMessages.h.
#pragma once

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkViewID.h"

#include <vector>

class BitStream;

extern const char* const kRPCNetworkInstantiate;
extern const char* const kRPCNetworkDestroy;
extern const char* const kRPCRequestViewIDBatch; // empty payload
extern const char* const kRPCReceiveViewIDBatch;

// "__RPCNetworkInstantiate", every value coded by the state packer without delta coding.
struct NetworkInstantiatePayload
{
    enum { kGameObjectComponentIndex = 255 };

    UInt32 group = 0;
    UInt32 prefabGUID[4] = {0, 0, 0, 0};
    UInt8 componentIndex = kGameObjectComponentIndex;
    Vector3f position;
    Quaternionf rotation = Quaternionf::identity();
    std::vector<NetworkViewID> viewIDs;

    bool Write(BitStream& stream) const;
    // The count of view IDs is bounded by what the payload can hold (16 bits each) before the
    // list is made; a short payload keeps the IDs read so far.
    bool Read(BitStream& stream);
};

// "__RPCNetworkDestroy".
struct NetworkDestroyPayload
{
    NetworkViewID viewID;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// "__RPCReceiveViewIDBatch".
struct ReceiveViewIDBatchPayload
{
    UInt32 batchIndex = 0;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};
