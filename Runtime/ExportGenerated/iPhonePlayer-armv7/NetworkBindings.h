// Registration of the Network group's internal calls (Network, NetworkPlayer, NetworkViewID).
#pragma once

#include <cstddef>

struct InternalCallEntry;

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterNetworkInternalCalls();
// The group's table (for the tests that check every name is registered once).
const InternalCallEntry* GetNetworkInternalCalls(size_t& count);
