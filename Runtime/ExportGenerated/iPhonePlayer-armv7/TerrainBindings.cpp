// Internal calls of the terrain group: the terrain collider's terrain data, and the terrain data's
// heightmap, alpha maps, detail layers, trees and prototypes as scripts reach them.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TerrainBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Terrain/TerrainCollider.h"
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Mono/MonoCommonClasses.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/SplatDatabase.h"
#include "Runtime/Terrain/TreeDatabase.h"
#include "Runtime/Terrain/TerrainRenderer.h"
#include "Runtime/Terrain/DetailRenderer.h"
#include "Runtime/Terrain/TreeRenderer.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Terrain/Wind.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Turns script calls into calls on native terrain data, wind zones, trees and the three terrain
// renderers, and lists the functions in tables by script name. Self resolves a wrapper and raises
// a null reference exception when nothing is behind it, yet still returns null, so callers test
// the result. Renderer calls instead read a native pointer from the script object's m_Ptr field
// and do nothing when it is null. Blocks of heights, alphas and details are measured against grid
// and array before raw element pointers are passed on. Registration also installs the hook through
// which camera culling reaches the script terrains.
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
    // Null comes back in two cases: a wrapper that does not resolve, which has already raised
    // inside Self, and a collider that simply has no terrain data, which raises nothing.
    TerrainCollider* collider = Self<TerrainCollider>(self);
    TerrainData* data = collider != nullptr ? collider->GetTerrainData() : nullptr;
    return data != nullptr ? GetManagedWrapper(data) : nullptr;
}

// The collider is given a reference built from an instance ID rather than a native pointer. A null
// value becomes ID 0, the way this code writes "no object".
void TerrainCollider_set_terrainData(MonoObject* self, MonoObject* value)
{
    if (TerrainCollider* collider = Self<TerrainCollider>(self))
        collider->SetTerrainData(PPtr<TerrainData>::FromInstanceID(value != nullptr ? GetWrapperInstanceID(value) : 0));
}

// ---- TerrainData ----

typedef unsigned char ScriptBool; // the runtime's one-byte boolean

// Gives null when the engine image has no such class; PrototypesToScript tests for that before it
// builds an array.
MonoClass* EngineClass(const char* name) { return mono_class_from_name(GetEngineImage(), "TalmarEngine", name); }

// A null argument is allowed and stays null without an exception, in contrast to Self, which is
// meant for the object the call is made on.
Talmar::GameObject* GameObjectArgument(MonoObject* wrapper)
{
    return wrapper != nullptr ? ManagedObjectToNative<Talmar::GameObject>(wrapper) : nullptr;
}

// Maps a null wrapper to 0, so a cleared script field turns into an empty reference instead of an
// error.
int InstanceIDOf(MonoObject* wrapper) { return wrapper != nullptr ? GetWrapperInstanceID(wrapper) : 0; }

template <class T> MonoObject* WrapperOf(const PPtr<T>& reference)
{
    // The assignment resolves the reference to a pointer once, and that one result is both tested
    // and wrapped.
    T* object = reference;
    return object != nullptr ? GetManagedWrapper(object) : nullptr;
}

// Fields of the script-side prototype classes, read and written by name.
template <class V> V GetField(MonoObject* object, const char* name)
{
    // Starts as a zeroed value, so a field the script class does not have reads as 0, 0.0 or null.
    // V must have the size of the script field, because Mono copies the field's bytes straight
    // into it.
    V value{};
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_get_value(object, field, &value);
    return value;
}

// For fields of value type, where Mono expects the address of the value. V is deduced from the
// argument, so the native member's type decides what is read from that address. A missing field is
// skipped.
template <class V> void SetField(MonoObject* object, const char* name, V value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, &value);
}

// Separate from SetField because Mono takes the object pointer itself for a reference field, not
// the address of a variable that holds it.
void SetObjectField(MonoObject* object, const char* name, MonoObject* value)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(object), name))
        mono_field_set_value(object, field, value);
}

// A block of a w x h grid given by a script: inside it, or an argument error naming the block.
bool CheckBlock(const char* what, int xBase, int yBase, int width, int height, int gridWidth, int gridHeight)
{
    // The sums are made in 64 bits so that large arguments cannot wrap round: xBase 2147483647
    // with width 1 gives 2147483648 and is refused instead of turning negative.
    const SInt64 x = xBase, y = yBase, w = width, h = height;
    // The end of a block may touch the edge of the grid. On a 513 wide map, xBase 500 with width
    // 13 ends at 513 and passes, while width 14 ends at 514 and fails. An empty block passes too,
    // even at position 513, so callers test for zero sizes themselves.
    if (x >= 0 && y >= 0 && w >= 0 && h >= 0 && x + w <= gridWidth && y + h <= gridHeight)
        return true;
    RaiseSystemExceptionFormat("ArgumentException",
                               "%s block out of bounds. Accessing %d x %d at (%d, %d) while the map is %d x %d", what,
                               width, height, xBase, yBase, gridWidth, gridHeight);
    return false;
}

// An array handed in by a script holds at least the elements its block covers.
bool ArrayHolds(MonoArray* array, SInt64 elements)
{
    if (array == nullptr)
    {
        RaiseNullReferenceException();
        return false;
    }
    // For a multi-dimensional array Mono's length is the total over all dimensions, so a 2 x 3
    // array counts 6. Only this total is compared, not the shape. A negative element count passes
    // here, which is why callers also run CheckBlock.
    if ((SInt64)mono_array_length(array) < elements)
    {
        RaiseSystemExceptionFormat("ArgumentException", "The array is smaller than its block");
        return false;
    }
    return true;
}

// Runs as the script constructor: self already exists as a script object and is given its native
// half here.
void TerrainData_CUSTOM_ctor(MonoObject* self)
{
    TerrainData* data = TerrainData::CreateForScript();
    // Without a native object nothing is attached to self and no exception is raised.
    if (data == nullptr)
        return;
    // The wrapper is tied to the native object before the awake call, so code reached from there
    // can already find the script object.
    CreateManagedWrapper(self, data);
    data->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

// The answer is 1 or 0 in one byte, matching the script's boolean. A null user is passed on as
// null, not refused.
ScriptBool TerrainData_HasUser(MonoObject* self, MonoObject* user)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr && data->HasUser(GameObjectArgument(user)) ? 1 : 0;
}

// Only self is required to resolve; the user may reach AddUser as null, and RemoveUser works the
// same way.
void TerrainData_AddUser(MonoObject* self, MonoObject* user)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->AddUser(GameObjectArgument(user));
}

void TerrainData_RemoveUser(MonoObject* self, MonoObject* user)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->RemoveUser(GameObjectArgument(user));
}

// Also registered as get_heightmapResolution, so a change here alters both script properties.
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

void TerrainData_set_heightmapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetHeightmap().SetResolution(value);
}

// Vectors and colours go back through a pointer to the caller's struct rather than as a return
// value. When self does not resolve, the struct is left as it was.
void TerrainData_INTERNAL_get_heightmapScale(MonoObject* self, Vector3f* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        *value = data->GetHeightmap().GetScale();
}

void TerrainData_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        *value = data->GetHeightmap().GetSize();
}

void TerrainData_INTERNAL_set_size(MonoObject* self, Vector3f* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetHeightmap().SetSize(*value);
}

float TerrainData_GetHeight(MonoObject* self, int x, int y)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetHeight(x, y) : 0.0F;
}

// Takes fractional coordinates and hands them to the heightmap unchanged, where GetHeight takes
// whole numbers.
float TerrainData_GetInterpolatedHeight(MonoObject* self, float x, float y)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetInterpolatedHeight(x, y) : 0.0F;
}

MonoArray* TerrainData_GetHeights(MonoObject* self, int xBase, int yBase, int width, int height)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    const Heightmap& heightmap = data->GetHeightmap();
    // Does the same test as CheckBlock, with the sums widened to 64 bits as well, but raises the
    // engine's own exception type with a fixed message. Switching to CheckBlock would change the
    // exception that scripts see.
    if (xBase < 0 || yBase < 0 || (SInt64)xBase + width > heightmap.GetHeightmapWidth() ||
        (SInt64)yBase + height > heightmap.GetHeightmapHeight() || width < 0 || height < 0)
    {
        RaiseTalmarExceptionFormat("Trying to access out-of-bounds terrain height information.");
        return nullptr;
    }
    // Height is the first dimension, so scripts index the result as [y, x]. A block 3 wide and 2
    // high gives a 2 x 3 array of 6 floats.
    MonoArray* array = NewManagedArray2D(height, width, mono_get_single_class());
    // An empty block returns an empty array, since there is no first element whose address could
    // be handed over. Otherwise the heightmap writes straight into the managed array's storage,
    // which Mono keeps as one continuous run.
    if (array != nullptr && width > 0 && height > 0)
        heightmap.GetHeights(xBase, yBase, width, height, (float*)mono_array_addr_with_size(array, sizeof(float), 0));
    return array;
}

// Shared by the immediate and the delayed call; the last parameter is the only difference between
// them.
void SetHeightsBlock(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights, bool delayed)
{
    TerrainData* data = Self<TerrainData>(self);
    // The product is made in 64 bits so large sizes do not wrap. One negative size, such as -2 by
    // 3, gives -6 and gets through here, and CheckBlock then refuses it. Two negative sizes give a
    // positive product and are caught there as well.
    if (data == nullptr || !ArrayHolds(heights, (SInt64)width * height))
        return;
    Heightmap& heightmap = data->GetHeightmap();
    // Both checks come before the first write, so a refused call leaves the heightmap unchanged.
    if (!CheckBlock("Height", xBase, yBase, width, height, heightmap.GetHeightmapWidth(), heightmap.GetHeightmapHeight()))
        return;
    // An empty block is accepted and ends quietly, without touching the heights or the trees.
    if (width == 0 || height == 0)
        return;
    heightmap.SetHeights(xBase, yBase, width, height, (const float*)mono_array_addr_with_size(heights, sizeof(float), 0),
                         delayed);
    // Trees are placed again after an immediate change of the ground. The delayed path leaves this
    // out; a script can ask for it later through TerrainData_RecalculateTreePositions.
    if (!delayed)
        data->GetTreeDatabase().RecalculateTreePositions();
}

void TerrainData_Internal_SetHeights(MonoObject* self, int xBase, int yBase, int width, int height, MonoArray* heights)
{
    SetHeightsBlock(self, xBase, yBase, width, height, heights, false);
}

void TerrainData_Internal_SetHeightsDelayLOD(MonoObject* self, int xBase, int yBase, int width, int height,
                                             MonoArray* heights)
{
    SetHeightsBlock(self, xBase, yBase, width, height, heights, true);
}

// The follow-up to Internal_SetHeightsDelayLOD: asks the heightmap to recompute its invalid
// patches and gives the script the list of integers this fills in.
MonoArray* TerrainData_ComputeDelayedLod(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    // Declared after the test of self, so nothing is allocated yet when Self raises its exception.
    std::vector<int> patches;
    data->GetHeightmap().RecomputeInvalidPatches(patches);
    return NewManagedArrayFromBuffer(patches.data(), (int)patches.size(), mono_get_int32_class());
}

float TerrainData_GetSteepness(MonoObject* self, float x, float y)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetHeightmap().GetSteepness(x, y) : 0.0F;
}

void TerrainData_INTERNAL_CALL_GetInterpolatedNormal(MonoObject* self, float x, float y, Vector3f* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        *value = data->GetHeightmap().GetInterpolatedNormal(x, y);
}

// The calculation is static and uses only the size. Self is called for its null check, so the
// script still gets an exception on a dead object.
int TerrainData_GetAdjustedSize(MonoObject* self, int size)
{
    return Self<TerrainData>(self) != nullptr ? Heightmap::GetAdjustedSize(size) : 0;
}

// The waving grass settings live in the detail database, not in the terrain data itself. This
// getter and the ones below give 0 after a failed Self.
float TerrainData_get_wavingGrassStrength(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetDetailDatabase().GetWavingGrassStrength() : 0.0F;
}

void TerrainData_set_wavingGrassStrength(MonoObject* self, float value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().SetWavingGrassStrength(value);
}

float TerrainData_get_wavingGrassAmount(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetDetailDatabase().GetWavingGrassAmount() : 0.0F;
}

void TerrainData_set_wavingGrassAmount(MonoObject* self, float value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().SetWavingGrassAmount(value);
}

float TerrainData_get_wavingGrassSpeed(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetDetailDatabase().GetWavingGrassSpeed() : 0.0F;
}

void TerrainData_set_wavingGrassSpeed(MonoObject* self, float value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().SetWavingGrassSpeed(value);
}

void TerrainData_INTERNAL_get_wavingGrassTint(MonoObject* self, ColorRGBAf* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        *value = data->GetDetailDatabase().GetWavingGrassTint();
}

// The colour comes in by pointer and is dereferenced only once self has resolved.
void TerrainData_INTERNAL_set_wavingGrassTint(MonoObject* self, ColorRGBAf* value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().SetWavingGrassTint(*value);
}

// One number serves both directions: the table also registers this function as get_detailWidth and
// get_detailHeight, and the detail block checks use it for both sides of the grid.
int TerrainData_get_detailResolution(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetDetailDatabase().GetResolution() : 0;
}

int TerrainData_get_detailResolutionPerPatch(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetDetailDatabase().GetPatchSamples() : 0;
}

// Resolution and samples per patch are set in one call, although scripts read them back through
// two separate properties.
void TerrainData_SetDetailResolution(MonoObject* self, int resolution, int resolutionPerPatch)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().SetDetailResolution(resolution, resolutionPerPatch);
}

void TerrainData_ResetDirtyDetails(MonoObject* self)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().ResetDirtyDetails();
}

// Covers details and trees only; the splat database is not asked to refresh.
void TerrainData_RefreshPrototypes(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return;
    data->GetDetailDatabase().RefreshPrototypes();
    data->GetTreeDatabase().RefreshPrototypes();
}

// Prototype arrays: one new script object per native prototype, and back. A null array or entry
// changes nothing.
bool CheckPrototypeArray(MonoArray* array)
{
    // A null array makes the flag false at once, so the loop condition fails before the length of
    // a null array is read.
    bool complete = array != nullptr;
    // Stops at the first null entry, because the flag is part of the loop condition. An empty
    // array has nothing to fail on and counts as complete.
    for (uintptr_t i = 0; complete && i < mono_array_length(array); i++)
        complete = mono_array_get(array, MonoObject*, i) != nullptr;
    if (!complete)
        RaiseNullReferenceExceptionFormat("%s", "");
    return complete;
}

// Builds a script array from a native list. Fill copies one prototype into one script object, so
// the detail, tree and splat getters share everything but their field names.
template <class P, class Fill> MonoArray* PrototypesToScript(const std::vector<P>& prototypes, const char* className, Fill fill)
{
    MonoClass* klass = EngineClass(className);
    // When the engine assembly lacks the class, the script receives null rather than an array, and
    // no exception is raised.
    if (klass == nullptr)
        return nullptr;
    MonoArray* array = NewManagedArray(klass, prototypes.size());
    for (size_t i = 0; i < prototypes.size(); i++)
    {
        MonoObject* object = mono_object_new(mono_domain_get(), klass);
        // Runs the script class's default constructor. It has to come before fill, or the
        // constructor's own field values would overwrite the copied ones.
        mono_runtime_object_init(object);
        fill(prototypes[i], object);
        // Stores through Mono's setter for references, which tells the garbage collector about the
        // new reference; a plain write into the array would not.
        mono_array_setref(array, i, object);
    }
    return array;
}

// The way back from script to native. The whole array is checked first, so false means that not
// one element was converted and the caller must leave its database alone.
template <class P, class Fill> bool PrototypesFromScript(MonoArray* array, std::vector<P>& prototypes, Fill fill)
{
    if (!CheckPrototypeArray(array))
        return false;
    // The list takes its memory only after the check that may raise, so an exception leaves no
    // filled vector behind. Each entry starts from a default prototype, and fill then overwrites
    // the members it knows.
    prototypes.assign(mono_array_length(array), P());
    for (size_t i = 0; i < prototypes.size(); i++)
        fill(mono_array_get(array, MonoObject*, i), prototypes[i]);
    return true;
}

// Each call makes new script objects. A script that changes one of them changes a copy and has to
// assign the array back for the terrain to see it.
MonoArray* TerrainData_get_detailPrototypes(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    return PrototypesToScript(data->GetDetailDatabase().GetDetailPrototypes(), "DetailPrototype",
                              [](const DetailPrototype& p, MonoObject* o) {
                                  // The references go through SetObjectField as wrappers, or as
                                  // null when the prototype has none; the plain values below go
                                  // through SetField.
                                  SetObjectField(o, "m_Prototype", WrapperOf(p.prototype));
                                  SetObjectField(o, "m_PrototypeTexture", WrapperOf(p.prototypeTexture));
                                  // From here on the native member's type has to match the script
                                  // field in size, because Mono copies as many bytes as the field
                                  // holds.
                                  SetField(o, "m_HealthyColor", p.healthyColor);
                                  SetField(o, "m_DryColor", p.dryColor);
                                  SetField(o, "m_MinWidth", p.minWidth);
                                  SetField(o, "m_MaxWidth", p.maxWidth);
                                  SetField(o, "m_MinHeight", p.minHeight);
                                  SetField(o, "m_MaxHeight", p.maxHeight);
                                  SetField(o, "m_NoiseSpread", p.noiseSpread);
                                  SetField(o, "m_BendFactor", p.bendFactor);
                                  SetField(o, "m_RenderMode", p.renderMode);
                                  SetField(o, "m_UsePrototypeMesh", p.usePrototypeMesh);
                              });
}

// Replaces the entire list in one go; there is no path here that edits a single prototype. The
// field names have to agree with those used by the getter above.
void TerrainData_set_detailPrototypes(MonoObject* self, MonoArray* value)
{
    TerrainData* data = Self<TerrainData>(self);
    std::vector<DetailPrototype> prototypes;
    // The test of data comes first, so the array is not read when self did not resolve.
    if (data == nullptr || !PrototypesFromScript(value, prototypes, [](MonoObject* o, DetailPrototype& p) {
            // Two steps: the script field yields a wrapper, and the wrapper yields an instance ID.
            // A null field gives ID 0 and therefore an empty reference.
            p.prototype = PPtr<Talmar::GameObject>::FromInstanceID(InstanceIDOf(GetField<MonoObject*>(o, "m_Prototype")));
            p.prototypeTexture = PPtr<Texture2D>::FromInstanceID(InstanceIDOf(GetField<MonoObject*>(o, "m_PrototypeTexture")));
            p.healthyColor = GetField<ColorRGBAf>(o, "m_HealthyColor");
            p.dryColor = GetField<ColorRGBAf>(o, "m_DryColor");
            p.minWidth = GetField<float>(o, "m_MinWidth");
            p.maxWidth = GetField<float>(o, "m_MaxWidth");
            p.minHeight = GetField<float>(o, "m_MinHeight");
            p.maxHeight = GetField<float>(o, "m_MaxHeight");
            p.noiseSpread = GetField<float>(o, "m_NoiseSpread");
            p.bendFactor = GetField<float>(o, "m_BendFactor");
            p.renderMode = GetField<int>(o, "m_RenderMode");
            // Read as an int, not as a one-byte boolean, so the script field has to be an integer.
            p.usePrototypeMesh = GetField<int>(o, "m_UsePrototypeMesh");
        }))
        return;
    // Reached only with a fully converted list. An empty script array also gets here and sets an
    // empty list.
    data->GetDetailDatabase().SetDetailPrototypes(prototypes);
}

MonoArray* TerrainData_GetSupportedLayers(MonoObject* self, int xBase, int yBase, int totalWidth, int totalHeight)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    DetailDatabase& details = data->GetDetailDatabase();
    // First of two passes: with a null buffer the call only reports how many layers there are,
    // which fixes the size of the array.
    const int count = details.GetSupportedLayers(xBase, yBase, totalWidth, totalHeight, nullptr);
    // A count of zero or less gives an empty array rather than null, so scripts can loop over the
    // result directly.
    MonoArray* array = NewManagedArray(mono_get_int32_class(), count > 0 ? (size_t)count : 0);
    // The second pass must use the same rectangle as the first; a larger one could report more
    // layers than the array has room for.
    if (count > 0)
        details.GetSupportedLayers(xBase, yBase, totalWidth, totalHeight, (int*)mono_array_addr_with_size(array, sizeof(int), 0));
    return array;
}

// Returns one detail layer as whole numbers in a [y, x] array, the same layout as the heights.
MonoArray* TerrainData_GetDetailLayer(MonoObject* self, int xBase, int yBase, int width, int height, int layer)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    DetailDatabase& details = data->GetDetailDatabase();
    const int resolution = details.GetResolution();
    // The detail grid is square, so the resolution stands for both its width and its height. A
    // block outside it raises an argument exception and no array is made.
    if (!CheckBlock("Detail", xBase, yBase, width, height, resolution, resolution))
        return nullptr;
    MonoArray* array = NewManagedArray2D(height, width, mono_get_int32_class());
    // An empty block skips the read and returns the empty array.
    if (array != nullptr && width > 0 && height > 0)
        details.GetLayer(xBase, yBase, width, height, layer, (int*)mono_array_addr_with_size(array, sizeof(int), 0));
    return array;
}

// The writing side of GetDetailLayer. Array and block are both checked before the database is
// touched, so a refused call changes nothing.
void TerrainData_Internal_SetDetailLayer(MonoObject* self, int xBase, int yBase, int totalWidth, int totalHeight,
                                         int detailIndex, MonoArray* map)
{
    TerrainData* data = Self<TerrainData>(self);
    // Multiplied in 64 bits as in SetHeightsBlock, with a single negative size again left for
    // CheckBlock to refuse.
    if (data == nullptr || !ArrayHolds(map, (SInt64)totalWidth * totalHeight))
        return;
    DetailDatabase& details = data->GetDetailDatabase();
    const int resolution = details.GetResolution();
    if (!CheckBlock("Detail", xBase, yBase, totalWidth, totalHeight, resolution, resolution))
        return;
    // A valid but empty block ends here without an exception.
    if (totalWidth > 0 && totalHeight > 0)
        details.SetLayer(xBase, yBase, totalWidth, totalHeight, detailIndex,
                         (const int*)mono_array_addr_with_size(map, sizeof(int), 0));
}

// Copies the trees as raw memory instead of field by field. The native TreeInstance and the script
// struct therefore need the same size and the same field order; a member added to one side must be
// added to the other.
MonoArray* TerrainData_get_treeInstances(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    const std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    return NewManagedArrayFromBuffer(trees.data(), (int)trees.size(), EngineClass("TreeInstance"));
}

void TerrainData_set_treeInstances(MonoObject* self, MonoArray* value)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return;
    // Checked before the list is resized, so a null array leaves the existing trees in place.
    if (value == nullptr)
    {
        RaiseNullReferenceExceptionFormat("%s", "");
        return;
    }
    // A reference to the database's own list, not a copy: everything below changes the live trees
    // directly.
    std::vector<TreeInstance>& trees = data->GetTreeDatabase().GetInstances();
    // The list takes the length of the script array. With 500 trees before and an array of 200,
    // 200 remain, and the copy overwrites all of them.
    trees.resize(mono_array_length(value));
    if (!trees.empty())
        std::memcpy(trees.data(), mono_array_addr_with_size(value, sizeof(TreeInstance), 0), trees.size() * sizeof(TreeInstance));
    // The database did not see the direct write, so it has to be told. This also runs for an empty
    // array, which is how a script removes all the trees.
    data->GetTreeDatabase().UpdateTreeInstances();
}

// Uses the same copying scheme as the detail prototypes, with a prefab reference and one number
// per entry.
MonoArray* TerrainData_get_treePrototypes(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    return PrototypesToScript(data->GetTreeDatabase().GetTreePrototypes(), "TreePrototype",
                              [](const TreePrototype& p, MonoObject* o) {
                                  SetObjectField(o, "m_Prefab", WrapperOf(p.prefab));
                                  SetField(o, "m_BendFactor", p.bendFactor);
                              });
}

// Replaces the whole prototype list after every entry has been converted; a null array or entry
// raises and keeps the old list.
void TerrainData_set_treePrototypes(MonoObject* self, MonoArray* value)
{
    TerrainData* data = Self<TerrainData>(self);
    std::vector<TreePrototype> prototypes;
    if (data == nullptr || !PrototypesFromScript(value, prototypes, [](MonoObject* o, TreePrototype& p) {
            p.prefab = PPtr<Talmar::GameObject>::FromInstanceID(InstanceIDOf(GetField<MonoObject*>(o, "m_Prefab")));
            p.bendFactor = GetField<float>(o, "m_BendFactor");
        }))
        return;
    data->GetTreeDatabase().SetTreePrototypes(prototypes);
}

void TerrainData_RemoveTreePrototype(MonoObject* self, int index)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetTreeDatabase().RemoveTreePrototype(index);
}

// Lets scripts place the trees again themselves, for example after heights were set in delayed
// mode, which skips this step.
void TerrainData_RecalculateTreePositions(MonoObject* self)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetTreeDatabase().RecalculateTreePositions();
}

void TerrainData_RemoveDetailPrototype(MonoObject* self, int index)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetDetailDatabase().RemoveDetailPrototype(index);
}

// The layer count is the splat database's depth, the same number that sets the third dimension of
// the alpha-map arrays.
int TerrainData_get_alphamapLayers(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetSplatDatabase().GetDepth() : 0;
}

// Returns a [y, x, layer] array with all layers of the block. A block 2 wide and 3 high over 4
// layers gives 3 x 2 x 4, or 24 floats.
MonoArray* TerrainData_GetAlphamaps(MonoObject* self, int x, int y, int width, int height)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    SplatDatabase& splats = data->GetSplatDatabase();
    const int resolution = splats.GetAlphamapResolution();
    // Only x and y are checked against the map; layers cannot be chosen, so there is no third
    // range to test.
    if (!CheckBlock("Alpha-map", x, y, width, height, resolution, resolution))
        return nullptr;
    MonoArray* array = NewManagedArray3D(height, width, splats.GetDepth(), mono_get_single_class());
    // The depth is tested as well as the two sizes, since a terrain without layers gives an array
    // that has no first element.
    if (array != nullptr && width > 0 && height > 0 && splats.GetDepth() > 0)
        splats.GetAlphamaps(x, y, width, height, (float*)mono_array_addr_with_size(array, sizeof(float), 0));
    return array;
}

// Also registered as get_alphamapWidth and get_alphamapHeight, because the alpha maps are square.
int TerrainData_get_alphamapResolution(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetSplatDatabase().GetAlphamapResolution() : 0;
}

void TerrainData_set_alphamapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetSplatDatabase().SetAlphamapResolution(value);
}

int TerrainData_get_baseMapResolution(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetSplatDatabase().GetBaseMapResolution() : 0;
}

void TerrainData_set_baseMapResolution(MonoObject* self, int value)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetSplatDatabase().SetBaseMapResolution(value);
}

// Writes a block for all layers at once, in the layout that GetAlphamaps returns.
void TerrainData_Internal_SetAlphamaps(MonoObject* self, int x, int y, int width, int height, MonoArray* map)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return;
    SplatDatabase& splats = data->GetSplatDatabase();
    // The array must hold width x height x layers: a 4 x 4 block over 3 layers needs 48 floats.
    // The depth comes from the database, so self has to be resolved before the array can be
    // measured.
    if (!ArrayHolds(map, (SInt64)width * height * splats.GetDepth()))
        return;
    const int resolution = splats.GetAlphamapResolution();
    if (!CheckBlock("Alpha-map", x, y, width, height, resolution, resolution))
        return;
    // Empty blocks, and terrains without layers, finish quietly with nothing written.
    if (width > 0 && height > 0 && splats.GetDepth() > 0)
        splats.SetAlphamaps(x, y, width, height, (const float*)mono_array_addr_with_size(map, sizeof(float), 0));
}

void TerrainData_RecalculateBasemapIfDirty(MonoObject* self)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetSplatDatabase().RecalculateBasemapIfDirty();
}

// Any non-zero byte from the script counts as true.
void TerrainData_SetBasemapDirty(MonoObject* self, ScriptBool dirty)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetSplatDatabase().SetBasemapDirty(dirty != 0);
}

// Gives null without an exception when the database has no texture to return for the index; only a
// dead self raises.
MonoObject* TerrainData_GetAlphamapTexture(MonoObject* self, int index)
{
    TerrainData* data = Self<TerrainData>(self);
    Texture2D* texture = data != nullptr ? data->GetSplatDatabase().GetAlphamapTexture(index) : nullptr;
    return texture != nullptr ? GetManagedWrapper(texture) : nullptr;
}

// The vector's size is narrowed to int because the script property is an int.
int TerrainData_get_alphamapTextureCount(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? (int)data->GetSplatDatabase().GetAlphaTextures().size() : 0;
}

// Texture, tile size and tile offset are copied into new script objects, so changes to them take
// effect only when the array is assigned back.
MonoArray* TerrainData_get_splatPrototypes(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    if (data == nullptr)
        return nullptr;
    return PrototypesToScript(data->GetSplatDatabase().GetSplatPrototypes(), "SplatPrototype",
                              [](const SplatPrototype& p, MonoObject* o) {
                                  SetObjectField(o, "m_Texture", WrapperOf(p.texture));
                                  SetField(o, "m_TileSize", p.tileSize);
                                  SetField(o, "m_TileOffset", p.tileOffset);
                              });
}

// Converts the complete list before handing it over, as the detail and tree setters do.
void TerrainData_set_splatPrototypes(MonoObject* self, MonoArray* value)
{
    TerrainData* data = Self<TerrainData>(self);
    std::vector<SplatPrototype> prototypes;
    if (data == nullptr || !PrototypesFromScript(value, prototypes, [](MonoObject* o, SplatPrototype& p) {
            p.texture = PPtr<Texture2D>::FromInstanceID(InstanceIDOf(GetField<MonoObject*>(o, "m_Texture")));
            // Tile size and offset are copied as whole two-float structs, so the script's vector
            // must be laid out like Vector2f.
            p.tileSize = GetField<Vector2f>(o, "m_TileSize");
            p.tileOffset = GetField<Vector2f>(o, "m_TileOffset");
        }))
        return;
    data->GetSplatDatabase().SetSplatPrototypes(prototypes);
}

// Looks at the live list without copying it, which makes it much cheaper than fetching
// treeInstances to test the length.
ScriptBool TerrainData_HasTreeInstances(MonoObject* self)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr && !data->GetTreeDatabase().GetInstances().empty() ? 1 : 0;
}

// The tree arrives by pointer, and the script struct is read directly as a native TreeInstance, so
// the two layouts have to agree here too.
void TerrainData_AddTree(MonoObject* self, TreeInstance* tree)
{
    if (TerrainData* data = Self<TerrainData>(self))
        data->GetTreeDatabase().AddTree(*tree);
}

// The database's int result goes back to the script unchanged; 0 is returned when self does not
// resolve.
int TerrainData_INTERNAL_CALL_RemoveTrees(MonoObject* self, Vector2f* position, float radius, int prototypeIndex)
{
    TerrainData* data = Self<TerrainData>(self);
    return data != nullptr ? data->GetTreeDatabase().RemoveTrees(*position, radius, prototypeIndex) : 0;
}

// ---- WindZone and Tree ----

#define WIND_ZONE_PROPERTY(type, name, Name)                                                                     \
    type WindZone_get_##name(MonoObject* self)                                                                  \
    {                                                                                                           \
        WindZone* zone = Self<WindZone>(self);                                                                  \
        return zone != nullptr ? zone->Get##Name() : type();                                                    \
    }                                                                                                           \
    void WindZone_set_##name(MonoObject* self, type value)                                                      \
    {                                                                                                           \
        if (WindZone* zone = Self<WindZone>(self))                                                              \
            zone->Set##Name(value);                                                                             \
    }
// Each line expands to a getter and a setter. This one makes WindZone_get_mode, which calls
// GetMode, and WindZone_set_mode, which calls SetMode. After a failed Self the getter returns
// type(), which is 0 for int and float alike.
WIND_ZONE_PROPERTY(int, mode, Mode)
WIND_ZONE_PROPERTY(float, radius, Radius)
WIND_ZONE_PROPERTY(float, windMain, WindMain)
WIND_ZONE_PROPERTY(float, windTurbulence, WindTurbulence)
WIND_ZONE_PROPERTY(float, windPulseMagnitude, WindPulseMagnitude)
WIND_ZONE_PROPERTY(float, windPulseFrequency, WindPulseFrequency)
#undef WIND_ZONE_PROPERTY

MonoObject* Tree_get_data(MonoObject* self)
{
    // The result is dropped; the call is made for the exception it raises on a wrapper that does
    // not resolve.
    Self<Tree>(self);
    return nullptr;
}

void Tree_set_data(MonoObject* self, MonoObject*) { Self<Tree>(self); }

// The entries name functions that exist only through the macro above, so a new property needs a
// macro line there and two entries here.
const InternalCallEntry kWindZoneBindings[] = {
    {"TalmarEngine.WindZone::get_mode", (const void*)&WindZone_get_mode},
    {"TalmarEngine.WindZone::set_mode", (const void*)&WindZone_set_mode},
    {"TalmarEngine.WindZone::get_radius", (const void*)&WindZone_get_radius},
    {"TalmarEngine.WindZone::set_radius", (const void*)&WindZone_set_radius},
    {"TalmarEngine.WindZone::get_windMain", (const void*)&WindZone_get_windMain},
    {"TalmarEngine.WindZone::set_windMain", (const void*)&WindZone_set_windMain},
    {"TalmarEngine.WindZone::get_windTurbulence", (const void*)&WindZone_get_windTurbulence},
    {"TalmarEngine.WindZone::set_windTurbulence", (const void*)&WindZone_set_windTurbulence},
    {"TalmarEngine.WindZone::get_windPulseMagnitude", (const void*)&WindZone_get_windPulseMagnitude},
    {"TalmarEngine.WindZone::set_windPulseMagnitude", (const void*)&WindZone_set_windPulseMagnitude},
    {"TalmarEngine.WindZone::get_windPulseFrequency", (const void*)&WindZone_get_windPulseFrequency},
    {"TalmarEngine.WindZone::set_windPulseFrequency", (const void*)&WindZone_set_windPulseFrequency},
};

const InternalCallEntry kTreeBindings[] = {
    {"TalmarEngine.Tree::get_data", (const void*)&Tree_get_data},
    {"TalmarEngine.Tree::set_data", (const void*)&Tree_set_data},
};

// ---- TerrainRenderer and DetailRenderer ----
// Each script object keeps its native renderer in its m_Ptr field, from the constructor until Dispose.

template <class R> R* RendererOf(MonoObject* self)
{
    // Stays null when self is null or the class has no m_Ptr field. No type is checked: R must be
    // the type that the object's own constructor call stored there.
    R* renderer = nullptr;
    if (self != nullptr)
        if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(self), "m_Ptr"))
            mono_field_get_value(self, field, &renderer);
    return renderer;
}

// The field holds a plain pointer value rather than a managed reference, so Mono is given the
// address of the pointer. Passing null empties the field, which marks the object as disposed.
template <class R> void SetRenderer(MonoObject* self, R* renderer)
{
    if (MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(self), "m_Ptr"))
        mono_field_set_value(self, field, &renderer);
}

// Turns a wrapper into a reference by instance ID, with an empty reference for null, so the
// terrain and detail renderers can be made without terrain data.
PPtr<TerrainData> TerrainDataReference(MonoObject* wrapper)
{
    return PPtr<TerrainData>::FromInstanceID(InstanceIDOf(wrapper));
}

// The script object owns the native renderer from here until Dispose deletes it. Nothing in this
// code ties the two lifetimes together otherwise, so scripts have to call Dispose.
void TerrainRenderer_INTERNAL_CALL_TerrainRenderer(MonoObject* self, int instanceID, MonoObject* terrainData,
                                                   Vector3f* position, int lightmapIndex)
{
    // Frees the renderer of an earlier constructor call on the same object. On a new object the
    // field is still null, and deleting null does nothing.
    delete RendererOf<TerrainRenderer>(self);
    SetRenderer(self, new TerrainRenderer(instanceID, TerrainDataReference(terrainData), *position, lightmapIndex));
}

void TerrainRenderer_Dispose(MonoObject* self)
{
    TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self);
    // Makes a second Dispose harmless, since the first one leaves the field null.
    if (renderer == nullptr)
        return;
    // The renderer winds down while it is still whole, then its memory is freed, and the field is
    // emptied last.
    renderer->Dispose();
    delete renderer;
    // Without this the script object would keep a pointer to freed memory, and the next call on it
    // would use that pointer.
    SetRenderer<TerrainRenderer>(self, nullptr);
}

// The last int is unnamed and unused, but it stays in the signature because the script declaration
// passes it.
void TerrainRenderer_Internal_RenderStep1(MonoObject* self, MonoObject* camera, int maxLodLevel, float pixelError,
                                          float basemapDistance, int)
{
    TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self);
    Camera* native = ManagedObjectToNative<Camera>(camera);
    // A disposed renderer or a camera that does not resolve skips the step silently; no exception
    // is raised, unlike in the TerrainData calls.
    if (renderer != nullptr && native != nullptr)
        renderer->RenderStep1(*native, maxLodLevel, pixelError, basemapDistance);
}

void TerrainRenderer_RenderStep2(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->RenderStep2();
}

// Takes the camera again as an argument, while RenderStep2 between the two works without one.
void TerrainRenderer_RenderStep3(MonoObject* self, MonoObject* camera, int layer, ScriptBool castShadows)
{
    TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self);
    Camera* native = ManagedObjectToNative<Camera>(camera);
    if (renderer != nullptr && native != nullptr)
        renderer->RenderStep3(*native, layer, castShadows != 0);
}

// Each neighbour is looked up by its own m_Ptr. A side without a terrain, or one whose renderer is
// disposed, is passed as null. The order is left, top, right, bottom.
void TerrainRenderer_SetNeighbors(MonoObject* self, MonoObject* left, MonoObject* top, MonoObject* right,
                                  MonoObject* bottom)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->SetNeighbors(RendererOf<TerrainRenderer>(left), RendererOf<TerrainRenderer>(top),
                               RendererOf<TerrainRenderer>(right), RendererOf<TerrainRenderer>(bottom));
}

void TerrainRenderer_ReloadAll(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->ReloadAll();
}

void TerrainRenderer_ReloadBounds(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->ReloadBounds();
}

void TerrainRenderer_ReloadPrecomputedError(MonoObject* self)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->ReloadPrecomputedError();
}

// Null can mean a disposed renderer or a reference that resolves to nothing; the script cannot
// tell the two apart.
MonoObject* TerrainRenderer_get_terrainData(MonoObject* self)
{
    TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self);
    return renderer != nullptr ? WrapperOf(renderer->GetTerrainData()) : nullptr;
}

void TerrainRenderer_set_terrainData(MonoObject* self, MonoObject* value)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->SetTerrainData(TerrainDataReference(value));
}

// A disposed renderer reports 0 here, so 0 alone does not prove that an index was set.
int TerrainRenderer_get_lightmapIndex(MonoObject* self)
{
    TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : 0;
}

void TerrainRenderer_set_lightmapIndex(MonoObject* self, int value)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->SetLightmapIndex(value);
}

void TerrainRenderer_SetLightmapSize(MonoObject* self, int size)
{
    if (TerrainRenderer* renderer = RendererOf<TerrainRenderer>(self))
        renderer->SetLightmapSize(size);
}

// Follows the same ownership scheme as the terrain renderer: an earlier native object is deleted
// and the new one is stored in m_Ptr.
void DetailRenderer_INTERNAL_CALL_DetailRenderer(MonoObject* self, MonoObject* terrainData, Vector3f* position,
                                                 int lightmapIndex)
{
    delete RendererOf<DetailRenderer>(self);
    SetRenderer(self, new DetailRenderer(TerrainDataReference(terrainData), *position, lightmapIndex));
}

// Same order as for the terrain renderer: wind down, free, then empty the field so that later
// calls find null.
void DetailRenderer_Dispose(MonoObject* self)
{
    DetailRenderer* renderer = RendererOf<DetailRenderer>(self);
    if (renderer == nullptr)
        return;
    renderer->Dispose();
    delete renderer;
    SetRenderer<DetailRenderer>(self, nullptr);
}

// Needs both a live renderer and a camera that resolves; otherwise nothing is drawn and nothing is
// raised.
void DetailRenderer_Render(MonoObject* self, MonoObject* camera, float viewDistance, int layer, float density)
{
    DetailRenderer* renderer = RendererOf<DetailRenderer>(self);
    Camera* native = ManagedObjectToNative<Camera>(camera);
    if (renderer != nullptr && native != nullptr)
        renderer->Render(*native, viewDistance, layer, density);
}

void DetailRenderer_ReloadAllDetails(MonoObject* self)
{
    if (DetailRenderer* renderer = RendererOf<DetailRenderer>(self))
        renderer->ReloadAllDetails();
}

void DetailRenderer_ReloadDirtyDetails(MonoObject* self)
{
    if (DetailRenderer* renderer = RendererOf<DetailRenderer>(self))
        renderer->ReloadDirtyDetails();
}

int DetailRenderer_get_lightmapIndex(MonoObject* self)
{
    DetailRenderer* renderer = RendererOf<DetailRenderer>(self);
    return renderer != nullptr ? renderer->GetLightmapIndex() : 0;
}

void DetailRenderer_set_lightmapIndex(MonoObject* self, int value)
{
    if (DetailRenderer* renderer = RendererOf<DetailRenderer>(self))
        renderer->SetLightmapIndex(value);
}

// ---- TreeRenderer ----

void TreeRenderer_INTERNAL_CALL_TreeRenderer(MonoObject* self, MonoObject* terrainData, Vector3f* position,
                                             int lightmapIndex)
{
    // Stricter than the other two constructors, which accept missing terrain data. The test comes
    // before the delete, so a refused call keeps the renderer the object already had.
    if (ManagedObjectToNative<TerrainData>(terrainData) == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    delete RendererOf<TreeRenderer>(self);
    SetRenderer(self, new TreeRenderer(TerrainDataReference(terrainData), *position, lightmapIndex));
}

// The renderer lights at most 16 lights (it uses the first four).
const uintptr_t kMaxTreeLights = 16;

void TreeRenderer_INTERNAL_CALL_Render(MonoObject* self, TreeRenderArguments* arguments)
{
    // The camera is checked before anything is held that the raised exception would not free.
    Camera* camera = ManagedObjectToNative<Camera>(arguments->camera);
    if (camera == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    std::vector<Light*> lights;
    if (arguments->lights != nullptr)
    {
        // Longer arrays are cut off: 20 lights become the first 16, while 3 stay 3. A null array
        // leaves the list empty, and rendering still goes ahead.
        const uintptr_t count = std::min<uintptr_t>(mono_array_length(arguments->lights), kMaxTreeLights);
        // Entries are added in script order without filtering, so position i in the list matches
        // position i in the script array.
        for (uintptr_t i = 0; i < count; ++i)
            lights.push_back(ManagedObjectToNative<Light>(mono_array_get(arguments->lights, MonoObject*, i)));
    }
    // A missing renderer is passed over silently, although a missing camera raised an exception
    // above.
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->Render(*camera, lights, arguments->meshTreeDistance, arguments->billboardTreeDistance,
                         arguments->crossFadeLength, arguments->maxMeshTrees, arguments->layer);
}

// Light and camera are both required, and each raises when it does not resolve, the light first. A
// disposed renderer only makes the call do nothing.
void TreeRenderer_RenderShadowCasters(MonoObject* self, MonoObject* light, MonoObject* camera, float meshTreeDistance,
                                      int maxMeshTrees, int layer)
{
    Light* nativeLight = ManagedObjectToNative<Light>(light);
    if (nativeLight == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    Camera* nativeCamera = ManagedObjectToNative<Camera>(camera);
    if (nativeCamera == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->RenderShadowCasters(*nativeLight, *nativeCamera, meshTreeDistance, maxMeshTrees, layer);
}

// The tree comes by value here, while TerrainData_AddTree receives a pointer; each form has to
// match the way its script method declares the parameter.
void TreeRenderer_InjectTree(MonoObject* self, TreeInstance tree)
{
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->InjectTree(tree);
}

void TreeRenderer_InvalidateImposters(MonoObject* self)
{
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->InvalidateImposters();
}

void TreeRenderer_INTERNAL_CALL_RemoveTrees(MonoObject* self, Vector3f* position, float radius, int prototypeIndex)
{
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->RemoveTrees(*position, radius, prototypeIndex);
}

void TreeRenderer_ReloadTrees(MonoObject* self)
{
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->ReloadTrees();
}

int TreeRenderer_get_lightmapIndex(MonoObject* self)
{
    TreeRenderer* renderer = RendererOf<TreeRenderer>(self);
    // A disposed tree renderer answers -1, where the terrain and detail renderers answer 0.
    return renderer != nullptr ? renderer->GetLightmapIndex() : -1;
}

void TreeRenderer_set_lightmapIndex(MonoObject* self, int value)
{
    if (TreeRenderer* renderer = RendererOf<TreeRenderer>(self))
        renderer->SetLightmapIndex(value);
}

// Does for the tree renderer what Dispose does for the other two: cleans up, deletes and empties
// m_Ptr, so a repeated call returns at once.
void TreeRenderer_Cleanup(MonoObject* self)
{
    TreeRenderer* renderer = RendererOf<TreeRenderer>(self);
    if (renderer == nullptr)
        return;
    renderer->Cleanup();
    delete renderer;
    SetRenderer<TreeRenderer>(self, nullptr);
}

// Builds the script name and the function name from one word: Dispose gives
// "TalmarEngine.TerrainRenderer::Dispose" and TerrainRenderer_Dispose. Renaming a function
// therefore means changing the script method as well.
#define TERRAIN_RENDERER_CALL(name) {"TalmarEngine.TerrainRenderer::" #name, (const void*)&TerrainRenderer_##name}
const InternalCallEntry kTerrainRendererBindings[] = {
    TERRAIN_RENDERER_CALL(INTERNAL_CALL_TerrainRenderer),
    TERRAIN_RENDERER_CALL(Dispose),
    TERRAIN_RENDERER_CALL(Internal_RenderStep1),
    TERRAIN_RENDERER_CALL(RenderStep2),
    TERRAIN_RENDERER_CALL(RenderStep3),
    TERRAIN_RENDERER_CALL(SetNeighbors),
    TERRAIN_RENDERER_CALL(ReloadAll),
    TERRAIN_RENDERER_CALL(ReloadBounds),
    TERRAIN_RENDERER_CALL(ReloadPrecomputedError),
    TERRAIN_RENDERER_CALL(get_terrainData),
    TERRAIN_RENDERER_CALL(set_terrainData),
    TERRAIN_RENDERER_CALL(get_lightmapIndex),
    TERRAIN_RENDERER_CALL(set_lightmapIndex),
    TERRAIN_RENDERER_CALL(SetLightmapSize),
};
#undef TERRAIN_RENDERER_CALL

// Same pattern with the DetailRenderer prefix on both sides.
#define DETAIL_RENDERER_CALL(name) {"TalmarEngine.DetailRenderer::" #name, (const void*)&DetailRenderer_##name}
const InternalCallEntry kDetailRendererBindings[] = {
    DETAIL_RENDERER_CALL(INTERNAL_CALL_DetailRenderer),
    DETAIL_RENDERER_CALL(Dispose),
    DETAIL_RENDERER_CALL(Render),
    DETAIL_RENDERER_CALL(ReloadAllDetails),
    DETAIL_RENDERER_CALL(ReloadDirtyDetails),
    DETAIL_RENDERER_CALL(get_lightmapIndex),
    DETAIL_RENDERER_CALL(set_lightmapIndex),
};
#undef DETAIL_RENDERER_CALL

// Same pattern with the TreeRenderer prefix on both sides.
#define TREE_RENDERER_CALL(name) {"TalmarEngine.TreeRenderer::" #name, (const void*)&TreeRenderer_##name}
const InternalCallEntry kTreeRendererBindings[] = {
    TREE_RENDERER_CALL(INTERNAL_CALL_TreeRenderer),
    TREE_RENDERER_CALL(INTERNAL_CALL_Render),
    TREE_RENDERER_CALL(RenderShadowCasters),
    TREE_RENDERER_CALL(InjectTree),
    TREE_RENDERER_CALL(INTERNAL_CALL_RemoveTrees),
    TREE_RENDERER_CALL(ReloadTrees),
    TREE_RENDERER_CALL(InvalidateImposters),
    TREE_RENDERER_CALL(get_lightmapIndex),
    TREE_RENDERER_CALL(set_lightmapIndex),
    TREE_RENDERER_CALL(Cleanup),
};
#undef TREE_RENDERER_CALL

const InternalCallEntry kTerrainBindings[] = {
    {"TalmarEngine.TerrainCollider::get_terrainData", (const void*)&TerrainCollider_get_terrainData},
    {"TalmarEngine.TerrainCollider::set_terrainData", (const void*)&TerrainCollider_set_terrainData},
};

// Works only where the function is called TerrainData_ followed by the exact script name; the
// entries written out in full below are those where the two differ.
#define TERRAIN_DATA_CALL(name) {"TalmarEngine.TerrainData::" #name, (const void*)&TerrainData_##name}
// Several script names share a function: the heightmap resolution is answered by the width getter,
// and the width and height of the detail and alpha maps by their resolution getters. The
// constructor is written out because ".ctor" cannot be part of a C++ name.
const InternalCallEntry kTerrainDataBindings[] = {
    {"TalmarEngine.TerrainData::.ctor", (const void*)&TerrainData_CUSTOM_ctor},
    TERRAIN_DATA_CALL(HasUser),
    TERRAIN_DATA_CALL(AddUser),
    TERRAIN_DATA_CALL(RemoveUser),
    TERRAIN_DATA_CALL(get_heightmapWidth),
    TERRAIN_DATA_CALL(get_heightmapHeight),
    {"TalmarEngine.TerrainData::get_heightmapResolution", (const void*)&TerrainData_get_heightmapWidth},
    TERRAIN_DATA_CALL(set_heightmapResolution),
    TERRAIN_DATA_CALL(INTERNAL_get_heightmapScale),
    TERRAIN_DATA_CALL(INTERNAL_get_size),
    TERRAIN_DATA_CALL(INTERNAL_set_size),
    TERRAIN_DATA_CALL(GetHeight),
    TERRAIN_DATA_CALL(GetInterpolatedHeight),
    TERRAIN_DATA_CALL(GetHeights),
    TERRAIN_DATA_CALL(Internal_SetHeights),
    TERRAIN_DATA_CALL(Internal_SetHeightsDelayLOD),
    TERRAIN_DATA_CALL(ComputeDelayedLod),
    TERRAIN_DATA_CALL(GetSteepness),
    TERRAIN_DATA_CALL(INTERNAL_CALL_GetInterpolatedNormal),
    TERRAIN_DATA_CALL(GetAdjustedSize),
    TERRAIN_DATA_CALL(get_wavingGrassStrength),
    TERRAIN_DATA_CALL(set_wavingGrassStrength),
    TERRAIN_DATA_CALL(get_wavingGrassAmount),
    TERRAIN_DATA_CALL(set_wavingGrassAmount),
    TERRAIN_DATA_CALL(get_wavingGrassSpeed),
    TERRAIN_DATA_CALL(set_wavingGrassSpeed),
    TERRAIN_DATA_CALL(INTERNAL_get_wavingGrassTint),
    TERRAIN_DATA_CALL(INTERNAL_set_wavingGrassTint),
    {"TalmarEngine.TerrainData::get_detailWidth", (const void*)&TerrainData_get_detailResolution},
    {"TalmarEngine.TerrainData::get_detailHeight", (const void*)&TerrainData_get_detailResolution},
    TERRAIN_DATA_CALL(get_detailResolution),
    TERRAIN_DATA_CALL(get_detailResolutionPerPatch),
    TERRAIN_DATA_CALL(SetDetailResolution),
    TERRAIN_DATA_CALL(ResetDirtyDetails),
    TERRAIN_DATA_CALL(RefreshPrototypes),
    TERRAIN_DATA_CALL(get_detailPrototypes),
    TERRAIN_DATA_CALL(set_detailPrototypes),
    TERRAIN_DATA_CALL(GetSupportedLayers),
    TERRAIN_DATA_CALL(GetDetailLayer),
    TERRAIN_DATA_CALL(Internal_SetDetailLayer),
    TERRAIN_DATA_CALL(get_treeInstances),
    TERRAIN_DATA_CALL(set_treeInstances),
    TERRAIN_DATA_CALL(get_treePrototypes),
    TERRAIN_DATA_CALL(set_treePrototypes),
    TERRAIN_DATA_CALL(RemoveTreePrototype),
    TERRAIN_DATA_CALL(RecalculateTreePositions),
    TERRAIN_DATA_CALL(RemoveDetailPrototype),
    TERRAIN_DATA_CALL(get_alphamapLayers),
    TERRAIN_DATA_CALL(GetAlphamaps),
    TERRAIN_DATA_CALL(get_alphamapResolution),
    TERRAIN_DATA_CALL(set_alphamapResolution),
    {"TalmarEngine.TerrainData::get_alphamapWidth", (const void*)&TerrainData_get_alphamapResolution},
    {"TalmarEngine.TerrainData::get_alphamapHeight", (const void*)&TerrainData_get_alphamapResolution},
    TERRAIN_DATA_CALL(get_baseMapResolution),
    TERRAIN_DATA_CALL(set_baseMapResolution),
    TERRAIN_DATA_CALL(Internal_SetAlphamaps),
    TERRAIN_DATA_CALL(RecalculateBasemapIfDirty),
    TERRAIN_DATA_CALL(SetBasemapDirty),
    TERRAIN_DATA_CALL(GetAlphamapTexture),
    TERRAIN_DATA_CALL(get_alphamapTextureCount),
    TERRAIN_DATA_CALL(get_splatPrototypes),
    TERRAIN_DATA_CALL(set_splatPrototypes),
    TERRAIN_DATA_CALL(HasTreeInstances),
    TERRAIN_DATA_CALL(AddTree),
    TERRAIN_DATA_CALL(INTERNAL_CALL_RemoveTrees),
};
#undef TERRAIN_DATA_CALL
} // namespace

// Gives code outside the unnamed namespace access to the table, which it could not name itself.
// The table is static, so the pointer stays valid for the whole run and nobody has to free it.
const InternalCallEntry* GetTerrainDataInternalCalls(size_t& count)
{
    // Counts entries as total bytes over bytes per entry, so the number follows the table by
    // itself when lines are added. This needs the array itself; a pointer to it would give a wrong
    // count.
    count = sizeof(kTerrainDataBindings) / sizeof(kTerrainDataBindings[0]);
    return kTerrainDataBindings;
}

const InternalCallEntry* GetWindZoneInternalCalls(size_t& count)
{
    count = sizeof(kWindZoneBindings) / sizeof(kWindZoneBindings[0]);
    return kWindZoneBindings;
}

const InternalCallEntry* GetTreeInternalCalls(size_t& count)
{
    count = sizeof(kTreeBindings) / sizeof(kTreeBindings[0]);
    return kTreeBindings;
}

const InternalCallEntry* GetTerrainRendererInternalCalls(size_t& count)
{
    count = sizeof(kTerrainRendererBindings) / sizeof(kTerrainRendererBindings[0]);
    return kTerrainRendererBindings;
}

const InternalCallEntry* GetDetailRendererInternalCalls(size_t& count)
{
    count = sizeof(kDetailRendererBindings) / sizeof(kDetailRendererBindings[0]);
    return kDetailRendererBindings;
}

const InternalCallEntry* GetTreeRendererInternalCalls(size_t& count)
{
    count = sizeof(kTreeRendererBindings) / sizeof(kTreeRendererBindings[0]);
    return kTreeRendererBindings;
}

namespace
{
// The camera's cull hands its culling mask to the script terrain behaviour (when the engine assembly
// has one); the camera being culled is the current camera meanwhile.
void CullTerrainsOfCamera(Camera& camera, int cullingMask)
{
    // Without the script method there is nothing to cull, and the current camera is not touched.
    MonoMethod* method = GetMonoCommonClasses().cullAllTerrains;
    if (method == nullptr)
        return;
    RenderManager& manager = GetRenderManager();
    Camera* previous = manager.GetCurrentCamera();
    // The ID is read now because the scripts may destroy this camera during the call, after which
    // its pointer must not be dereferenced. Afterwards the ID is looked up and the result is only
    // compared with the old pointer; a mismatch sets the current camera to null.
    const int previousID = previous != nullptr ? previous->GetInstanceID() : 0;
    manager.SetCurrentCamera(&camera);
    // Mono takes value arguments by address, so the array holds a pointer to the mask rather than
    // the mask itself.
    void* args[1] = {&cullingMask};
    // With this slot given to the invoke, a script exception is handed back instead of passing
    // through the native code, so the line that puts the previous camera back is still reached.
    MonoObject* exception = nullptr;
    // The second argument is null because the method is called without an instance, as a static
    // one.
    mono_runtime_invoke(method, nullptr, args, &exception);
    if (exception != nullptr)
        LogManagedException(exception, 0);
    // The scripts may have destroyed the camera that was current before.
    manager.SetCurrentCamera(previous != nullptr && Object::IDToPointer(previousID) == previous ? previous : nullptr);
}
} // namespace

// Connects the group in both directions: the hook lets native culling call into scripts, and the
// tables let scripts call native code.
void RegisterTerrainInternalCalls()
{
    // CullTerrainsOfCamera has no other caller here; the camera code reaches it only through this
    // pointer.
    GetCameraRenderHooks().cullTerrains = &CullTerrainsOfCamera;
    // Each script class has its own table, and a table that is not passed on here stays unknown to
    // the scripting host as far as this function is concerned.
    AddInternalCalls(kTerrainBindings);
    AddInternalCalls(kTerrainDataBindings);
    AddInternalCalls(kWindZoneBindings);
    AddInternalCalls(kTreeBindings);
    AddInternalCalls(kTerrainRendererBindings);
    AddInternalCalls(kDetailRendererBindings);
    AddInternalCalls(kTreeRendererBindings);
}
