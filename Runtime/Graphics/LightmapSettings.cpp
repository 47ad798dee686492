// LightmapSettings: the lightmap list, its texture-ID cache and the additive-load append.
#include "Runtime/Graphics/LightmapSettings.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

// Keeps a level's list of lightmap pairs and, beside it, a parallel array of device texture IDs,
// so that turning a lightmap index into IDs needs no object lookup. Loading, SetLightmaps and
// AppendLightmaps all end in RebuildLightmapTextureIDs, which keeps the two arrays equally long;
// code that changes the list in another way must do the same. After an additive load,
// AppendLightmapsOfLoadedLevel looks through the loaded objects for a second settings object and
// appends its list to the scene's.
IMPLEMENT_CLASS(LightmapSettings)
IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)

template <class TransferFunction> void LightmapData::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Lightmap);
    TRANSFER(m_IndirectLightmap);
}

template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Lightmaps);
    TRANSFER(m_LightmapsMode);
    TRANSFER(m_UseDualLightmapsInForward);
    transfer.Align();
}

void LightmapSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The IDs are not among the transferred fields, so they have to be derived again from the list
    // after each load.
    RebuildLightmapTextureIDs();
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    RebuildLightmapTextureIDs();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& lightmaps)
{
    const int have = static_cast<int>(m_Lightmaps.size());
    const int adding = static_cast<int>(lightmaps.size());
    int taken = adding;
    // With 250 entries and 10 more to add, 260 exceeds 254, so taken becomes 4.
    if (have + adding > kMaxLightmaps)
    {
        // A list already past the limit takes none (the room left is never negative).
        taken = std::max(0, kMaxLightmaps - have);
        ErrorString(FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. "
                                 "Appending only %i lightmaps. Objects that use lightmaps past that limit "
                                 "won't get proper lightmaps.",
                                 adding, kMaxLightmaps, taken));
    }
    // Grows by adding, not by taken: in the example above the list gets 260 entries, of which 254
    // to 259 stay default and later yield (0, 0).
    m_Lightmaps.resize(static_cast<size_t>(have + adding));
    std::copy(lightmaps.begin(), lightmaps.begin() + taken, m_Lightmaps.begin() + have);
    RebuildLightmapTextureIDs();
}

void LightmapSettings::RebuildLightmapTextureIDs()
{
    // Resetting each pair first means a null texture needs no branch of its own below.
    m_LightmapTextureIDs.assign(m_Lightmaps.size(), std::pair<int, int>(0, 0));
    for (size_t i = 0; i < m_Lightmaps.size(); ++i)
    {
        if (Texture2D* lightmap = m_Lightmaps[i].m_Lightmap)
            m_LightmapTextureIDs[i].first = lightmap->GetTextureID();
        if (Texture2D* indirect = m_Lightmaps[i].m_IndirectLightmap)
            m_LightmapTextureIDs[i].second = indirect->GetTextureID();
    }
}

LightmapSettings* GetLightmapSettingsPtr()
{
    return static_cast<LightmapSettings*>(GetManagerPtrFromContext(ManagerContext::kLightmapSettings));
}

// The pointer is dereferenced unchecked, so a level's settings must exist; callers that may run
// earlier use GetLightmapSettingsPtr.
LightmapSettings& GetLightmapSettings() { return *GetLightmapSettingsPtr(); }

std::pair<int, int> GetLightmapTextureIDs(const LightmapSettings* settings, int index)
{
    return settings != nullptr ? settings->GetLightmapTextureIDs(index) : std::pair<int, int>(0, 0);
}

void AppendLightmapsOfLoadedLevel(const std::vector<int>& loadedObjects)
{
    LightmapSettings* scene = GetLightmapSettingsPtr();
    if (scene == nullptr)
        return;
    for (int id : loadedObjects)
    {
        LightmapSettings* loaded = dynamic_pptr_cast<LightmapSettings>(Object::IDToPointer(id));
        // The scene's own settings may be among the IDs, and appending them to themselves would
        // double the list.
        if (loaded != nullptr && loaded != scene)
        {
            scene->AppendLightmaps(loaded->GetLightmaps());
            return;
        }
    }
}
