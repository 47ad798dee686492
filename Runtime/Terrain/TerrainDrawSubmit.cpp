// TerrainDrawSubmit: the installed receiver of terrain draws; by default every draw becomes an
// intermediate renderer on the camera's list, drawn by that camera this frame.
#include "Runtime/Terrain/TerrainDrawSubmit.h"

#include "Runtime/Camera/IntermediateRenderer.h"
#include "Runtime/Camera/IntermediateRenderers.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"

namespace
{
// Passes terrain draws on through one replaceable function pointer, shared by all cameras.
// SubmitTerrainDraw calls whichever receiver is installed, and the default one queues an
// intermediate renderer.
TerrainDrawFunction gDrawFunction = &DrawTerrainAsIntermediateRenderer;
}

void DrawTerrainAsIntermediateRenderer(Camera& camera, const TerrainDraw& draw)
{
    IntermediateRenderer* renderer =
        new IntermediateRenderer(draw.matrix, draw.mesh, PPtr<Talmar::Material>(draw.material), draw.layer,
                                 draw.castShadows, draw.receiveShadows, draw.subMesh);
    renderer->SetLightmapIndexInt(draw.lightmapIndex);
    if (draw.properties != nullptr)
        renderer->SetCustomProperties(*draw.properties);
    if (draw.worldBounds != nullptr)
        renderer->GetSceneNode().SetWorldAABB(*draw.worldBounds);
    // The renderer is handed to the camera's list; nothing here keeps or deletes it.
    IntermediateRenderers::Add(renderer, &camera);
}

TerrainDrawFunction SetTerrainDrawFunction(TerrainDrawFunction function)
{
    // Returned so that a caller can put the earlier receiver back afterwards.
    TerrainDrawFunction previous = gDrawFunction;
    gDrawFunction = function;
    return previous;
}

void SubmitTerrainDraw(Camera& camera, const TerrainDraw& draw)
{
    // Draws without a mesh or material stop here, so receivers called this way need not check for
    // them.
    if (gDrawFunction != nullptr && draw.mesh != nullptr && draw.material != nullptr)
        gDrawFunction(camera, draw);
}
