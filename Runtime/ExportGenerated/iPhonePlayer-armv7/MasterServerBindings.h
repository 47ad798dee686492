// Registration of the MasterServer group's internal calls, and the managed host-list entry's layout.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>

struct InternalCallEntry;

// The fields of a managed HostData behind its object header, in the managed order: the flags held
// as 32-bit 0 or 1, references as the runtime's pointers.
struct ManagedHostData
{
    int useNat;
    MonoString* gameType;
    MonoString* gameName;
    int connectedPlayers;
    int playerLimit;
    MonoArray* ip;
    int port;
    int passwordProtected;
    MonoString* comment;
    MonoString* guid;
};

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterMasterServerInternalCalls();
// The group's table (for the tests that check every name is registered once).
const InternalCallEntry* GetMasterServerInternalCalls(size_t& count);
