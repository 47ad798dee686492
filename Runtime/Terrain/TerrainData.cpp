// TerrainData: construction, users and their notification, the load steps and destruction.
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <vector>

// Takes a terrain asset through creation, loading, change notices and destruction.
// PrepareOnLoadingThread blends the base map and builds the detail atlas ahead of time, and
// AwakeAfterLoad then brings the databases up to date and uploads the result. UpdateUsers carries
// change flags to the registered game objects.
IMPLEMENT_CLASS(TerrainData)
IMPLEMENT_OBJECT_SERIALIZE(TerrainData)

TerrainData::TerrainData(BaseAllocator* allocator, ObjectCreationMode mode)
    : NamedObject(allocator, mode), m_SplatDatabase(this), m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase), m_Heightmap(this)
{
}

TerrainData::~TerrainData()
{
    UpdateUsers(kTerrainChangedWillBeDestroyed);
}

TerrainData* TerrainData::CreateForScript()
{
    TerrainData* data = NewObject<TerrainData>();
    if (data != nullptr)
        data->m_Heightmap.SetResolution(0);
    return data;
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    m_Heightmap.CheckConsistency();
    m_SplatDatabase.CheckConsistency();
    m_DetailDatabase.CheckConsistency();
}

void TerrainData::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    const bool loadedThreaded = (mode & kDidLoadThreaded) != 0;
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.SetDetailPrototypesDirty();
    // After a threaded load the detail prototypes are brought up to date at once; otherwise they
    // just stay marked dirty.
    if (loadedThreaded)
        m_DetailDatabase.UpdateDetailPrototypesIfDirty();
    m_TreeDatabase.RefreshPrototypes();
    UpdateUsers(kTerrainChangedTreePrototypes);
    m_Heightmap.AwakeFromLoad();
    // A threaded load only uploads the base map blended earlier. Otherwise a dirty map is
    // recalculated, and one that is not dirty but was prepared without upload is just uploaded.
    if (loadedThreaded)
        m_SplatDatabase.UploadBasemap();
    else if (!m_SplatDatabase.RecalculateBasemapIfDirty() && m_SplatDatabase.IsBasemapPrepared())
        m_SplatDatabase.UploadBasemap();
}

void TerrainData::PrepareOnLoadingThread()
{
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.SetDetailPrototypesDirty();
    m_DetailDatabase.GenerateTextureAtlasThreaded();
}

void TerrainData::AddUser(GameObject* user)
{
    // A null user is stored as ID 0, the same mapping RemoveUser and HasUser apply. The set keeps
    // one entry per ID, so a single removal undoes repeated adds.
    m_Users.insert(user != nullptr ? user->GetInstanceID() : 0);
}

int TerrainData::RemoveUser(GameObject* user)
{
    return (int)m_Users.erase(user != nullptr ? user->GetInstanceID() : 0);
}

bool TerrainData::HasUser(GameObject* user) const
{
    return m_Users.count(user != nullptr ? user->GetInstanceID() : 0) != 0;
}

void TerrainData::UpdateUsers(int flags)
{
    // Receivers run scripts, which may change the users or destroy this terrain data: walk a copy,
    // and stop once this object is gone (while it is destroyed it is already out of the ID map).
    const std::vector<int> users(m_Users.begin(), m_Users.end());
    const int self = GetInstanceID();
    for (int id : users)
    {
        GameObject* go = PPtr<GameObject>::FromInstanceID(id);
        if (go == nullptr)
            continue;
        // Made anew for each receiver, since handlers take it by reference and could change it for
        // the next one.
        MessageData data = MessageData::Int(flags);
        go->SendMessageAny(kTerrainChanged, data);
        if (flags != kTerrainChangedWillBeDestroyed && Object::IDToPointer(self) != this)
            return;
    }
}
