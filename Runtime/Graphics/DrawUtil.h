// Immediate mesh drawing: a mesh's submesh drawn now, with the device's current matrices or with a
// given transform (the graphics calls that draw a mesh now).
#pragma once

class DrawableMesh;
class Matrix4x4f;
class Quaternionf;
class ShaderChannelBinding;
class Vector3f;

// Draws one submesh through the mesh's shared buffer with the channels the binding wants; the index is
// clamped to the last submesh. Nothing is drawn without a buffer, without submeshes or for a negative
// index.
void DrawMeshSubset(const ShaderChannelBinding& channels, DrawableMesh& mesh, int subsetIndex);
// Draws submesh subsetIndex (every submesh for -1) with the world matrix made of the rotation and the
// position (no scale), viewed from the current camera when one is rendering; the device's world and
// view matrices are restored afterwards.
void DrawMeshNow(const ShaderChannelBinding& channels, DrawableMesh& mesh, const Vector3f& position,
                 const Quaternionf& rotation, int subsetIndex);
// The same with a given world matrix.
void DrawMeshNowMatrix(const ShaderChannelBinding& channels, DrawableMesh& mesh, const Matrix4x4f& matrix,
                       int subsetIndex);

// What immediate mesh drawing asks of the rendering subsystem, which sits above it and fills these in.
// An empty slot answers as there were no camera, and sets the world matrix on the device.
struct ImmediateMeshRendering
{
    // The current camera's world-to-camera matrix; false while no camera is rendering.
    bool (*getCurrentCameraWorldToCamera)(Matrix4x4f& out) = nullptr;
    // SetupObjectMatrix: the world matrix with the normalization and back-face state its transform
    // type (1 rotation and position, 2 a given matrix) calls for.
    void (*setupObjectMatrix)(const Matrix4x4f& world, int transformType) = nullptr;
};
ImmediateMeshRendering& GetImmediateMeshRendering();
