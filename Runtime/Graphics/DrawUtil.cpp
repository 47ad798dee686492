// Drawing a mesh now.
#include "Runtime/Graphics/DrawUtil.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Graphics/DrawableMesh.h"
#include "Runtime/Math/Quaternion.h"

namespace
{
// Draws meshes at once by setting the device's matrices, issuing indexed draws and putting the
// matrices back. Both DrawMeshNow variants build or take a world matrix and go through
// DrawWithWorldMatrix, which calls DrawMeshSubset for one submesh or for each in turn. The camera
// and object matrix steps go through the shared ImmediateMeshRendering slots, with the device as
// fallback.
enum
{
    kTransformTypeRotationAndPosition = 1,
    kTransformTypeMatrix = 2,
};

void SetupObjectMatrix(const Matrix4x4f& world, int transformType)
{
    if (ImmediateMeshRendering& rendering = GetImmediateMeshRendering(); rendering.setupObjectMatrix)
        rendering.setupObjectMatrix(world, transformType);
    else
        GetGfxDevice().SetWorldMatrix(world);
}

void DrawWithWorldMatrix(const ShaderChannelBinding& channels, DrawableMesh& mesh, const Matrix4x4f& world,
                         int transformType, int subsetIndex)
{
    GfxDevice& device = GetGfxDevice();
    // Both matrices are copied before anything is set, since the view and world matrices are
    // replaced below.
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const Matrix4x4f savedView = device.GetViewMatrix();
    Matrix4x4f worldToCamera;
    ImmediateMeshRendering& rendering = GetImmediateMeshRendering();
    if (rendering.getCurrentCameraWorldToCamera && rendering.getCurrentCameraWorldToCamera(worldToCamera))
        device.SetViewMatrix(worldToCamera);
    // This has to follow SetViewMatrix, which would otherwise reset the world matrix just set.
    SetupObjectMatrix(world, transformType);
    // Only -1 means every submesh; another negative index reaches DrawMeshSubset and draws
    // nothing.
    if (subsetIndex == -1)
    {
        for (int submesh = 0; submesh < mesh.GetSubMeshCount(); submesh++)
            DrawMeshSubset(channels, mesh, submesh);
    }
    else
        DrawMeshSubset(channels, mesh, subsetIndex);
    // The view first: setting it resets the world matrix.
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}
} // namespace

ImmediateMeshRendering& GetImmediateMeshRendering()
{
    // A single instance, made on first use with empty slots; callers get a reference, so what they
    // fill in holds for later draws.
    static ImmediateMeshRendering rendering;
    return rendering;
}

void DrawMeshSubset(const ShaderChannelBinding& channels, DrawableMesh& mesh, int subsetIndex)
{
    // A negative index comes from a script; it would name no submesh.
    if (subsetIndex < 0)
        return;
    uint32_t available = 0;
    VBO* vbo = mesh.GetSharedVBO(channels.GetSourceMask(), available);
    const int count = mesh.GetSubMeshCount();
    if (!vbo || count <= 0)
        return;
    // An index past the end draws the last submesh: with 3 submeshes, index 7 becomes 2.
    const SubMeshDrawRange range = mesh.GetSubMesh(subsetIndex < count ? subsetIndex : count - 1);
    vbo->DrawIndexedRange(channels, range.firstIndexByte, range.indexCount, range.topology == kPrimitiveTriangleStrip,
                          range.triangleCount, range.firstVertex, range.vertexCount, mesh.GetMissingChannels());
}

void DrawMeshNow(const ShaderChannelBinding& channels, DrawableMesh& mesh, const Vector3f& position,
                 const Quaternionf& rotation, int subsetIndex)
{
    Matrix4x4f world;
    QuaternionToMatrix(rotation, world);
    world.SetPosition(position);
    // The type tells the setupObjectMatrix slot that this matrix holds no scale.
    DrawWithWorldMatrix(channels, mesh, world, kTransformTypeRotationAndPosition, subsetIndex);
}

void DrawMeshNowMatrix(const ShaderChannelBinding& channels, DrawableMesh& mesh, const Matrix4x4f& matrix,
                       int subsetIndex)
{
    // A given matrix may hold scale or mirroring, so it is passed on under the other type.
    DrawWithWorldMatrix(channels, mesh, matrix, kTransformTypeMatrix, subsetIndex);
}
