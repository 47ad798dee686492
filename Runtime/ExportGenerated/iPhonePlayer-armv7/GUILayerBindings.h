// Internal calls of TalmarEngine.GUILayer.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// The class's table in declaration order (1 call).
const InternalCallEntry* GetGUILayerInternalCalls(size_t& count);

void RegisterGUILayerInternalCalls();
