// The registration lists the scripting runtime needs before any managed code runs: the compiled
// script modules and the native plug-in entry points.
#pragma once

struct PluginEntry
{
    const char* name;
    void* function; // null when no plug-in in this program provides it
};

// Under the JIT runtime no module needs registering; the plug-in entry table is filled by name.
// Answers the address of the module table (printed by main).
const void* RegisterScriptModules();

// The names in registration order (88 entries), and the table after RegisterScriptModules.
const char* const* GetPluginEntryNames(int* count);
const PluginEntry* GetPluginEntries(int* count);
// The plug-in function registered under the name, or null.
void* FindPluginEntry(const char* name);
// Whether methods are looked up in ahead-of-time modules (never under the JIT runtime).
bool IsAOTLookupEnabled();
