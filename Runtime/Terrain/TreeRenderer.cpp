#include "Runtime/Terrain/TreeRenderer.h"

#include "Runtime/Terrain/TerrainData.h"

TreeRenderer::TreeRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainData), m_Position(position), m_LightmapIndex(lightmapIndex)
{
    ReloadTrees();
}

void TreeRenderer::Render(Camera&, const std::vector<Light*>&, float, float, float, int, int) {}

void TreeRenderer::RenderShadowCasters(Light&, Camera&, float, int, int) {}

void TreeRenderer::InjectTree(const TreeInstance& tree) { m_Trees.push_back(tree); }

// The terrain data has already dropped the trees; the copy follows it.
void TreeRenderer::RemoveTrees(const Vector3f&, float, int) { ReloadTrees(); }

void TreeRenderer::ReloadTrees()
{
    m_Trees.clear();
    if (TerrainData* data = m_TerrainData)
        m_Trees = data->GetTreeDatabase().GetInstances();
}

void TreeRenderer::Cleanup() { m_Trees.clear(); }
