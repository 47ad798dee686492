// Internal calls of the mesh group: building, editing, reading back and combining meshes from
// scripts, the mesh filter's mesh, and the skinned mesh renderer's mesh, bones and bounds.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MeshBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Mesh/MeshCombiner.h"
#include "Runtime/Filters/Mesh/MeshFilter.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Mono/MonoCommonClasses.h"

#include <vector>

namespace
{
// T and elementClass have to describe the same element size, since the buffer is taken as raw
// storage for that class. An empty vector is passed as null with length 0 and does not depend on
// what data() returns for it.
template <class T> MonoArray* ArrayOf(const std::vector<T>& values, MonoClass* elementClass)
{
    return NewManagedArrayFromBuffer(values.empty() ? nullptr : values.data(), (int)values.size(), elementClass);
}

// The element storage of a managed array of value-type elements (null for a null or empty array).
template <class T> const T* ElementsOf(MonoArray* array)
{
    // Points into the array's own storage without copying, so the pointer is good only while the
    // array is alive, and sizeof(T) must be the managed element size.
    return ManagedArrayLength(array) != 0 ? static_cast<const T*>(ManagedArrayData(array, sizeof(T))) : nullptr;
}

// Used side by side with ElementsOf: a null array and an empty one both turn into a null pointer
// and length 0. A setter that must tell them apart has to test the array itself before calling
// these two.
int LengthOf(MonoArray* array)
{
    return (int)ManagedArrayLength(array);
}

// ---- Mesh.

// A new empty mesh bound to the script's object.
void Mesh_Internal_Create(MonoObject* self)
{
    // The script's object has no native mesh yet, so self is not resolved as in the other calls.
    // Reset comes before the wrapper is bound, so the script never reaches a mesh without its
    // defaults, and AwakeAfterLoad comes last, when the mesh is complete and bound.
    Mesh* mesh = NewObject<Mesh>();
    mesh->Reset();
    CreateManagedWrapper(self, mesh);
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void Mesh_INTERNAL_CALL_Clear(MonoObject* self)
{
    // The pattern for the calls below: when GraphicsSelf gives no object, a setter or action does
    // nothing more, and a getter answers null, 0 or false, or leaves the caller's variable as it
    // was.
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->Clear();
}

// A vertex channel: the getter hands out a new array of the stored elements (empty when the channel
// is absent); the setter gives the array's elements and length to the mesh, which checks the length.
// A null array empties the channel, or raises the null-reference exception where it is refused.
#define TALMAR_MESH_CHANNEL(Name, Element, ElementClass, Get, Set, NullRefused)                                   \
    MonoArray* Mesh_get_##Name(MonoObject* self)                                                                  \
    {                                                                                                             \
        Mesh* mesh = GraphicsSelf<Mesh>(self);                                                                    \
        return mesh != nullptr ? ArrayOf(mesh->Get(), GetMonoCommonClasses().ElementClass) : nullptr;             \
    }                                                                                                             \
    void Mesh_set_##Name(MonoObject* self, MonoArray* values)                                                     \
    {                                                                                                             \
        Mesh* mesh = GraphicsSelf<Mesh>(self);                                                                    \
        if (mesh == nullptr)                                                                                      \
            return;                                                                                               \
        if (NullRefused && values == nullptr)                                                                     \
        {                                                                                                         \
            RaiseNullReferenceException();                                                                        \
            return;                                                                                               \
        }                                                                                                         \
        mesh->Set(ElementsOf<Element>(values), LengthOf(values));                                                 \
    }

// The arguments are the property name, the native element type, the matching class in the common
// class table, the mesh's getter and setter, and whether null is refused. Element type and class
// have to agree in layout, as Vector3f and vector3 do with 12 bytes. Null raises for vertices and
// tangents; for the other channels it is passed on as no elements.
TALMAR_MESH_CHANNEL(vertices, Vector3f, vector3, GetVertices, SetVertices, true)
TALMAR_MESH_CHANNEL(normals, Vector3f, vector3, GetNormals, SetNormals, false)
TALMAR_MESH_CHANNEL(tangents, Vector4f, vector4, GetTangents, SetTangents, true)
TALMAR_MESH_CHANNEL(uv, Vector2f, vector2, GetUV, SetUV, false)
TALMAR_MESH_CHANNEL(uv2, Vector2f, vector2, GetUV1, SetUV1, false)

void Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* value)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        *value = mesh->GetBounds();
}

void Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* value)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->SetBounds(*value);
}

// The stored byte colours as floats: each byte / 255.
MonoArray* Mesh_get_colors(MonoObject* self)
{
    Mesh* mesh = GraphicsSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    // The mesh stores four bytes per colour while the script's type holds four floats, so this
    // getter cannot hand the stored elements out as the channel macro does. A byte of 51 reads
    // back as 0.2 and 255 as 1. A value between two steps does not survive the round trip: 0.5
    // would need the byte 127.5.
    std::vector<ColorRGBAf> colors;
    colors.reserve(mesh->GetColors().size());
    for (const ColorRGBA32& c : mesh->GetColors())
        colors.push_back(ColorRGBAf(c.r / 255.0F, c.g / 255.0F, c.b / 255.0F, c.a / 255.0F));
    return ArrayOf(colors, GetMonoCommonClasses().color);
}

void Mesh_set_colors(MonoObject* self, MonoArray* values)
{
    // The floats are passed on unconverted; turning them into the stored bytes is the mesh's part.
    // A null array arrives as no colours and raises nothing here.
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->SetColors(ElementsOf<ColorRGBAf>(values), LengthOf(values));
}

void Mesh_INTERNAL_CALL_RecalculateBounds(MonoObject* self)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->RecalculateBounds();
}

void Mesh_INTERNAL_CALL_RecalculateNormals(MonoObject* self)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->RecalculateNormals();
}

void Mesh_INTERNAL_CALL_Optimize(MonoObject* self)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->Optimize();
}

MonoArray* IndicesToManaged(const std::vector<UInt32>& indices)
{
    // The unsigned indices are handed out under the signed 32-bit class. Both are four bytes wide,
    // so the bits pass unchanged, and an index below 2147483648 reads as the same number.
    return ArrayOf(indices, GetMonoCommonClasses().systemInt32);
}

MonoArray* Mesh_get_triangles(MonoObject* self)
{
    Mesh* mesh = GraphicsSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<UInt32> triangles;
    // Names no sub-mesh, unlike Mesh_GetTriangles below, which asks for a single one.
    mesh->GetTriangles(triangles);
    return IndicesToManaged(triangles);
}

// One triangle list for the whole mesh: the other sub-meshes go.
void Mesh_set_triangles(MonoObject* self, MonoArray* triangles)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
    {
        // The count is set before the triangles so that sub-mesh 0 exists when they are written to
        // it, even on a mesh that had none. The false in the next call marks the indices as a
        // list, not a strip.
        mesh->SetSubMeshCount(1);
        mesh->SetTriangles(ElementsOf<UInt32>(triangles), LengthOf(triangles), 0, false);
    }
}

MonoArray* Mesh_GetTriangles(MonoObject* self, int subMesh)
{
    Mesh* mesh = GraphicsSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<UInt32> triangles;
    mesh->GetSubMeshTriangles(triangles, subMesh);
    return IndicesToManaged(triangles);
}

void Mesh_SetTriangles(MonoObject* self, MonoArray* triangles, int subMesh)
{
    // Leaves the sub-mesh count alone, unlike the triangles setter: the other sub-meshes keep
    // their indices.
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->SetTriangles(ElementsOf<UInt32>(triangles), LengthOf(triangles), subMesh, false);
}

// The indices without rebuilding the collision triangles.
void Mesh_SetTrianglesDontRebuildCollisionTriangles(MonoObject* self, MonoArray* triangles, ManagedBool strip,
                                                    int subMesh)
{
    // Goes through SetIndices, not SetTriangles, which is what leaves the collision triangles as
    // they are. The strip argument becomes a flag: with it, five indices describe three triangles;
    // without it, the indices are read in groups of three.
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->SetIndices(ElementsOf<UInt32>(triangles), LengthOf(triangles), subMesh,
                         strip != 0 ? kMeshIndicesStrip : 0);
}

int Mesh_get_vertexCount(MonoObject* self)
{
    Mesh* mesh = GraphicsSelf<Mesh>(self);
    return mesh != nullptr ? mesh->GetVertexCount() : 0;
}

int Mesh_get_subMeshCount(MonoObject* self)
{
    Mesh* mesh = GraphicsSelf<Mesh>(self);
    return mesh != nullptr ? mesh->GetSubMeshCount() : 0;
}

void Mesh_set_subMeshCount(MonoObject* self, int count)
{
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->SetSubMeshCount(count);
}

void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* strip, int subMesh)
{
    // The same call as Mesh_SetTriangles except for the final true, which marks a strip: after the
    // first three indices each further one adds a triangle, so 0, 1, 2, 3 describes two.
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        mesh->SetTriangles(ElementsOf<UInt32>(strip), LengthOf(strip), subMesh, true);
}

MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int subMesh)
{
    Mesh* mesh = GraphicsSelf<Mesh>(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<UInt32> strip;
    // The indices come back in strip order, not expanded into separate triangles, so they fit
    // Mesh_SetTriangleStrip and not Mesh_SetTriangles.
    mesh->GetTriangleStrip(strip, subMesh);
    return IndicesToManaged(strip);
}

// Each element's mesh resolves (null when null, destroyed or no mesh); its sub-mesh and matrix cross
// as they are. The combiner reports bad input itself.
void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, ManagedBool mergeSubMeshes, ManagedBool useMatrices)
{
    const int count = LengthOf(combine);
    const ManagedCombineInstance* elements = ElementsOf<ManagedCombineInstance>(combine);
    // A null or empty array gives count 0 and null elements; the loop then does not run and the
    // pointer is not read. The empty list still goes to the combiner.
    std::vector<CombineInstance> instances((size_t)count);
    for (int i = 0; i < count; i++)
    {
        // Copied member by member because the two records differ: the managed one refers to the
        // script's wrapper, the native one to the mesh itself. The matrix is copied even when
        // useMatrices is false, as that flag is applied only in the combiner.
        instances[(size_t)i].mesh = ManagedObjectToNative<Mesh>(elements[i].mesh);
        instances[(size_t)i].subMeshIndex = elements[i].subMeshIndex;
        instances[(size_t)i].transform = elements[i].transform;
    }
    if (Mesh* mesh = GraphicsSelf<Mesh>(self))
        CombineMeshes(instances, *mesh, mergeSubMeshes != 0, useMatrices != 0);
}

// BoneInfluence is read and written directly in the managed array, so its layout has to stay that
// of the script's bone weight struct.
TALMAR_MESH_CHANNEL(boneWeights, BoneInfluence, boneWeight, GetBoneWeights, SetBoneWeights, false)
// One matrix per bind pose: their own count, not the vertex count.
TALMAR_MESH_CHANNEL(bindposes, Matrix4x4f, matrix4x4, GetBindposes, SetBindposes, false)

// ---- MeshFilter.

MonoObject* MeshFilter_get_mesh(MonoObject* self)
{
    MeshFilter* filter = GraphicsSelf<MeshFilter>(self);
    // Asks the filter for its instantiated mesh, whereas sharedMesh below reads the stored
    // reference and leaves the instance alone.
    return filter != nullptr ? GetManagedWrapper(filter->GetInstantiatedMesh()) : nullptr;
}

void MeshFilter_set_mesh(MonoObject* self, MonoObject* mesh)
{
    // The wrapper is resolved to a native mesh here, so a destroyed mesh is set as null. The
    // sharedMesh setter below differs: it stores the ID without resolving it.
    Mesh* resolved = ManagedObjectToNative<Mesh>(mesh);
    if (MeshFilter* filter = GraphicsSelf<MeshFilter>(self))
        filter->SetInstantiatedMesh(resolved);
}

MonoObject* MeshFilter_get_sharedMesh(MonoObject* self)
{
    MeshFilter* filter = GraphicsSelf<MeshFilter>(self);
    // The filter holds a reference, not a pointer, so the mesh is looked up by its instance ID on
    // each read.
    return filter != nullptr ? GetManagedWrapper(PPtrDerefInstanceID(filter->GetSharedMesh().GetInstanceID())) : nullptr;
}

// The wrapper's instance ID as it is: a destroyed mesh's ID is kept.
void MeshFilter_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    if (MeshFilter* filter = GraphicsSelf<MeshFilter>(self))
    {
        PPtr<Mesh> reference;
        // ID 0 stands for no mesh, so assigning null clears the reference.
        reference.SetInstanceID(mesh != nullptr ? GetWrapperInstanceID(mesh) : 0);
        filter->SetSharedMesh(reference);
    }
}

// ---- SkinnedMeshRenderer.

// One element per bone: the transform it references, null for a reference that does not resolve to
// a transform (a stored reference may name an object of another class).
MonoArray* SkinnedMeshRenderer_get_bones(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self);
    if (renderer == nullptr)
        return nullptr;
    std::vector<Object*> bones;
    bones.reserve(renderer->GetBones().size());
    for (const PPtr<Transform>& bone : renderer->GetBones())
    {
        Object* object = PPtrDerefInstanceID(bone.GetInstanceID());
        // An unresolved bone still takes its place in the list. Bone weights and bind poses refer
        // to bones by position, so leaving one out would shift those behind it: first, missing,
        // third has to come back as first, null, third.
        bones.push_back(object != nullptr && object->IsDerivedFrom(CLASS_Transform) ? object : nullptr);
    }
    return ObjectVectorToManagedArray(bones, CLASS_Transform);
}

// Each element's instance ID as it is (0 for null), nothing resolved: a destroyed transform's ID is
// kept.
void SkinnedMeshRenderer_set_bones(MonoObject* self, MonoArray* bones)
{
    const size_t count = ManagedArrayLength(bones);
    // Filled with 0 beforehand, so the loop can pass over null elements and they keep the ID for
    // no object at their own position. A null array gives an empty list, which the renderer still
    // receives.
    std::vector<int> instanceIDs(count, 0);
    for (size_t i = 0; i < count; i++)
        if (MonoObject* bone = ManagedArrayObjectElement(bones, i))
            instanceIDs[i] = GetWrapperInstanceID(bone);
    if (SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self))
        renderer->SetBones(instanceIDs);
}

int SkinnedMeshRenderer_get_quality(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? renderer->GetQuality() : 0;
}

void SkinnedMeshRenderer_set_quality(MonoObject* self, int quality)
{
    if (SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self))
        renderer->SetQuality(quality);
}

MonoObject* SkinnedMeshRenderer_get_sharedMesh(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self);
    return renderer != nullptr ? GetManagedWrapper(renderer->GetMesh()) : nullptr;
}

void SkinnedMeshRenderer_set_sharedMesh(MonoObject* self, MonoObject* mesh)
{
    // Resolved to a native mesh first, so a destroyed one reaches the renderer as null, as in
    // MeshFilter_set_mesh and unlike the bones above, which keep their IDs.
    Mesh* resolved = ManagedObjectToNative<Mesh>(mesh);
    if (SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self))
        renderer->SetMesh(resolved);
}

ManagedBool SkinnedMeshRenderer_get_updateWhenOffscreen(MonoObject* self)
{
    SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self);
    // The null test comes first and stops the evaluation, so a missing renderer answers 0.
    return renderer != nullptr && renderer->GetUpdateWhenOffscreen();
}

void SkinnedMeshRenderer_set_updateWhenOffscreen(MonoObject* self, ManagedBool update)
{
    if (SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self))
        renderer->SetUpdateWhenOffscreen(update != 0);
}

// The deformed mesh's box in the renderer's space (deformed now when it is out of date).
void SkinnedMeshRenderer_INTERNAL_get_localBounds(MonoObject* self, AABB* value)
{
    if (SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self))
        renderer->GetLocalAABB(*value);
}

// Kept as given until the renderer finds its box out of date again.
void SkinnedMeshRenderer_INTERNAL_set_localBounds(MonoObject* self, const AABB* value)
{
    if (SkinnedMeshRenderer* renderer = GraphicsSelf<SkinnedMeshRenderer>(self))
        renderer->SetLocalAABB(*value);
}

// TALMAR_GFX_CALL adds one entry, TALMAR_GFX_PROPERTY a get_ and set_ pair, and TALMAR_GFX_VALUE
// an INTERNAL_get_ and INTERNAL_set_ pair for a struct passed by pointer. Here 12 calls, 10
// properties and 1 value make 34 entries. vertexCount is listed as a plain call because it has no
// setter to pair with.
const InternalCallEntry kMeshBindings[] = {
    TALMAR_GFX_CALL(Mesh, Internal_Create),
    TALMAR_GFX_CALL(Mesh, INTERNAL_CALL_Clear),
    TALMAR_GFX_PROPERTY(Mesh, vertices),
    TALMAR_GFX_PROPERTY(Mesh, normals),
    TALMAR_GFX_PROPERTY(Mesh, tangents),
    TALMAR_GFX_PROPERTY(Mesh, uv),
    TALMAR_GFX_PROPERTY(Mesh, uv2),
    TALMAR_GFX_VALUE(Mesh, bounds),
    TALMAR_GFX_PROPERTY(Mesh, colors),
    TALMAR_GFX_CALL(Mesh, INTERNAL_CALL_RecalculateBounds),
    TALMAR_GFX_CALL(Mesh, INTERNAL_CALL_RecalculateNormals),
    TALMAR_GFX_CALL(Mesh, INTERNAL_CALL_Optimize),
    TALMAR_GFX_PROPERTY(Mesh, triangles),
    TALMAR_GFX_CALL(Mesh, GetTriangles),
    TALMAR_GFX_CALL(Mesh, SetTriangles),
    TALMAR_GFX_CALL(Mesh, SetTrianglesDontRebuildCollisionTriangles),
    TALMAR_GFX_CALL(Mesh, get_vertexCount),
    TALMAR_GFX_PROPERTY(Mesh, subMeshCount),
    TALMAR_GFX_CALL(Mesh, SetTriangleStrip),
    TALMAR_GFX_CALL(Mesh, GetTriangleStrip),
    TALMAR_GFX_CALL(Mesh, CombineMeshes),
    TALMAR_GFX_PROPERTY(Mesh, boneWeights),
    TALMAR_GFX_PROPERTY(Mesh, bindposes),
};

const InternalCallEntry kMeshFilterBindings[] = {
    TALMAR_GFX_PROPERTY(MeshFilter, mesh),
    TALMAR_GFX_PROPERTY(MeshFilter, sharedMesh),
};

// Four properties and one value, two entries each, make 10.
const InternalCallEntry kSkinnedMeshRendererBindings[] = {
    TALMAR_GFX_PROPERTY(SkinnedMeshRenderer, bones),
    TALMAR_GFX_PROPERTY(SkinnedMeshRenderer, quality),
    TALMAR_GFX_PROPERTY(SkinnedMeshRenderer, sharedMesh),
    TALMAR_GFX_PROPERTY(SkinnedMeshRenderer, updateWhenOffscreen),
    TALMAR_GFX_VALUE(SkinnedMeshRenderer, localBounds),
};
} // namespace

const InternalCallEntry* GetMeshInternalCalls(size_t& count)
{
    // Counts entries after the macros have expanded, not rows as written, so it follows the table
    // without further edits. The returned pointer stays valid for the whole run, since the table
    // is a constant at namespace scope.
    count = sizeof(kMeshBindings) / sizeof(kMeshBindings[0]);
    return kMeshBindings;
}

const InternalCallEntry* GetMeshFilterInternalCalls(size_t& count)
{
    count = sizeof(kMeshFilterBindings) / sizeof(kMeshFilterBindings[0]);
    return kMeshFilterBindings;
}

const InternalCallEntry* GetSkinnedMeshRendererInternalCalls(size_t& count)
{
    count = sizeof(kSkinnedMeshRendererBindings) / sizeof(kSkinnedMeshRendererBindings[0]);
    return kSkinnedMeshRendererBindings;
}

void RegisterMeshInternalCalls()
{
    // The three tables are added separately; a call missing from its table is missing both here
    // and in the getter above that hands the table out.
    AddInternalCalls(kMeshBindings);
    AddInternalCalls(kMeshFilterBindings);
    AddInternalCalls(kSkinnedMeshRendererBindings);
}
