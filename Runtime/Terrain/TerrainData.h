// TerrainData: the asset a terrain is made of (heightmap, splat, detail and tree databases), the
// game objects that use it and the "OnTerrainChanged" notification of its changes.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <set>

namespace Talmar
{
class GameObject;
}

// The argument of "OnTerrainChanged": what changed, as a set of bits.
enum TerrainChangedFlags
{
    kTerrainChangedHeightmap = 1,
    kTerrainChangedTreeInstances = 2,
    kTerrainChangedDelayedHeightmapUpdate = 4,
    kTerrainChangedTreePrototypes = 8,
    kTerrainChangedDetailData = 16,
    kTerrainChangedWillBeDestroyed = 256,
};

class TerrainData : public NamedObject
{
    REGISTER_DERIVED_CLASS(TerrainData, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TerrainData)
public:
    TerrainData(BaseAllocator* allocator, ObjectCreationMode mode);
    // Tells the users it will be destroyed (WillBeDestroyed) while every member is still intact.
    ~TerrainData() override;

    // A heightmap that does not hold together is replaced by a flat 33 x 33 map, with an error.
    void CheckConsistency() override;
    // The databases' load steps, the users told of the new prototypes, then the kit height field.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void PrepareOnLoadingThread() override;

    // A terrain data as a script makes it: a run-time object with the smallest grid (33 x 33), not
    // yet awake; the caller binds its wrapper, then runs AwakeAfterLoad as made from code (mode 4).
    static TerrainData* CreateForScript();

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }

    // ---- Users: game objects by instance ID (0 for none), ascending, without duplicates. ----
    void AddUser(Talmar::GameObject* user);
    int RemoveUser(Talmar::GameObject* user);
    bool HasUser(Talmar::GameObject* user) const;
    const std::set<int>& GetUsers() const { return m_Users; }
    // Sends "OnTerrainChanged" with the flags to every user that still exists, in ID order.
    void UpdateUsers(int flags);

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<int> m_Users;
};

template <class TransferFunction> void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kHideInEditorMask);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kHideInEditorMask);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kHideInEditorMask);
}
