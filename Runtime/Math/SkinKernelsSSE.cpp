// The skinning kernels in SSE intrinsics (the x86-64 baseline): one four-float register per matrix
// column, the bones blended with multiply and add.
#include "Runtime/Math/SkinKernelSets.h"

#if defined(__x86_64__) && defined(__SSE2__)

#include "Runtime/Math/AffineSSE.h"
#include "Runtime/Math/SkinVerticesLoop.h"

const SkinKernelTable* GetSkinKernelsSSE()
{
    static const SkinKernelTable* kTable = [] {
        static SkinKernelTable table;
        skinning::FillSkinKernelTable<AffineSSE>(table);
        return &table;
    }();
    return kTable;
}

#else

const SkinKernelTable* GetSkinKernelsSSE()
{
    return nullptr;
}

#endif
