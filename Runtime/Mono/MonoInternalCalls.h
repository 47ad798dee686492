// The registry of internal calls: every binding group adds its "TalmarEngine.Class::member" entries,
// and the runtime start registers them all once the root domain exists.
#pragma once

#include <cstddef>

// One internal call: its managed name and the native function.
struct InternalCallEntry
{
    const char* name;
    const void* function;
};

// Adds one entry. Entries added after the runtime started are registered at once.
void AddInternalCall(const char* name, const void* function);
// Adds a binding group's table, in order; a table already added adds nothing again.
void AddInternalCalls(const InternalCallEntry* entries, size_t count);
template <size_t N> void AddInternalCalls(const InternalCallEntry (&entries)[N])
{
    AddInternalCalls(entries, N);
}
// Registers every entry with the runtime, in the order added, after the host's own calls
// (Object, MonoBehaviour, TalmarLogWriter). The runtime start calls it once.
void RegisterInternalCalls();
// Adds every internal-call group of the program (the list is generated at build time for each
// program that runs scripts; without one, nothing is added).
void RegisterAllInternalCallGroups();
