// Registration of the Ping group's internal calls, and the release of pings whose managed objects
// the collector finalized.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterPingInternalCalls();
// The group's table (for the tests that check every name is registered once).
const InternalCallEntry* GetPingInternalCalls(size_t& count);
// Main thread, once a frame: drops the references that finalizers queued.
void ReleaseQueuedPings();
// References queued and not yet dropped (tests).
size_t GetQueuedPingReleaseCount();
