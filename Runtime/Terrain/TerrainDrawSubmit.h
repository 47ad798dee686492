// TerrainDrawSubmit: how terrain rendering hands a mesh to a camera for one frame. The receiver
// installed from the start makes an intermediate renderer of each draw on the camera's list; tests
// may put another in its place.
#pragma once

#include "Runtime/Math/Matrix4x4.h"

class AABB;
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
    // World bounds in place of the mesh bounds placed by the matrix (a mesh a shader scales); null
    // for those.
    const AABB* worldBounds = nullptr;
};

typedef void (*TerrainDrawFunction)(Camera& camera, const TerrainDraw& draw);

// The receiver installed from the start: one intermediate renderer per draw, on the camera's list,
// with the draw's lightmap index and a copy of its per-draw values.
void DrawTerrainAsIntermediateRenderer(Camera& camera, const TerrainDraw& draw);
// Installs the receiver (null: terrain draws reach no camera); answers the previous one.
TerrainDrawFunction SetTerrainDrawFunction(TerrainDrawFunction function);
void SubmitTerrainDraw(Camera& camera, const TerrainDraw& draw);
