// DetailRenderer: draws a terrain's grass and detail meshes for one camera at a time: per render
// mode a cache of patch meshes around the camera, culled by distance and frustum and submitted with
// the built-in detail materials and the waving-grass values. A plain object owned by the terrain
// component, not an engine object.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"

#include <map>

class Camera;
class Mesh;
class TerrainData;
namespace Talmar
{
class Material;
} // namespace Talmar

class DetailRenderer
{
public:
    DetailRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);
    // Destroys the materials and every cached mesh.
    ~DetailRenderer();
    DetailRenderer(const DetailRenderer&) = delete;
    DetailRenderer& operator=(const DetailRenderer&) = delete;

    // Builds and culls the patches within viewDistance of the camera and submits the visible ones;
    // density (0 ... 1) thins newly built patches.
    void Render(Camera& camera, float viewDistance, int layer, float density);
    void ReloadAllDetails();
    // Drops the patches the detail database marks dirty (while it reports a detail change).
    void ReloadDirtyDetails();
    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    // Destroys the materials and the caches; the owner then deletes the renderer.
    void Dispose();

    struct PatchRenderData
    {
        PPtr<Mesh> mesh;
        bool visible = false;
        bool isEmpty = true;
        bool initialized = false;
        int lastUsedFrame = 0;
        int x = 0, z = 0;
    };
    // The cache of a render mode, keyed x + z * patch count.
    const std::map<int, PatchRenderData>& GetPatchCache(int mode) const { return m_PatchCache[mode]; }
    int GetFrameIndex() const { return m_FrameIndex; }

private:
    void DestroyCaches();

    PPtr<Talmar::Material> m_Materials[3];
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_TerrainSize{0.0F, 0.0F, 0.0F};
    int m_LightmapIndex;
    std::map<int, PatchRenderData> m_PatchCache[3];
    Vector3f m_Position;
    int m_FrameIndex = 0;
    float m_WaveTime = 0.0F;
};
