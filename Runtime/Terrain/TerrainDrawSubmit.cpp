// TerrainDrawSubmit: the installed receiver of terrain draws.
#include "Runtime/Terrain/TerrainDrawSubmit.h"

namespace
{
TerrainDrawFunction gDrawFunction = nullptr;
}

TerrainDrawFunction SetTerrainDrawFunction(TerrainDrawFunction function)
{
    TerrainDrawFunction previous = gDrawFunction;
    gDrawFunction = function;
    return previous;
}

void SubmitTerrainDraw(Camera& camera, const TerrainDraw& draw)
{
    if (gDrawFunction != nullptr && draw.mesh != nullptr && draw.material != nullptr)
        gDrawFunction(camera, draw);
}
