// TerrainDrawSubmit: how terrain rendering hands a mesh to a camera for one frame (a temporary
// renderer). Rendering plugs its intermediate renderers in here; until one is installed nothing
// drawn by the terrain reaches a camera.
#pragma once

#include "Runtime/Math/Matrix4x4.h"

class Camera;
namespace Talmar
{
class Material;
} // namespace Talmar
class MaterialPropertyBlock;
class Mesh;

struct TerrainDraw
{
    Matrix4x4f matrix;
    Mesh* mesh = nullptr;
    Talmar::Material* material = nullptr;
    int layer = 0;
    bool castShadows = false;
    bool receiveShadows = true;
    int subMesh = 0;
    int lightmapIndex = 255;
    // Per-draw values copied by the receiver; null for none.
    const MaterialPropertyBlock* properties = nullptr;
};

typedef void (*TerrainDrawFunction)(Camera& camera, const TerrainDraw& draw);

// Installs the receiver (null removes it); answers the previous one.
TerrainDrawFunction SetTerrainDrawFunction(TerrainDrawFunction function);
void SubmitTerrainDraw(Camera& camera, const TerrainDraw& draw);
