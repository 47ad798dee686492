// The terrain data fuzz seeds: terrain data of several grids, with trees, prototypes and details.
#include "fuzz/TerrainData/TerrainDataFuzzSeeds.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainData.h"

#include <cmath>

namespace
{
// A terrain data of the resolution with rolling hills, its trees and one detail prototype, stored.
std::vector<std::uint8_t> Stored(int resolution, int trees, bool delayed)
{
    TerrainData* data = NewObject<TerrainData>();
    data->SetName("seed");
    Heightmap& map = data->GetHeightmap();
    map.SetResolution(resolution);
    // The width is read back from the map rather than taken from resolution, so the height array
    // has the size of the grid that SetHeights is told to copy.
    const int n = map.GetHeightmapWidth();
    std::vector<float> heights((size_t)n * n);
    // The sine and cosine product stays within -1 to 1, so each height lies between 0.1 and 0.9.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            heights[(size_t)y * n + x] = 0.5F + 0.4F * std::sin(x * 0.3F) * std::cos(y * 0.2F);
    map.SetHeights(0, 0, n, n, heights.data(), delayed);
    map.SetSize(Vector3f(100, 30, 80));
    TreePrototype prototype;
    data->GetTreeDatabase().GetTreePrototypes().push_back(prototype);
    for (int i = 0; i < trees; ++i)
    {
        TreeInstance tree;
        tree.position = Vector3f(0.1F * (float)i, 0.5F, 0.05F * (float)i);
        tree.index = i % 2;
        data->GetTreeDatabase().GetInstances().push_back(tree);
    }
    data->GetDetailDatabase().GetDetailPrototypes().push_back(DetailPrototype());
    DetailPatch patch;
    patch.layerIndices = {0, 1};
    patch.numberOfObjects = {3, 4, 5};
    data->GetDetailDatabase().GetPatches().push_back(patch);
    data->GetSplatDatabase().GetSplatPrototypes().push_back(SplatPrototype());
    std::vector<std::uint8_t> bytes;
    BinaryWriteTransfer writer(bytes);
    data->VirtualRedirectTransfer(writer);
    // Flushed before the bytes are returned, so that nothing the writer still holds can be missing
    // from the seed.
    writer.Flush();
    DestroyObject(data);
    return bytes;
}
} // namespace

// These seeds carry no selector byte, because the fuzz entry reads its whole input as one stored
// terrain data.
FuzzSeeds MakeTerrainDataSeeds()
{
    // Must come before the first Stored call, which creates a TerrainData. Classes already
    // registered are skipped, so the fuzz entry can call this again.
    PrepareTerrainDataClasses();
    FuzzSeeds seeds;
    seeds.push_back({"terrain-33", Stored(33, 0, false)});
    seeds.push_back({"terrain-65-trees", Stored(65, 3, false)});
    seeds.push_back({"terrain-33-delayed", Stored(33, 1, true)});
    return seeds;
}
