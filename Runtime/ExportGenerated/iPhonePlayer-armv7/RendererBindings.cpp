// Internal calls of the Renderer group: a renderer's switches, materials, lightmap placement, static
// batch membership, matrices, bounds and immediate drawing; the projector's and the lens flare's
// settings; the skybox's material; the occlusion area's box.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RendererBindings.h"

#include "Runtime/Camera/Flare.h"
#include "Runtime/Camera/LensFlare.h"
#include "Runtime/Camera/OcclusionArea.h"
#include "Runtime/Camera/Projector.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MaterialBindings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

using Talmar::Material;

namespace
{
// Script calls arrive with a managed self, which GraphicsSelf turns into the native object; where
// that gives null, getters answer a neutral value or leave the output alone, and setters do
// nothing. References cross as instance IDs: some setters store the ID unresolved, others resolve
// the object first, and that decides what happens to a destroyed one. Reading a renderer's
// material or materials can change it, since MaterialInstanceOfSlot puts a copy in the slot, while
// the shared getters only read. Renderer_Render also depends on the pass that an earlier
// Material.SetPass left behind. The tables at the end tie the functions to their script names and
// are handed to the host together.
MonoObject* WrapperOfReference(int instanceID)
{
    return GetManagedWrapper(PPtrDerefInstanceID(instanceID));
}

// Builds the reference from the ID alone and never looks the object up, so an ID whose object is
// gone is kept; 0 gives an empty reference.
PPtr<Material> MaterialReference(int instanceID)
{
    PPtr<Material> reference;
    reference.SetInstanceID(instanceID);
    return reference;
}

// The renderer's own copy of the material in the slot (the built-in default material's when the slot
// is empty or missing), stored in the slot when it is new; asking again answers the same copy.
Material* MaterialInstanceOfSlot(Renderer& renderer, int slot)
{
    // A slot past the end counts as empty and GetMaterial is not called for it: slot 2 of a
    // one-slot renderer gives nullptr.
    Material* current = slot < renderer.GetMaterialCount() ? static_cast<Material*>(renderer.GetMaterial(slot)) : nullptr;
    // Passing the renderer as owner lets the call recognise a copy that already belongs to it and
    // hand that same one back.
    Material* instance = Material::GetInstantiatedMaterial(current, &renderer);
    if (instance != current)
    {
        // The slot must exist before it is written. The max only ever grows the list: slot 0 of
        // three slots gives max(3, 1) = 3, slot 2 of one slot gives max(1, 3) = 3.
        renderer.SetMaterialCount(std::max(renderer.GetMaterialCount(), slot + 1));
        renderer.SetMaterial(PPtr<Material>(instance), slot);
    }
    return instance;
}

// ---- Renderer.

MonoObject* Renderer_get_staticBatchRootTransform(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    return renderer != nullptr ? WrapperOfReference(renderer->GetStaticBatchRoot().GetInstanceID()) : nullptr;
}

// Stores the wrapper's ID without resolving it; a null transform gives ID 0, which clears the
// root.
void Renderer_set_staticBatchRootTransform(MonoObject* self, MonoObject* transform)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
    {
        PPtr<Transform> root;
        root.SetInstanceID(transform != nullptr ? GetWrapperInstanceID(transform) : 0);
        renderer->SetStaticBatchRoot(root);
    }
}

// Index 0 means the renderer is in no static batch, the same value answered when there is no
// renderer.
int Renderer_get_staticBatchIndex(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    return renderer != nullptr ? renderer->GetStaticBatchIndex() : 0;
}

// A negative slot is refused before anything changes.
void Renderer_SetSubsetIndex(MonoObject* self, int slot, int subset)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    if (renderer == nullptr)
        return;
    if (slot < 0)
    {
        GraphicsCallError(FormatString("Renderer.SetSubsetIndex: material slot %d is negative", slot));
        return;
    }
    // Makes the slot exist before its subset is set, without dropping later ones: slot 3 of a
    // two-slot renderer gives max(2, 4) = 4 slots. The subset number itself is passed on
    // unchecked.
    renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), slot + 1));
    renderer->SetSubsetIndex(slot, subset);
}

// Derived from the batch index rather than stored, so it cannot disagree with staticBatchIndex.
ManagedBool Renderer_get_isPartOfStaticBatch(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    return renderer != nullptr && renderer->GetStaticBatchIndex() != 0;
}

// The matrix goes out through the pointer. A renderer without a transform gives identity, but with
// no renderer at all the caller's matrix is left as it was.
void Renderer_INTERNAL_get_worldToLocalMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
    {
        if (Transform* transform = renderer->GetTransform())
            transform->CalculateWorldToLocalMatrixRecursive(*value);
        else
            *value = Matrix4x4f::identity;
    }
}

// Same rules as the inverse matrix above: identity without a transform, output untouched without a
// renderer.
void Renderer_INTERNAL_get_localToWorldMatrix(MonoObject* self, Matrix4x4f* value)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
    {
        if (Transform* transform = renderer->GetTransform())
            transform->CalculateTransformMatrix(*value);
        else
            *value = Matrix4x4f::identity;
    }
}

// Defines a getter and setter pair named the way the binding table expects. The getter answers
// false without a renderer; the setter takes any non-zero byte as true, so the native side
// receives a proper bool.
#define TALMAR_RENDERER_BOOL(Name, Get, Set)                                                                      \
    ManagedBool Renderer_get_##Name(MonoObject* self)                                                             \
    {                                                                                                             \
        Renderer* renderer = GraphicsSelf<Renderer>(self);                                                        \
        return renderer != nullptr && renderer->Get();                                                            \
    }                                                                                                             \
    void Renderer_set_##Name(MonoObject* self, ManagedBool value)                                                 \
    {                                                                                                             \
        if (Renderer* renderer = GraphicsSelf<Renderer>(self))                                                    \
            renderer->Set(value != 0);                                                                            \
    }

// The first argument becomes part of the function names and must match the name in
// kRendererBindings; the other two are the Renderer methods called.
TALMAR_RENDERER_BOOL(enabled, GetEnabled, SetEnabled)
TALMAR_RENDERER_BOOL(castShadows, GetCastShadows, SetCastShadows)
TALMAR_RENDERER_BOOL(receiveShadows, GetReceiveShadows, SetReceiveShadows)

MonoObject* Renderer_get_material(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    // This read has a side effect: a shared material in slot 0 is replaced by the renderer's own
    // copy, and a renderer with no slots gains one. Use sharedMaterial to look without changing
    // anything.
    return renderer != nullptr ? GetManagedWrapper(MaterialInstanceOfSlot(*renderer, 0)) : nullptr;
}

// Slot 0 takes the wrapper's instance ID as it is (a destroyed material's ID included).
void Renderer_set_material(MonoObject* self, MonoObject* material)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
    {
        // Guarantees slot 0 exists and keeps any further slots: 0 slots become 1, 3 stay 3.
        renderer->SetMaterialCount(std::max(renderer->GetMaterialCount(), 1));
        renderer->SetMaterial(MaterialReference(material != nullptr ? GetWrapperInstanceID(material) : 0), 0);
    }
}

// Reads slot 0 without making a copy, so the wrapper is that of the material other renderers may
// also be using.
MonoObject* Renderer_get_sharedMaterial(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    // The count is tested first because slot 0 does not exist on a renderer with no materials.
    if (renderer == nullptr || renderer->GetMaterialCount() == 0)
        return nullptr;
    return WrapperOfReference(renderer->GetMaterial(0).GetInstanceID());
}

// Assigning is the same for both properties; material and sharedMaterial differ only in their
// getters.
void Renderer_set_sharedMaterial(MonoObject* self, MonoObject* material)
{
    Renderer_set_material(self, material);
}

// Lists the slots as they stand, with no copies made and the renderer unchanged, unlike
// Renderer_get_materials.
MonoArray* Renderer_get_sharedMaterials(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    return renderer != nullptr ? PPtrVectorToManagedArray(renderer->GetMaterialArray(), CLASS_Material) : nullptr;
}

// Every slot from the array, in order; a null, destroyed or foreign element leaves its slot empty.
void Renderer_set_sharedMaterials(MonoObject* self, MonoArray* materials)
{
    // Checked before self is resolved, so a null array raises and leaves the renderer's slots
    // alone.
    if (materials == nullptr)
    {
        RaiseNullReferenceExceptionFormat("material array is null");
        return;
    }
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    if (renderer == nullptr)
        return;
    const size_t count = ManagedArrayLength(materials);
    // The count becomes exactly the array's length, so this call can also shrink the list: one
    // element given to a three-slot renderer leaves one slot, and an empty array leaves none.
    renderer->SetMaterialCount((int)count);
    for (size_t i = 0; i < count; i++)
    {
        // Resolves each element to a live native object, where Renderer_set_material keeps the
        // bare ID; that is why a destroyed material ends up as an empty slot here.
        Material* material = ManagedObjectToNative<Material>(ManagedArrayObjectElement(materials, i));
        renderer->SetMaterial(PPtr<Material>(material), (int)i);
    }
}

// Gives every slot its own copy, empty slots included, so after this read the renderer no longer
// draws with the shared materials.
MonoArray* Renderer_get_materials(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    if (renderer == nullptr)
        return nullptr;
    std::vector<Object*> instances;
    // Reading the count on each pass is harmless: i is below it, so MaterialInstanceOfSlot's
    // max(count, i + 1) leaves it as it is.
    for (int i = 0; i < renderer->GetMaterialCount(); i++)
        instances.push_back(MaterialInstanceOfSlot(*renderer, i));
    return ObjectVectorToManagedArray(instances, CLASS_Material);
}

// Stores the given materials directly without copying them; copies appear only when material or
// materials is read.
void Renderer_set_materials(MonoObject* self, MonoArray* materials)
{
    Renderer_set_sharedMaterials(self, materials);
}

// The renderer's own world box while it is drawn; else its mesh filter's mesh box in world space;
// else an empty box at the origin.
AABB Renderer_get_bounds(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    // This zero box is the answer for each case below that finds nothing better, so the function
    // always returns a defined value.
    AABB bounds(Vector3f::zero, Vector3f::zero);
    Talmar::GameObject* go = renderer != nullptr ? renderer->GetGameObjectPtr() : nullptr;
    if (go == nullptr)
        return bounds;
    Renderer* first = static_cast<Renderer*>(go->QueryComponentOfClass(CLASS_Renderer));
    if (first != nullptr && go->IsActive() && first->GetVisible())
    {
        first->GetWorldAABB(bounds);
        return bounds;
    }
    // Reached when no drawn renderer can supply a world box, for example on an inactive game
    // object.
    MeshFilter* filter = go->QueryComponent<MeshFilter>();
    Mesh* mesh = filter != nullptr ? static_cast<Mesh*>(filter->GetSharedMesh()) : nullptr;
    Transform* transform = go->QueryComponent<Transform>();
    // The mesh's box is in the mesh's own space, so it needs the local-to-world matrix. If the
    // mesh or the transform is missing, the zero box stands.
    if (mesh != nullptr && transform != nullptr)
        TransformAABB(mesh->GetBounds(), transform->GetLocalToWorldMatrix(), bounds);
    return bounds;
}

// Answers -1 without a renderer, because 0 would read as the first lightmap.
int Renderer_get_lightmapIndex(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    return renderer != nullptr ? renderer->GetLightmapIndexInt() : -1;
}

// The index is handed on as given, with no range check at this level.
void Renderer_set_lightmapIndex(MonoObject* self, int index)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
        renderer->SetLightmapIndexInt(index);
}

// The vector crosses by pointer; without a renderer the caller's value is not written.
void Renderer_INTERNAL_get_lightmapTilingOffset(MonoObject* self, Vector4f* value)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
        *value = renderer->GetLightmapTilingOffset();
}

void Renderer_INTERNAL_set_lightmapTilingOffset(MonoObject* self, const Vector4f* value)
{
    if (Renderer* renderer = GraphicsSelf<Renderer>(self))
        renderer->SetLightmapTilingOffset(*value);
}

// Asks IsVisibleInScene, which is a separate query from the GetVisible test that
// Renderer_get_bounds uses.
ManagedBool Renderer_get_isVisible(MonoObject* self)
{
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    return renderer != nullptr && renderer->IsVisibleInScene();
}

// Draws the renderer now with the pass Material.SetPass applied last, the device's view and world
// matrices kept around the draw. A negative material index is refused (no sub-mesh lies there).
void Renderer_Render(MonoObject* self, int materialIndex)
{
    const ScriptMaterialPass& pass = GetScriptMaterialPass();
    // The pass keeps its shader by instance ID, and looking it up again here catches a shader
    // destroyed since SetPass. Without a graphics device nothing can be drawn either, and both
    // cases report the same error.
    if (PPtrDerefInstanceID(pass.shaderInstanceID) == nullptr || GetGfxDevicePtr() == nullptr)
    {
        GraphicsCallError("Render requires material.SetPass before!");
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // Both matrices are held as copies, not references, because the drawing below changes the
    // device's state and they must survive it.
    const Matrix4x4f view = device.GetViewMatrix();
    const Matrix4x4f world = device.GetWorldMatrix();
    Renderer* renderer = GraphicsSelf<Renderer>(self);
    // A refused index does not return early; it falls through to the restore at the end like a
    // normal draw.
    if (renderer != nullptr && materialIndex < 0)
        GraphicsCallError(FormatString("Renderer.Render: material index %d is negative", materialIndex));
    else if (renderer != nullptr)
    {
        // Sets the object's matrix on the device before drawing; a renderer without a transform is
        // drawn with whatever world matrix the device already holds.
        if (Transform* transform = renderer->GetTransform())
            SetupObjectMatrixFromTransform(*transform);
        // Stands in when the applied pass has no channel bindings, since Render takes a reference
        // and cannot be given null. Being static, it is built once.
        static const ShaderChannelBinding kNoChannels;
        renderer->Render(materialIndex, pass.channels != nullptr ? *pass.channels : kNoChannels);
    }
    // Puts the caller's matrices back, so several Render calls in a row each start from the same
    // view and world.
    device.SetViewMatrix(view);
    device.SetWorldMatrix(world);
}

// ---- Projector: plain stores, no clamping and nothing recomputed.

#define TALMAR_PROJECTOR_VALUE(Name, Type, Get, Set)                                                              \
    Type Projector_get_##Name(MonoObject* self)                                                                   \
    {                                                                                                             \
        Projector* projector = GraphicsSelf<Projector>(self);                                                     \
        return projector != nullptr ? (Type)projector->Get() : Type();                                            \
    }                                                                                                             \
    void Projector_set_##Name(MonoObject* self, Type value)                                                       \
    {                                                                                                             \
        if (Projector* projector = GraphicsSelf<Projector>(self))                                                 \
            projector->Set(value);                                                                                \
    }

// Each line defines a getter and a setter; the getter answers Type(), here 0.0, when there is no
// projector.
TALMAR_PROJECTOR_VALUE(nearClipPlane, float, GetNearClipPlane, SetNearClipPlane)
TALMAR_PROJECTOR_VALUE(farClipPlane, float, GetFarClipPlane, SetFarClipPlane)
TALMAR_PROJECTOR_VALUE(fieldOfView, float, GetFieldOfView, SetFieldOfView)
TALMAR_PROJECTOR_VALUE(aspectRatio, float, GetAspectRatio, SetAspectRatio)

ManagedBool Projector_get_orthographic(MonoObject* self)
{
    Projector* projector = GraphicsSelf<Projector>(self);
    return projector != nullptr && projector->GetOrthographic();
}

// Written out instead of using the macro, because the managed one-byte boolean has to be turned
// into a bool.
void Projector_set_orthographic(MonoObject* self, ManagedBool orthographic)
{
    if (Projector* projector = GraphicsSelf<Projector>(self))
        projector->SetOrthographic(orthographic != 0);
}

// The value is stored whether or not the projector is orthographic at the moment, so the two can
// be set in either order.
TALMAR_PROJECTOR_VALUE(orthographicSize, float, GetOrthographicSize, SetOrthographicSize)

int Projector_get_ignoreLayers(MonoObject* self)
{
    Projector* projector = GraphicsSelf<Projector>(self);
    // The unsigned bits are only reinterpreted for the script: 0xFFFFFFFF is read as -1.
    return projector != nullptr ? (int)projector->GetIgnoreLayers() : 0;
}

// The cast back restores the same 32 bits, so -1 from a script sets every one of them.
void Projector_set_ignoreLayers(MonoObject* self, int layers)
{
    if (Projector* projector = GraphicsSelf<Projector>(self))
        projector->SetIgnoreLayers((UInt32)layers);
}

// Resolves the stored ID on each read, so a material destroyed since it was set is not found.
MonoObject* Projector_get_material(MonoObject* self)
{
    Projector* projector = GraphicsSelf<Projector>(self);
    return projector != nullptr ? WrapperOfReference(projector->GetMaterialReference().GetInstanceID()) : nullptr;
}

// The wrapper's instance ID as it is (a destroyed material's ID included).
void Projector_set_material(MonoObject* self, MonoObject* material)
{
    if (Projector* projector = GraphicsSelf<Projector>(self))
        projector->SetMaterialReference(MaterialReference(material != nullptr ? GetWrapperInstanceID(material) : 0));
}

// ---- LensFlare: each setter also updates the flare manager's slot while the lens flare holds one.

MonoObject* LensFlare_get_flare(MonoObject* self)
{
    LensFlare* lensFlare = GraphicsSelf<LensFlare>(self);
    return lensFlare != nullptr ? GetManagedWrapper(lensFlare->GetFlare()) : nullptr;
}

// The flare is resolved to a live object first, so the lens flare receives a pointer rather than
// an ID; a null argument passes nullptr on and clears the flare.
void LensFlare_set_flare(MonoObject* self, MonoObject* flare)
{
    Flare* resolved = ManagedObjectToNative<Flare>(flare);
    if (LensFlare* lensFlare = GraphicsSelf<LensFlare>(self))
        lensFlare->SetFlare(resolved);
}

// Answers 0 when there is no lens flare.
float LensFlare_get_brightness(MonoObject* self)
{
    LensFlare* lensFlare = GraphicsSelf<LensFlare>(self);
    return lensFlare != nullptr ? lensFlare->GetBrightness() : 0.0F;
}

void LensFlare_set_brightness(MonoObject* self, float brightness)
{
    if (LensFlare* lensFlare = GraphicsSelf<LensFlare>(self))
        lensFlare->SetBrightness(brightness);
}

// The colour is written through the pointer, and only when the lens flare exists.
void LensFlare_INTERNAL_get_color(MonoObject* self, ColorRGBAf* value)
{
    if (LensFlare* lensFlare = GraphicsSelf<LensFlare>(self))
        *value = lensFlare->GetColor();
}

void LensFlare_INTERNAL_set_color(MonoObject* self, const ColorRGBAf* value)
{
    if (LensFlare* lensFlare = GraphicsSelf<LensFlare>(self))
        lensFlare->SetColor(*value);
}

// ---- Skybox.

MonoObject* Skybox_get_material(MonoObject* self)
{
    Skybox* skybox = GraphicsSelf<Skybox>(self);
    // Reads the stored reference directly and resolves it here; an empty one has nothing to wrap.
    return skybox != nullptr ? WrapperOfReference(skybox->m_CustomSkybox.GetInstanceID()) : nullptr;
}

// Unlike Projector_set_material, this resolves the wrapper first, so a destroyed material is
// stored as none instead of by its old ID.
void Skybox_set_material(MonoObject* self, MonoObject* material)
{
    Material* resolved = ManagedObjectToNative<Material>(material);
    if (Skybox* skybox = GraphicsSelf<Skybox>(self))
        skybox->SetMaterial(resolved);
}

// ---- OcclusionArea.

void OcclusionArea_INTERNAL_get_center(MonoObject* self, Vector3f* value)
{
    // Without an area the caller's vector keeps its earlier contents, as in the size getter below.
    if (OcclusionArea* area = GraphicsSelf<OcclusionArea>(self))
        *value = area->GetCenter();
}

void OcclusionArea_INTERNAL_set_center(MonoObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = GraphicsSelf<OcclusionArea>(self))
        area->SetCenter(*value);
}

void OcclusionArea_INTERNAL_get_size(MonoObject* self, Vector3f* value)
{
    if (OcclusionArea* area = GraphicsSelf<OcclusionArea>(self))
        *value = area->GetSize();
}

// Size and centre are set by separate calls, and neither setter touches the other value.
void OcclusionArea_INTERNAL_set_size(MonoObject* self, const Vector3f* value)
{
    if (OcclusionArea* area = GraphicsSelf<OcclusionArea>(self))
        area->SetSize(*value);
}

// A PROPERTY line adds a getter and a setter, a VALUE line the INTERNAL_get_ and INTERNAL_set_
// pair, and a CALL line a single entry: 9 pairs, 1 value pair and 8 calls make 28. A property that
// can only be read, such as isVisible, must therefore use CALL.
const InternalCallEntry kRendererBindings[] = {
    TALMAR_GFX_PROPERTY(Renderer, staticBatchRootTransform),
    TALMAR_GFX_CALL(Renderer, get_staticBatchIndex),
    TALMAR_GFX_CALL(Renderer, SetSubsetIndex),
    TALMAR_GFX_CALL(Renderer, get_isPartOfStaticBatch),
    TALMAR_GFX_CALL(Renderer, INTERNAL_get_worldToLocalMatrix),
    TALMAR_GFX_CALL(Renderer, INTERNAL_get_localToWorldMatrix),
    TALMAR_GFX_PROPERTY(Renderer, enabled),
    TALMAR_GFX_PROPERTY(Renderer, castShadows),
    TALMAR_GFX_PROPERTY(Renderer, receiveShadows),
    TALMAR_GFX_PROPERTY(Renderer, material),
    TALMAR_GFX_PROPERTY(Renderer, sharedMaterial),
    TALMAR_GFX_PROPERTY(Renderer, sharedMaterials),
    TALMAR_GFX_PROPERTY(Renderer, materials),
    TALMAR_GFX_CALL(Renderer, get_bounds),
    TALMAR_GFX_PROPERTY(Renderer, lightmapIndex),
    TALMAR_GFX_VALUE(Renderer, lightmapTilingOffset),
    TALMAR_GFX_CALL(Renderer, get_isVisible),
    TALMAR_GFX_CALL(Renderer, Render),
};

// Eight pairs, 16 entries; each name needs both Projector_get_ and Projector_set_ functions above,
// or the table does not compile.
const InternalCallEntry kProjectorBindings[] = {
    TALMAR_GFX_PROPERTY(Projector, nearClipPlane),
    TALMAR_GFX_PROPERTY(Projector, farClipPlane),
    TALMAR_GFX_PROPERTY(Projector, fieldOfView),
    TALMAR_GFX_PROPERTY(Projector, aspectRatio),
    TALMAR_GFX_PROPERTY(Projector, orthographic),
    TALMAR_GFX_PROPERTY(Projector, orthographicSize),
    TALMAR_GFX_PROPERTY(Projector, ignoreLayers),
    TALMAR_GFX_PROPERTY(Projector, material),
};

// The colour is listed as a VALUE because it crosses by pointer, while the flare and the
// brightness are passed directly.
const InternalCallEntry kLensFlareBindings[] = {
    TALMAR_GFX_PROPERTY(LensFlare, flare),
    TALMAR_GFX_PROPERTY(LensFlare, brightness),
    TALMAR_GFX_VALUE(LensFlare, color),
};

const InternalCallEntry kSkyboxBindings[] = {
    TALMAR_GFX_PROPERTY(Skybox, material),
};

const InternalCallEntry kOcclusionAreaBindings[] = {
    TALMAR_GFX_VALUE(OcclusionArea, center),
    TALMAR_GFX_VALUE(OcclusionArea, size),
};
} // namespace

// The count comes from the array itself, so it follows any entry added to the table. The table is
// static, and the pointer stays valid for the whole run.
const InternalCallEntry* GetRendererInternalCalls(size_t& count)
{
    count = sizeof(kRendererBindings) / sizeof(kRendererBindings[0]);
    return kRendererBindings;
}

const InternalCallEntry* GetProjectorInternalCalls(size_t& count)
{
    count = sizeof(kProjectorBindings) / sizeof(kProjectorBindings[0]);
    return kProjectorBindings;
}

const InternalCallEntry* GetLensFlareInternalCalls(size_t& count)
{
    count = sizeof(kLensFlareBindings) / sizeof(kLensFlareBindings[0]);
    return kLensFlareBindings;
}

const InternalCallEntry* GetSkyboxInternalCalls(size_t& count)
{
    count = sizeof(kSkyboxBindings) / sizeof(kSkyboxBindings[0]);
    return kSkyboxBindings;
}

const InternalCallEntry* GetOcclusionAreaInternalCalls(size_t& count)
{
    count = sizeof(kOcclusionAreaBindings) / sizeof(kOcclusionAreaBindings[0]);
    return kOcclusionAreaBindings;
}

// Hands over all five tables at once; a table added to this group must also be added here or its
// calls stay unknown to the host.
void RegisterRendererInternalCalls()
{
    AddInternalCalls(kRendererBindings);
    AddInternalCalls(kProjectorBindings);
    AddInternalCalls(kLensFlareBindings);
    AddInternalCalls(kSkyboxBindings);
    AddInternalCalls(kOcclusionAreaBindings);
}
