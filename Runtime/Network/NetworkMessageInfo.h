// NetworkMessageInfo: what scripts learn about the packet or call they are handling (time stamp,
// sender, view ID); the record is shared with the managed struct of the same name.
#pragma once

#include "Runtime/Network/NetworkViewID.h"

#include <cstddef>

struct NetworkMessageInfo
{
    double timestamp = -1.0; // seconds; -1 for a packet that carries none, and when sending
    int sender = -1;         // player ID; -1 when sending
    NetworkViewID viewID;
};

static_assert(sizeof(NetworkMessageInfo) == 24 && offsetof(NetworkMessageInfo, sender) == 8 &&
                  offsetof(NetworkMessageInfo, viewID) == 12,
              "NetworkMessageInfo is laid out as the managed struct");
static_assert(sizeof(NetworkViewID) == 12 && offsetof(NetworkViewID, m_ID) == 4 && offsetof(NetworkViewID, m_Type) == 8,
              "NetworkViewID is laid out as the managed struct");
