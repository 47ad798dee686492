// Registration of the immediate drawing group: the internal calls of GL (immediate mode, the
// device's matrices with their save stacks, viewport and clearing), of Graphics (meshes drawn now
// or queued for the cameras, screen-space textures, blits, vertex lights) and of GeometryUtility
// (frustum planes), and the managed argument records they take.
#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoTypes.h"

#include <cstddef>

struct InternalCallEntry;
class Texture;
namespace Talmar
{
class Material;
}

// Graphics.DrawTexture's record as the runtime lays it out (references at pointer alignment).
struct ManagedDrawTextureArguments
{
    Rectf screenRect;
    MonoObject* texture;
    Rectf sourceRect;
    int leftBorder;
    int rightBorder;
    int topBorder;
    int bottomBorder;
    ColorRGBA32 color;
    MonoObject* material;
};

// Graphics.DrawMesh's record with a world matrix.
struct ManagedDrawMeshMatrixArguments
{
    MonoObject* properties;
    MonoObject* material;
    MonoObject* mesh;
    MonoObject* camera;
    int layer;
    int submeshIndex;
    Matrix4x4f matrix;
};

// Graphics.DrawMesh's record with a rotation and a position.
struct ManagedDrawMeshTRArguments
{
    MonoObject* properties;
    MonoObject* material;
    MonoObject* mesh;
    MonoObject* camera;
    int layer;
    int submeshIndex;
    Quaternionf rotation;
    Vector3f position;
};

// What Graphics.DrawTexture draws through (screen rectangle, texture or null, source rectangle in
// texture coordinates, left, right, top and bottom borders in pixels, colour, material or null): the
// GUI layer's DrawGUITexture unless replaced (a test records the calls); null draws nothing.
typedef void (*GraphicsDrawTextureFunction)(const Rectf& screenRect, Texture* texture,
                                            const Rectf& sourceRect, int leftBorder, int rightBorder,
                                            int topBorder, int bottomBorder, ColorRGBA32 color,
                                            Talmar::Material* material);
void SetGraphicsDrawTextureFunction(GraphicsDrawTextureFunction function);
GraphicsDrawTextureFunction GetGraphicsDrawTextureFunction();

// The group's tables in declaration order (GL's 27 calls, Graphics' 9, GeometryUtility's 2).
const InternalCallEntry* GetGLInternalCalls(size_t& count);
const InternalCallEntry* GetGraphicsInternalCalls(size_t& count);
const InternalCallEntry* GetGeometryUtilityInternalCalls(size_t& count);

// Adds the group's internal calls (once).
void RegisterGraphicsInternalCalls();
