// Internal calls of the managed test host for the terrain behaviour tests: native state the script
// API does not show (the neighbours a terrain renderer stitches against, its base-map distance).
#include "Tests/Managed/TerrainTestCalls.h"

#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Terrain/TerrainRenderer.h"

#include <cmath>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/utils/mono-publib.h>

namespace
{
TerrainRenderer* NativeOf(MonoObject* wrapper)
{
    TerrainRenderer* renderer = nullptr;
    if (wrapper != nullptr)
        if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(wrapper), "m_Ptr"))
            mono_field_get_value(wrapper, field, &renderer);
    return renderer;
}

// Whether the renderer's neighbour in a direction (0 left, 1 right, 2 top, 3 bottom) is the other
// wrapper's native renderer (none when other is null).
mono_bool TerrainNative_NeighborIs(MonoObject* renderer, int direction, MonoObject* other)
{
    TerrainRenderer* native = NativeOf(renderer);
    if (native == nullptr || direction < 0 || direction > 3)
        return false;
    return native->GetNeighbor(direction) == NativeOf(other);
}

// The base-map distance the renderer's last level-of-detail step was given.
float TerrainNative_BasemapDistance(MonoObject* renderer)
{
    TerrainRenderer* native = NativeOf(renderer);
    return native != nullptr ? std::sqrt(native->GetBasemapDistanceSqr()) : -1.0F;
}
} // namespace

void AddTerrainTestInternalCalls()
{
    AddInternalCall("TalmarTests.TerrainNative::NeighborIs", (const void*)&TerrainNative_NeighborIs);
    AddInternalCall("TalmarTests.TerrainNative::BasemapDistance", (const void*)&TerrainNative_BasemapDistance);
}
