// Internal calls of TalmarEngine.Font.
#pragma once

#include <cstddef>

struct InternalCallEntry;

// The class's table in declaration order (5 calls).
const InternalCallEntry* GetFontInternalCalls(size_t& count);

void RegisterFontInternalCalls();
