// The registry of internal calls: every binding adds its "TalmarEngine.Class::member" entries, and
// the runtime start registers them all once the root domain exists.
#pragma once

// Adds one entry. Entries added after the runtime started are registered at once.
void AddInternalCall(const char* name, const void* function);
// Registers every entry with the runtime, in the order added, after the host's own calls
// (Object, MonoBehaviour, TalmarLogWriter). The runtime start calls it once.
void RegisterInternalCalls();
// Adds every internal-call group of the program (the list is generated at build time for each
// program that runs scripts; without one, nothing is added).
void RegisterAllInternalCallGroups();
