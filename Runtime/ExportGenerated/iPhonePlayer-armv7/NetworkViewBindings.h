// Registration of the NetworkView group's internal calls (NetworkView, and the BitStream its state
// callbacks get).
#pragma once

#include <cstddef>

struct InternalCallEntry;

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterNetworkViewInternalCalls();
// The group's table (for the tests that check every name is registered once).
const InternalCallEntry* GetNetworkViewInternalCalls(size_t& count);
