// Fuzz entry of the terrain data reader: the input is a stored terrain data, read, checked and
// awakened as the loader does, then used as the engine does: its heightmap sampled, written and
// given to physics as a kit height field under a terrain collider with tree capsules. The input
// is copied into a block of exactly its size, so AddressSanitizer reports any read past it.
#include "Platform/Physics/NxPhysicsSDK.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Utilities/LogAssert.h"
#include "fuzz/TerrainData/TerrainDataFuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
void Prepare()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    PrepareTerrainDataClasses();
    SetIsWorldPlaying(true);
    // The damaged-data refusals are expected here; keep them off the console.
    AddLogEntryHandler([](const LogEntry&) { return false; });
    InitializePhysics();
}

void Use(TerrainData& data)
{
    Heightmap& map = data.GetHeightmap();
    volatile float sink = 0.0F;
    for (float u : {0.0F, 0.37F, 1.0F, -3.0F, 7.5F})
        for (float v : {0.0F, 0.61F, 1.0F})
            sink = sink + map.GetInterpolatedHeight(u, v) + map.GetSteepness(u, v) + map.GetInterpolatedNormal(u, v).y;
    std::vector<int> patches;
    map.RecomputeInvalidPatches(patches);
    for (int level = 0; level <= map.GetLevels(); ++level)
        sink = sink + map.GetPatchBounds(0, 0, level).GetCenter().y;
    const float block[4] = {0.25F, 2.0F, -1.0F, 0.75F};
    map.SetHeights(map.GetHeightmapWidth() - 2, 1, 2, 2, block, true);
    float back[4];
    map.GetHeights(0, 0, 2, 2, back);

    // The collider over the field, its trees from whatever the prototypes hold.
    GameObject& go = CreateGameObject("terrain", "Transform", "TerrainCollider", nullptr);
    TerrainCollider* collider = go.QueryComponent<TerrainCollider>();
    if (collider != nullptr)
    {
        collider->SetTerrainData(&data);
        collider->Create(nullptr);
    }
    map.SetSize(Vector3f(50, 10, 40));
    DestroyObjectImmediate(&go);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Prepare();
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size > 0 ? size : 1]);
    if (size > 0)
        std::memcpy(copy.get(), data, size);
    TerrainData* terrain = NewObject<TerrainData>();
    if (terrain == nullptr)
        std::abort();
    BinaryReadTransfer reader(copy.get(), copy.get() + size);
    terrain->VirtualRedirectTransfer(reader);
    if (!reader.HasError())
    {
        terrain->CheckConsistency();
        terrain->AwakeAfterLoad(kDidLoadFromDisk);
        Use(*terrain);
    }
    DestroyObject(terrain);
    // Nothing of the terrain stays with the kit.
    if (NxPhysicsSDK* sdk = GetPhysicsSDK())
        if (sdk->getNbHeightFields() != 0)
            std::abort();
    return 0;
}
