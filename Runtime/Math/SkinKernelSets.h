// The skinning kernel tables of the instruction-set builds, for the kernel choice in VertexKernels.cpp.
#pragma once

#include "Runtime/Math/SkinKernelTypes.h"

// The SSE table; null where the program is not built for x86-64.
const SkinKernelTable* GetSkinKernelsSSE();
// The AVX2+FMA table; null where the program is not built for x86-64. Its source is compiled for
// AVX2: call it only once the processor has been found to run AVX2 and FMA.
const SkinKernelTable* GetSkinKernelsAVX2();
