// Internal calls of the terrain group: the terrain collider's terrain data, and terrain data made
// by script with its heightmap's grid and extent.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TerrainBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"

#include <mono/metadata/object.h>

namespace
{
template <class T> T* Self(MonoObject* self)
{
    T* native = ManagedObjectToNative<T>(self);
    if (native == nullptr)
        RaiseNullReferenceException();
    return native;
}

// ---- TerrainCollider ----

MonoObject* TerrainCollider_get_terrainData(MonoObject* self)
{
    TerrainCollider* collider = Self<TerrainCollider>(self);
    TerrainData* data = collider != nullptr ? collider->GetTerrainData() : nullptr;
    return data != nullptr ? GetManagedWrapper(data) : nullptr;
}

void TerrainCollider_set_terrainData(MonoObject* self, MonoObject* value)
{
    if (TerrainCollider* collider = Self<TerrainCollider>(self))
        collider->SetTerrainData(PPtr<TerrainData>::FromInstanceID(value != nullptr ? GetWrapperInstanceID(value) : 0));
}

// ---- TerrainData ----

void TerrainData_CUSTOM_ctor(MonoObject* self)
{
    TerrainData* data = TerrainData::CreateForScript();
    if (data == nullptr)
        return;
    CreateManagedWrapper(self, data);
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

int TerrainData_get_heightmapWidth(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetHeightmapWidth() : 0;
}

int TerrainData_get_heightmapHeight(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetHeightmapHeight() : 0;
}

void TerrainData_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        *value = data->GetHeightmap().GetSize();
}

const InternalCallEntry kTerrainBindings[] = {
    {"TalmarEngine.TerrainCollider::get_terrainData", (const void*)&TerrainCollider_get_terrainData},
    {"TalmarEngine.TerrainCollider::set_terrainData", (const void*)&TerrainCollider_set_terrainData},
    {"TalmarEngine.TerrainData::.ctor", (const void*)&TerrainData_CUSTOM_ctor},
    {"TalmarEngine.TerrainData::get_heightmapWidth", (const void*)&TerrainData_get_heightmapWidth},
    {"TalmarEngine.TerrainData::get_heightmapHeight", (const void*)&TerrainData_get_heightmapHeight},
    {"TalmarEngine.TerrainData::INTERNAL_get_size", (const void*)&TerrainData_INTERNAL_get_size},
};
} // namespace

void RegisterTerrainInternalCalls()
{
    AddInternalCalls(kTerrainBindings);
}
