// Registration of the Terrain group's internal calls.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// Each class's calls in registration order, for the binding-count test.
const InternalCallEntry* GetTerrainDataInternalCalls(size_t& count);
const InternalCallEntry* GetWindZoneInternalCalls(size_t& count);
const InternalCallEntry* GetTreeInternalCalls(size_t& count);
const InternalCallEntry* GetTerrainRendererInternalCalls(size_t& count);
const InternalCallEntry* GetDetailRendererInternalCalls(size_t& count);

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterTerrainInternalCalls();
