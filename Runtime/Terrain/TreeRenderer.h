// TreeRenderer: a terrain's trees for one camera. A plain object owned by the terrain component, not
// an engine object. It keeps its own copy of the terrain data's tree instances, refreshed on request.
// Drawing (meshes, billboards and their imposter texture) is not built yet: Render and
// RenderShadowCasters draw nothing.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Terrain/TreeDatabase.h"

#include <vector>

class Camera;
class Light;
class TerrainData;

class TreeRenderer
{
public:
    TreeRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex);

    void Render(Camera& camera, const std::vector<Light*>& lights, float meshTreeDistance, float billboardTreeDistance,
                float crossFadeLength, int maxMeshTrees, int layer);
    void RenderShadowCasters(Light& light, Camera& camera, float meshTreeDistance, int maxMeshTrees, int layer);
    void InjectTree(const TreeInstance& tree);
    void RemoveTrees(const Vector3f& position, float radius, int prototypeIndex);
    void ReloadTrees();
    void Cleanup();

    int GetLightmapIndex() const { return m_LightmapIndex; }
    void SetLightmapIndex(int index) { m_LightmapIndex = index; }
    const std::vector<TreeInstance>& GetTrees() const { return m_Trees; }

private:
    PPtr<TerrainData> m_TerrainData;
    Vector3f m_Position;
    int m_LightmapIndex;
    std::vector<TreeInstance> m_Trees;
};
