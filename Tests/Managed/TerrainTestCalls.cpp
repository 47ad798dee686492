// Internal calls of the managed test host for the terrain behaviour tests: native state the script
// API does not show (the neighbours a terrain renderer stitches against, its base-map distance, the
// lights a tree renderer was handed), and a record of the renderer calls the behaviour makes: the
// host puts recording calls in place of the renderers' own, which they then call.
#include "Tests/Managed/TerrainTestCalls.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TerrainBindings.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>
#include <mono/utils/mono-publib.h>

namespace
{
template <class T = TerrainRenderer> T* NativeOf(MonoObject* wrapper)
{
    T* renderer = nullptr;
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
// The tree renderer's count of the lights its last render was handed.
int TerrainNative_TreeLightCount(MonoObject* renderer)
{
    TreeRenderer* native = NativeOf<TreeRenderer>(renderer);
    return native != nullptr ? (int)native->GetLastLightCount() : -1;
}

// ---- The record of renderer calls: "Class.Call@native" entries, joined by ';'.
bool gRecording = false;
std::string gRecord;

std::string KeyOf(MonoObject* wrapper)
{
    char key[32];
    std::snprintf(key, sizeof(key), "%p", (void*)NativeOf<void>(wrapper));
    return key;
}

void Record(const char* call, MonoObject* self)
{
    if (!gRecording)
        return;
    if (!gRecord.empty())
        gRecord += ";";
    gRecord += std::string(call) + "@" + KeyOf(self);
}

MonoString* TerrainNative_Key(MonoObject* renderer) { return StdStringToManagedString(KeyOf(renderer)); }

void TerrainNative_StartRecording()
{
    gRecording = true;
    gRecord.clear();
}

MonoString* TerrainNative_StopRecording()
{
    gRecording = false;
    return StdStringToManagedString(gRecord);
}

// The renderers' own calls, looked up by name in their groups' tables.
const void* Original(const InternalCallEntry* (*table)(size_t&), const char* name)
{
    size_t count = 0;
    const InternalCallEntry* entries = table(count);
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(entries[i].name, name) == 0)
            return entries[i].function;
    return nullptr;
}

typedef unsigned char ScriptBool;
void (*gRenderStep1)(MonoObject*, MonoObject*, int, float, float, int);
void (*gSetNeighbors)(MonoObject*, MonoObject*, MonoObject*, MonoObject*, MonoObject*);
void (*gRenderStep2)(MonoObject*);
void (*gRenderStep3)(MonoObject*, MonoObject*, int, ScriptBool);
void (*gDetailRender)(MonoObject*, MonoObject*, float, int, float);
void (*gReloadAllDetails)(MonoObject*);
void (*gTreeRender)(MonoObject*, TreeRenderArguments*);

void RecordRenderStep1(MonoObject* self, MonoObject* camera, int maxLod, float pixelError, float basemapDistance, int layer)
{
    Record("TerrainRenderer.RenderStep1", self);
    gRenderStep1(self, camera, maxLod, pixelError, basemapDistance, layer);
}
void RecordSetNeighbors(MonoObject* self, MonoObject* left, MonoObject* top, MonoObject* right, MonoObject* bottom)
{
    Record("TerrainRenderer.SetNeighbors", self);
    gSetNeighbors(self, left, top, right, bottom);
}
void RecordRenderStep2(MonoObject* self)
{
    Record("TerrainRenderer.RenderStep2", self);
    gRenderStep2(self);
}
void RecordRenderStep3(MonoObject* self, MonoObject* camera, int layer, ScriptBool castShadows)
{
    Record("TerrainRenderer.RenderStep3", self);
    gRenderStep3(self, camera, layer, castShadows);
}
void RecordDetailRender(MonoObject* self, MonoObject* camera, float viewDistance, int layer, float density)
{
    Record("DetailRenderer.Render", self);
    gDetailRender(self, camera, viewDistance, layer, density);
}
void RecordReloadAllDetails(MonoObject* self)
{
    Record("DetailRenderer.ReloadAllDetails", self);
    gReloadAllDetails(self);
}
void RecordTreeRender(MonoObject* self, TreeRenderArguments* arguments)
{
    Record("TreeRenderer.Render", self);
    gTreeRender(self, arguments);
}

template <class F> void Wrap(F& original, const InternalCallEntry* (*table)(size_t&), const char* name, F recorder)
{
    original = reinterpret_cast<F>(const_cast<void*>(Original(table, name)));
    if (original != nullptr)
        AddInternalCall(name, reinterpret_cast<const void*>(recorder));
}
} // namespace

void AddTerrainTestInternalCalls()
{
    AddInternalCall("TalmarTests.TerrainNative::TreeLightCount", (const void*)&TerrainNative_TreeLightCount);
    AddInternalCall("TalmarTests.TerrainNative::Key", (const void*)&TerrainNative_Key);
    AddInternalCall("TalmarTests.TerrainNative::StartRecording", (const void*)&TerrainNative_StartRecording);
    AddInternalCall("TalmarTests.TerrainNative::StopRecording", (const void*)&TerrainNative_StopRecording);
    // The group's calls go in first (a later registration of the group adds nothing), so that the
    // recording calls registered after them are the ones scripts reach.
    RegisterTerrainInternalCalls();
    Wrap(gRenderStep1, &GetTerrainRendererInternalCalls, "TalmarEngine.TerrainRenderer::Internal_RenderStep1", &RecordRenderStep1);
    Wrap(gSetNeighbors, &GetTerrainRendererInternalCalls, "TalmarEngine.TerrainRenderer::SetNeighbors", &RecordSetNeighbors);
    Wrap(gRenderStep2, &GetTerrainRendererInternalCalls, "TalmarEngine.TerrainRenderer::RenderStep2", &RecordRenderStep2);
    Wrap(gRenderStep3, &GetTerrainRendererInternalCalls, "TalmarEngine.TerrainRenderer::RenderStep3", &RecordRenderStep3);
    Wrap(gDetailRender, &GetDetailRendererInternalCalls, "TalmarEngine.DetailRenderer::Render", &RecordDetailRender);
    Wrap(gReloadAllDetails, &GetDetailRendererInternalCalls, "TalmarEngine.DetailRenderer::ReloadAllDetails", &RecordReloadAllDetails);
    Wrap(gTreeRender, &GetTreeRendererInternalCalls, "TalmarEngine.TreeRenderer::INTERNAL_CALL_Render", &RecordTreeRender);
    AddInternalCall("TalmarTests.TerrainNative::NeighborIs", (const void*)&TerrainNative_NeighborIs);
    AddInternalCall("TalmarTests.TerrainNative::BasemapDistance", (const void*)&TerrainNative_BasemapDistance);
}
