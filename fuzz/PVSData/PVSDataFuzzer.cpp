// Fuzz entry of the visibility stream's decoder: the bytes are a level's m_PVSData, listed against a
// renderer list of 64 entries. Decoded data is then queried as culling would: the cell of points
// across and beyond the bounds, the visible objects of every cell, and boxes inside and across the
// bounds. The input is copied into a block of exactly its size, so AddressSanitizer reports any
// read past it.
#include "Runtime/Camera/PVSData.h"

#include <cstring>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    std::unique_ptr<std::uint8_t[]> exact = std::make_unique<std::uint8_t[]>(size > 0 ? size : 1);
    if (size > 0)
        std::memcpy(exact.get(), data, size);
    std::unique_ptr<PVSData> pvs;
    std::string reason;
    if (PVSData::Decode(exact.get(), size, 64, pvs, reason) != PVSData::kDecoded)
        return 0;

    const Vector3f min = pvs->GetBoundsMin();
    const Vector3f max = pvs->GetBoundsMax();
    std::vector<int> objects;
    for (int step = -1; step <= 5; ++step)
    {
        const float t = static_cast<float>(step) / 4.0F;
        const Vector3f point = min + (max - min) * t;
        const int cell = pvs->FindCell(point);
        objects.resize(static_cast<size_t>(pvs->CountVisibleObjects(cell)));
        pvs->GetVisibleObjects(cell, objects.data());
        const Vector3f extent = (max - min) * 0.1F;
        pvs->IsAABBVisible(cell, point - extent, point + extent);
    }
    const int cells = pvs->GetCellCount() < 256 ? pvs->GetCellCount() : 256;
    for (int cell = 0; cell < cells; ++cell)
    {
        objects.resize(static_cast<size_t>(pvs->CountVisibleObjects(cell)));
        pvs->GetVisibleObjects(cell, objects.data());
        pvs->IsAABBVisible(cell, min, max);
        pvs->IsAABBVisible(cell, (min * 3.0F + max) * 0.25F, (min + max * 3.0F) * 0.25F);
    }
    return 0;
}
