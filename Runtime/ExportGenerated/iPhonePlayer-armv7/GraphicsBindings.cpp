// Internal calls of the immediate drawing group: GL straight to the graphics device, Graphics'
// meshes, textures, blits and vertex lights, and GeometryUtility's frustum planes.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindings.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/DeviceHelpers.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Camera/Light.h"
#include "Runtime/Camera/RenderLayers/DrawGUITexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/Skybox.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MaterialBindings.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Graphics/DrawUtil.h"
#include "Runtime/Graphics/MatrixStack.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Talmar::Material;

namespace
{
// Turns script calls on GL, Graphics and GeometryUtility into calls on the graphics device and the
// rendering helpers. The GL functions act on the device at once and leave their state there, so
// scripts must keep the order: Begin, then attributes and vertices, then End. Graphics either
// queues a mesh as a renderer for later or draws at once with the material pass that was set last.
// Screen textures go through gDrawTexture, the one replaceable target. Scripts reach the functions
// by name through the three tables at the end.
GraphicsDrawTextureFunction gDrawTexture = &DrawGUITexture;

// ---- GL.

void GL_Vertex3(float x, float y, float z)
{
    GetGfxDevice().ImmediateVertex(x, y, z);
}

// The device keeps two texture coordinates per unit: the third is not stored.
void GL_TexCoord2(float x, float y)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y);
}

void GL_TexCoord3(float x, float y, float)
{
    GetGfxDevice().ImmediateTexCoordAll(x, y);
}

// The unit goes to the device as given; the plain TexCoord calls set the coordinate for all units
// instead.
void GL_MultiTexCoord2(int unit, float x, float y)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y);
}

void GL_MultiTexCoord3(int unit, float x, float y, float)
{
    GetGfxDevice().ImmediateTexCoord(unit, x, y);
}

// The managed modes are the line, triangle, strip and quad constants of GL.
void GL_Begin(int mode)
{
    int primitive;
    // The numbers are OpenGL's own: 1 is lines, 4 triangles, 5 a triangle strip and 7 quads. The
    // remaining ones, such as 0 for points or 6 for a fan, have no counterpart here and end in the
    // exception.
    switch (mode)
    {
    case 4:
        primitive = kPrimitiveTriangles;
        break;
    case 5:
        primitive = kPrimitiveTriangleStrip;
        break;
    case 7:
        primitive = kPrimitiveQuads;
        break;
    case 1:
        primitive = kPrimitiveLines;
        break;
    default:
        // Returning here keeps the unset primitive from being used, and no batch is begun.
        RaiseTalmarExceptionFormat("Invalid mode for GL.Begin");
        return;
    }
    GetGfxDevice().ImmediateBegin(primitive);
}

void GL_End()
{
    GetGfxDevice().ImmediateEnd();
}

void GL_LoadOrtho()
{
    LoadFullScreenOrthoMatrix(-1.0F, 100.0F);
}

// Only while a camera renders: its pixel rectangle.
void GL_LoadPixelMatrix()
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return;
    // Without a current camera nothing is loaded and the matrices stay as they are.
    // GL_LoadPixelMatrixArgs needs no camera, because the script supplies the rectangle.
    if (Camera* camera = manager->GetCurrentCamera())
        LoadPixelMatrix(camera->GetScreenViewportRect(), true);
}

void GL_LoadIdentity()
{
    // Writes the view matrix, as the modelview setter does; the world matrix is written by
    // MultMatrix.
    GetGfxDevice().SetViewMatrix(Matrix4x4f::identity);
}

void GL_PushMatrix()
{
    // Uses the same save stack as GL_InvalidateState, whose own push and pop are balanced and so
    // leave a script's saved entries in place. Each push by a script needs its pop.
    PushGfxDeviceMatrices();
}

void GL_PopMatrix()
{
    PopGfxDeviceMatrices();
}

void GL_SetRevertBackfacing(ManagedBool revert)
{
    GetGfxDevice().SetRevertBackfacing(revert != 0);
}

// The camera's skybox as a background: its matrices on the device, depth and stencil cleared when
// asked, then the sky. Nothing without a camera or a skybox material for it.
void GL_ClearWithSkybox(ManagedBool clearDepth, MonoObject* managedCamera)
{
    Camera* camera = ManagedObjectToNative<Camera>(managedCamera);
    if (camera == nullptr)
        return;
    // Both tests come before the first device call, so a call that has no sky to draw also leaves
    // matrices, depth and stencil alone.
    Material* skybox = camera->GetSkyboxMaterial();
    if (skybox == nullptr)
        return;
    GfxDevice& device = GetGfxDevice();
    // The camera's matrices replace the current ones and are not put back here; a script that
    // still needs its own wraps the call in PushMatrix and PopMatrix.
    device.SetProjectionMatrix(camera->GetProjectionMatrix());
    device.SetViewMatrix(camera->GetWorldToCameraMatrix());
    if (clearDepth != 0)
    {
        // The colour only fills the parameter: the flags lack kGfxClearColor, so the colour buffer
        // is kept. Depth is cleared to 1, the far end, and stencil to 0.
        const float black[4] = {0.0F, 0.0F, 0.0F, 0.0F};
        device.Clear(kGfxClearDepth | kGfxClearStencil, black, 1.0F, 0);
    }
    RenderSkybox(skybox, *camera);
}

// The device keeps its matrices: they are saved around the reset.
void GL_InvalidateState()
{
    // The order matters: the push has to read the matrices before the reset, and the pop writes
    // them back after it.
    PushGfxDeviceMatrices();
    GetGfxDevice().InvalidateState();
    PopGfxDeviceMatrices();
}

// In the INTERNAL_CALL forms structures cross by address. The pointer is read during the call and
// not kept.
void GL_INTERNAL_CALL_Vertex(const Vector3f* v)
{
    GetGfxDevice().ImmediateVertex(v->x, v->y, v->z);
}

void GL_INTERNAL_CALL_Color(const ColorRGBAf* c)
{
    GetGfxDevice().ImmediateColor(c->r, c->g, c->b, c->a);
}

void GL_INTERNAL_CALL_TexCoord(const Vector3f* v)
{
    GetGfxDevice().ImmediateTexCoordAll(v->x, v->y);
}

void GL_INTERNAL_CALL_MultiTexCoord(int unit, const Vector3f* v)
{
    GetGfxDevice().ImmediateTexCoord(unit, v->x, v->y);
}

void GL_LoadPixelMatrixArgs(float left, float right, float bottom, float top)
{
    // Edges become a corner and a size: left 10, right 110, bottom 20 and top 70 give Rectf(10,
    // 20, 100, 50). Edges in reverse order give a negative size, which is passed on as it is.
    LoadPixelMatrix(Rectf(left, bottom, right - left, top - bottom), true);
}

void GL_INTERNAL_CALL_Viewport(const Rectf* rect)
{
    SetDeviceViewport(*rect);
}

void GL_INTERNAL_CALL_LoadProjectionMatrix(const Matrix4x4f* matrix)
{
    // The matrix is handed over as given; the depth mapping of GetGPUProjectionMatrix is not
    // applied at this point.
    GetGfxDevice().SetProjectionMatrix(*matrix);
}

// Replaces the world matrix.
void GL_INTERNAL_CALL_MultMatrix(const Matrix4x4f* matrix)
{
    GetGfxDevice().SetWorldMatrix(*matrix);
}

void GL_INTERNAL_get_modelview(Matrix4x4f* value)
{
    GetGfxDevice().GetModelViewMatrix(*value);
}

void GL_INTERNAL_set_modelview(const Matrix4x4f* value)
{
    // Only the view matrix is written, while the getter asks the device for its model-view matrix.
    GetGfxDevice().SetViewMatrix(*value);
}

// Unchanged on the OpenGL ES devices; a device of the other convention maps depth from -1..1 to 0..1.
void GL_INTERNAL_CALL_GetGPUProjectionMatrix(const Matrix4x4f* projection, ManagedBool, Matrix4x4f* result)
{
    // Working on a copy lets projection and result be the same matrix. The unnamed flag is
    // accepted and not read.
    Matrix4x4f m = *projection;
    // Row 2 yields clip-space z and row 3 yields w, so the new z is half of z plus half of w. With
    // w = 1, a depth of -1 becomes 0, 0 becomes 0.5 and 1 stays 1. The x, y and w rows are not
    // changed.
    if (!GetGfxDevice().openGLStyleProjection)
        for (int column = 0; column < 4; column++)
            m.Get(2, column) = 0.5F * m.Get(2, column) + 0.5F * m.Get(3, column);
    *result = m;
}

void GL_INTERNAL_CALL_Clear(ManagedBool clearDepth, ManagedBool clearColor, const ColorRGBAf* color)
{
    uint32_t flags = 0;
    if (clearColor != 0)
        flags |= kGfxClearColor;
    // Stencil has no switch of its own: it is cleared together with depth.
    if (clearDepth != 0)
        flags |= kGfxClearDepth | kGfxClearStencil;
    // The colour is read even when only depth is cleared, so the pointer must be valid in every
    // call.
    const float rgba[4] = {color->r, color->g, color->b, color->a};
    GetGfxDevice().Clear(flags, rgba, 1.0F, 0);
}

// ---- Graphics.

// The native block behind a managed MaterialPropertyBlock (null for null or a destroyed block).
MaterialPropertyBlock* NativeBlockOf(MonoObject* block)
{
    if (block == nullptr)
        return nullptr;
    // m_Ptr holds the native address itself, so the field's value is read straight into the
    // pointer. The result is borrowed: the managed block keeps it, and callers here only read from
    // it. A class without the field gives null, just like a missing block.
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(block), "m_Ptr");
    MaterialPropertyBlock* native = nullptr;
    if (field != nullptr)
        mono_field_get_value(block, field, &native);
    return native;
}

// Onto the camera's list (the scene's without one) for the next renders. The material goes by its
// wrapper's instance ID, so one not loaded yet resolves when the renderer draws.
void QueueMesh(MonoObject* managedProperties, MonoObject* managedMaterial, MonoObject* managedMesh,
               MonoObject* managedCamera, int layer, int submeshIndex, const Matrix4x4f& matrix,
               bool castShadows, bool receiveShadows)
{
    Camera* camera = ManagedObjectToNative<Camera>(managedCamera);
    Mesh* mesh = ManagedObjectToNative<Mesh>(managedMesh);
    PPtr<Material> material;
    // Instance ID 0 stands for no material.
    material.SetInstanceID(managedMaterial != nullptr ? GetWrapperInstanceID(managedMaterial) : 0);
    // The renderer stores a layer outside 0..31 as 0.
    IntermediateRenderer* renderer =
        new IntermediateRenderer(matrix, mesh, material, layer, castShadows, receiveShadows, submeshIndex);
    // The properties are set before the renderer joins the list, so a listed renderer is already
    // complete. Without a block the renderer keeps what its constructor gave it.
    if (const MaterialPropertyBlock* block = NativeBlockOf(managedProperties))
        renderer->SetCustomProperties(*block);
    // The renderer is handed over here: this function keeps no pointer to it and does not delete
    // it.
    IntermediateRenderers::Add(renderer, camera);
}

void Graphics_Internal_DrawMeshTR(const ManagedDrawMeshTRArguments* arguments, ManagedBool castShadows,
                                  ManagedBool receiveShadows)
{
    Matrix4x4f matrix;
    // A rotation and a position carry no scale. The record stores the rotation first, whereas
    // SetTR takes the position first. Building the matrix here lets both DrawMesh forms share
    // QueueMesh.
    matrix.SetTR(arguments->position, arguments->rotation);
    // The first four arguments are all plain MonoObject pointers, so the compiler would accept
    // them in a wrong order; keep them in QueueMesh's order.
    QueueMesh(arguments->properties, arguments->material, arguments->mesh, arguments->camera,
              arguments->layer, arguments->submeshIndex, matrix, castShadows != 0, receiveShadows != 0);
}

void Graphics_Internal_DrawMeshMatrix(const ManagedDrawMeshMatrixArguments* arguments,
                                      ManagedBool castShadows, ManagedBool receiveShadows)
{
    QueueMesh(arguments->properties, arguments->material, arguments->mesh, arguments->camera,
              arguments->layer, arguments->submeshIndex, arguments->matrix, castShadows != 0,
              receiveShadows != 0);
}

// The pass Material.SetPass applied last, checked before the mesh; null after logging the error.
const ScriptMaterialPass* PassForDrawNow()
{
    const ScriptMaterialPass& pass = GetScriptMaterialPass();
    // The pass names its shader by instance ID, not by pointer, so a shader that no longer
    // resolves is caught here, before the pass's channels are used.
    if (PPtrDerefInstanceID(pass.shaderInstanceID) == nullptr)
    {
        GraphicsCallError("DrawMesh requires material.SetPass before!");
        return nullptr;
    }
    // The address is that of the shared record, not of a copy. Callers use it within the same call
    // and do not keep it.
    return &pass;
}

// Lets the draw calls take a reference in every case: a pass without channels gets one
// default-built binding. It is static because the returned reference must outlive this function.
const ShaderChannelBinding& ChannelsOf(const ScriptMaterialPass& pass)
{
    static const ShaderChannelBinding kNoChannels;
    return pass.channels != nullptr ? *pass.channels : kNoChannels;
}

void Graphics_INTERNAL_CALL_Internal_DrawMeshNow1(MonoObject* managedMesh, const Vector3f* position,
                                                  const Quaternionf* rotation, int materialIndex)
{
    // With neither a pass nor a mesh, the script therefore gets the logged error and no exception.
    // A null or destroyed mesh raises the exception only once a pass is in place.
    const ScriptMaterialPass* pass = PassForDrawNow();
    if (pass == nullptr)
        return;
    Mesh* mesh = ManagedObjectToNative<Mesh>(managedMesh);
    if (mesh == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    DrawMeshNow(ChannelsOf(*pass), *mesh, *position, *rotation, materialIndex);
}

// Makes the same checks in the same order as the form with position and rotation, and differs only
// in passing a whole matrix on. Changes to the checks belong in both.
void Graphics_INTERNAL_CALL_Internal_DrawMeshNow2(MonoObject* managedMesh, const Matrix4x4f* matrix,
                                                  int materialIndex)
{
    const ScriptMaterialPass* pass = PassForDrawNow();
    if (pass == nullptr)
        return;
    Mesh* mesh = ManagedObjectToNative<Mesh>(managedMesh);
    if (mesh == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    DrawMeshNowMatrix(ChannelsOf(*pass), *mesh, *matrix, materialIndex);
}

void Graphics_DrawTexture(const ManagedDrawTextureArguments* arguments)
{
    // Null is a valid setting that switches texture drawing off.
    if (gDrawTexture == nullptr)
        return;
    // Texture and material may both resolve to null, which the function type allows. The four
    // borders are plain ints in the order left, right, top, bottom, so a swapped pair would still
    // compile.
    gDrawTexture(arguments->screenRect, ManagedObjectToNative<Texture>(arguments->texture),
                 arguments->sourceRect, arguments->leftBorder, arguments->rightBorder, arguments->topBorder,
                 arguments->bottomBorder, arguments->color,
                 ManagedObjectToNative<Material>(arguments->material));
}

void Graphics_Blit(MonoObject* source, MonoObject* destination)
{
    // The plain copy names no material, so it lacks the material check with which the two variants
    // below begin.
    ImageFilters::BlitCopy(ManagedObjectToNative<Texture>(source),
                           ManagedObjectToNative<RenderTexture>(destination));
}

void Graphics_Internal_BlitMaterial(MonoObject* source, MonoObject* destination, MonoObject* managedMaterial,
                                    int pass)
{
    Material* material = ManagedObjectToNative<Material>(managedMaterial);
    // A missing material is logged rather than raised: the script runs on and the destination is
    // not drawn to. The pass number goes on as given.
    if (material == nullptr)
    {
        GraphicsCallError("Graphics.Blit: material is null");
        return;
    }
    ImageFilters::Blit(ManagedObjectToNative<Texture>(source),
                       ManagedObjectToNative<RenderTexture>(destination), material, pass);
}

void Graphics_Internal_BlitMultiTap(MonoObject* source, MonoObject* destination, MonoObject* managedMaterial,
                                    MonoArray* offsets)
{
    Material* material = ManagedObjectToNative<Material>(managedMaterial);
    if (material == nullptr)
    {
        GraphicsCallError("Graphics.BlitMultiTap: material is null");
        return;
    }
    // A null array counts as zero offsets, so the blit still runs, with null data and count 0.
    const int count = (int)ManagedArrayLength(offsets);
    // The address of element 0 is taken only when there is an element. It points into the managed
    // array itself and serves for this call only; Vector2f must have the layout of the managed
    // element.
    const Vector2f* data =
        count != 0 ? static_cast<const Vector2f*>(ManagedArrayData(offsets, sizeof(Vector2f))) : nullptr;
    ImageFilters::BlitMultiTap(ManagedObjectToNative<Texture>(source),
                               ManagedObjectToNative<RenderTexture>(destination), material, data, count);
}

// One entry per element (null for a null or destroyed light); a null array sets up none.
void Graphics_SetupVertexLights(MonoArray* managedLights)
{
    const size_t count = ManagedArrayLength(managedLights);
    std::vector<Light*> lights(count, nullptr);
    for (size_t i = 0; i < count; i++)
        lights[i] = ManagedObjectToNative<Light>(ManagedArrayObjectElement(managedLights, i));
    GraphicsSetupVertexLights(lights);
}

// ---- GeometryUtility.

// The six planes go into the array's first elements; a shorter array takes as many as it holds.
void GeometryUtility_INTERNAL_CALL_Internal_ExtractPlanes(MonoArray* planes, const Matrix4x4f* matrix)
{
    if (planes == nullptr)
    {
        RaiseNullReferenceException();
        return;
    }
    // All planes are computed into a local array first, because the script's array may be too
    // short to receive them directly.
    Plane frustum[kPlaneFrustumNum];
    ExtractProjectionPlanes(*matrix, frustum);
    // An array of four takes planes 0 to 3; in an array of eight, elements 6 and 7 keep their old
    // values.
    const size_t count = std::min<size_t>(ManagedArrayLength(planes), kPlaneFrustumNum);
    // An empty array has no element 0 whose address could be taken. It is accepted without an
    // error, unlike a null array.
    if (count == 0)
        return;
    Plane* out = static_cast<Plane*>(ManagedArrayData(planes, sizeof(Plane)));
    for (size_t i = 0; i < count; i++)
        out[i] = frustum[i];
}

// Outside as soon as the box lies wholly behind one plane; every plane of the array is tested.
ManagedBool GeometryUtility_INTERNAL_CALL_TestPlanesAABB(MonoArray* planes, const AABB* bounds)
{
    const size_t count = ManagedArrayLength(planes);
    // A null or empty array excludes nothing, so the box counts as inside.
    if (count == 0)
        return 1;
    const Plane* p = static_cast<const Plane*>(ManagedArrayData(planes, sizeof(Plane)));
    const Vector3f& center = bounds->GetCenter();
    const Vector3f& extent = bounds->GetExtent();
    for (size_t i = 0; i < count; i++)
    {
        const Vector3f& n = p[i].normal;
        const float distance = Dot(n, center) + p[i].distance;
        // The radius is the box's reach along the normal, taken from the half sizes. For normal
        // (1, 0, 0), plane distance 0, centre x -3 and extent x 2, distance is -3 and radius 2;
        // the sum -1 puts the box outside. With extent x 3 the sum is 0: the box touches the plane
        // and is not excluded.
        const float radius =
            std::fabs(n.x) * extent.x + std::fabs(n.y) * extent.y + std::fabs(n.z) * extent.z;
        if (distance + radius < 0.0F)
            return 0;
    }
    // The result means that no single plane excludes the box. A box near a corner of the frustum
    // can pass each test and still lie outside.
    return 1;
}

// The macro builds both the script name and the function name from the same two words, so a
// function must be called Class_Member exactly. The cast to void pointer drops the signature: the
// compiler cannot notice when parameters no longer match the managed declaration.
const InternalCallEntry kGLBindings[] = {
    TALMAR_GFX_CALL(GL, Vertex3),
    TALMAR_GFX_CALL(GL, TexCoord2),
    TALMAR_GFX_CALL(GL, TexCoord3),
    TALMAR_GFX_CALL(GL, MultiTexCoord2),
    TALMAR_GFX_CALL(GL, MultiTexCoord3),
    TALMAR_GFX_CALL(GL, Begin),
    TALMAR_GFX_CALL(GL, End),
    TALMAR_GFX_CALL(GL, LoadOrtho),
    TALMAR_GFX_CALL(GL, LoadPixelMatrix),
    TALMAR_GFX_CALL(GL, LoadIdentity),
    TALMAR_GFX_CALL(GL, PushMatrix),
    TALMAR_GFX_CALL(GL, PopMatrix),
    TALMAR_GFX_CALL(GL, SetRevertBackfacing),
    TALMAR_GFX_CALL(GL, ClearWithSkybox),
    TALMAR_GFX_CALL(GL, InvalidateState),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_Vertex),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_Color),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_TexCoord),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_MultiTexCoord),
    TALMAR_GFX_CALL(GL, LoadPixelMatrixArgs),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_Viewport),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_LoadProjectionMatrix),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_MultMatrix),
    TALMAR_GFX_VALUE(GL, modelview),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_GetGPUProjectionMatrix),
    TALMAR_GFX_CALL(GL, INTERNAL_CALL_Clear),
};

// The INTERNAL_CALL prefix is part of the name that scripts bind to, so it must stay in the
// entries and in the function names alike.
const InternalCallEntry kGraphicsBindings[] = {
    TALMAR_GFX_CALL(Graphics, Internal_DrawMeshTR),
    TALMAR_GFX_CALL(Graphics, Internal_DrawMeshMatrix),
    TALMAR_GFX_CALL(Graphics, INTERNAL_CALL_Internal_DrawMeshNow1),
    TALMAR_GFX_CALL(Graphics, INTERNAL_CALL_Internal_DrawMeshNow2),
    TALMAR_GFX_CALL(Graphics, DrawTexture),
    TALMAR_GFX_CALL(Graphics, Blit),
    TALMAR_GFX_CALL(Graphics, Internal_BlitMaterial),
    TALMAR_GFX_CALL(Graphics, Internal_BlitMultiTap),
    TALMAR_GFX_CALL(Graphics, SetupVertexLights),
};

const InternalCallEntry kGeometryUtilityBindings[] = {
    TALMAR_GFX_CALL(GeometryUtility, INTERNAL_CALL_Internal_ExtractPlanes),
    TALMAR_GFX_CALL(GeometryUtility, INTERNAL_CALL_TestPlanesAABB),
};
} // namespace

// Takes effect from the next DrawTexture call. Whoever replaces the function for a while reads the
// old one with the getter first and sets it again afterwards. The pointer is a plain global
// without a lock.
void SetGraphicsDrawTextureFunction(GraphicsDrawTextureFunction function)
{
    gDrawTexture = function;
}

GraphicsDrawTextureFunction GetGraphicsDrawTextureFunction()
{
    return gDrawTexture;
}

const InternalCallEntry* GetGLInternalCalls(size_t& count)
{
    // The count is computed from the array, so an added entry is included without further changes.
    count = sizeof(kGLBindings) / sizeof(kGLBindings[0]);
    return kGLBindings;
}

const InternalCallEntry* GetGraphicsInternalCalls(size_t& count)
{
    count = sizeof(kGraphicsBindings) / sizeof(kGraphicsBindings[0]);
    return kGraphicsBindings;
}

const InternalCallEntry* GetGeometryUtilityInternalCalls(size_t& count)
{
    count = sizeof(kGeometryUtilityBindings) / sizeof(kGeometryUtilityBindings[0]);
    return kGeometryUtilityBindings;
}

// Hands over the same three tables that the getters above expose. A function missing from its
// table is therefore missing for scripts too.
void RegisterGraphicsInternalCalls()
{
    AddInternalCalls(kGLBindings);
    AddInternalCalls(kGraphicsBindings);
    AddInternalCalls(kGeometryUtilityBindings);
}
